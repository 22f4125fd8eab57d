#pragma once

#include <string>

// One entry of the bot roster: the name shown at the seat and the picture of its face.
struct BotProfile {
    // Resource name of the face picture; the table resolves it once faces exist.
    std::string FaceImage;
    std::string BotsName;
    // Position of the profile in the roster; seats and saved games refer to bots by it.
    int Index = 0;
};
