#pragma once

namespace table {

// The player's game speed, used directly as the engine's time scale.
struct GameSpeedRummy {
    static constexpr const char* KeySpeed = "rummygamespeed";
    static constexpr const char* KeyOldSpeed = "gamespeedval";
    static constexpr float MinSpeed = 0.5f;
    static constexpr float MaxSpeed = 3.0f;

    // "rummygamespeed", defaulting to the older "gamespeedval", defaulting to 1.
    static float StoredSpeed();
    static void SaveSpeed(float speed);
    // The engine's time scale = the stored speed.
    static void ResumeTimeScale();
    // Stores and applies.
    static void SetTimeScale(float speed);
};

}  // namespace table
