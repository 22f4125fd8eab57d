/*
 * Runs message records through the panels handler and checks the dialogue that comes out: which
 * template is picked, which buttons and labels show, which actions run and when the box closes.
 * The fixture builds the panels manager and the message handler, and each test fills a record,
 * shows it, then taps or waits. Dialogue instances are reused, one per template, so a test often
 * keeps a single box and looks at it again after later records. Opening and closing are animated,
 * which is why time has to be advanced before the state is judged.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Resources.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "progression/Images.h"
#include "tests/ui/PanelFixture.h"
#include "ui/AnimatedPanel.h"
#include "ui/DialogueBox.h"
#include "ui/MessagePanelsHandler.h"
#include "ui/MessagePanelsLoader.h"
#include "ui/PanelStyle.h"
#include "ui/ScenePanelsManager.h"

namespace {

class Dialogues : public PanelTest {
protected:
    Dialogues() : manager(PanelStyle::MakePanelsManager()), handler(PanelStyle::MakeMessagePanels(Root())) {
        // Sixteen bytes make 2 x 2 pixels of four bytes each, so the list length must change
        // together with the size.
        picture = &Resources::Instance().RegisterPixels("tests/ui/picture", 2, 2, 100,
                                                        std::vector<std::uint8_t>(16, 200));
    }
    // The hook is static and outlives the fixture. Without this reset, a test that reports a ready
    // video would leave it ready for the tests that run after it.
    ~Dialogues() override { DialogueBox::RewardedVideoAvailable = nullptr; }

    // Shows the record and lets the opening finish; the dialogue that shows it.
    DialogueBox& Show(std::shared_ptr<PanelMessageDto> record) {
        EXPECT_TRUE(MessagePanelsHandler::Show(record));
        Advance(0.6);
        auto* loader = handler.GetGameObject().GetComponent<MessagePanelsLoader>();
        // The search compares record pointers, not contents, so two records with equal texts are
        // still told apart. The cast also skips panels that are not dialogues, and empty
        // references.
        for (auto& view : loader->MessagePanels)
            if (auto* box = dynamic_cast<DialogueBox*>(view.Get()); box && box->Data() == record) return *box;
        // This marks the test as failed but does not leave the function, so a box still has to be
        // returned below.
        ADD_FAILURE() << "no dialogue shows the record";
        return *dynamic_cast<DialogueBox*>(loader->MessagePanels.front().Get());
    }
    // Visible needs every parent active too, so a button inside a closed dialogue counts as
    // hidden, and so does a missing widget. Open looks only at the dialogue's own flag.
    static bool Visible(const Component* c) { return c && c->GetGameObject().ActiveInHierarchy(); }
    static bool Open(const DialogueBox& box) { return box.GetGameObject().ActiveSelf(); }
    // The marker keeps a missing label distinct from one whose text is empty.
    static std::string Label(const WeakRef<Text>& text) { return text ? text->GetText() : "<none>"; }
    // Which buttons show: P(ositive) N(egative) O (neutral) V(ideo).
    static std::string Buttons(const DialogueBox& box) {
        // Letters are added in a fixed order, so comparing with "PN" or "OV" also fails when an
        // extra button shows, not just when one is missing.
        std::string out;
        if (Visible(box.PositiveButton.Get())) out += 'P';
        if (Visible(box.NegativeButton.Get())) out += 'N';
        if (Visible(box.NeutralButton.Get())) out += 'O';
        if (Visible(box.RewardVideoButton.Get())) out += 'V';
        return out;
    }

    // Builds a new record on each call, without a picture or button texts. Its actions count into
    // the fixture's yes and no, so a test with several cases has to reset those itself.
    std::shared_ptr<ConfirmativePanelMessage> Question() {
        auto m = std::make_shared<ConfirmativePanelMessage>();
        m->title = "New Game";
        m->message = "Start a new game?";
        m->positiveAction = [this] { ++yes; };
        m->negativeAction = [this] { ++no; };
        return m;
    }

    // Members are initialised in the order they are declared, so the manager exists before the
    // handler is built. Keep these two lines in this order.
    ScenePanelsManager& manager;
    MessagePanelsHandler& handler;
    const Picture* picture = nullptr;
    int yes = 0, no = 0;
};

TEST_F(Dialogues, TheTemplateFollowsThePictureAndTheAdConfirmationAlwaysHasItsOwn) {
    std::vector<std::string> chosen;
    // The event reports the template chosen for each record, so the identifiers gather in the
    // order of the calls below.
    auto sub = MessagePanelsHandler::OnMessageToViewObtained.Subscribe(
        [&](std::shared_ptr<PanelMessageDto>, const MessagePanelTemplate* t) {
            chosen.push_back(t->Identifier);
        });
    auto informative = std::make_shared<InformativePanelMessage>();
    informative->image = picture;
    handler.ShowMessageInPanel(informative);
    auto plain = std::make_shared<InformativePanelMessage>();
    handler.ShowMessageInPanel(plain);
    // A confirmation with a picture lands in the same template as an informative message with one:
    // the picture decides here, not the kind of record.
    auto question = Question();
    question->image = picture;
    handler.ShowMessageInPanel(question);
    handler.ShowMessageInPanel(std::make_shared<AdConfirmativePanelMessage>());
    auto ad = std::make_shared<AdConfirmativePanelMessage>();
    ad->image = picture;
    handler.ShowMessageInPanel(ad);
    EXPECT_EQ(chosen, (std::vector<std::string>{"DialogueBoxWithImage", "DialogueBoxWithOutImage",
                                                "DialogueBoxWithImage", "DialogueBoxForAdConfirmation",
                                                "DialogueBoxForAdConfirmation"}));

    // One instance per template, reused: three dialogues for five messages.
    Advance(0.6);
    EXPECT_EQ(handler.GetGameObject().GetComponent<MessagePanelsLoader>()->MessagePanels.size(), 3u);
    // A dialogue's object carries its template's identifier as its name, which is how it is found
    // in the scene.
    auto* withImage = GetEngine().Scenes().Find("DialogueBoxWithImage")->GetComponent<DialogueBox>();
    EXPECT_EQ(withImage->Data(), question);  // the later message replaced the earlier one
    EXPECT_TRUE(Visible(withImage->_imageForMessage.Get()));
    EXPECT_FALSE(Visible(GetEngine()
                             .Scenes()
                             .Find("DialogueBoxWithOutImage")
                             ->GetComponent<DialogueBox>()
                             ->_imageForMessage.Get()));
}

TEST_F(Dialogues, AConfirmationRunsTheChosenActionExactlyOnce) {
    struct Case {
        const char* how;
        bool autoNegative;
        int yes, no;
    };
    // The two "close" rows differ only in the flag: with it the close button counts as "no" (0,
    // 1), without it nothing runs (0, 0). The backdrop and the back key run neither action even
    // with the flag on.
    const Case cases[] = {
        {"yes", true, 1, 0},    {"no", true, 0, 1},       {"close", true, 0, 1},
        {"close", false, 0, 0}, {"backdrop", true, 0, 0}, {"back key", true, 0, 0},
    };
    for (const Case& c : cases) {
        // The counters belong to the fixture and would otherwise carry over from the previous row.
        yes = no = 0;
        auto m = Question();
        m->autoRunNegativeButtonActionOnCloseButton = c.autoNegative;
        // Needed for the backdrop row; it is set for the others too, so that rows differ only in
        // the gesture and the flag.
        m->canCloseWithOverlayPanel = true;
        DialogueBox& box = Show(m);
        ASSERT_EQ(Buttons(box), "PN");
        const std::string how = c.how;
        // Both rounds happen before time is advanced, so for "yes" a count of 1 rather than 2
        // proves the second tap ran nothing.
        for (int twice = 0; twice < 2; ++twice) {  // a second tap lands while it is closing
            if (how == "yes") Tap(*box.PositiveButton);
            if (how == "no") Tap(*box.NegativeButton);
            if (how == "close") Tap(*box.ClosePanelBtn);
            if (how == "backdrop") TapScreen({30, 30});
            if (how == "back key") PressBack();
        }
        Advance(0.6);
        EXPECT_FALSE(Open(box)) << how;
        EXPECT_EQ(yes, c.yes) << how;
        EXPECT_EQ(no, c.no) << how;
        // Hiding the box is not enough: the manager must also stop counting it as an open panel.
        EXPECT_FALSE(manager.IsPanelOpen()) << how;
    }
}

TEST_F(Dialogues, ButtonLayoutsAndLabelsFollowTheRecordKind) {
    auto plain = std::make_shared<PanelMessageDto>();
    // None of the records below has a picture, so they all reuse this instance and the reference
    // stays good for the whole test.
    DialogueBox& box = Show(plain);
    EXPECT_EQ(Buttons(box), "O");
    EXPECT_EQ(Label(box._neutralButtonText), "OK");

    auto question = Question();
    question->positiveButtonText = "Leave";
    Show(question);
    EXPECT_EQ(Buttons(box), "PN");
    EXPECT_EQ(Label(box._positiveButtonText), "Leave");
    // No negative text was given, so the default shows.
    EXPECT_EQ(Label(box._negativeButtonText), "No");

    auto info = std::make_shared<InformativePanelMessage>();
    info->neutralButtonText = "Got it";
    info->canWatchRewardAds = true;
    Show(info);
    EXPECT_EQ(Buttons(box), "OV");
    EXPECT_EQ(Label(box._neutralButtonText), "Got it");

    auto low = std::make_shared<LowCurrencyInformPanelMessage>();
    Show(low);
    EXPECT_EQ(Buttons(box), "O");
    EXPECT_EQ(Label(box._neutralButtonText), "Buy More");

    auto purchase = std::make_shared<LowCurrencySoPurchasePanelMessage>();
    // This kind of record does not take the given neutral text; the label stays "OK".
    purchase->neutralButtonText = "ignored";
    Show(purchase);
    EXPECT_EQ(Label(box._neutralButtonText), "OK");

    int updates = 0;
    // With only a positive answer, an update shows a single button: the neutral one, carrying the
    // positive text and running the positive action.
    auto update = std::make_shared<UpdatePanelMessage>();
    update->positiveButtonText = "Update Now";
    update->positiveAction = [&] { ++updates; };
    Show(update);
    EXPECT_EQ(Buttons(box), "O");
    EXPECT_EQ(Label(box._neutralButtonText), "Update Now");
    Tap(*box.NeutralButton);
    EXPECT_EQ(updates, 1);

    // Once a negative text and action are given as well, the same kind of record switches to the
    // two-button layout.
    auto later = std::make_shared<UpdatePanelMessage>();
    later->positiveButtonText = "Update Now";
    later->negativeButtonText = "Update Later";
    later->negativeAction = [] {};
    Show(later);
    EXPECT_EQ(Buttons(box), "PN");
    EXPECT_EQ(Label(box._negativeButtonText), "Update Later");

    // The flag is on the box, not the record. An informative message has just the neutral button
    // here, so nothing is left and the buttons panel goes inactive too.
    box.DontUseNeutralButton = true;
    Show(std::make_shared<InformativePanelMessage>());
    EXPECT_EQ(Buttons(box), "");
    EXPECT_FALSE(box._buttonsPanel->ActiveInHierarchy());
}

TEST_F(Dialogues, AMandatoryUpdateKeepsItsOnlyButtonWorkingAndCannotBeDismissed) {
    // The dialogue exists and is wired already; someone else also listens to its neutral button.
    DialogueBox& box = Show(std::make_shared<PanelMessageDto>());
    // Closes the plain message, so the update below reopens a dialogue that has already been used.
    Tap(*box.NeutralButton);
    Advance(0.6);
    int stray = 0;
    auto straySub = box.NeutralButton->OnClick().Subscribe([&] { ++stray; });

    int storeOpened = 0;
    auto hard = std::make_shared<UpdatePanelMessage>();
    hard->positiveButtonText = "Update Now";
    hard->positiveAction = [&] { ++storeOpened; };
    // With this set, a tap runs the record's action and nothing else: the outside listener stays
    // at 0, the box does not close, and a second tap works again.
    hard->useOnlyGivenButtonClicks = true;
    hard->canCloseWithEscapeButton = false;
    Show(hard);
    Tap(*box.NeutralButton);
    Tap(*box.NeutralButton);
    // Long enough for a closing animation to finish, so a box that had wrongly begun to close
    // would be caught.
    Advance(0.6);
    EXPECT_EQ(storeOpened, 2);  // back from the store without updating, the button still works
    EXPECT_EQ(stray, 0);
    EXPECT_TRUE(Open(box));
    PressBack();
    TapScreen({30, 30});
    Advance(0.6);
    EXPECT_TRUE(Open(box));
}

TEST_F(Dialogues, AnAnnouncementCountsAsSeenOnceHoweverItGoes) {
    for (const std::string how : {"ok", "close", "backdrop", "hidden"}) {
        // A fresh counter for each way of leaving, since each must add exactly one.
        int seen = 0;
        auto news = std::make_shared<AnnouncementPanelMessage>();
        news->announcementSeen = [&] { ++seen; };
        news->canCloseWithOverlayPanel = true;
        DialogueBox& box = Show(news);
        EXPECT_EQ(Label(box._neutralButtonText), "Ok");
        if (how == "ok") Tap(*box.NeutralButton);
        if (how == "close") Tap(*box.ClosePanelBtn);
        if (how == "backdrop") TapScreen({30, 30});
        // Switching the object off skips the closing animation, yet the announcement must still
        // count as seen.
        if (how == "hidden") box.GetGameObject().SetActive(false);
        Advance(0.6);
        EXPECT_FALSE(Open(box)) << how;
        EXPECT_EQ(seen, 1) << how;
    }
}

TEST_F(Dialogues, TheVideoButtonRunsTheNeutralActionAndHidesTheDialogueWhenAVideoIsReady) {
    auto ad = std::make_shared<AdConfirmativePanelMessage>();
    ad->title = "Get Free Coins";
    DialogueBox& box = Show(ad);
    EXPECT_EQ(Buttons(box), "V");
    Tap(*box.RewardVideoButton);
    // The fixture leaves the hook empty, and an empty hook counts as no video.
    EXPECT_TRUE(Open(box));  // no video: it stays
    DialogueBox::RewardedVideoAvailable = [] { return true; };
    Tap(*box.RewardVideoButton);
    // Checked without advancing time: with a video ready the box goes at once instead of playing
    // its closing animation.
    EXPECT_FALSE(Open(box));
    EXPECT_FALSE(manager.IsPanelOpen());
}

TEST_F(Dialogues, AMessageShownWhileTheDialogueClosesIsNotLost) {
    DialogueBox& box = Show(Question());
    // "Yes" whose action tells the player something in the same template.
    auto follow = std::make_shared<InformativePanelMessage>();
    follow->message = "Not enough coins";
    auto chained = Question();
    // The follow-up is shown from inside the click on "Yes", in the very box that click is
    // closing. The lambda holds its own shared pointer to the record.
    chained->positiveAction = [follow] { MessagePanelsHandler::Show(follow); };
    Show(chained);
    Tap(*box.PositiveButton);
    Advance(0.6);
    // The close started by "Yes" must not win over the message shown during it.
    EXPECT_TRUE(Open(box));
    EXPECT_EQ(box.Data(), follow);

    // A message from elsewhere arriving during the closing animation reopens the dialogue.
    Tap(*box.NeutralButton);
    // One frame is enough for the closing to begin but not to finish, and the next line makes sure
    // of that.
    Frame();
    EXPECT_TRUE(box.GetComponent<AnimatedPanel>()->ClosingBegun());
    auto late = std::make_shared<InformativePanelMessage>();
    late->message = "Later news";
    // Show waits 0.6 s, so a leftover end of the old closing would have hidden the box by the
    // checks below.
    Show(late);
    EXPECT_TRUE(Open(box));
    EXPECT_EQ(box.Data(), late);
    EXPECT_EQ(Label(box._messageText), "Later news");
    EXPECT_TRUE(manager.IsPanelOpen());
}

TEST_F(Dialogues, ACataloguePictureShowsWhenTheRecordNamesOne) {
    Images::AddOrReplaceItem(ImageItem{"gift", {picture}, nullptr});
    auto gift = std::make_shared<InformativePanelMessage>();
    gift->image_url = "gift";
    DialogueBox& box = Show(gift);
    EXPECT_EQ(box.GetGameObject().Name(), "DialogueBoxWithOutImage");  // only `image` picks the template
    EXPECT_TRUE(Visible(box._imageForMessage.Get()));
    EXPECT_EQ(box._imageForMessage->PicturePath(), picture->Path());
    EXPECT_EQ(box.ImageUrl(), "gift");

    // A name the catalogue does not know shows the default picture; the next record forgets it.
    auto unknown = std::make_shared<InformativePanelMessage>();
    unknown->image_url = "nothing";
    Show(unknown);
    EXPECT_EQ(box._imageForMessage->PicturePath(), box.DefaultSprite);
    // A record without a picture name has to clear both the image and the name left by the
    // previous one.
    Show(std::make_shared<InformativePanelMessage>());
    EXPECT_FALSE(Visible(box._imageForMessage.Get()));
    EXPECT_EQ(box.ImageUrl(), "");
    // The catalogue is static, so the "gift" entry has to be removed or other tests would see it.
    Images::ResetForTests();
}

TEST_F(Dialogues, WithoutAHandlerAMessageIsSilentlyNotShown) {
    Destroy(handler.GetGameObject());
    // Gives the destruction a frame to take effect before the static call looks for a handler.
    // Show then reports false.
    Frame();
    EXPECT_FALSE(MessagePanelsHandler::Show(std::make_shared<PanelMessageDto>()));
}

}  // namespace
