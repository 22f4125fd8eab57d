// A bot's face-down hand at its seat: laid out again, the cards resting there stay put and only
// a card that is elsewhere moves back. The human's picture keeps its spot beside the fan.

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/TextMeshRenderer.h"
#include "engine/core/Tween.h"
#include "table/CardViewRummy.h"
#include "table/UIManagerRummy.h"
#include "tests/table/TableFlowHelpers.h"

namespace {

class BotSeatTest : public TableFlowTest {};

TEST_F(BotSeatTest, LayingOutAgainMovesOnlyTheCardsOffTheSeat) {
    DealTable(3);
    // Seat 1 has drawn and thrown; every flight of its turn is over a second later.
    ASSERT_TRUE(RunUntil([&] { return Turns().CurrentTurn == 2; }, 10));
    Run(1);
    table::PlayerRummy& seat = *Players().GetPlayer(1);
    const Vector3 at = seat.GetTransform().Position();
    const table::HandRummy& hand = seat.Hand;
    ASSERT_EQ(hand.CardList.size(), 13u);

    auto view = [](Card* card) { return table::CardViewRummy::Of(card); };
    for (Card* card : hand.CardList) {
        const Vector3 p = view(card)->GetTransform().Position();
        ASSERT_NEAR(Vector3::Distance(p, at), 0, 1e-3) << card->ObjectName();
        ASSERT_FALSE(Tween::IsTweening(view(card)->GetTransform())) << card->ObjectName();
    }

    // One card knocked off the seat, one shrunk, one left half-way through a move to the seat.
    table::CardViewRummy* moved = view(hand.CardList[0]);
    table::CardViewRummy* shrunk = view(hand.CardList[1]);
    table::CardViewRummy* moving = view(hand.CardList[2]);
    moved->GetTransform().SetPosition(at + Vector3{2, 1, 0});
    shrunk->GetTransform().SetLocalScale({0.2f, 0.2f, 0.2f});
    moving->GetTransform().SetPosition(at + Vector3{0, 1, 0});
    moving->MoveToDestination(at, table::PlayerRummy::kBotCardScale, 1.0f);
    seat.ArrangeBotCards(false);

    for (std::size_t i = 3; i < hand.CardList.size(); ++i)
        EXPECT_FALSE(Tween::IsTweening(view(hand.CardList[i])->GetTransform())) << i;
    for (table::CardViewRummy* v : {moved, moving}) EXPECT_TRUE(v->Moving()) << v->GetCard()->ObjectName();
    // The shrunk card lies on its spot: it only grows back, with no move onto where it lies.
    EXPECT_FALSE(shrunk->Moving());
    EXPECT_TRUE(Tween::IsTweening(shrunk->GetTransform()));
    Run(0.25);
    for (Card* card : hand.CardList) {
        const Transform& t = view(card)->GetTransform();
        EXPECT_NEAR(Vector3::Distance(t.Position(), at), 0, 1e-3) << card->ObjectName();
        EXPECT_NEAR(t.LocalScale().x, table::PlayerRummy::kBotCardScale, 1e-4) << card->ObjectName();
        EXPECT_FALSE(view(card)->FaceUp());
    }
}

// Whatever moves under it (the seat, the picture itself, the table's size), the human's picture
// is back on its spot left of the fan by the next frame.
TEST_F(BotSeatTest, TheHumansPictureKeepsItsSpotBesideTheFan) {
    DealTable(2);
    table::PlayerRummy& human = *Players().GetHumanPlayer();
    Transform& picture = human.ProfileDisplay()->GetTransform();
    table::UIManagerRummy& ui = *table::UIManagerRummy::GetInstance();
    auto spot = [&] {
        const Vector2 size = ui.GetScreenDimen();
        return Vector3{1.25f - size.x / 2, 2.9f - size.y / 2 + 1.5f, 0};
    };
    const std::function<void()> changes[] = {
        [&] { human.GetTransform().SetPosition(human.GetTransform().Position() + Vector3{0.5f, -0.25f, 0}); },
        [&] { picture.SetPosition(picture.Position() + Vector3{3, 2, 0}); },
        [&] { ui.ScreenDimensionPreset = {16, 9}; },
    };
    Run(0.1);
    EXPECT_NEAR(Vector3::Distance(picture.Position(), spot()), 0, 1e-4);
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        changes[i]();
        Run(1.0 / 60);
        EXPECT_NEAR(Vector3::Distance(picture.Position(), spot()), 0, 1e-4) << i;
    }
}

// A bot's picture sits on its seat with its card count beside it, the count following the hand;
// the human's has no count. A seat that held the human's picture and then a bot's (seats are
// given out again at every deal) shows it as a bot's at once.
TEST_F(BotSeatTest, ABotsPictureSitsOnItsSeatWithItsCardCount) {
    DealTable(2);
    table::PlayerRummy& bot = *Players().PlayersList[1];
    table::PlayerRummy& human = *Players().GetHumanPlayer();
    auto badge = [](table::PlayerRummy& seat) {
        return seat.ProfileDisplay()->GetTransform().GetChild(2)->GetGameObject().ActiveSelf();
    };
    auto count = [](table::PlayerRummy& seat) {
        const Transform& number = *seat.ProfileDisplay()->GetTransform().GetChild(2)->GetChild(0);
        return number.GetGameObject().GetComponent<TextMeshRenderer>()->GetText();
    };
    Run(1.0 / 60);
    EXPECT_EQ(bot.ProfileDisplay()->GetTransform().LocalPosition(), Vector3{});
    EXPECT_TRUE(badge(bot));
    EXPECT_EQ(count(bot), std::to_string(bot.Hand.CardList.size()));
    EXPECT_FALSE(badge(human));
    Card* card = bot.Hand.CardList[0];
    bot.Hand.CardList.Remove(card);
    Run(1.0 / 60);
    EXPECT_EQ(count(bot), std::to_string(bot.Hand.CardList.size()));
    bot.Hand.CardList.push_back(card);

    // The human's seat given to a bot for a while.
    human.Hand.PlayerIndex = 3;
    Run(1.0 / 60);
    EXPECT_EQ(human.ProfileDisplay()->GetTransform().LocalPosition(), Vector3{});
    EXPECT_TRUE(badge(human));
    human.Hand.PlayerIndex = 0;
    Run(1.0 / 60);
    EXPECT_FALSE(badge(human));
}

}  // namespace
