#pragma once

class PixelCanvas;
class Resources;

// Pictures of the progression layer painted by code: twelve avatar faces, the gem and the table
// backgrounds, registered under the paths the built-in lists name.
namespace ProgressionArt {

inline constexpr int kAvatarSize = 256;
inline constexpr int kBackgroundWidth = 512;
inline constexpr int kBackgroundHeight = 288;

void RegisterAll(Resources& resources);

void PaintAvatar(PixelCanvas& canvas, int index);
void PaintGem(PixelCanvas& canvas);
void PaintBackground(PixelCanvas& canvas, int index);

}  // namespace ProgressionArt
