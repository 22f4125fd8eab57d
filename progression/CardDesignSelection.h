#pragma once

#include <string>

// The card front or back design chosen on the main menu: a number in the preferences store
// that the card drawing reads. The menu buttons step through the designs with it.
class CardDesignSelection {
public:
    enum class Side { front, back };

    CardDesignSelection(Side side, int totalDesigns);

    static const char* Key(Side side);  // "CardFrontNum" or "CardBackNum"

    // The stored design; one outside 0 .. total-1 reads as 0.
    int Current() const;
    // Stores the design and returns the picture path of its sample card.
    std::string Show(int design);
    // The next design after the current one, wrapping to 0, shown and stored.
    int Next();
    std::string SamplePicturePath(int design) const;

    int TotalDesigns() const { return _totalDesigns; }

private:
    Side _side;
    int _totalDesigns;
};
