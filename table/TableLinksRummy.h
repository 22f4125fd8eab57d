#pragma once

#include "engine/core/Math.h"

struct Card;

namespace table {

class PlayerRummy;

// What the game flow asks of the table screen (buttons, labels, joker display, pile glow).
// UIManagerRummy implements it and registers itself; without one every call does nothing, so
// the flow runs the same in a bare test scene. Add methods here with do-nothing bodies.
class ITableScreenRummy {
public:
    virtual ~ITableScreenRummy() = default;

    // Table width W and height H in world units (W >= H).
    virtual Vector2 GetScreenDimen();
    virtual Vector3 ShuffledDeckPosition() { return {-1.2f, 0.6f, 0}; }
    virtual Vector3 GetThrowingPosition() { return {1.2f, 0.6f, 0}; }
    virtual Vector3 GetCardHidingPosition() { return {0, 20, 0}; }

    virtual void ShowMenuButtons() {}
    virtual void HideMenuButtons() {}
    virtual void ShowAchievementButton(bool /*show*/) {}
    virtual void ShowSettingsButton(bool /*show*/) {}
    virtual void ShowArrangeAndSubmitButton(bool /*show*/) {}
    // The menu buttons appear after the first layout of the human's fan.
    virtual void SetNeedToShowTopButtons(bool /*need*/) {}
    virtual void RefreshGameRate() {}
    virtual void SetTopJokerImage(Card* /*jokerCard*/) {}
    virtual void SetIndicationsAtBeginning() {}  // the requirement ticks at a deal
    virtual void SetCardGlowForUsersTurn() {}
    virtual void RemoveCardGlow() {}
    virtual void RestoreDiscardHistory() {}  // ThrownCardScroller.RestoreCards after a restore
    // Stacks the draw pile face down at its place (the default puts the cards there at once).
    virtual void ArrangeShuffledDeck();
    // A dragged hand card is out of its group (TouchManagerRummy): no save meanwhile.
    virtual bool TouchCardIsRemoved() { return false; }
};

// What the game flow asks of the panels and the results (resume panel, banner, new game, the
// points badges and the winner's presentation). Implemented by the panels' owner.
class ITablePanelsRummy {
public:
    virtual ~ITablePanelsRummy() = default;

    virtual void ShowResumePanel(bool /*show*/) {}
    virtual void ShowBannerOnTop(bool /*callFromNotification*/) {}
    virtual void HideBannerOnTop(bool /*callFromNotification*/) {}
    virtual void LoadNewGame(bool /*informCoinDeduct*/) {}
    virtual void ShowRulesPanel(bool /*show*/) {}
    virtual void ShowExitPanel(bool /*show*/) {}
    // Closing the exit panel restores the game speed; the table screen calls it at start.
    // Points badge of a seat during the reveal: "Show" for the winner, its points otherwise.
    virtual void ShowPointsBadge(PlayerRummy& /*seat*/, bool /*isWinner*/) {}
    // The winner's presentation (WinnerTrophyRummy.ScaleToDestination); it waits itself for
    // AllBotShowedCard and HumanShowedCard.
    virtual void StartWinnerPresentation(PlayerRummy& /*winner*/) {}
    virtual void ResetWinnerPresentation() {}
};

// Where the flow finds the two. Register in Awake, clear in OnDestroy (pass the same pointer).
struct TableLinksRummy {
    static ITableScreenRummy& Screen();
    static ITablePanelsRummy& Panels();
    static void SetScreen(ITableScreenRummy* screen);
    static void ClearScreen(const ITableScreenRummy* screen);
    static void SetPanels(ITablePanelsRummy* panels);
    static void ClearPanels(const ITablePanelsRummy* panels);
};

}  // namespace table
