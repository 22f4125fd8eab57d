#pragma once

#include <vector>

#include "engine/storage/Json.h"

// The table list's numbers, also the shape of the remote "game_rate_data" value.
struct PointValueData {
    std::vector<int> entryFeeList = {150, 300, 450, 750, 1500, 3000, 7500, 15000, 18000, 30000, 75000};
    std::vector<int> pointValueList = {10, 25, 50, 100, 250, 500, 1000, 2500, 5000, 10000, 25000};
    int divider = 400;
    std::vector<int> levelLimitForPointValue = {3, 5, 8};
};

JSON_RECORD(PointValueData, entryFeeList, pointValueList, divider, levelLimitForPointValue)
