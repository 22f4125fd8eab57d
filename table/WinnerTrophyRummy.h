#pragma once

#include <array>
#include <span>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneInstance.h"
#include "engine/core/Tween.h"

class Camera;
class Canvas;
class GameObject;
class Image;
class Text;
class Transform;

namespace table {

class DisplayCardsWithScoreRummy;
class PlayerRummy;
class ScoreSetterInProfilePicRummy;

// The winner's presentation and the coin settlement: when every hand is revealed and the human
// has shown or submitted, the winner's profile flies to the centre, the trophy lands, the glass
// cracks and the camera shakes while the coins are settled, then the results board follows.
class WinnerTrophyRummy final : public Component, public SceneInstance<WinnerTrophyRummy> {
public:
    static constexpr int kBadgeCount = 5;
    static constexpr int kProfileSortingOrder = 60;
    static constexpr double kPollSeconds = 0.2;    // game time
    static constexpr double kProfileDelay = 0.75;  // real time, like the rest unless noted
    static constexpr float kProfileMoveSeconds = 0.5f;
    static constexpr float kProfileGrowth = 1.5f;
    static constexpr float kTrophySeconds = 0.3f;
    static constexpr float kTrophyStartScale = 10;
    static constexpr double kShakeSeconds = 0.3;
    static constexpr float kShakeReach = 0.5f;
    static constexpr double kWaitAfterCoins = 2.5;    // game time
    static constexpr double kWaitWithoutCoins = 1.5;  // game time
    static constexpr double kBoardDelay = 2;

    // Scene objects, made by the panels' builder.
    GameObject* WinnerTrophy = nullptr;
    GameObject* ScreenCracked = nullptr;
    Text* WinnerText = nullptr;
    GameObject* DeclarePanelForAnimation = nullptr;  // parent of the trophy, the texts and the profile copy
    Canvas* PresentationCanvas = nullptr;
    DisplayCardsWithScoreRummy* Board = nullptr;

    // ---- the sequence ----
    void ScaleToDestination(PlayerRummy& winnerPlayer);
    Routine ProfileMoveAndScale();
    Routine WinnerTrophyIndianRummy(PlayerRummy& player);
    Routine CameraShake();
    Routine DisplayCardsTable(bool pauseAndShow);
    // The arrange-and-submit button of the presentation: hides the prompt, then the profile.
    void SubmittButtonPressedAfterArrangingFinishes();
    void ResetWinnerTrophysEverything();
    // Badge i serves seat i (nullptr outside 0..4).
    ScoreSetterInProfilePicRummy* GetPointShowingCanvasOfPlayers(int index) const;

    // ---- state, for the table and its tests ----
    bool Running() const { return _running; }
    bool CoinsMoved() const { return _coinsMoved; }
    // The coins the balance changed by (positive: won, negative: lost).
    int SettledCoins() const { return _settledCoins; }
    GameObject* ProfileCopy() const { return _playerProfile.Get(); }
    PlayerRummy* RoundWinner() const { return _roundwinnerPlayer; }

    // The settlement's arithmetic: the change of the human's balance when `winnerIndex` wins and
    // seat i holds points[i], at `rate` coins per point (the human sits at 0).
    static int HumanBalanceChange(std::span<const int> points, int winnerIndex, int rate);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Routine WaitForEveryHand();
    void StartProfile();
    void SettleEndOfGame();
    Routine FlyCoins();
    void MakeProfileCopy(PlayerRummy& winner);
    void HidePrompt();
    Vector2 WorldToCanvas(Vector3 world) const;

    WeakRef<GameObject> _playerProfile;
    PlayerRummy* _roundwinnerPlayer = nullptr;
    Camera* _mainCamera = nullptr;
    std::array<ScoreSetterInProfilePicRummy*, kBadgeCount> _pointsInProfile{};
    Tween _profileMove, _profileScale, _trophyScale;
    bool _running = false;
    bool _profileStarted = false;
    bool _coinsMoved = false;
    int _settledCoins = 0;
};

}  // namespace table
