#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "rules/SmallList.h"

// The lists of a hand stay inline up to their capacity and must keep working past it (a hand
// with a duplicated card can hold more cards than a hand should).
TEST(SmallList, KeepsOrderAcrossTheSpillToTheHeap) {
    SmallList<int, 4> list;
    std::vector<int> model;
    for (int i = 0; i < 40; ++i) {
        list.push_back(i);
        model.push_back(i);
    }
    list.insert(0, -1);
    model.insert(model.begin(), -1);
    list.insert(std::size_t{20}, 99);
    model.insert(model.begin() + 20, 99);
    list.erase(5);
    model.erase(model.begin() + 5);
    EXPECT_TRUE(list.Remove(99));
    model.erase(model.begin() + 19);
    EXPECT_FALSE(list.Remove(1000));
    ASSERT_EQ(list.size(), model.size());
    EXPECT_TRUE(std::equal(list.begin(), list.end(), model.begin()));

    // RemoveIf keeps the order of the rest and shows the predicate each element once, in order.
    std::vector<int> seen;
    EXPECT_EQ(list.RemoveIf([&seen](int v) {
        seen.push_back(v);
        return v % 3 == 1;
    }),
              static_cast<std::size_t>(std::count_if(model.begin(), model.end(), [](int v) { return v % 3 == 1; })));
    EXPECT_EQ(seen, model);
    std::erase_if(model, [](int v) { return v % 3 == 1; });
    ASSERT_EQ(list.size(), model.size());
    EXPECT_TRUE(std::equal(list.begin(), list.end(), model.begin()));

    SmallList<int, 4> copy = list;
    list.clear();
    EXPECT_TRUE(std::equal(copy.begin(), copy.end(), model.begin()));
    EXPECT_EQ(copy.IndexOf(39), static_cast<int>(model.size()) - 1);
    copy = SmallList<int, 4>{1, 2};
    EXPECT_EQ(copy, (SmallList<int, 4>{1, 2}));
}
