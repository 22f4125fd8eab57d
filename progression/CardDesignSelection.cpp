/*
 * Reads, stores and steps the chosen design of one card side and turns its number into a picture
 * path. The side selects both the preferences key and the path.
 */
#include "progression/CardDesignSelection.h"

#include <algorithm>

#include "engine/storage/Preferences.h"
#include "progression/ZeltoConstants.h"

CardDesignSelection::CardDesignSelection(Side side, int totalDesigns)
    : _side(side), _totalDesigns(std::max(1, totalDesigns)) {}

const char* CardDesignSelection::Key(Side side) {
    return side == Side::front ? ZeltoConstants::Key::KEY_FRONT_CARD_NUM
                               : ZeltoConstants::Key::KEY_BACK_CARD_NUM;
}

int CardDesignSelection::Current() const {
    const int stored = Preferences::Current().GetInt(Key(_side), 0);
    // A number outside the range reads as design 0: with 4 designs, both -1 and 4 do.
    return stored < 0 || stored >= _totalDesigns ? 0 : stored;
}

std::string CardDesignSelection::Show(int design) {
    Preferences::Current().SetInt(Key(_side), design);
    return SamplePicturePath(design);
}

int CardDesignSelection::Next() {
    // Wraps around: with 4 designs, 3 is followed by 0. The constructor's minimum of 1 keeps the
    // divisor from being zero.
    const int next = (Current() + 1) % _totalDesigns;
    Show(next);
    return next;
}

std::string CardDesignSelection::SamplePicturePath(int design) const {
    const std::string number = std::to_string(design);
    return _side == Side::front ? "Images/cards/" + number + "/0" : "Images/CardsBack/" + number;
}
