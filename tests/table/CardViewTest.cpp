// A card view's glow, joker hat and touch area: made the first time they are shown or switched
// on, they must look and answer as if they had been there from the start.

#include <gtest/gtest.h>

#include "engine/core/BoxCollider2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/Physics2D.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "engine/render/CardArt.h"
#include "engine/render/Resources.h"
#include "engine/storage/Preferences.h"
#include "engine/render/SpriteRenderer.h"
#include "progression/CardDesignSelection.h"
#include "rules/Card.h"
#include "rules/RummyContext.h"
#include "table/CardViewRummy.h"
#include "tests/table/TableSceneFixture.h"

namespace {

class CardViewTest : public TableSceneFixture {
protected:
    void SetUp() override {
        TableSceneFixture::SetUp();
        _card.SetCardProperties(4);
        _card.PowerVal = Card::JokerPower;  // a wild joker: it wears the hat face up
        GameObject& object = App().GetEngine().Scenes().CreateObject("card");
        View = &object.AddComponent<table::CardViewRummy>(&_card);
    }

    SpriteRenderer& Part(int child) {
        return *View->GetTransform().GetChild(child)->GetGameObject().GetComponent<SpriteRenderer>();
    }
    SpriteRenderer& Face() { return *View->GetComponent<SpriteRenderer>(); }

    table::CardViewRummy* View = nullptr;

    Card _card;
};

TEST_F(CardViewTest, GlowAndHatShownLateTakeTheOrderAndAlphaGivenBefore) {
    View->SetSortingOrder(7);
    View->SetAlpha(0.5f);
    View->SetFace(true);
    View->ShowJokerHat(true);
    ASSERT_EQ(View->GetTransform().ChildCount(), 2);
    EXPECT_EQ(Part(0).GetGameObject().Name(), "glow");
    EXPECT_FALSE(Part(0).GetGameObject().ActiveSelf());
    EXPECT_EQ(Part(0).GetSortingOrder(), 7);
    EXPECT_FLOAT_EQ(Part(0).GetColor().a, 1);
    EXPECT_EQ(Part(1).GetGameObject().Name(), "jokerhat");
    EXPECT_TRUE(View->JokerHatShown());
    EXPECT_EQ(Part(1).GetSortingOrder(), 8);
    EXPECT_FLOAT_EQ(Part(1).GetColor().a, 0.5f);

    View->SetSortingOrder(3);
    View->SetGlow(true);
    EXPECT_TRUE(View->GlowOn());
    EXPECT_EQ(Part(0).GetSortingOrder(), 3);
    EXPECT_EQ(Part(1).GetSortingOrder(), 4);
    View->SetFace(false);  // face down hides the hat
    EXPECT_FALSE(Part(1).GetGameObject().ActiveSelf());
}

// A card that never wears the hat (not a joker) gets the glow alone; a hat worn later still
// comes as child 1, behind the glow, with the card's order and alpha.
TEST_F(CardViewTest, AGlowAloneUntilAJokerWearsTheHat) {
    _card.PowerVal = 0;
    View->SetFace(true);
    View->SetGlow(true);
    View->ShowJokerHat(true);
    ASSERT_EQ(View->GetTransform().ChildCount(), 1);
    EXPECT_EQ(Part(0).GetGameObject().Name(), "glow");
    EXPECT_FALSE(View->JokerHatShown());
    View->SetSortingOrder(9);
    View->SetAlpha(0.4f);
    _card.PowerVal = Card::JokerPower;
    View->ShowJokerHat(true);
    ASSERT_EQ(View->GetTransform().ChildCount(), 2);
    EXPECT_EQ(Part(0).GetGameObject().Name(), "glow");
    EXPECT_EQ(Part(1).GetGameObject().Name(), "jokerhat");
    EXPECT_TRUE(Part(1).GetGameObject().ActiveSelf());
    EXPECT_EQ(Part(1).GetSortingOrder(), 10);
    EXPECT_FLOAT_EQ(Part(1).GetColor().a, 0.4f);
    EXPECT_TRUE(View->GlowOn());
}

TEST_F(CardViewTest, HatShownDuringAFlipIsAsNarrowAsTheCard) {
    const float full = Face().GetSize().x;
    View->FlipTo(true);
    App().RunFrame(table::CardViewRummy::kFlipHalfSeconds * 1.5);  // widening again, face up
    ASSERT_TRUE(View->FaceUp());
    View->ShowJokerHat(true);
    const float width = Face().GetSize().x;
    EXPECT_LT(width, full * 0.99f);  // still narrowed
    EXPECT_FLOAT_EQ(Part(1).GetSize().x, width);
    View->SetGlow(true);
    App().RunFrame(table::CardViewRummy::kFlipHalfSeconds);
    EXPECT_FLOAT_EQ(Face().GetSize().x, full);
    EXPECT_FLOAT_EQ(Part(1).GetSize().x, full);
    EXPECT_GT(Part(0).GetSize().x, Face().GetSize().x);  // the glow is wider than its card
}

// A flip narrows the card to nothing over its first half (eased), shows the other side where the
// halves meet and widens again over the second; its callback runs once, at the end, also when a
// single frame leaps over the whole flip.
TEST_F(CardViewTest, AFlipTurnsTheCardAtItsMiddle) {
    const float full = Face().GetSize().x;
    const float half = table::CardViewRummy::kFlipHalfSeconds;
    struct Step {
        double to;  // seconds since the flip began
        bool faceUp;
        float width;  // of the full width
    };
    const Step course[] = {{0.5 * half, false, 0.25f}, {half, true, 0}, {1.5 * half, true, 0.75f}, {3 * half, true, 1}};
    for (bool leap : {false, true}) {
        View->SetFace(false);
        int done = 0;
        View->FlipTo(true, [&] { ++done; });
        EXPECT_TRUE(View->FaceUpTarget());
        double at = 0;
        for (const Step& step : course) {
            if (leap && step.to < 3 * half) continue;
            App().RunFrame(step.to - at);
            at = step.to;
            EXPECT_EQ(View->FaceUp(), step.faceUp) << leap << " " << step.to;
            EXPECT_NEAR(Face().GetSize().x, full * step.width, full * 1e-5f) << leap << " " << step.to;
            EXPECT_EQ(done, step.to >= 2 * half ? 1 : 0) << leap << " " << step.to;
        }
        App().RunFrame(half);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(Face().GetSprite(), Resources::Instance().Load(table::CardViewRummy::FrontPicturePath(_card)));
    }
    // Turned back before its middle: the card never shows its front and ends face down at full width.
    View->FlipTo(true);
    App().RunFrame(0.5 * half);
    View->FlipTo(false);
    EXPECT_FALSE(View->FaceUpTarget());
    App().RunFrame(half);
    App().RunFrame(half);
    App().RunFrame(half);
    EXPECT_FALSE(View->FaceUp());
    EXPECT_FLOAT_EQ(Face().GetSize().x, full);
}

// KeepFace skips the painting only where SetFace would change nothing: from every state the card
// ends on the asked side, at full width, with no flip left running and the hat as SetFace leaves it.
TEST_F(CardViewTest, KeepFaceEndsAsSetFaceWouldFromEveryState) {
    CardArt::RegisterAll(Resources::Instance());
    const float full = Face().GetSize().x;
    const float half = table::CardViewRummy::kFlipHalfSeconds;
    struct Case {
        const char* name;
        bool startUp;
        double flipFor;  // a flip to the other side run this long first (< 0: none)
        bool killFlip;   // the flip ended halfway by a SetFace to the side it left
        bool keep;
    };
    const Case cases[] = {
        {"down, kept down", false, -1, false, false}, {"down, turned up", false, -1, false, true},
        {"up, kept up", true, -1, false, true},       {"up, turned down", true, -1, false, false},
        {"mid-flip, kept", false, 0.5 * half, false, false},
        {"narrowed by a stopped flip", false, 1.5 * half, true, true},
    };
    for (const Case& c : cases) {
        View->SetFace(c.startUp);
        View->ShowJokerHat(c.startUp);
        if (c.flipFor >= 0) {
            View->FlipTo(!c.startUp);
            App().RunFrame(c.flipFor);
            if (c.killFlip) View->SetFace(!c.startUp);
        }
        View->KeepFace(c.keep);
        App().RunFrame(4 * half);  // a flip left running would show here
        EXPECT_EQ(View->FaceUp(), c.keep) << c.name;
        EXPECT_FLOAT_EQ(Face().GetSize().x, full) << c.name;
        const std::string picture = c.keep ? table::CardViewRummy::FrontPicturePath(_card)
                                           : table::CardViewRummy::BackPicturePath();
        EXPECT_EQ(Face().GetSprite(), Resources::Instance().Load(picture)) << c.name;
        if (!c.keep) {
            EXPECT_FALSE(View->JokerHatShown()) << c.name;
        }
    }
}

// A flip stopped halfway by SetFace leaves the whole card at full width: the glow and the hat
// too, and a part made afterwards.
TEST_F(CardViewTest, AFlipStoppedHalfwayLeavesEveryPartAtFullWidth) {
    CardArt::RegisterAll(Resources::Instance());
    View->SetFace(true);
    View->ShowJokerHat(true);
    View->SetGlow(true);
    auto part = [&](const char* name) -> SpriteRenderer& {
        for (Transform* child : View->GetTransform().Children())
            if (child->GetGameObject().Name() == name) return *child->GetGameObject().GetComponent<SpriteRenderer>();
        ADD_FAILURE() << "no " << name;
        return Face();
    };
    const float face = Face().GetSize().x, glow = part("glow").GetSize().x;
    View->FlipTo(false);
    App().RunFrame(0.5 * table::CardViewRummy::kFlipHalfSeconds);
    ASSERT_LT(Face().GetSize().x, face);  // narrowed by the first half
    View->SetFace(true);
    for (const char* name : {"glow", "jokerhat"}) {
        SpriteRenderer& p = part(name);
        EXPECT_FLOAT_EQ(p.GetSize().x, std::string(name) == "glow" ? glow : face) << name;
    }
    EXPECT_FLOAT_EQ(Face().GetSize().x, face);
}

// The view keeps the pictures it looked up: they must follow the card, the designs and the
// pictures themselves as a fresh look-up would.
TEST_F(CardViewTest, KeptPicturesAnswerAsAFreshLookUp) {
    Resources& pictures = Resources::Instance();
    CardArt::RegisterAll(pictures);
    auto front = [&] { return pictures.Load(table::CardViewRummy::FrontPicturePath(_card)); };
    auto back = [&] { return pictures.Load(table::CardViewRummy::BackPicturePath()); };
    auto shows = [&](bool faceUp) {
        View->SetFace(faceUp);
        return Face().GetSprite();
    };
    ASSERT_NE(front(), nullptr);
    EXPECT_EQ(shows(true), front());
    EXPECT_EQ(shows(false), back());
    _card.SetCardProperties(30);  // another card behind the view
    EXPECT_EQ(shows(true), front());
    _card.CardNum = Card::PrintedJokerNum;
    EXPECT_EQ(shows(true), pictures.Load(CardArt::kJokerPath));
    _card.SetCardProperties(4);
    pictures.Clear();  // gone: nothing to show, then made again as new objects
    EXPECT_EQ(shows(true), nullptr);
    EXPECT_EQ(shows(false), nullptr);
    CardArt::RegisterAll(pictures);
    EXPECT_EQ(shows(true), front());
    EXPECT_EQ(shows(false), back());
    View->FlipTo(true);  // the flip's turn shows the same
    App().RunFrame(table::CardViewRummy::kFlipHalfSeconds * 3);
    EXPECT_EQ(Face().GetSprite(), front());
}

TEST_F(CardViewTest, ViewsBuiltAfterTheDesignsChangeShowTheNewOnes) {
    CardArt::RegisterAll(Resources::Instance());
    RummyContext context;
    context.Cards.CreateDeck();
    Card& card = *context.Cards.GetDeck().front();
    auto shown = [&](bool faceUp) {
        table::CardViewRummy* view = table::CardViewRummy::Of(&card);
        view->SetFace(faceUp);
        return view->GetComponent<SpriteRenderer>()->GetSprite();
    };
    for (int design : {1, 2, 2, 0}) {
        Preferences::Current().SetInt(CardDesignSelection::Key(CardDesignSelection::Side::front), design);
        Preferences::Current().SetInt(CardDesignSelection::Key(CardDesignSelection::Side::back), design);
        table::CardViewRummy::BuildViews(context, nullptr);
        EXPECT_EQ(shown(true), Resources::Instance().Load(CardArt::FrontPath(design, card.OriginalIndex))) << design;
        EXPECT_EQ(shown(false), Resources::Instance().Load(CardArt::BackPath(design))) << design;
    }
}

// A move with a size ends at both, whether the card had that size already (it keeps it all the
// way), another one, or was stopped halfway through a change of size.
TEST_F(CardViewTest, AMoveWithASizeEndsAtBoth) {
    struct Case {
        float start;
        bool stoppedHalfway;
    };
    const Case cases[] = {{1.2f, false}, {0.5f, false}, {1.2f, true}};
    const Vector3 to{2, 1, 0};
    const Vector3 size{1.2f, 1.2f, 1.2f};
    for (const Case& c : cases) {
        Transform& t = View->GetTransform();
        t.SetPosition({0, 0, 0});
        t.SetLocalScale({c.start, c.start, c.start});
        if (c.stoppedHalfway) {
            View->ScaleTo(0.3f, 0.2f);
            App().RunFrame(0.1);
            App().RunFrame(0.1);
            View->StopMoves();
            ASSERT_NE(t.LocalScale(), size);
        }
        View->MoveToDestination(to, size.x, 0.2f);
        App().RunFrame(0.1);
        App().RunFrame(0.1);
        if (c.start == size.x && !c.stoppedHalfway) {
            EXPECT_EQ(t.LocalScale(), size);
        }
        for (int i = 0; i < 3; ++i) App().RunFrame(0.1);
        EXPECT_FALSE(View->Moving()) << c.start;
        EXPECT_NEAR(Vector3::Distance(t.LocalScale(), size), 0, 1e-5) << c.start << c.stoppedHalfway;
        EXPECT_NEAR(Vector3::Distance(t.Position(), to), 0, 1e-5) << c.start << c.stoppedHalfway;
    }
}

// A card lying still on the spot it is sent to again, or at the angle it is turned to, gets no tween
// that would only write where it lies; one carried by a move or a noted tween, or whose arrival
// someone waits for, still gets its move, and every card ends on the spot.
TEST_F(CardViewTest, NoTweenForACardAlreadyWhereItIsSent) {
    enum class Kind { Still, Awaited, Carried, NotedCarried, Grows, TurnSame, TurnOther };
    const Vector3 spot{2, 1, 0};
    for (Kind kind : {Kind::Still, Kind::Awaited, Kind::Carried, Kind::NotedCarried, Kind::Grows,
                      Kind::TurnSame, Kind::TurnOther}) {
        SCOPED_TRACE(static_cast<int>(kind));
        Transform& t = View->GetTransform();
        View->StopMoves();
        View->MoveToDestination(spot, 1, 0);  // sent there before, and lying there
        t.SetLocalEulerAngles({0, 0, 0});
        bool arrived = false;
        bool tweened = true;
        switch (kind) {
            case Kind::Still:
                View->MoveToDestination(spot, 1, 0.2f);
                tweened = false;
                break;
            case Kind::Awaited: View->MoveToDestination(spot, 1, 0.2f, [&] { arrived = true; }); break;
            case Kind::Carried:
                View->MoveToDestination({5, 0, 0}, 1, 0.2f);
                View->MoveToDestination(spot, 1, 0.2f);
                break;
            case Kind::NotedCarried:
                Tween::Move(t, {5, 0, 0}, 0.2f);
                View->NoteLooseTween();
                View->MoveToDestination(spot, 1, 0.2f);
                break;
            case Kind::Grows: View->MoveToDestination(spot, 1.5f, 0.2f); break;
            case Kind::TurnSame:
                View->RotateTo({0, 0, 0}, 0.2f);
                tweened = false;
                break;
            case Kind::TurnOther: View->RotateTo({0, 0, 30}, 0.2f); break;
        }
        EXPECT_EQ(Tween::IsTweening(t), tweened);
        const bool carried = kind == Kind::Carried || kind == Kind::NotedCarried;
        EXPECT_EQ(View->Moving(), kind == Kind::Awaited || carried);
        if (kind != Kind::TurnSame && kind != Kind::TurnOther) {
            EXPECT_EQ(View->Destination(), spot);
        }
        for (int i = 0; i < 4; ++i) App().RunFrame(0.1);
        EXPECT_FALSE(Tween::IsTweening(t));
        EXPECT_EQ(arrived, kind == Kind::Awaited);
        EXPECT_NEAR(Vector3::Distance(t.Position(), spot), 0, 1e-5);
        EXPECT_FLOAT_EQ(t.LocalScale().x, kind == Kind::Grows ? 1.5f : 1);
        EXPECT_FLOAT_EQ(t.LocalEulerAngles().z, kind == Kind::TurnOther ? 30 : 0);
    }
}

// A stop ends every tween of the card's transform the view knows of: its own move and scale, its
// turn, and a move made elsewhere that was noted (or handed over); the card then stays where the
// stop found it.
TEST_F(CardViewTest, AStopEndsTheViewsMovesTurnsAndNotedTweens) {
    enum class Kind { OwnMove, Turn, NotedMove, NotedHandle };
    for (Kind kind : {Kind::OwnMove, Kind::Turn, Kind::NotedMove, Kind::NotedHandle}) {
        SCOPED_TRACE(static_cast<int>(kind));
        Transform& t = View->GetTransform();
        t.SetPosition({0, 0, 0});
        t.SetLocalEulerAngles({0, 0, 0});
        switch (kind) {
            case Kind::OwnMove: View->MoveToDestination({4, 0, 0}, 0.5f, 1); break;
            case Kind::Turn: View->RotateTo({0, 0, 90}, 1); break;
            case Kind::NotedMove:
                Tween::Move(t, {4, 0, 0}, 1);
                View->NoteLooseTween();
                break;
            case Kind::NotedHandle: View->NoteLooseTween(Tween::Move(t, {4, 0, 0}, 1)); break;
        }
        App().RunFrame(0.1);
        App().RunFrame(0.1);
        ASSERT_TRUE(Tween::IsTweening(t));
        View->StopMoves();
        EXPECT_FALSE(Tween::IsTweening(t));
        const Vector3 at = t.Position(), turned = t.LocalEulerAngles(), size = t.LocalScale();
        for (int i = 0; i < 12; ++i) App().RunFrame(0.1);
        EXPECT_EQ(t.Position(), at);
        EXPECT_EQ(t.LocalEulerAngles(), turned);
        EXPECT_EQ(t.LocalScale(), size);
        // A second stop finds nothing left to end.
        View->StopMoves();
        EXPECT_FALSE(Tween::IsTweening(t));
    }
}

TEST_F(CardViewTest, TouchAreaSwitchedOnCoversTheCardAndIsHit) {
    View->SetTouchEnabled(false);
    EXPECT_FALSE(View->TouchEnabled());
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    View->SetTouchEnabled(true);
    ASSERT_TRUE(View->TouchEnabled());
    auto* area = View->GetComponent<BoxCollider2D>();
    ASSERT_NE(area, nullptr);
    EXPECT_FLOAT_EQ(area->Size.x, Face().GetSize().x);
    EXPECT_FLOAT_EQ(area->Size.y, Face().GetSize().y);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), area);
    View->SetTouchEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
}

}  // namespace
