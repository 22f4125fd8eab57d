#pragma once

#include <string>

class PixelCanvas;
class Resources;

// The game's card art, painted by code: five front designs, four backs, the printed joker, the
// glow, the wild-joker hat and the coin and experience pictures, all registered by resource path.
namespace CardArt {

inline constexpr int kCardWidth = 240;
inline constexpr int kCardHeight = 336;
inline constexpr float kCardPixelsPerUnit = 140.0f;  // a card is about 1.7 x 2.4 world units
inline constexpr int kGlowMargin = 24;               // the glow reaches this far past the card
inline constexpr int kFrontDesigns = 5;
inline constexpr int kBackDesigns = 4;

// Registers every picture path (painting happens on first use).
void RegisterAll(Resources& resources);

std::string FrontPath(int design, int packPosition);  // "Images/cards/<design>/<position>"
std::string BackPath(int design);                     // "Images/CardsBack/<design>"
inline const char* kJokerPath = "Images/cards/joker";
inline const char* kGlowPath = "Images/CardsBack/Card-Glow";
inline const char* kJokerHatPath = "Images/Misc/jokerhat";

void PaintFront(PixelCanvas& canvas, int design, int packPosition);
void PaintPrintedJoker(PixelCanvas& canvas);
void PaintBack(PixelCanvas& canvas, int design);
void PaintGlow(PixelCanvas& canvas);
void PaintJokerHat(PixelCanvas& canvas);
void PaintCoin(PixelCanvas& canvas);
void PaintCoinSmallHeap(PixelCanvas& canvas);
void PaintCoinMultiple(PixelCanvas& canvas);
void PaintXp(PixelCanvas& canvas);

// Drops the letters and symbols kept between pictures (benchmarks measure a cold start with it).
// Not while pictures are being painted.
void ForgetCachedText();

}  // namespace CardArt
