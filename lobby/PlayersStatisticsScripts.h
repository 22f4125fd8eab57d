#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/SceneInstance.h"
#include "progression/ProfileFullData.h"

class Text;

// The statistics summary of the "indian" record: games, wins, the win ratio and the points won,
// lost and their balance, with the level, gems and coins.
class PlayersStatisticsScripts final : public Component, public SceneInstance<PlayersStatisticsScripts> {
public:
    Text* _gamePlayedText = nullptr;
    Text* _gameWinText = nullptr;
    Text* _winPercentText = nullptr;
    Text* _winPointText = nullptr;
    Text* _lossPointText = nullptr;
    Text* _remainingPointText = nullptr;
    Text* LevelText = nullptr;
    Text* TotalGemText = nullptr;
    Text* TotalWinText = nullptr;
    Text* TotalCoinText = nullptr;

    void UpdatePlayerStats();

    // "Win Ratio : 33.33 % " (the ratio with at most two decimals; "0" when nothing was played).
    static std::string WinRatioText(int won, int played);
    // "Won 500 points" / "Lost 500 points", in the short number format.
    static std::string PointsBalanceText(long long pointsWon, long long pointsLost);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Event<const ProfileFullData&>::Subscription _updated;
};
