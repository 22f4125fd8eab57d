// The human's fan: layout numbers, where a drawn card lands, the surplus split, ribbons, points
// and the show offer as the hand changes.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "engine/render/TextMeshRenderer.h"
#include "table/ArrangingCardsAnimationRummy.h"
#include "table/IndicatorsForArrangedRummy.h"
#include "table/PickAndThrowNotificationRummy.h"
#include "tests/table/HandSceneFixture.h"

using table::FanLayoutRummy;

TEST(FanLayout, StepsAndGapsFollowTheTableWidth) {
    struct Case {
        int cards, groups;
        float width;
        float multiplier, step, gap;
        bool squeezed;
    };
    const Case cases[] = {
        // 13 cards in 3 groups on 17.8: end 11.8 passes the right limit 7.7, squeezed to 1.4 - 4.1/14.
        {13, 3, 17.8f, 2.0f, 1.4f - 4.1f / 14, 1.4f - 4.1f / 14, true},
        // Six groups spread further apart first: m = 2 + (6 + 21 - 17.8) / 10.
        {13, 6, 17.8f, 2.92f, 1.4f - (-7.8f + 16.8f + 1.4f * 1.92f * 5 - 7.7f) / (2.92f * 5 + 7), 0, true},
        // A short hand on a wide table is centred at full steps.
        {4, 2, 21.333f, 2.0f, 1.4f, 1.4f, false},
    };
    for (const Case& c : cases) {
        const FanLayoutRummy l = FanLayoutRummy::Compute(c.cards, c.groups, c.width);
        SCOPED_TRACE(testing::Message() << c.cards << " cards, " << c.groups << " groups");
        EXPECT_NEAR(l.Multiplier, c.multiplier, 1e-4);
        EXPECT_NEAR(l.Step, c.step, 1e-4);
        EXPECT_NEAR(l.GroupGap, c.squeezed ? l.Multiplier * l.Step - l.Step : c.gap, 1e-4);
        EXPECT_EQ(l.Squeezed, c.squeezed);
        // Squeezed or centred, the last card ends at the right limit or the fan is centred.
        const float end = l.Left + (c.cards - c.groups) * l.Step + (c.groups - 1) * (l.Step + l.GroupGap);
        if (c.squeezed) {
            EXPECT_NEAR(l.Left, 1.1f - c.width / 2, 1e-4);
            EXPECT_NEAR(end, c.width / 2 - 1.2f, 1e-3);
        } else {
            EXPECT_NEAR(l.Left - (1.1f - c.width / 2), (c.width / 2 - 1.2f) - end, 1e-3);
        }
    }
}

class HandLayoutTest : public HandSceneFixture {
protected:
    void SetUp() override {
        HandSceneFixture::SetUp();
        DealToHumanTurn();
        SetWildRank(0);
    }
};

TEST_F(HandLayoutTest, ThirteenCardsInThreeGroupsOnTheNarrowTable) {
    SetHumanHand("5S 6S 7S 8S / 2H 3H 4H / 9C TC JC QC KC 9D");
    Layout(0);
    const float w = 17.8f, h = 10.0f;
    const float s = 1.4f - 4.1f / 14;
    const float e = 2 * s - s;
    ASSERT_EQ(Hand(0).CardList.size(), 13u);
    float x = 1.1f - w / 2;
    int d = 0;
    for (CardsGroupRummy* group : Hand(0).GroupList) {
        for (Card* card : group->CardsOfGroup) {
            SCOPED_TRACE(d);
            const Vector3 p = PositionOf(card);
            EXPECT_NEAR(p.x, x, 1e-3);
            EXPECT_NEAR(p.y, 1.5f - h / 2, 1e-4);
            EXPECT_NEAR(p.z, -9 - 0.2f * d, 1e-4);
            EXPECT_EQ(card->IndexInParent, d);
            EXPECT_EQ(Hand(0).CardList[static_cast<std::size_t>(d)], card);
            EXPECT_EQ(table::CardViewRummy::Of(card)->SortingOrder(), 400 + 2 * d);
            EXPECT_NEAR(Touch().CardsXCoordinates[static_cast<std::size_t>(d)], x, 1e-3);
            x += s;
            ++d;
        }
        x += e;
    }
    EXPECT_NEAR(Human().LastLayout().Step, s, 1e-4);
    EXPECT_TRUE(Touch().canPickCard);
}

TEST_F(HandLayoutTest, DeckDrawLaysOutOverTwoSecondsDiscardDrawOverPointEight) {
    SetHumanHand("5S 6S 7S / 2H 3H 4H / 9C TC JC / QC KC / 9D KH");
    Card* discardTop = Hand(1).CardList.front();
    // The bot's card goes onto the discard pile as a thrown card would.
    Hand(1).CardList.Remove(discardTop);
    for (CardsGroupRummy* g : Hand(1).GroupList) g->CardsOfGroup.Remove(discardTop);
    discardTop->ParentListIndex = Flags().ThrownPileIndex();
    Cards().AddToThrownCards(discardTop);
    struct Case {
        bool fromDeck;
        double stillMovingAt, doneBy;
    };
    for (const Case c : {Case{true, 1.7, 2.1}, Case{false, 0.6, 0.9}}) {
        SCOPED_TRACE(c.fromDeck ? "deck" : "discard");
        SetHumanHand("5S 6S 7S / 2H 3H 4H / 9C TC JC / QC KC / 9D KH");
        Flags().IsPlayersTurn = true;
        Human().StartRoutine(c.fromDeck ? Human().DrawCardFromShuffledDeck({}) : Human().DrawCardFromThrownCards({}));
        EXPECT_EQ(Hand(0).CardList.size(), 14u);
        EXPECT_TRUE(Flags().CardDrawn);
        Run(c.stillMovingAt);
        EXPECT_TRUE(Human().Arranging());
        Run(c.doneBy - c.stillMovingAt);
        EXPECT_FALSE(Human().Arranging());
        Flags().CardDrawn = Flags().ThrowingTurn = false;
    }
}

// A layout ends on the frame its moves end, whichever cards move: none (the fan laid out again
// as it lies), one put aside, or one stopped on the way as a grab stops it (that one no longer
// keeps the fan arranging). Every card that arrives lies on its slot.
TEST_F(HandLayoutTest, ALayoutEndsWithItsMovesWhetherCardsMoveOrNot) {
    SetHumanHand("5S 6S 7S / 2H 3H 4H / 9C TC JC / QC KC / 9D KH");
    std::vector<Vector3> slots;
    for (Card* card : Hand(0).CardList) slots.push_back(PositionOf(card));
    Card* aside = Hand(0).GroupList[1]->CardsOfGroup[1];
    table::CardViewRummy& asideView = *table::CardViewRummy::Of(aside);
    enum class Kind { Resting, OneAside, OneStopped };
    for (Kind kind : {Kind::Resting, Kind::OneAside, Kind::OneStopped}) {
        SCOPED_TRACE(static_cast<int>(kind));
        if (kind != Kind::Resting) asideView.GetTransform().SetPosition(PositionOf(aside) + Vector3{0, 1.5f, 0});
        Human().RearrangePlayerCard(0.8f);
        ASSERT_TRUE(Human().Arranging());
        // A card lying on its slot gets no move onto it; the layout still ends on time.
        EXPECT_EQ(asideView.Moving(), kind != Kind::Resting);
        if (kind == Kind::OneStopped) {
            Run(0.3);
            asideView.StopMoves();
        }
        int frames = 0;
        while (Human().Arranging() && frames < 120) {
            App().RunFrame(1.0 / 60);
            ++frames;
            // The card put aside lands on the frame the layout ends.
            if (kind == Kind::OneAside) {
                EXPECT_EQ(asideView.Moving(), Human().Arranging());
            }
        }
        EXPECT_FALSE(Human().Arranging());
        EXPECT_NEAR(frames, kind == Kind::OneStopped ? 30 : 48, 1);
        EXPECT_TRUE(Touch().canPickCard);
        for (std::size_t i = 0; i < slots.size(); ++i) {
            if (kind == Kind::OneStopped && Hand(0).CardList[i] == aside) continue;
            const Vector3 p = PositionOf(Hand(0).CardList[i]);
            EXPECT_NEAR(p.x, slots[i].x, 1e-4);
            EXPECT_NEAR(p.y, slots[i].y, 1e-4);
            EXPECT_NEAR(p.z, slots[i].z, 1e-4);
        }
        if (kind == Kind::OneStopped) Layout(0);
    }
}

TEST_F(HandLayoutTest, TheDrawnCardLandsInItsGroup) {
    struct Case {
        const char* hand;
        const char* drawn;
        int wild;
        const char* expected;
    };
    const Case cases[] = {
        // A card completing a set with a two-card invalid group goes there, though its suit has a group.
        {"5S 6S 7S / QH QD / 2C 4C / 9H TH", "QC", 0, "5S 6S 7S / QD QH QC / 2C 4C / 9H TH"},
        // With both lives and one loose card, a joker joins the first impure run.
        {"5S 6S 7S / 8H 9H 5D / QC QD QH / 2C 3C 4C / KD", "5H", 5, "5S 6S 7S / 5D 8H 9H 5H / QC QD QH / 2C 3C 4C / KD"},
        // An invalid group of its suit takes it (ordered by rank).
        {"5S 6S 7S / 2H 9H / QC KD", "4H", 0, "5S 6S 7S / 2H 4H 9H / QC KD"},
        // Else a group of one card.
        {"5S 6S 7S / 2H 3H 4H / KD", "9C", 0, "5S 6S 7S / 2H 3H 4H / 9C KD"},
        // Else a group of its own at the end.
        {"5S 6S 7S / 2H 3H 4H / 9D TD JD", "KC", 0, "5S 6S 7S / 2H 3H 4H / 9D TD JD / KC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hand);
        SetWildRank(c.wild);
        SetHumanHand(c.hand);
        Layout(0);
        Card* card = C(c.drawn);
        // Off the draw pile into the hand, as the draw does.
        auto& pile = Cards().GetShuffleDeck();
        pile.erase(std::remove(pile.begin(), pile.end(), card), pile.end());
        card->ParentListIndex = 0;
        Hand(0).AddCardToList(card);
        Human().AddCardToItsRelativeGroup(card);
        EXPECT_EQ(HumanGroups(), c.expected);
        // Put the hand back together for the next case.
        for (CardsGroupRummy* g : Hand(0).GroupList) g->CardsOfGroup.Remove(card);
        Hand(0).CardList.Remove(card);
        card->ParentListIndex = Flags().DrawPileIndex();
        pile.push_back(card);
    }
}

TEST_F(HandLayoutTest, TheSurplusCardIsSplitOffOnlyAfterTheDraw) {
    for (bool drawn : {false, true}) {
        SCOPED_TRACE(drawn);
        SetHumanHand("5S 6S 7S / 8H 9H TH / QC QD QH QS / 2D 3D 4D KH", drawn);
        Layout(0);
        EXPECT_EQ(HumanGroups(), drawn ? "5S 6S 7S / 8H 9H TH / QC QD QH QS / 2D 3D 4D / KH"
                                       : "5S 6S 7S / 8H 9H TH / QC QD QH QS / 2D 3D 4D KH");
    }
}

TEST_F(HandLayoutTest, RibbonsAndPointsFollowTheHand) {
    SetHumanHand("5S 6S 7S / QC QD QS / 9H KH / 2D 7D");
    Layout(0);
    EXPECT_EQ(RibbonLabel(0), "1st Life");
    EXPECT_EQ(RibbonLabel(1), "Set");
    EXPECT_EQ(RibbonLabel(2), "");  // a loose pair carries no label
    EXPECT_EQ(UI().HumanPlayerTotalPointText->GetText(), "Points : 28");
    // The ribbon spans its group: centred between its first and last card.
    const float mid = (PositionOf(C("QC")).x + PositionOf(C("QS")).x) / 2;
    EXPECT_NEAR(Game().GetSingleBottomIndicatorOfIndex(1)->GetTransform().Position().x, mid, 1e-3);
    EXPECT_FALSE(Game().GetSingleBottomIndicatorOfIndex(4)->GetGameObject().ActiveSelf());

    // A second run changes labels and points.
    SetHumanHand("5S 6S 7S / QC QD QS / 8H 9H TH / 2D 7D");
    Layout(0);
    EXPECT_EQ(RibbonLabel(2), "2nd Life");
    EXPECT_EQ(UI().HumanPlayerTotalPointText->GetText(), "Points : 9");
    // Without a pure run the hand counts 80 and the impure run asks for the first life.
    SetWildRank(4);
    SetHumanHand("5S 4H 7S / QC QD QS / 9H TH 4D / 2D 7D");
    Layout(0);
    EXPECT_EQ(RibbonLabel(0), "1st Life Needed");
    EXPECT_EQ(RibbonLabel(2), "1st Life Needed");
    EXPECT_EQ(UI().HumanPlayerTotalPointText->GetText(), "Points : 80");
    // Three cards that make nothing are named on their red ribbon; a loose card is not.
    SetHumanHand("5S 6S 7S / QC QD QS / 9H KH 2D / 7D");
    Layout(0);
    EXPECT_EQ(RibbonLabel(2), "Invalid Group");
    EXPECT_EQ(RibbonLabel(3), "");
}

TEST_F(HandLayoutTest, TheShowIsOfferedForACompleteHandAfterTheDraw) {
    // 14 cards: two runs, two sets and one loose card to throw.
    const char* complete = "5S 6S 7S / 8H 9H TH / QC QD QH QS / 2D 3D 4D KH";
    SetHumanHand(complete, false);
    Layout(0);
    EXPECT_FALSE(Shown(UI().ShowButton));
    SetHumanHand(complete, true);
    Layout(0);
    EXPECT_EQ(HumanGroups(), "5S 6S 7S / 8H 9H TH / QC QD QH QS / 2D 3D 4D / KH");
    EXPECT_TRUE(Shown(UI().ShowButton));
    EXPECT_EQ(table::PickAndThrowNotificationRummy::GetInstance()->CurrentMessage(), "You can show the game");
    // A hand with a loose pair left is no show: the prompt asks for a discard.
    SetHumanHand("5S 6S 7S / 8H 9H TH / QC QD QH QS / 2D 2C / KH 4H", true);
    Layout(0);
    EXPECT_FALSE(Shown(UI().ShowButton));
    EXPECT_EQ(table::PickAndThrowNotificationRummy::GetInstance()->CurrentMessage(), "Throw a Card");
    // Complete again, the show button ends the game with the human as the winner.
    SetHumanHand(complete, true);
    Layout(0);
    ASSERT_TRUE(Shown(UI().ShowButton));
    UI().GameSubmitButtonPressed();
    EXPECT_TRUE(Flags().GameFinished);
    EXPECT_EQ(Flags().WinnerIndex, 0);
    EXPECT_FALSE(Shown(UI().ShowButton));
    EXPECT_FALSE(Shown(UI().SettingsButton));
    EXPECT_EQ(Hand(0).CardList.size(), 14u) << HumanGroups();
    EXPECT_EQ(HumanGroups(), "5S 6S 7S / 8H 9H TH / QC QD QH QS / 2D 3D 4D / KH");
    // After the show the hand may be arranged but nothing is thrown or drawn any more.
    Settle();
    const int pile = Cards().GetThrownCardsCount();
    const Vector2 at = Grab(C("KH"));
    Drag(at, at + Vector2{0, 3.6f}, 10);
    Settle();
    Tap({UI().ShuffledDeckPosition().x, UI().ShuffledDeckPosition().y});
    EXPECT_EQ(Cards().GetThrownCardsCount(), pile);
    EXPECT_EQ(Hand(0).CardList.size(), 14u);
}

TEST_F(HandLayoutTest, TicksFollowTheHand) {
    table::IndicatorsForArrangedRummy& ticks = *UI().Ticks;
    SetHumanHand("5S 6S 8S / 9H KH / 2D 7D QC");
    Layout(0);
    EXPECT_FALSE(ticks.PureRunTick->ActiveSelf());
    SetHumanHand("5S 6S 7S / 9C TC JC / 2D 7D QC");
    Layout(0);
    EXPECT_TRUE(ticks.PureRunTick->ActiveSelf());
    EXPECT_TRUE(ticks.PureRun2Tick->ActiveSelf());
}

TEST(TicksPanel, OpensByItselfOncePerRequirementInAScene) {
    EngineLog::SetEchoToStderr(false);
    Application app(std::make_unique<NullBackend>(), Clock::Source::Manual);
    GameObject& o = app.GetEngine().Scenes().CreateObject("ticks");
    auto& ticks = o.AddComponent<table::IndicatorsForArrangedRummy>();
    GameObject& panel = app.GetEngine().Scenes().CreateObject("panel");
    GameObject& first = app.GetEngine().Scenes().CreateObject("first");
    GameObject& second = app.GetEngine().Scenes().CreateObject("second");
    ticks.IndicatorsForAchievedSets = &panel;
    ticks.PureRunTick = &first;
    ticks.PureRun2Tick = &second;
    app.RunFrame(0);
    EXPECT_FALSE(panel.ActiveSelf());

    ticks.EnablePureRunTick(true);
    EXPECT_TRUE(panel.ActiveSelf());
    app.Advance(1.9);
    EXPECT_TRUE(panel.ActiveSelf());
    app.Advance(0.2);  // two seconds of real time
    EXPECT_FALSE(panel.ActiveSelf());
    ticks.EnablePureRunTick(false);
    ticks.EnablePureRunTick(true);  // regained: the tick shows, the panel stays shut
    EXPECT_TRUE(first.ActiveSelf());
    EXPECT_FALSE(panel.ActiveSelf());
    ticks.EnablePureRun2Tick(true);  // a new requirement opens it again
    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_EQ(ticks.TimesOpened(), 2);

    // Every deal resets the first two ticks and names the rows by the variant.
    GameObject& row = app.GetEngine().Scenes().CreateObject("row3");
    ticks.PureRun2Row = &row;
    for (GameVariantRummy variant : {GameVariantRummy::Nepali, GameVariantRummy::Indian}) {
        table::GameManagerRummy::CountryGameType = variant;
        ticks.SetIndicationsAtBeginning();
        EXPECT_FALSE(first.ActiveSelf());
        EXPECT_EQ(row.ActiveSelf(), variant == GameVariantRummy::Indian);
    }
    table::GameManagerRummy::CountryGameType = GameVariantRummy::Indian;
}

TEST_F(HandLayoutTest, TheLastCardOfTheDrawPileRefillsItFromTheDiscardsFirst) {
    SetHumanHand("5S 6S 7S / 2H 3H 4H / 9C TC JC / QC KC / 9D KH");
    auto& deck = Cards().GetShuffleDeck();
    auto& thrown = Cards().GetAllThrownCards();
    // All but one card of the pile go to the discards.
    while (deck.size() > 1) {
        Card* card = deck.front();
        deck.erase(deck.begin());
        card->ParentListIndex = Flags().ThrownPileIndex();
        thrown.push_back(card);
    }
    const std::size_t discards = thrown.size();
    bool calledBack = false;
    Human().StartRoutine(Human().DrawCardFromShuffledDeck([&](bool) { calledBack = true; }));
    EXPECT_TRUE(thrown.empty());
    EXPECT_EQ(deck.size(), discards);
    for (Card* card : deck) EXPECT_EQ(card->ParentListIndex, Flags().DrawPileIndex());
    Run(1.0);
    EXPECT_FALSE(calledBack);  // the refilled cards are still flying onto the pile
    Run(1.0);
    EXPECT_TRUE(calledBack);
    const Vector3 pile = UI().ShuffledDeckPosition();
    for (Card* card : deck) {
        EXPECT_NEAR(PositionOf(card).x, pile.x, 1e-3);
        EXPECT_FALSE(table::CardViewRummy::Of(card)->FaceUpTarget());
    }
}

TEST_F(HandLayoutTest, TheJokerDisplayShowsACardOfTheWildRank) {
    struct Case {
        GameVariantRummy variant;
        int indicatorRank, wildRank;
    };
    // In "nepali" the wild rank is the one after the indicator's.
    for (const Case c : {Case{GameVariantRummy::Indian, 8, 8}, Case{GameVariantRummy::Nepali, 8, 9}}) {
        table::GameManagerRummy::CountryGameType = c.variant;
        SetWildRank(c.wildRank);
        Card* indicator = C(std::string(1, "A23456789TJQK"[c.indicatorRank - 1]) + "S");
        UI().SetTopJokerImage(indicator);
        const std::string shown = UI().JokerInDisplayImage->PicturePath();
        EXPECT_EQ(shown.substr(0, 15), "Images/cards/4/");
        const int position = std::stoi(shown.substr(15));
        EXPECT_EQ(position % 13 + 1, c.wildRank);
        EXPECT_EQ(UI().JokerIndicatorCard->ActiveSelf(), c.variant == GameVariantRummy::Nepali);
    }
    table::GameManagerRummy::CountryGameType = GameVariantRummy::Indian;
    // A printed joker turned up: no rank is wild, and the display shows the printed joker.
    SetWildRank(0);
    Card* printed = nullptr;
    for (Card* card : Cards().GetDeck())
        if (card->IsPrintedJoker()) printed = card;
    ASSERT_NE(printed, nullptr);
    UI().JokerInDisplayPanel->SetActive(false);
    UI().SetTopJokerImage(printed);
    EXPECT_TRUE(UI().JokerInDisplayPanel->ActiveSelf());
    EXPECT_EQ(UI().JokerInDisplayImage->PicturePath(), table::CardViewRummy::FrontPicturePath(*printed, 4));
}

TEST(ArrangingText, DotsComeOneByOneAndStartAgain) {
    EngineLog::SetEchoToStderr(false);
    Application app(std::make_unique<NullBackend>(), Clock::Source::Manual);
    GameObject& o = app.GetEngine().Scenes().CreateObject("arranging");
    o.SetActive(false);
    auto& label = o.AddComponent<TextMeshRenderer>();
    auto& anim = o.AddComponent<table::ArrangingCardsAnimationRummy>();
    anim.Label = &label;
    o.SetActive(true);
    app.GetEngine().GetClock().SetTimeScale(3);  // real time: the game speed does not hurry it
    const char* expected[] = {"Arranging", "Arranging.", "Arranging..", "Arranging...", "Arranging"};
    for (const char* text : expected) {
        EXPECT_EQ(label.GetText(), text);
        app.Advance(anim.DelayTime);
    }
}
