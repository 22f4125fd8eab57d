#pragma once

#include "progression/CardDesignButtonScript.h"

// Steps the card front design ("CardFrontNum").
class CardFrontSelectionButtonScript : public CardDesignButtonScript {
public:
    CardFrontSelectionButtonScript() : CardDesignButtonScript(CardDesignSelection::Side::front) {
        TotalBackCards = 5;
    }
};
