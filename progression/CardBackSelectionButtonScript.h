#pragma once

#include "progression/CardDesignButtonScript.h"

// Steps the card back design ("CardBackNum").
class CardBackSelectionButtonScript : public CardDesignButtonScript {
public:
    CardBackSelectionButtonScript() : CardDesignButtonScript(CardDesignSelection::Side::back) {
        TotalBackCards = 4;
    }
};
