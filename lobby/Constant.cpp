/*
 * Reads the chosen card front and back from the preferences, 0 when none is stored, and forwards
 * the number helpers to ZeltoUtil.
 */
#include "lobby/Constant.h"

#include "engine/storage/Preferences.h"
#include "progression/ZeltoUtil.h"

int Constant::CardFrontSelectedInt() {
    return Preferences::Current().GetInt(KEY_FRONT_CARD_NUM, 0);
}

int Constant::CardBackSelectedInt() {
    return Preferences::Current().GetInt(KEY_BACK_CARD_NUM, 0);
}

std::string Util::FormatNumberToMillion(long long num) {
    return ZeltoUtil::FormatNumberToMillion(num);
}

int Util::GetCoinPerPoint(int totalPoints) {
    return ZeltoUtil::GetCoinPerPoint(totalPoints);
}
