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

// Copies and moves, inline or spilled, in every pairing, leave two lists that each keep their own
// elements and keep working (a list must never read through another's storage).
TEST(SmallList, CopiesAndMovesStandApart) {
    auto make = [](int n, int base) {
        SmallList<int, 4> l;
        for (int i = 0; i < n; ++i) l.push_back(base + i);
        return l;
    };
    auto holds = [](const SmallList<int, 4>& l, int n, int base) {
        if (l.size() != static_cast<std::size_t>(n)) return false;
        for (int i = 0; i < n; ++i)
            if (l[static_cast<std::size_t>(i)] != base + i) return false;
        return true;
    };
    for (int from : {2, 9}) {
        for (int to : {3, 12}) {
            SCOPED_TRACE(std::to_string(from) + " into " + std::to_string(to));
            SmallList<int, 4> source = make(from, 100), target = make(to, 200);
            target = source;
            source.push_back(-1);
            EXPECT_TRUE(holds(target, from, 100));

            SmallList<int, 4> moved = make(to, 300);
            moved = std::move(target);
            EXPECT_TRUE(holds(moved, from, 100));
            target.push_back(7);  // the source is empty and usable
            EXPECT_TRUE(holds(target, 1, 7));
            EXPECT_TRUE(holds(moved, from, 100));
            for (int i = 0; i < 10; ++i) moved.push_back(100 + from + i);
            EXPECT_TRUE(holds(moved, from + 10, 100));

            std::vector<SmallList<int, 4>> many;
            for (int i = 0; i < 20; ++i) many.push_back(make(i % 2 ? from : to, 10 * i));
            for (int i = 0; i < 20; ++i) EXPECT_TRUE(holds(many[static_cast<std::size_t>(i)], i % 2 ? from : to, 10 * i));
        }
    }
}
