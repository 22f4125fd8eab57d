#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class Button;
class Canvas;
class GameObject;
class Text;
class Transform;

// The win celebration on the table screen: the win panel with its fireworks, the buttons for a new
// game or the results, and now and then a request to rate the app (after the 1st, 4th, 9th, 16th
// ... win, at most once a run).
class WinAnimationMainScript final : public Component {
public:
    static constexpr int DefaultBackgroundOrder = -50;

    GameObject* _winAnimationPanel = nullptr;
    Button* _newGameButton = nullptr;
    Button* _resultButton = nullptr;
    Canvas* _backGroundCanvas = nullptr;
    bool CanShowRatingPanel = false;
    GameObject* WinRewardShownPanel = nullptr;
    Text* CoinWonText = nullptr;
    Text* XpGainedText = nullptr;

    // What the buttons lead to, handed in by the table (score board, new game) and the menu
    // panels (the built-in rate panel).
    std::function<void()> OnShowResults;
    std::function<void()> OnNewGame;
    std::function<GameObject&(Transform* parent)> RatePanelTemplate;

    // Whether a network interface is up (tests hand in their own answer). The run-wide flags
    // (asked in this run, remote settings arrived) are Constant's.
    static inline std::function<bool()> NetworkReachable;

    void ShowWinAnimation(bool show);
    void ShowOnlyNewButton(bool showOnlyNewButton);
    void RateOrContinueGame();
    bool ShowRatePanel() const;
    void SetBackGroundOrderToDefault();

    // The rule on its own: every condition of the request, given.
    struct RateRequestState {
        bool askedThisSession = false;
        bool rated = false;
        bool networkReachable = false;
        bool internetAvailable = false;
        double secondsSinceStart = 0;
        int gamesWon = 0;
        int shownCount = 1;  // Constant::RatePanelShownCount
    };
    static bool ShouldAskForRating(const RateRequestState& state);

protected:
    void Start() override;

private:
    Event<>::Subscription _newGameSub;
    Event<>::Subscription _resultSub;
};
