#include "table/GameSpeedRummy.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/storage/Preferences.h"

namespace table {

namespace {
// A stored speed of zero or less would stop the game clock for good: such a value, or one
// that is not a number, counts as normal speed.
float Sane(float speed) {
    if (!std::isfinite(speed) || speed <= 0) return 1.0f;
    return std::clamp(speed, GameSpeedRummy::MinSpeed, GameSpeedRummy::MaxSpeed);
}
}  // namespace

float GameSpeedRummy::StoredSpeed() {
    Preferences& prefs = Preferences::Current();
    return Sane(prefs.GetFloat(KeySpeed, prefs.GetFloat(KeyOldSpeed, 1.0f)));
}

void GameSpeedRummy::SaveSpeed(float speed) {
    Preferences::Current().SetFloat(KeySpeed, Sane(speed));
}

void GameSpeedRummy::ResumeTimeScale() {
    Engine::Current().GetClock().SetTimeScale(StoredSpeed());
}

void GameSpeedRummy::SetTimeScale(float speed) {
    SaveSpeed(speed);
    ResumeTimeScale();
}

}  // namespace table
