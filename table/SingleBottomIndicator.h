#pragma once

#include "engine/core/Component.h"

namespace table {

// One label ribbon under a group of the human's hand.
class SingleBottomIndicator : public Component {
public:
    int GroupIndex = 0;
};

}  // namespace table
