/*
 * Runs one seat of the table: it builds the seat's picture, name and card count, moves cards
 * between the piles and the hand, and lays the hand out. Drawing, grouping and discarding first
 * change the rule data (card list, groups, flags, piles) and then start the animation. For the
 * human that is RearrangePlayerCard, which ends in FinishLayout, where touch, ribbons, points and
 * the saved state catch up. Hand.Arranging is true while a layout runs. Each layout takes a new
 * _layoutGeneration, so the end of a layout that has since been replaced does nothing.
 */
#include "table/PlayerRummy.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Audio.h"
#include "engine/render/CardArt.h"
#include "engine/render/Picture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMeshRenderer.h"
#include "rules/BotsList.h"
#include "rules/ConditionsCheck.h"
#include "rules/LogicToGroupCards.h"
#include "rules/UtilityRummy.h"
#include "table/ArrangingCardsAnimationRummy.h"
#include "table/CardViewRummy.h"
#include "table/GameManagerRummy.h"
#include "table/PickAndThrowNotificationRummy.h"
#include "table/SaveStateHandlerRummy.h"
#include "table/SingleBottomIndicator.h"
#include "table/TableLinksRummy.h"
#include "table/TablePicturesRummy.h"
#include "table/ThrownCardScroller.h"
#include "table/TouchManagerRummy.h"
#include "table/TurnHandleRummy.h"
#include "table/UIManagerRummy.h"

namespace table {

namespace {

void PlaySound(const char* clip) { Audio::Instance().Play(clip); }

// One roster serves every seat; it is built the first time a bot profile is asked for.
const BotsList& Roster() {
    static const BotsList bots;
    return bots;
}

std::span<Card*> MutableSpan(CardListRummy& list) { return {list.data(), list.size()}; }

// Takes every copy of the card out of every group of the hand.
void RemoveFromGroups(HandRummy& hand, Card* card) {
    // Remove takes one copy at a time, hence the inner loop. Groups emptied here stay in
    // GroupList, so group indexes and pointers held by the caller do not shift.
    for (CardsGroupRummy* group : hand.GroupList)
        while (group->CardsOfGroup.Remove(card)) {
        }
}

// Whether a card lies still at `at` with the uniform scale `scale` (within far less than a
// pixel: a finished move lands a rounding step off its target).
bool RestsAt(CardViewRummy& view, Vector3 at, float scale) {
    constexpr float kClose = 1e-4f;
    Transform& t = view.GetTransform();
    const Vector3 d = t.Position() - at;
    const Vector3 s = t.LocalScale() - Vector3{scale, scale, scale};
    auto near = [](Vector3 v) {
        return std::abs(v.x) < kClose && std::abs(v.y) < kClose && std::abs(v.z) < kClose;
    };
    // Position and scale alone are not enough: a card passing through the spot in the middle of a
    // move would match for a moment, so a running move or tween counts as not resting.
    return near(d) && near(s) && !view.Moving() && !Tween::IsTweening(t);
}

constexpr float kFaceSize = 1.3f;
// Base order of the seat's parts, which stack upwards from it: face and name plate 30, name 31,
// card back 32, count disc 33, count number 34, arranging text 35. Each text thus sits above its
// own backing.
constexpr int kSeatSortingOrder = 30;

}  // namespace

// ---------------------------------------------------------------- layout numbers

FanLayoutRummy FanLayoutRummy::Compute(int n, int g, float w, float rightMargin, float startOffset) {
    // Positions are the centres of cards on a table whose middle is x = 0. The natural fan is
    // measured first; if it fits it is centred, otherwise the step between cards is shrunk until
    // the last card meets the right limit.
    FanLayoutRummy l;
    if (g < 1) g = 1;
    // From five groups on, the gap also depends on the table's width. With g = 6 and w = 20 the
    // multiplier grows by (6 + 21 - 20) / 10 = 0.7; with w = 30 it shrinks by 0.3.
    l.Multiplier = g <= 4 ? kBaseMultiplier : kBaseMultiplier + (static_cast<float>(g) + 21 - w) / 10;
    l.Step = kCardStep;
    // GroupGap is what a group boundary adds to the ordinary step, so the first card of a group
    // lies Multiplier steps after the last card of the group before it.
    l.GroupGap = l.Multiplier * kCardStep - kCardStep;
    l.Left = 1.1f - w / 2;
    const float rightLimit = w / 2 - rightMargin;
    // Centre of the last card: n - 1 steps and g - 1 group gaps to the right of the first one,
    // plus the caller's offset.
    const float end = startOffset + l.Left + static_cast<float>(n - 1) * kCardStep + l.GroupGap * static_cast<float>(g - 1);
    if (end < rightLimit) {
        // Half of the free space goes to the left of the fan. If the last card would end at 4 and
        // the limit is 8, the whole fan moves 2 to the right.
        l.Left += (rightLimit - end) / 2;
    } else {
        // The fan's length counted in steps: each of the g - 1 boundaries takes Multiplier steps
        // and the other n - g neighbours take one. With 13 cards in 4 groups and a multiplier of 2
        // that is 6 + 9 = 15 units, so an overflow of 3 shortens the step by 0.2. A single card
        // gives 0 units, and the test below keeps that from being a divisor.
        const float units = l.Multiplier * static_cast<float>(g - 1) + static_cast<float>(n - g);
        if (units > 0) {
            l.Step = kCardStep - (end - rightLimit) / units;
            l.GroupGap = l.Multiplier * l.Step - l.Step;
        }
        l.Squeezed = true;
    }
    return l;
}

// ---------------------------------------------------------------- seat

RummyContext* PlayerRummy::Context() const {
    // The rule state belongs to the game manager. Without one this is null, and the methods that
    // need the rules return without touching the hand.
    GameManagerRummy* game = GameManagerRummy::GetInstance();
    return game ? &game->Context() : nullptr;
}

float PlayerRummy::TableWidth() const { return TableLinksRummy::Screen().GetScreenDimen().x; }
float PlayerRummy::TableHeight() const { return TableLinksRummy::Screen().GetScreenDimen().y; }

void PlayerRummy::Awake() {
    // The painted pictures are registered before the name plate and the count disc below ask for
    // theirs.
    TablePicturesRummy::RegisterAll();
    SceneManager& scenes = Engine::Current().Scenes();
    // Child 0: the profile display (the winner's presentation copies it).
    GameObject& profile = scenes.CreateObject("profile", &GetTransform());
    _profile = &profile;
    GameObject& face = scenes.CreateObject("face", &profile.GetTransform());
    face.GetTransform().SetLocalPosition({0, 0.3f, 0});
    _faceSprite = &face.AddComponent<SpriteRenderer>();
    _faceSprite->SetSize(Vector2{kFaceSize, kFaceSize});
    _faceSprite->SetSortingOrder(kSeatSortingOrder);

    GameObject& nameObject = scenes.CreateObject("name", &profile.GetTransform());
    nameObject.GetTransform().SetLocalPosition({0, -0.62f, 0});
    GameObject& plate = scenes.CreateObject("plate", &nameObject.GetTransform());
    auto& plateSprite = plate.AddComponent<SpriteRenderer>();
    plateSprite.SetSprite(TablePicturesRummy::kWhite);
    plateSprite.SetSize(Vector2{2.0f, 0.46f});
    plateSprite.SetColor(Color::FromRgba8(0, 0, 0, 120));
    plateSprite.SetSortingOrder(kSeatSortingOrder);
    _nameText = &nameObject.AddComponent<TextMeshRenderer>();
    _nameText->SetFontSize(0.34f);
    _nameText->SetBold(true);
    _nameText->SetColor(Color::White());
    _nameText->SetSortingOrder(kSeatSortingOrder + 1);

    // A bot's card count: a small card back with the number beside the face.
    GameObject& badge = scenes.CreateObject("count", &profile.GetTransform());
    badge.GetTransform().SetLocalPosition({0.78f, 0.05f, 0});
    auto& back = badge.AddComponent<SpriteRenderer>();
    back.SetSprite(CardViewRummy::BackPicturePath());
    back.SetSize(Vector2{0.5f, 0.7f});
    back.SetSortingOrder(kSeatSortingOrder + 2);
    GameObject& countText = scenes.CreateObject("number", &badge.GetTransform());
    GameObject& countDisc = scenes.CreateObject("disc", &countText.GetTransform());
    auto& disc = countDisc.AddComponent<SpriteRenderer>();
    disc.SetSprite(TablePicturesRummy::kDisc);
    disc.SetSize(Vector2{0.42f, 0.42f});
    disc.SetColor(Color::FromRgba8(198, 52, 52));
    disc.SetSortingOrder(kSeatSortingOrder + 3);
    countText.GetTransform().SetLocalPosition({0.22f, -0.26f, 0});
    _countText = &countText.AddComponent<TextMeshRenderer>();
    _countText->SetFontSize(0.26f);
    _countText->SetBold(true);
    _countText->SetColor(Color::White());
    _countText->SetSortingOrder(kSeatSortingOrder + 4);
    _countBadge = &badge;

    // Under the profile, so it follows the human's picture beside the fan.
    GameObject& arranging = scenes.CreateObject("arranging", &profile.GetTransform());
    arranging.GetTransform().SetLocalPosition({0, -1.1f, 0});
    auto& arrangingText = arranging.AddComponent<TextMeshRenderer>();
    arrangingText.SetFontSize(0.32f);
    arrangingText.SetBold(true);
    arrangingText.SetColor(Color::FromRgba8(255, 222, 120));
    arrangingText.SetSortingOrder(kSeatSortingOrder + 5);
    auto& anim = arranging.AddComponent<ArrangingCardsAnimationRummy>();
    anim.Label = &arrangingText;
    _arranging = &arranging;
    arranging.SetActive(false);
}

void PlayerRummy::Update() {
    RefreshSeatDisplay();
    // While a layout runs the cards change place every frame, so the ribbons under them have to be
    // placed again each frame too.
    if (IsHuman() && Hand.Arranging) PlaceRibbonsWhileArranging();
}

void PlayerRummy::RefreshSeatDisplay() {
    if (!_profile) return;
    if (IsHuman()) {
        // The human's picture sits left of the fan, clear of the cards.
        const Vector2 size = TableLinksRummy::Screen().GetScreenDimen();
        // The spot is measured from the lower left corner. On a table 20 wide and 10 high it is x
        // = 1.25 - 10 = -8.75 and y = 2.9 - 5 + 1.5 = -0.6.
        const Vector3 at{1.25f - size.x / 2, 2.9f - size.y / 2 + 1.5f, 0};
        // Placed again only when the spot, the seat under it or the picture itself moved.
        Transform& profile = _profile->GetTransform();
        const Vector3 seat = GetTransform().Position();
        if (!_profilePlaced || at != _profileAt || seat != _profileSeat || profile.LocalPosition() != _profileLocal) {
            profile.SetPosition(at);
            _profilePlaced = true;
            _profileAt = at;
            _profileSeat = seat;
            _profileLocal = profile.LocalPosition();
        }
        if (_countBadge) _countBadge->SetActive(false);
        // Each branch clears the other's flag, so a seat that changes between human and bot is set
        // up afresh by the next refresh.
        _botShown = false;
    } else {
        // A bot's picture sits on its seat with the card count beside it; only this seat moves
        // or switches them, so they are set when the seat is first shown as a bot's.
        _profilePlaced = false;
        if (!_botShown) {
            _botShown = true;
            _profile->GetTransform().SetLocalPosition({0, 0, 0});
            if (_countBadge) _countBadge->SetActive(true);
        }
        const int count = static_cast<int>(Hand.CardList.size());
        // The count is looked at every frame, but the text is only rebuilt when the number differs
        // from the one on show.
        if (count != _shownCount && _countText) {
            _shownCount = count;
            _countText->SetText(std::to_string(count));
        }
    }
}

void PlayerRummy::SetBotProfile(int botIndex) {
    // The roster works on the hand first, and the name shown next is read back from the hand.
    const BotProfile& profile = Roster().SetBotProfile(Hand, botIndex);
    if (_nameText) _nameText->SetText(Hand.Name);
    if (_faceSprite) _faceSprite->SetSprite(profile.FaceImage);
    _face = _faceSprite ? _faceSprite->GetSprite() : nullptr;
    EngineLog::Info("player: " + std::to_string(Hand.PlayerIndex) + " updating image with : " + profile.FaceImage);
}

void PlayerRummy::SetFaceImage(const Picture* face) {
    // _face keeps what was passed, null included, even though the seat then draws a painted bust.
    // The bust is only a matter of the sprite.
    _face = face;
    // Without a picture of its own the seat shows a painted bust rather than nothing.
    if (_faceSprite) {
        if (face) _faceSprite->SetSprite(face);
        else _faceSprite->SetSprite(TablePicturesRummy::BotFacePath(5));
    }
    EngineLog::Info("player: " + std::to_string(Hand.PlayerIndex) + " updating image with : " +
                    (face ? face->Path() : std::string("default")));
}

void PlayerRummy::SetName(const std::string& name) {
    Hand.Name = name;
    if (_nameText) _nameText->SetText(name);
}

void PlayerRummy::EnableArrangingAnim(bool on) {
    if (_arranging) _arranging->SetActive(on);
}

bool PlayerRummy::ArrangingAnimShown() const { return _arranging && _arranging->ActiveSelf(); }

void PlayerRummy::DeclarePanelShow(bool on) {
    if (on) TableLinksRummy::Panels().StartWinnerPresentation(*this);
    else TableLinksRummy::Panels().ResetWinnerPresentation();
}

// ---------------------------------------------------------------- grouping

void PlayerRummy::GroupCardWithList(std::vector<Card*> cards) {
    RummyContext* ctx = Context();
    if (!ctx) return;
    {
        // The pass over the hand covers the regrouping only; the braces end it before the layout
        // starts.
        HandRummy::PassScope scope(Hand);
        ConditionsCheck check(*ctx);
        // With one card or none no new group is made, yet the loose cards are still gathered, the
        // indexes renewed and the fan laid out.
        if (cards.size() > 1) {
            UtilityRummy::SortCards(std::span<Card*>(cards.data(), cards.size()));
            // Each card leaves its old group before the new one is formed, or it would stand in
            // two groups and be dealt two slots in the fan.
            for (Card* card : cards) RemoveFromGroups(Hand, card);
            check.AddNewGroupAndCheckValidityOf(std::span<Card* const>(cards.data(), cards.size()), Hand);
        }
        ManageGroupsWithSingleCards();
        // Gathering the single cards removes groups and shifts the ones behind them, so the
        // indexes are renewed only after it.
        check.Finder().SetIndexToGroupAndItsCards(Hand, false);
    }
    RearrangePlayerCard(kLayoutSeconds);
}

void PlayerRummy::ManageGroupsWithSingleCards() {
    RummyContext* ctx = Context();
    if (!ctx) return;
    HandRummy::PassScope scope(Hand);
    std::vector<Card*> singles;
    // Walking backwards lets RemoveGroupAt delete a group without shifting those still to be
    // visited, and inserting at the front restores the order from left to right. In A-2-3, K,
    // 7-8-9, 4 the walk finds 4 first and then K, and the gathered list reads K, 4.
    for (std::size_t i = Hand.GroupList.size(); i-- > 0;)
        if (Hand.GroupList[i]->CardsOfGroup.size() == 1) {
            singles.insert(singles.begin(), Hand.GroupList[i]->CardsOfGroup[0]);
            Hand.RemoveGroupAt(i);
        }
    if (!singles.empty())
        ConditionsCheck(*ctx).AddNewGroupAndCheckValidityOf(std::span<Card* const>(singles.data(), singles.size()), Hand);
}

void PlayerRummy::AddSelectedCardsToGroup(int groupIndex) {
    RummyContext* ctx = Context();
    if (!ctx || groupIndex < 0 || groupIndex >= static_cast<int>(Hand.GroupList.size())) return;
    // Like every touch on the hand: not while a panel covers the table or the fan is moving.
    if (!ctx->Flags.IsGameActive || Hand.Arranging) return;
    UIManagerRummy* ui = UIManagerRummy::GetInstance();
    TouchManagerRummy* touch = TouchManagerRummy::GetInstance();
    if (ui) ui->EnableGroupButton(false);
    LogicToGroupCards finder(*ctx);
    {
        HandRummy::PassScope scope(Hand);
        CardsGroupRummy* target = Hand.GroupList[static_cast<std::size_t>(groupIndex)];
        // A copy is worked on, because the touch manager's own list is cleared below once the
        // cards have moved. Without a touch manager the selection counts as empty and only the
        // tidying up is done.
        std::vector<Card*> copy = touch ? touch->TempCardList : std::vector<Card*>{};
        if (!copy.empty()) {
            UtilityRummy::SortCards(std::span<Card*>(copy.data(), copy.size()));
            std::vector<Card*> moving;
            for (Card* card : copy) {
                // A selected card that already belongs to the target stays where it is; adding it
                // again would put it in the group twice.
                if (target->CardsOfGroup.Contains(card)) continue;
                RemoveFromGroups(Hand, card);
                moving.push_back(card);
            }
            target->AddListToGroup(std::span<Card* const>(moving.data(), moving.size()));
            finder.MakePossibleValidGroupOfList(target, Hand, true);
            if (touch) touch->ClearTempList();
        }
        std::vector<Card*> singles;
        for (std::size_t i = Hand.GroupList.size(); i-- > 0;)
            if (Hand.GroupList[i]->CardsOfGroup.size() == 1) {
                singles.insert(singles.begin(), Hand.GroupList[i]->CardsOfGroup[0]);
                Hand.RemoveGroupAt(i);
            }
        // The gathered single cards become one group, and -1 puts it at the end of the list.
        if (!singles.empty()) Hand.AddListToGroupList(std::span<Card* const>(singles.data(), singles.size()), -1);
        // The loop runs over a copy of the pointers, so a change the finder makes to GroupList
        // cannot upset the iteration. Groups of one or two cards are passed over, as a meld needs
        // at least three.
        std::vector<CardsGroupRummy*> groups(Hand.GroupList.begin(), Hand.GroupList.end());
        for (CardsGroupRummy* group : groups)
            if (group->CardsOfGroup.size() > 2) finder.MakePossibleValidGroupOfList(group, Hand, true);
        finder.SetIndexToGroupAndItsCards(Hand, false);
    }
    RearrangePlayerCard(kLayoutSeconds);
}

// ---------------------------------------------------------------- drawing

Routine PlayerRummy::DrawCardFromThrownCards(std::function<void(bool)> callback) {
    RummyContext* ctx = Context();
    // With nothing to draw the callback still runs, with false, so a caller waiting for it is not
    // left hanging. After a real draw it gets true for a bot and false for the human.
    if (!ctx || ctx->Cards.GetAllThrownCards().empty()) {
        if (callback) callback(false);
        co_return;
    }
    GameFlagsRummy& flags = ctx->Flags;
    UIManagerRummy* ui = UIManagerRummy::GetInstance();
    PlaySound("swap");
    // The end of the discard list is the top of the pile. The card joins the hand here and is
    // taken off the history and the pile just below, all before the first wait, so no other code
    // sees a half-made draw.
    Card* card = ctx->Cards.GetAllThrownCards().back();
    if (ui) ui->RemoveCardGlow();
    card->ParentListIndex = Hand.PlayerIndex;
    card->IsSelected = false;
    Hand.AddCardToList(card);
    if (ThrownCardScroller* history = ThrownCardScroller::GetInstance()) history->RemoveCard();
    ctx->Cards.GetAllThrownCards().pop_back();
    // Both flags are set before a bot's wait, so whatever reads them during the animation already
    // sees the draw as made.
    flags.CardDrawn = flags.ThrowingTurn = true;
    if (CardViewRummy* view = CardViewRummy::Of(card)) view->SetSortingOrder(300);
    if (!IsHuman()) {
        AnimateBotDraw(card);
        co_await Wait::Seconds(kDrawWaitSeconds);
    } else {
        // The card needs a group before the layout, because the layout rebuilds the hand's card
        // list from the groups.
        AddCardToItsRelativeGroup(card);
        if (auto* prompt = PickAndThrowNotificationRummy::GetInstance()) prompt->StopPickMessage();
        RearrangePlayerCard(kLayoutSeconds);
    }
    if (ctx->Cards.GetThrownCardsCount() <= 1)
        if (ThrownCardScroller* history = ThrownCardScroller::GetInstance()) history->HideToggleBtn();
    if (callback) callback(!IsHuman());
}

// Follows the same path as a draw from the discards: the data changes at once, a bot waits for its
// animation, the human's card is grouped and the fan laid out. The difference is at the end, where
// a draw of the last card hands over to RefillAndCallBack.
Routine PlayerRummy::DrawCardFromShuffledDeck(std::function<void(bool)> callback) {
    RummyContext* ctx = Context();
    if (!ctx || ctx->Cards.GetShuffleDeck().empty()) {
        if (callback) callback(false);
        co_return;
    }
    GameFlagsRummy& flags = ctx->Flags;
    UIManagerRummy* ui = UIManagerRummy::GetInstance();
    PlaySound("swap");
    Card* card = ctx->Cards.DrawFromShuffledDeck();
    if (CardViewRummy* view = CardViewRummy::Of(card)) view->SetSortingOrder(300);
    card->IsSelected = false;
    card->ParentListIndex = Hand.PlayerIndex;
    Hand.AddCardToList(card);
    flags.CardDrawn = flags.ThrowingTurn = true;
    if (!IsHuman()) {
        AnimateBotDraw(card);
        co_await Wait::Seconds(kDrawWaitSeconds);
    } else {
        AddCardToItsRelativeGroup(card);
        if (!GameManagerRummy::IsTutorial)
            if (auto* prompt = PickAndThrowNotificationRummy::GetInstance()) prompt->StopPickMessage();
        RearrangePlayerCard(kDeckDrawLayoutSeconds);
        if (ui) ui->RemoveCardGlow();
    }
    // The draw that empties the pile refills it from the discards before the turn goes on.
    if (flags.GameStarted && !flags.GameFinished && ctx->Cards.GetShuffleDeck().empty()) {
        // The callback moves along with the refill, which calls it when done; returning right
        // after keeps it from being called a second time here.
        co_await RefillAndCallBack(std::move(callback));
        co_return;
    }
    if (callback) callback(!IsHuman());
}

Routine PlayerRummy::RefillAndCallBack(std::function<void(bool)> callback) {
    RummyContext* ctx = Context();
    // The seat's kind is read before any waiting, so the answer given to the callback is that of
    // the moment of the draw.
    const bool bot = !IsHuman();
    if (ctx && ctx->Cards.RefillShuffledDeckFromThrownCards()) {
        if (ThrownCardScroller* history = ThrownCardScroller::GetInstance()) history->RestoreCards();
        if (UIManagerRummy* ui = UIManagerRummy::GetInstance()) {
            // Shared, so a refill outliving this routine writes into nothing that has gone.
            auto done = std::make_shared<bool>(false);
            ui->ChangeDeck(ctx->Cards.GetShuffleDeck(), [done](bool) { *done = true; });
            // A plain loop: no lambda temporary lives across the suspension.
            while (!*done) co_await Wait::NextFrame();
        }
    }
    if (callback) callback(bot);
}

// Finds the best home for a newly drawn card, trying five places from the most to the least useful
// and stopping at the first that takes it. The last one, a new group, cannot fail, so the card
// ends in a group in every case. A joker that completes nothing special in the first step goes on
// through the others like any card.
void PlayerRummy::AddCardToItsRelativeGroup(Card* card) {
    RummyContext* ctx = Context();
    if (!ctx || !card) return;
    HandRummy::PassScope scope(Hand);
    LogicToGroupCards finder(*ctx);
    // A copy of the pointers is walked, because the finder calls below also receive the hand and
    // may regroup it.
    std::vector<CardsGroupRummy*> groups(Hand.GroupList.begin(), Hand.GroupList.end());

    // 1. A joker for a hand with both lives joins a run when only one loose card is left.
    if (card->IsJoker() && Hand.PureSeqFound && Hand.TwoSequenceFound) {
        int invalid = 0;
        CardsGroupRummy* onlyInvalid = nullptr;
        for (CardsGroupRummy* g : groups)
            if (g->IsInvalid()) ++invalid, onlyInvalid = g;
        // With a single loose card left, the joker can go to a run and the loose card can be
        // thrown. For example a pure run, an impure run, a set and a lone king: the joker joins
        // the impure run and the king is free to go. An impure run is preferred, since a joker
        // could cost a pure run its purity.
        if (invalid == 1 && onlyInvalid->CardsOfGroup.size() == 1) {
            CardsGroupRummy* run = nullptr;
            for (CardsGroupRummy* g : groups)
                if (g->GroupType == GroupTypeRummy::ImpureRun) {
                    run = g;
                    break;
                }
            if (!run)
                for (CardsGroupRummy* g : groups)
                    if (g->GroupType == GroupTypeRummy::PureRun) {
                        run = g;
                        break;
                    }
            if (run) {
                run->AddCardToList(card);
                return;
            }
        }
    }
    // 2. An invalid group that the card turns into a meld.
    for (CardsGroupRummy* g : groups) {
        if (!g->IsInvalid()) continue;
        // The card is put in on trial, as the tests judge the group with the card inside. They are
        // tried in the order pure run, impure run, set, and the first that succeeds leaves the
        // card there.
        g->AddCardToList(card);
        if (finder.PureRunIsFormed(g, card, Hand, false) || finder.ImpureRunIsFormed(g, card, Hand, false) ||
            finder.SetIsFormed(g, card, Hand, false))
            return;
        // No meld came of it, so the trial is undone before the next group is tried; otherwise the
        // card would pile up in several groups.
        g->CardsOfGroup.Remove(card);
    }
    // 3. The first invalid group of the card's suit.
    for (std::size_t i = 0; i < groups.size(); ++i) {
        CardsGroupRummy* g = groups[i];
        if (!g->IsInvalid() || g->CardsTypeInGroup != card->Type) continue;
        g->AddCardToList(card);
        UtilityRummy::SortCardsByNumOnly(MutableSpan(g->CardsOfGroup));
        // The index is looked up in the hand's own list, since i counts positions in the copy made
        // above. A loose 4 and 9 of hearts that receive the 6 of hearts read 4, 6, 9 at this
        // point, and then the finder looks for melds to split off.
        card->GroupIndexRummy = Hand.IndexOfGroup(g);
        finder.SplitTheGroupToValidGroups(g, card, Hand);
        return;
    }
    // 4. A group of one card.
    for (CardsGroupRummy* g : groups) {
        // Suit and rank do not matter here; two loose cards simply share a group rather than
        // taking up two gaps in the fan.
        if (g->CardsOfGroup.size() != 1) continue;
        g->AddCardToList(card);
        UtilityRummy::SortCardsByNumOnly(MutableSpan(g->CardsOfGroup));
        card->GroupIndexRummy = Hand.IndexOfGroup(g);
        return;
    }
    // 5. A group of its own at the end.
    CardsGroupRummy* own = Hand.AddListToGroupList(std::span<Card* const>(&card, 1), -1);
    card->GroupIndexRummy = Hand.IndexOfGroup(own);
}

// ---------------------------------------------------------------- discarding

Vector3 PlayerRummy::GetThrowingPosition() const {
    Vector3 p = TableLinksRummy::Screen().GetThrowingPosition();
    p.z += 1;
    return p;
}

// The human-style discard: it takes the card out of its group, throws it, closes the fan and
// passes the turn. A card that is not in the hand is refused before anything changes.
void PlayerRummy::ThrowPlayersCard(Card* card) {
    RummyContext* ctx = Context();
    if (!ctx || !card || !Hand.CardList.Contains(card)) return;
    GameFlagsRummy& flags = ctx->Flags;
    card->ParentListIndex = flags.ThrownPileIndex();
    if (CardViewRummy* view = CardViewRummy::Of(card)) view->SetGlow(false);
    {
        HandRummy::PassScope scope(Hand);
        CardsGroupRummy* source = nullptr;
        // The index stored on the card may be out of date, so it is used only if it is in range
        // and that group really holds the card. Otherwise the groups are searched. This has to
        // happen before the card is removed, as afterwards nothing tells where it was.
        const int gi = card->GroupIndexRummy;
        if (gi >= 0 && gi < static_cast<int>(Hand.GroupList.size()) &&
            Hand.GroupList[static_cast<std::size_t>(gi)]->CardsOfGroup.Contains(card))
            source = Hand.GroupList[static_cast<std::size_t>(gi)];
        for (CardsGroupRummy* g : Hand.GroupList)
            if (!source && g->CardsOfGroup.Contains(card)) source = g;
        RemoveFromGroups(Hand, card);
        // The group it left is judged again, because its kind may have changed: 4-5-6 without the
        // 6 is no longer a run.
        if (source) LogicToGroupCards(*ctx).MakePossibleValidGroupOfList(source, Hand, true);
    }
    flags.CardDrawn = flags.ThrowingTurn = false;
    Throwcard(card);
    RearrangePlayerCard(kLayoutSeconds);
    if (TouchManagerRummy* touch = TouchManagerRummy::GetInstance()) touch->ClearTempList();
    if (UIManagerRummy* ui = UIManagerRummy::GetInstance()) ui->SetThrowButtonInteractible(0);
    // The turn passes last, when the hand, the pile and the flags already describe the finished
    // discard.
    if (TurnHandleRummy* turns = TurnHandleRummy::GetInstance()) turns->ChangeTurn();
}

// Moves the card from the hand's list to the pile but leaves the groups alone; ThrowPlayersCard
// takes it out of those beforehand.
void PlayerRummy::Throwcard(Card* card) {
    RummyContext* ctx = Context();
    if (!ctx || !card) return;
    PlaySound("swap");
    Hand.CardList.Remove(card);
    // The card has to be on the pile before AnimateThrow, which reads the pile to choose the joker
    // hats and, on landing, to find the card's place in the stack.
    ctx->Cards.AddToThrownCards(card);
    AnimateThrow(card);
    ctx->Flags.ThrowingTurn = ctx->Flags.CardDrawn = false;
    if (UIManagerRummy* ui = UIManagerRummy::GetInstance()) ui->ShowGameShowButton(false);
}

void PlayerRummy::AnimateThrow(Card* card) {
    RummyContext* ctx = Context();
    if (!ctx || !card) return;
    if (ThrownCardScroller* history = ThrownCardScroller::GetInstance()) history->AddCard(card);
    // Only the two top discards keep their joker hats; the pile below shows plain cards.
    const auto& pile = ctx->Cards.GetAllThrownCards();
    // In a pile of five, indexes 0 to 2 lose their hats while 3 and 4 keep them. Adding 2 to i,
    // instead of taking 2 from the unsigned size, keeps a pile of one or none from wrapping round
    // to a huge count.
    for (std::size_t i = 0; i + 2 < pile.size(); ++i)
        if (pile[i]->IsJoker())  // only a joker ever wears one
            if (CardViewRummy* below = CardViewRummy::Of(pile[i])) below->ShowJokerHat(false);
    CardViewRummy* view = CardViewRummy::Of(card);
    if (!view) return;
    // A fan or seat move still running would pull the card away from its flight, so it is ended
    // first.
    view->StopMoves();
    view->SetTouchEnabled(false);
    view->SetGlow(false);
    view->SetAlpha(1);
    view->GetTransform().SetLocalEulerAngles({0, 0, 0});
    UIManagerRummy::SetCardsFace(*view, true);
    view->SetSortingOrder(300);
    const bool human = IsHuman();
    // The jump may outlive the card's view or the game manager, so the landing holds weak
    // references and does nothing once either has gone.
    WeakRef<CardViewRummy> weak(view);
    GameManagerRummy* game = GameManagerRummy::GetInstance();
    WeakRef<GameManagerRummy> weakGame(game);
    view->JumpTo(GetThrowingPosition(), human ? 1.0f : 2.0f, human ? 0.3f : 0.5f, 1.0f, [weak, weakGame] {
        CardViewRummy* v = weak.Get();
        GameManagerRummy* g = weakGame.Get();
        if (!v || !g) return;
        const auto& thrown = g->Context().Cards.GetAllThrownCards();
        // Still on the pile (not picked up mid-flight): it takes its place in the stack.
        const auto at = std::find(thrown.begin(), thrown.end(), v->GetCard());
        // The order follows the place in the pile: the third discard, at index 2, gets 2 + 1 + 150
        // = 153. Later discards land above earlier ones, and all leave the 300 used in flight.
        if (at != thrown.end()) v->SetSortingOrder(static_cast<int>(at - thrown.begin()) + 1 + 150);
    });
}

// ---------------------------------------------------------------- the human's fan

Vector3 PlayerRummy::FanSlotOf(const Card* card) const {
    CardViewRummy* view = CardViewRummy::Of(card);
    if (!view) return {};
    // A moving card is reported where it is going and a resting one where it is. Touch and ribbons
    // can therefore be set up for the coming layout without waiting for it.
    return view->Moving() ? view->Destination() : view->GetTransform().Position();
}

void PlayerRummy::StopArrangingCards() {
    // The new number makes the pending end of any running layout void. Hand.Arranging is left to
    // the caller.
    ++_layoutGeneration;
    for (CardsGroupRummy* group : Hand.GroupList)
        for (Card* card : group->CardsOfGroup)
            if (CardViewRummy* view = CardViewRummy::Of(card)) view->StopMoves();
    // The card list is walked as well as the groups, because the two can differ for a while:
    // RearrangePlayerCard empties the list just before it calls this.
    for (Card* card : Hand.CardList)
        if (CardViewRummy* view = CardViewRummy::Of(card)) view->StopMoves();
    UpdateGroupBottomIndicators();
}

// Lays out the human's whole hand from its groups, or gathers a bot's cards on its seat. For the
// human, picking is blocked and the selection dropped at once, and FinishLayout allows picking
// again. Changing the groups and then calling this is the way to bring the screen, the card list
// and the touch data back in step.
void PlayerRummy::RearrangePlayerCard(float seconds) {
    RummyContext* ctx = Context();
    if (!ctx) return;
    if (!IsHuman()) {
        ArrangeBotCards(false);
        return;
    }
    TouchManagerRummy* touch = TouchManagerRummy::GetInstance();
    UIManagerRummy* ui = UIManagerRummy::GetInstance();
    if (touch) {
        touch->canPickCard = false;
        touch->ClearTempList();
        touch->ClearCardsXCoordinates();
        touch->ClearCardlistForDragging();
    }
    if (ui) ui->SetThrowButtonInteractible(0);

    // Duplicates, retyping, renumbering and the surplus card split off once the human drew.
    if (ConditionsCheck(*ctx).PrepareHumanLayout(Hand) > 0) seconds = kLayoutSeconds;

    const float w = TableWidth(), h = TableHeight();
    int n = 0;
    // Counted from the groups after they were prepared, as the card list may still hold the state
    // before the change.
    for (CardsGroupRummy* group : Hand.GroupList) n += static_cast<int>(group->CardsOfGroup.size());
    // The ribbons past the last group are hidden by the ribbon pass that StopArrangingCards makes.
    const int g = static_cast<int>(Hand.GroupList.size());
    _layout = FanLayoutRummy::Compute(n, g, w);
    CardGapMultiplier = _layout.Multiplier;
    TaasGap = _layout.Step;
    GroupGap = _layout.GroupGap;

    // From here the groups decide what the hand holds: the list is rebuilt below in fan order, so
    // a card that is in no group drops out of it.
    Hand.CardList.clear();
    StopArrangingCards();
    Hand.Arranging = true;
    _gapLayout = false;

    const int generation = ++_layoutGeneration;
    // An empty hand has no moves to wait for. It finishes at once, or Hand.Arranging would stay
    // true and touches would stay blocked.
    if (n == 0) {
        FinishLayout(generation);
        return;
    }
    WeakRef<PlayerRummy> self(this);
    float x = _layout.Left;
    int d = 0;
    const float y = kFanY - h / 2;
    // The whole hand is listed before any card moves.
    std::vector<std::pair<Card*, Vector3>> moves = std::move(_fanMoves);
    // The buffer is borrowed from _fanMoves and handed back after use, so repeated layouts can
    // reuse its memory. Clearing drops the slots of the previous layout.
    moves.clear();
    for (CardsGroupRummy* group : Hand.GroupList) {
        for (Card* card : group->CardsOfGroup) {
            Hand.CardList.push_back(card);
            card->IndexInParent = d;
            // Groups of 3 and 2 cards land at Left plus 0, 1 and 2 steps, then at 3 and 4 steps
            // plus one GroupGap. Each card also lies 0.2 lower in z than the one before, matching
            // the rising sorting order.
            moves.emplace_back(card, Vector3{x, y, kFanZ - 0.2f * static_cast<float>(d)});
            x += _layout.Step;
            ++d;
        }
        x += _layout.GroupGap;
    }
    // Counted anew for the sorting orders, and only over cards that have a view; IndexInParent
    // above counts every card.
    d = 0;
    bool viewed = false;
    for (auto& [card, slot] : moves) {
        CardViewRummy* view = CardViewRummy::Of(card);
        if (!view) continue;
        viewed = true;
        view->SetGlow(false);
        view->SetAlpha(1);
        // Orders rise by two, so the fourth card gets the base plus 6 and one order stays free
        // between neighbours.
        view->SetSortingOrder(kFanSortingOrder + 2 * d);
        view->SetTouchEnabled(true);
        view->GetTransform().SetLocalEulerAngles({0, 0, 0});
        UIManagerRummy::SetCardsFace(*view, true);
        view->MoveToDestination(slot, kFanScale, seconds);
        ++d;
    }
    _fanMoves = std::move(moves);
    // Without a view to move or time to move it in there is nothing to wait for, so the layout
    // ends in this same call.
    if (!viewed || seconds <= 0) {
        FinishLayout(generation);
        return;
    }
    // Every move of the layout takes the same time: one call at its end finishes the layout,
    // in the same step as the moves end (made after them, so it runs after their last frame).
    Tween::DelayedCall(seconds, [self, generation] {
        PlayerRummy* p = self.Get();
        if (p && generation == p->_layoutGeneration) p->FinishLayout(generation);
    });
}

void PlayerRummy::RecordFanForTouch() {
    TouchManagerRummy* touch = TouchManagerRummy::GetInstance();
    if (!touch) return;
    // Both lists are refilled together and share their indexes: entry i of the x coordinates
    // belongs to entry i of the cards. They follow the order of the hand's list, which is the
    // fan's order after a full layout.
    touch->ClearCardsXCoordinates();
    touch->ClearCardlistForDragging();
    for (Card* card : Hand.CardList) {
        touch->CardsXCoordinates.push_back(FanSlotOf(card).x);
        touch->CardListForDragging.push_back(card);
    }
}

// Ends a full layout. A call carrying an old number is dropped, since a newer layout is under way
// and will finish by itself. Touch data is recorded before picking is allowed again, so no touch
// can meet the old coordinates.
void PlayerRummy::FinishLayout(int generation) {
    if (generation != _layoutGeneration) return;
    RummyContext* ctx = Context();
    if (!ctx) return;
    RecordFanForTouch();
    for (Card* card : Hand.CardList) UIManagerRummy::SetCardsFace(card, true);
    Hand.Arranging = false;
    TouchManagerRummy* touch = TouchManagerRummy::GetInstance();
    if (touch) {
        touch->canPickCard = true;
        touch->ActiveCardMoved = false;
    }
    UIManagerRummy* ui = UIManagerRummy::GetInstance();
    if (ui && ui->NeedToShowTopButtons) {
        // Clearing the request makes this happen once: the menu buttons wait for the first layout
        // that finishes after it was set.
        ui->NeedToShowTopButtons = false;
        ui->ShowMenuButtons();
        ui->ShowAchievementButton(true);
    }
    const HumanHandCheckRummy check = ConditionsCheck(*ctx).AfterHumanLayout(Hand);
    if (ui) ui->UpdateHumanPlayerTotalPoint(check.Points);
    UpdateGroupBottomIndicators();
    // None leaves the offer as it stands. With another answer the old offer is withdrawn first,
    // and only CanShow puts it up again.
    if (ui && check.Show != ShowOfferRummy::None) {
        ui->HumanPlayerCanShowGame(false);
        if (check.Show == ShowOfferRummy::CanShow) ui->HumanPlayerCanShowGame(true);
    }
    // The state is saved only with the fan at rest and the game still going, so a save does not
    // catch a hand in the middle of a layout.
    if (!ctx->Flags.GameFinished)
        if (SaveStateHandlerRummy* save = SaveStateHandlerRummy::GetInstance()) save->SaveRummyGameState();
}

void PlayerRummy::ArrangeCardsWithGap(Card* activeCard) {
    // While a layout runs the call is ignored: the slots are still changing, and a second gap
    // layout would restart the cards again and again during a drag.
    if (Hand.Arranging || !activeCard) return;
    CardViewRummy* active = CardViewRummy::Of(activeCard);
    if (!active) return;
    // The dragged card's present place divides the others, which are compared by their slots. With
    // slots at -2, -1, 1 and 2 and the dragged card at -0.4, two cards go left and two right. A
    // slot at exactly the same x counts as right.
    const float activeX = active->GetTransform().Position().x;
    _leftCards.clear();
    _rightCards.clear();
    for (Card* card : Hand.CardList) {
        if (card == activeCard) continue;
        (FanSlotOf(card).x < activeX ? _leftCards : _rightCards).push_back(card);
    }
    RearrangePlayerCardWithGap(activeCard, kGapLayoutSeconds);
}

// Moves every card except the dragged one aside, leaving a hole between _leftCards and
// _rightCards, which must be filled beforehand. Groups and the card list stay as they are; only
// places, IndexInParent and sorting orders change.
void PlayerRummy::RearrangePlayerCardWithGap(Card* activeCard, float seconds) {
    TouchManagerRummy* touch = TouchManagerRummy::GetInstance();
    const float w = TableWidth(), h = TableHeight();
    const int g = static_cast<int>(Hand.GroupList.size());
    int n = static_cast<int>(Hand.CardList.size());
    // A card being dragged in from the discards is not in the hand's list yet, but the fan needs
    // room for it.
    if (touch && touch->IsDrawingFromThrown() && touch->IsDrawingTurn && touch->ActiveCardMoved) ++n;
    const FanLayoutRummy l = FanLayoutRummy::Compute(n, g, w, 0.9f, FanLayoutRummy::kCardStep / 2);
    _totalCardsToArrange = static_cast<int>(_leftCards.size() + _rightCards.size());
    Hand.Arranging = true;
    _gapLayout = true;
    for (Card* card : Hand.CardList)
        if (card != activeCard)
            if (CardViewRummy* view = CardViewRummy::Of(card)) view->StopMoves();
    const int generation = ++_layoutGeneration;
    // The dragged card is the only one, so no move would ever bring the count down and the layout
    // is closed here.
    if (_totalCardsToArrange == 0) {
        FinishGapLayout(generation);
        return;
    }
    const float y = kFanY - h / 2;
    // The walk starts as if in group 0, and a group gap is added wherever the next card's group
    // index differs from the last one placed. This carries on across the hole for the dragged
    // card.
    previousGroupIndex = 0;
    float x = l.Left;
    int d = 0;
    WeakRef<PlayerRummy> self(this);
    std::vector<std::pair<CardViewRummy*, Vector3>> moves;
    auto place = [&](Card* card, int order) {
        if (card->GroupIndexRummy != previousGroupIndex) {
            x += l.GroupGap;
            previousGroupIndex = card->GroupIndexRummy;
        }
        card->IndexInParent = d;
        CardViewRummy* view = CardViewRummy::Of(card);
        if (view) {
            view->SetSortingOrder(order);
            moves.emplace_back(view, Vector3{x, y, kFanZ - 0.2f * static_cast<float>(d)});
        } else {
            // A card without a view still takes its slot and an entry here, so the spacing and the
            // count of moves stay right.
            moves.emplace_back(nullptr, Vector3{});
        }
        x += l.Step;
        ++d;
    };
    const int leftCount = static_cast<int>(_leftCards.size());
    for (int i = 0; i < leftCount; ++i) place(_leftCards[static_cast<std::size_t>(i)], kFanSortingOrder + 2 * i);
    // With three cards on the left these hold the base plus 0, 2 and 4, the dragged card gets plus
    // 6 and the right side starts at plus 8. It thus lies between its neighbours.
    if (CardViewRummy* active = CardViewRummy::Of(activeCard)) active->SetSortingOrder(kFanSortingOrder + 2 * leftCount);
    x += Gap;
    for (std::size_t j = 0; j < _rightCards.size(); ++j)
        place(_rightCards[j], kFanSortingOrder + 2 + 2 * leftCount + 2 * static_cast<int>(j));
    for (auto& [view, slot] : moves) {
        if (!view) {
            // No move will report for this entry, so it is counted off at once.
            if (--_totalCardsToArrange == 0) FinishGapLayout(generation);
            continue;
        }
        view->MoveToDestination(slot, kFanScale, seconds, [self, generation] {
            // The layout number is compared before the count goes down, so a move from a replaced
            // layout cannot use up the count of the new one. The last move to arrive closes the
            // layout.
            PlayerRummy* p = self.Get();
            if (p && generation == p->_layoutGeneration && --p->_totalCardsToArrange == 0)
                p->FinishGapLayout(generation);
        });
    }
}

// Lighter than FinishLayout: the groups have not changed, so there is no new check of the hand, no
// points and no save, only fresh coordinates for touch.
void PlayerRummy::FinishGapLayout(int generation) {
    if (generation != _layoutGeneration) return;
    RecordFanForTouch();
    Hand.Arranging = false;
    _gapLayout = false;
}

// Gives each group its ribbon by position: group i uses ribbon i. It works with the cards' slots,
// so the ribbons can be set while cards are still on their way.
void PlayerRummy::UpdateGroupBottomIndicators() {
    GameManagerRummy* game = GameManagerRummy::GetInstance();
    if (!game || !IsHuman()) return;
    TouchManagerRummy* touch = TouchManagerRummy::GetInstance();
    const bool dragging = touch && touch->ActiveCardMoved;
    const float h = TableHeight();
    // The marks start clear on every walk, or those left by the last one would carry over into the
    // labels of this one.
    Hand.FirstLifeMarked = Hand.SecondLifeMarked = false;
    const int g = static_cast<int>(Hand.GroupList.size());
    for (int i = 0; i < g; ++i) {
        CardsGroupRummy* group = Hand.GroupList[static_cast<std::size_t>(i)];
        SingleBottomIndicator* ribbon = game->GetSingleBottomIndicatorOfIndex(i);
        if (!ribbon) continue;
        ribbon->GroupIndex = i;
        ribbon->ShowAddButton(false);
        if (group->CardsOfGroup.empty()) continue;
        const float firstX = FanSlotOf(group->CardsOfGroup.front()).x;
        const float lastX = FanSlotOf(group->CardsOfGroup.back()).x;
        const GroupRibbonRummy r = group->UpdateBottomIndicator(Hand, dragging, firstX, lastX, h);
        if (!r.Placed) continue;
        ribbon->GetTransform().SetPosition({r.X, r.Y, kFanZ});
        ribbon->SetWidthOfIndicator(r.Width, r.Height);
        if (r.Show) {
            ribbon->GetGameObject().SetActive(true);
            ribbon->SetIndicatorColor(r.ColorName);
        }
        // When the label is to be kept, the ribbon goes on showing the text it already has.
        if (!r.KeepLabel) ribbon->SetIndicatorName(r.Label);
    }
    // Ribbons from index g on belong to no group now and are switched off, which matters when the
    // hand has fewer groups than before.
    game->DisableUnUsedBottomIndicator(g);
}

void PlayerRummy::PlaceRibbonsWhileArranging() {
    GameManagerRummy* game = GameManagerRummy::GetInstance();
    if (!game) return;
    const float h = TableHeight();
    const auto& ribbons = game->GetListOfSingleBottomIndicators();
    for (std::size_t i = 0; i < Hand.GroupList.size() && i < ribbons.size(); ++i) {
        CardsGroupRummy* group = Hand.GroupList[i];
        if (group->CardsOfGroup.empty()) continue;
        CardViewRummy* first = CardViewRummy::Of(group->CardsOfGroup.front());
        CardViewRummy* last = CardViewRummy::Of(group->CardsOfGroup.back());
        if (!first || !last) continue;
        // Read from the cards' present positions, not their slots. With the first card at -4 and
        // the last at -1 the ribbon is centred at -2.5 and is 3 + 2.25 = 5.25 wide; a group of one
        // card gets 2.25. On a table 10 high it lies at y = -4.45.
        const float fx = first->GetTransform().Position().x, lx = last->GetTransform().Position().x;
        SingleBottomIndicator* ribbon = ribbons[i];
        // Same placement rule as the rules' ribbon, following the cards as they move.
        ribbon->GetTransform().SetPosition({fx + (lx - fx) / 2, h * -0.5f + 0.55f, kFanZ});
        ribbon->SetWidthOfIndicator(std::abs(lx - fx) + 2.25f, 1.25f);
        // Labels are blank during the movement; the ribbon pass in FinishLayout writes them again.
        if (!ribbon->Label().empty()) ribbon->SetIndicatorName("");
    }
}

// ---------------------------------------------------------------- bots

void PlayerRummy::ArrangeBotCards(bool faceUp) {
    // All of a bot's cards share one spot and one sorting order, cannot be touched and turn the
    // face the caller asks for.
    const Vector3 seat = GetTransform().Position();
    for (Card* card : Hand.CardList) {
        CardViewRummy* view = CardViewRummy::Of(card);
        if (!view) continue;
        view->SetTouchEnabled(false);
        view->SetGlow(false);
        view->GetTransform().SetLocalEulerAngles({0, 0, 0});
        view->SetSortingOrder(0);
        UIManagerRummy::SetCardsFace(*view, faceUp);
        // Most of a bot's cards already rest on the seat at its size: a move there would not
        // shift them by a pixel, so only the cards that are elsewhere (or still moving) get one.
        if (RestsAt(*view, seat, kBotCardScale)) continue;
        view->MoveToDestination(seat, kBotCardScale, 0.2f);
    }
}

// Flies a bot's new card to its seat. The history loses a card only if it holds more than the
// pile; a draw from the discards has already removed it from both, so it is not removed twice.
void PlayerRummy::AnimateBotDraw(Card* card) {
    RummyContext* ctx = Context();
    // A card taken from the discard pile leaves the discard history too.
    if (ThrownCardScroller* history = ThrownCardScroller::GetInstance(); history && ctx)
        if (static_cast<int>(history->Cards().size()) > ctx->Cards.GetThrownCardsCount()) history->RemoveCard();
    CardViewRummy* view = CardViewRummy::Of(card);
    if (!view) return;
    view->SetTouchEnabled(false);
    view->SetGlow(false);
    view->SetSortingOrder(300);
    view->RotateTo(GetTransform().EulerAngles(), 0.4f);
    WeakRef<CardViewRummy> weak(view);
    view->MoveToDestination(GetTransform().Position(), kBotCardScale, kDrawMoveSeconds, [weak] {
        if (CardViewRummy* v = weak.Get()) {
            // The card is turned face down only on landing. Order -1 then puts it beneath the
            // cards resting on the seat at order 0.
            UIManagerRummy::SetCardsFace(*v, false);
            v->SetSortingOrder(-1);
        }
    });
}

}  // namespace table
