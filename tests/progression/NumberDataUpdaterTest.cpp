/*
 * Checks a number display that counts towards its target over several frames. MakeCounter builds a
 * counter already at rest on its start value and then records the texts it shows, while
 * FramesToSettle drives the frame loop until the count ends. The last test calls the static
 * formatting and step functions directly and needs no engine.
 */
#include <gtest/gtest.h>

#include "progression/NumberDataUpdater.h"
#include "tests/progression/ProgressionFixture.h"

namespace {

class NumberDataUpdaterTest : public ProgressionEngineTest {
protected:
    NumberDataUpdater& MakeCounter(int start) {
        auto& counter = Scenes().CreateObject("counter").AddComponent<NumberDataUpdater>();
        counter.SetValue(start);
        while (counter.Animating()) Frame();
        // Clearing and subscribing come after the starting count has settled, so _shown.front() is
        // the first text of the count under test.
        _shown.clear();
        _sub =
            counter.OnValueTextChanged.Subscribe([this](const std::string& text) { _shown.push_back(text); });
        return counter;
    }
    // Frames until the count stands still.
    int FramesToSettle(NumberDataUpdater& counter) {
        int frames = 0;
        // The cap turns a count that does not end into a failed frame comparison instead of a
        // hang.
        while (counter.Animating() && frames < 10000) {
            Frame();
            ++frames;
        }
        return frames;
    }
    std::vector<std::string> _shown;
    Event<const std::string&>::Subscription _sub;
};

TEST_F(NumberDataUpdaterTest, CountsOneShrinkingStepPerFrame) {
    struct Case {
        int from, to, frames;
        std::string firstShown;
    };
    // A step is the largest power of ten that fits the remaining distance. From 45 to 0 that is
    // four steps of 10 down to 5, then five steps of 1: nine frames, with "35" shown first.
    const std::vector<Case> cases = {
        {0, 9000, 9, "1000"},  // 1,000 a frame
        {9995, 10000, 5, "9996"}, {0, 10000, 1, "10000"},
        {10000, 0, 1, "0"},       {45, 0, 9, "35"},  // down by tens, then by ones
        {100, 107, 7, "101"},
    };
    for (const auto& c : cases) {
        auto& counter = MakeCounter(c.from);
        counter.SetValue(c.to);
        EXPECT_EQ(FramesToSettle(counter), c.frames) << c.from << " -> " << c.to;
        EXPECT_EQ(counter.CurrentValue(), c.to);
        ASSERT_FALSE(_shown.empty());
        EXPECT_EQ(_shown.front(), c.firstShown) << c.from << " -> " << c.to;
        EXPECT_EQ(_shown.back(), std::to_string(c.to));
    }
}

TEST_F(NumberDataUpdaterTest, ANewValueTakesOverTheRunningCount) {
    auto& counter = MakeCounter(0);
    counter.SetValue(9000);
    Frame();
    Frame();
    EXPECT_EQ(counter.CurrentValue(), 2000);
    counter.SetValue(1000);  // now counting down from 2,000
    FramesToSettle(counter);
    EXPECT_EQ(counter.CurrentValue(), 1000);
    EXPECT_EQ(counter.ValueText(), "1000");
}

TEST_F(NumberDataUpdaterTest, ACounterSwitchedOffShowsItsTarget) {
    auto& counter = MakeCounter(0);
    counter.SetValue(5000);
    Frame();
    // One frame in, the count stands at 1000 of 5000. Switching the object off must finish the
    // jump at once, because no later frame will move it.
    counter.GetGameObject().SetActive(false);
    EXPECT_EQ(counter.ValueText(), "5000");
    EXPECT_FALSE(counter.Animating());
}

TEST(NumberDataUpdaterFormatTest, DisplayTextAndSteps) {
    const std::vector<std::tuple<int, bool, std::string>> texts = {
        {0, true, "0"},       {-5, false, "0"},       {9999, true, "9,999"},    {9999, false, "9999"},
        {10000, true, "10K"}, {12300, true, "12.3K"}, {1234567, true, "1.23M"}, {1234567, false, "1234567"},
    };
    for (const auto& [value, shortFormat, text] : texts)
        EXPECT_EQ(NumberDataUpdater::FormatValue(value, shortFormat), text) << value;

    // The order is target, current, step. Direction does not matter, so 45 to 0 also steps by 10,
    // and a distance of zero still gives 1.
    const std::vector<std::tuple<int, int, int>> steps = {
        {7, 0, 1}, {45, 0, 10}, {3456, 0, 1000}, {5, 5, 1}, {0, 45, 10}};
    for (const auto& [target, current, step] : steps)
        EXPECT_EQ(NumberDataUpdater::GetAppendingCount(target, current), step)
            << target << " from " << current;
}

}  // namespace
