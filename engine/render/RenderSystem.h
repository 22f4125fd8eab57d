#pragma once

// Start-up and shut-down of the drawing side that is not tied to one back-end.
namespace RenderSystem {

// Registers the code-drawn art (cards, backs, joker, glow, hat, coins, xp) in Resources.
void RegisterBuiltInArt();

// Closes the fonts, the audio device and SDL. Call after the Application (and its back-end) is gone.
void Shutdown();

}  // namespace RenderSystem
