#pragma once

// The game's sounds; each plays one clip at its own volume scale.
enum class SoundToPlayEnum {
    none = 0,
    button_click = 1,
    coin_collect = 2,
    blast = 3,
    card_spread = 4,
    card_swap = 5,
    game_completed = 6,
    notification = 7,
};

// The clip name (as the audio layer knows it) and the volume scale of a sound; an empty name or a
// volume of 0 plays nothing.
struct SoundToPlay {
    const char* clip;
    float volume;
};
SoundToPlay SoundFor(SoundToPlayEnum sound);
