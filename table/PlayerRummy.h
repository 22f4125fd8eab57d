#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "rules/PlayerRummy.h"

struct Card;
struct RummyContext;
class GameObject;
class Picture;
class SpriteRenderer;
class TextMeshRenderer;

namespace table {

class ArrangingCardsAnimationRummy;

// The rules' hand of one seat (cards, groups, life flags, points).
using HandRummy = ::PlayerRummy;

// Layout numbers of the human's fan, in world units (W, H: the table's width and height).
struct FanLayoutRummy {
    float Multiplier = 2;  // CardGapMultiplier in force
    float Step = 1.4f;     // from one card to the next inside a group
    float GroupGap = 1.4f; // extra space between two groups
    float Left = 0;        // x of the first card
    bool Squeezed = false;

    static constexpr float kCardStep = 1.4f;
    static constexpr float kBaseMultiplier = 2;
    // The fan of n cards in g groups on a table w wide. rightMargin is 1.2 for a layout and 0.9
    // while a dragged card opens a gap; startOffset is the half step the gap layout adds.
    static FanLayoutRummy Compute(int n, int g, float w, float rightMargin = 1.2f, float startOffset = 0);
};

// One seat at the table: the rules hand it holds, its name and face (and card count for a
// bot), and for the human the fan of cards along the bottom with its ribbons. Every seat anchor
// carries one; the seat list holds them in order.
class PlayerRummy : public Component {
public:
    HandRummy Hand;

    // Fan values.
    static constexpr float kFanY = 1.5f;       // above the bottom edge: y = 1.5 - H/2
    static constexpr float kSelectedY = 2.0f;  // a selected card is raised to 2 - H/2
    static constexpr float kFanScale = 1.2f;
    static constexpr float kFanZ = -9.0f;
    static constexpr int kFanSortingOrder = 400;
    static constexpr float kBotCardScale = 0.35f;
    static constexpr float kDrawMoveSeconds = 0.8f;
    static constexpr float kDrawWaitSeconds = 0.85f;
    static constexpr float kDeckDrawLayoutSeconds = 2.0f;
    static constexpr float kLayoutSeconds = 0.8f;
    static constexpr float kGapLayoutSeconds = 0.1f;

    float OriginalCardGapMultiplier = 2;
    float CardGapMultiplier = 2;
    float Gap = 1.2f;  // extra space where a dragged card would land
    float TaasGap = 1.4f, GroupGap = 1.4f;
    std::vector<Card*> _leftCards, _rightCards;
    int previousGroupIndex = 0, currentGroupIndex = 0;

    HandRummy& GetHand() { return Hand; }
    bool IsHuman() const { return Hand.IsHuman(); }
    int PlayerIndex() const { return Hand.PlayerIndex; }

    // ---- identity ----
    // The name plate shows the name these two give (the hand's Name is set through them).
    virtual void SetBotProfile(int botIndex);
    virtual void SetFaceImage(const Picture* face);
    virtual void SetName(const std::string& name);
    const Picture* GetFaceImage() const { return _face; }
    // The seat's profile display (face, name, card count): the first child of the seat.
    GameObject* ProfileDisplay() const { return _profile; }
    // The arranging text shown on the seat while its hand is revealed.
    virtual void EnableArrangingAnim(bool on);
    bool ArrangingAnimShown() const;
    void DeclarePanelShow(bool on);

    // ---- hand content ----
    void AddCardToList(Card* card) { Hand.AddCardToList(card); }
    CardsGroupRummy* AddListToGroupList(std::span<Card* const> cards, int position) {
        return Hand.AddListToGroupList(cards, position);
    }
    void UpdateIndexOfCardGroups() { Hand.UpdateIndexOfCardGroups(); }
    // The group button: the list becomes a typed group; single cards gather in one group.
    void GroupCardWithList(std::vector<Card*> cards);
    void ManageGroupsWithSingleCards();
    // A ribbon's add button: the selection joins group `groupIndex`.
    void AddSelectedCardsToGroup(int groupIndex);

    // ---- drawing and discarding ----
    Routine DrawCardFromThrownCards(std::function<void(bool)> callback);
    Routine DrawCardFromShuffledDeck(std::function<void(bool)> callback);
    // Where the human's drawn card lands in the groups.
    void AddCardToItsRelativeGroup(Card* thisCard);
    // The human's discard of a selected card (the turn passes).
    void ThrowPlayersCard(Card* throwingCard);
    // The discard: the card leaves the hand for the pile and jumps there.
    void Throwcard(Card* throwingCard);
    Vector3 GetThrowingPosition() const;

    // ---- the human's fan ----
    virtual void RearrangePlayerCard(float seconds);
    void ArrangeCardsWithGap(Card* activeCard);
    void RearrangePlayerCardWithGap(Card* activeCard, float seconds);
    void UpdateGroupBottomIndicators();
    // Stops every running card move of the fan, then refreshes the ribbons.
    void StopArrangingCards();
    virtual bool Arranging() const { return Hand.Arranging; }
    // The numbers of the last layout (for the ribbons and tests).
    const FanLayoutRummy& LastLayout() const { return _layout; }
    // The world position a fan card is moving to (or lies at).
    Vector3 FanSlotOf(const Card* card) const;

    // ---- bots ----
    // Lays out a bot's face-down hand at its seat.
    virtual void ArrangeBotCards(bool faceUp);
    // A bot's drawn card flies to the seat (0.8 s, scale 0.35, face down).
    virtual void AnimateBotDraw(Card* card);
    // The discard jump onto the pile (the rules have already moved the card there).
    virtual void AnimateThrow(Card* card);

protected:
    void Awake() override;
    void Update() override;

private:
    RummyContext* Context() const;
    float TableWidth() const;
    float TableHeight() const;
    void FinishLayout(int generation);
    void FinishGapLayout(int generation);
    void RecordFanForTouch();
    void RefreshSeatDisplay();
    void PlaceRibbonsWhileArranging();
    Routine RefillAndCallBack(std::function<void(bool)> callback);

    // The moves of the last layout, kept so the next one reuses their room (a layout that runs
    // inside another's callback takes the list over and leaves an empty one behind).
    std::vector<std::pair<Card*, Vector3>> _fanMoves;

    const Picture* _face = nullptr;
    GameObject* _profile = nullptr;
    SpriteRenderer* _faceSprite = nullptr;
    TextMeshRenderer* _nameText = nullptr;
    GameObject* _countBadge = nullptr;
    TextMeshRenderer* _countText = nullptr;
    GameObject* _arranging = nullptr;
    FanLayoutRummy _layout;
    int _layoutGeneration = 0;
    int _totalCardsToArrange = 0;
    bool _gapLayout = false;
    int _shownCount = -1;
    // Where the human's picture was last put beside the fan (world spot, the seat's place then,
    // and the local place that gave).
    bool _profilePlaced = false;
    bool _botShown = false;  // the picture and count badge are set as a bot's
    Vector3 _profileAt, _profileSeat, _profileLocal;
};

}  // namespace table
