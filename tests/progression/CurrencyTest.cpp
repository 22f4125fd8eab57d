/*
 * Checks the coin and gem balances: their defaults, limits, events and storage. A balance has two
 * readings, the real one and, with true as second argument, the one to show, which stays 0 while
 * the user counts as new. Increasing a currency ends the new-user state, and setting a value does
 * not. The last test covers the choice of coin picture by amount and needs no fixture.
 */
#include <gtest/gtest.h>

#include "progression/Currency.h"
#include "progression/JsonHelper.h"
#include "tests/progression/ProgressionFixture.h"

namespace {

using CurrencyTest = ProgressionTest;

TEST_F(CurrencyTest, FirstLaunchHasDefaultsButShowsZeroUntilTheFirstChange) {
    EXPECT_EQ(Currency::GetCurrencyValue(ECurrency::coin), 10000);
    EXPECT_EQ(Currency::GetCurrencyValue(ECurrency::gem), 200);
    EXPECT_EQ(Currency::GetCurrencyValue(ECurrency::coin, true), 0);
    EXPECT_EQ(Currency::GetCurrencyValue(ECurrency::gem, true), 0);
    EXPECT_TRUE(Currency::IsNewUser());

    std::vector<std::pair<std::string, int>> seen;
    auto sub = Currency::OnCurrencyUpdated.Subscribe(
        [&](const std::string& id, int v) { seen.emplace_back(id, v); });
    Currency::IncreaseCurrency(ECurrency::coin, 5);

    EXPECT_FALSE(Currency::IsNewUser());
    // The default of 1 differs from the expected 0, so the check fails if the key was never
    // written.
    EXPECT_EQ(Prefs().GetInt("Key_first_time_login", 1), 0);
    EXPECT_EQ(Currency::GetCurrencyValue(ECurrency::coin, true), 10005);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], (std::pair<std::string, int>{"coin", 10005}));
    // Every change leaves the identifier list and both balances in the store.
    EXPECT_EQ(Prefs().GetString("key_saved_currency_data"), R"(["coin","gem"])");
    EXPECT_EQ(Prefs().GetInt("coin", -1), 10005);
    // Only coin changed, yet the gem default of 200 is stored as well.
    EXPECT_EQ(Prefs().GetInt("gem", -1), 200);
}

TEST_F(CurrencyTest, BalancesNeverGoBelowZeroOrWrap) {
    Currency::SetCurrencyValue(ECurrency::coin, 300);
    // 300 - 500 would give -200; the balance stops at 0, in memory and in the store.
    Currency::DecreaseCurrency(ECurrency::coin, 500);
    EXPECT_EQ(Currency::GetCurrencyValue(ECurrency::coin, true), 0);
    EXPECT_EQ(Prefs().GetInt("coin", -1), 0);

    Currency::SetCurrencyValue(ECurrency::coin, 2147483000);
    // The sum would be 2147583000, above the largest 32-bit int, so the balance stops at
    // 2147483647 instead of wrapping to a negative number.
    Currency::IncreaseCurrency(ECurrency::coin, 100000);
    EXPECT_EQ(Currency::GetCurrencyValue(ECurrency::coin), 2147483647);
}

TEST_F(CurrencyTest, SetKeepsTheNewUserFlagAndRaisesTheEvent) {
    int events = 0;
    auto sub = Currency::OnCurrencyUpdated.Subscribe([&](const std::string&, int) { ++events; });
    Currency::SetCurrencyValue(ECurrency::gem, 7);
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(Currency::IsNewUser());
    // The real balance is now 7, but the value to show remains 0 because the user still counts as
    // new.
    EXPECT_EQ(Currency::GetCurrencyValue(ECurrency::gem, true), 0);
}

TEST_F(CurrencyTest, ANewLaunchReadsTheStoredBalances) {
    Currency::IncreaseCurrency(ECurrency::coin, 250);
    Currency::DecreaseCurrency(ECurrency::gem, 50);
    Relaunch();
    EXPECT_FALSE(Currency::IsNewUser());
    // 10000 + 250 for coin and 200 - 50 for gem, both read from the store after the relaunch.
    EXPECT_EQ(Currency::GetCurrencyValue(ECurrency::coin, true), 10250);
    EXPECT_EQ(Currency::GetCurrencyValue(ECurrency::gem, true), 150);
}

TEST_F(CurrencyTest, AnUnreadableIdentifierListFallsBackToEveryCurrency) {
    Prefs().SetString("key_saved_currency_data", "[not json");
    // Balances live under their own keys, so coin still reads its stored 42 when the list is
    // broken, while gem has no stored value and gets its default.
    Prefs().SetInt("coin", 42);
    EXPECT_EQ(Currency::GetCurrencyValue(ECurrency::coin), 42);
    EXPECT_EQ(Currency::GetCurrencyValue(ECurrency::gem), 200);
    EXPECT_TRUE(LoggedAt(EngineLog::Level::Warning, "Error : "));
}

TEST_F(CurrencyTest, RemoveListenersSilencesBothEvents) {
    int events = 0;
    auto sub = Currency::OnCurrencyUpdated.Subscribe([&](const std::string&, int) { ++events; });
    Currency::RemoveListeners();
    // The local subscription is still in scope here, so the silence comes from RemoveListeners;
    // the balance itself still moves from 10000 to 10001.
    Currency::IncreaseCurrency(ECurrency::coin, 1);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(Currency::GetCurrencyValue(ECurrency::coin), 10001);
}

TEST(CurrencyNamesTest, CoinPictureByAmount) {
    // Exactly 1 gives the single coin. The heap covers 0 as well as 2 to 49, and 50 is the first
    // amount with the larger picture.
    const std::vector<std::pair<int, std::string>> cases = {
        {1, "coin"},           {0, "coin_small_heap"},  {2, "coin_small_heap"}, {49, "coin_small_heap"},
        {50, "coin_multiple"}, {10000, "coin_multiple"}};
    for (const auto& [amount, name] : cases) EXPECT_EQ(CurrencyNames::GetCoinImage(amount), name) << amount;
}

}  // namespace
