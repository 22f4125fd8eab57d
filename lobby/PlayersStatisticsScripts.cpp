/*
 * Fills the statistics texts from the stored career record and the currency balances. While
 * enabled, the component listens for profile updates and rewrites every assigned text on each one;
 * disabling drops the subscription. Two static helpers build the win ratio and points balance
 * strings without touching any component state. Text pointers are optional and checked one by one.
 */
#include "lobby/PlayersStatisticsScripts.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/widgets/Text.h"
#include "progression/Currency.h"
#include "progression/Profile.h"
#include "progression/ZeltoUtil.h"

std::string PlayersStatisticsScripts::WinRatioText(int won, int played) {
    std::string ratio = "0";
    // Guards the division when nothing was played; with no wins the text simply stays "0".
    if (played > 0 && won > 0) {
        // Scaling by a further 100 before rounding keeps two decimals: 1 win in 3 games gives
        // 3333.33, rounded to 3333, then 33.33. The cast avoids integer division.
        const double r = std::round(static_cast<double>(won) / played * 100.0 * 100.0) / 100.0;
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.2f", r);
        ratio = buffer;
        // At most two decimals: 50.00 -> 50, 12.50 -> 12.5.
        while (ratio.back() == '0') ratio.pop_back();
        // The decimal point stops the loop above, so 100.00 shrinks to "100." and then to "100",
        // never to "1".
        if (ratio.back() == '.') ratio.pop_back();
    }
    return "Win Ratio : " + ratio + " % ";
}

std::string PlayersStatisticsScripts::PointsBalanceText(long long pointsWon, long long pointsLost) {
    const long long balance = pointsWon - pointsLost;
    // The word carries the sign, so the number is formatted as a magnitude: 200 won and 700 lost
    // reads as 500 points lost. An even balance counts as "Won".
    return std::string(balance < 0 ? "Lost " : "Won ") +
           ZeltoUtil::FormatNumberToMillion(std::llabs(balance)) + " points";
}

void PlayersStatisticsScripts::Awake() {
    RegisterInstance(this);
}

void PlayersStatisticsScripts::OnDestroy() {
    ClearInstance(this);
}

void PlayersStatisticsScripts::OnEnable() {
    _updated =
        Profile::OnPlayerInfoUpdated.Subscribe([this](const ProfileFullData&) { UpdatePlayerStats(); });
    // Changes made while the panel was disabled were not heard, so the texts are refreshed at once
    // and not only on the next update.
    UpdatePlayerStats();
}

void PlayersStatisticsScripts::OnDisable() {
    _updated.Reset();
}

void PlayersStatisticsScripts::UpdatePlayerStats() {
    // Games, wins, points and level all come from this one mode's record; gems and coins are read
    // from Currency.
    const Career career = Profile::GetPlayerStatsOfAGameMode(EGameMode::indian);
    if (_gamePlayedText) _gamePlayedText->SetText(std::to_string(career.games_played));
    if (_gameWinText) _gameWinText->SetText(std::to_string(career.games_won));
    if (_winPercentText) _winPercentText->SetText(WinRatioText(career.games_won, career.games_played));
    if (_winPointText) _winPointText->SetText(ZeltoUtil::FormatNumberToMillion(career.point_won));
    if (_lossPointText) _lossPointText->SetText(ZeltoUtil::FormatNumberToMillion(career.point_lost));
    if (_remainingPointText)
        _remainingPointText->SetText(PointsBalanceText(career.point_won, career.point_lost));
    if (LevelText) LevelText->SetText(std::to_string(career.level()));
    if (TotalGemText)
        TotalGemText->SetText(ZeltoUtil::AddComma(Currency::GetCurrencyValue(ECurrency::gem, true)));
    if (TotalWinText) TotalWinText->SetText(std::to_string(career.games_won));
    if (TotalCoinText)
        TotalCoinText->SetText(ZeltoUtil::AddComma(Currency::GetCurrencyValue(ECurrency::coin, true)));
}
