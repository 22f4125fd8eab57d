/*
 * Fills the dialogue from a message record and turns button clicks into that record's actions.
 * SetData wipes the state of the previous message, then picks buttons, captions and actions by the
 * record's kind; Start subscribes the click handlers once. An answer handler runs its stored
 * action and then closes through the animated panel. Three fields steer this: _answered blocks a
 * second answer, _generation reveals that an action put up a new message, and _onlyGivenClicks
 * leaves closing to the actions. OnDisable reports an announcement not yet marked as seen and lets
 * go of the record.
 */
#include "ui/DialogueBox.h"

#include "engine/core/GameObject.h"
#include "engine/render/Picture.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "progression/Images.h"
#include "ui/AnimatedPanel.h"

namespace {
void SetShown(GameObject* object, bool show) {
    if (object) object->SetActive(show);
}
template <typename T>
GameObject* ObjectOf(const WeakRef<T>& ref) {
    return ref ? &ref->GetGameObject() : nullptr;
}
// An empty text keeps the caption already there, so the defaults set by the Show functions must be
// in place before this is called.
void SetLabel(const WeakRef<Text>& label, const std::string& text) {
    if (!text.empty() && label) label->SetText(text);
}
void Run(const ActionDelegate& action) {
    if (action) action();
}
}  // namespace

AnimatedPanel* DialogueBox::Panel() {
    if (!_animatedPanel) _animatedPanel = GetGameObject().GetComponent<AnimatedPanel>();
    return _animatedPanel.Get();
}

void DialogueBox::Start() {
    Wire();
}

void DialogueBox::Wire() {
    if (_wired) return;
    // RemoveButtonClicks reads this flag too: before wiring it only clears, and the subscribing is
    // left to Start.
    _wired = true;
    WireAnswerButtons();
    if (RewardVideoButton)
        _rewardClick =
            RewardVideoButton->OnClick().Subscribe([this] { ClosePanelOnAdClickIfAdsAvailable(); });
    if (ClosePanelBtn) _closeClick = ClosePanelBtn->OnClick().Subscribe([this] { CloseThePanel(); });
    Panel();
}

void DialogueBox::WireAnswerButtons() {
    if (PositiveButton)
        _positiveClick = PositiveButton->OnClick().Subscribe([this] { OnPositiveButtonClicked(); });
    if (NegativeButton)
        _negativeClick = NegativeButton->OnClick().Subscribe([this] { OnNegativeButtonClicked(); });
    if (NeutralButton)
        _neutralClick = NeutralButton->OnClick().Subscribe([this] { OnNeutralButtonClicked(); });
}

void DialogueBox::SetData(std::shared_ptr<PanelMessageDto> record) {
    _positiveClicked = false;
    // A null record leaves the message on screen, with its buttons and actions, as it was.
    if (!record) return;
    MessagePanelView::SetData(record);
    _data = record;
    // A new number marks a new message, which lets an answer handler still running for the old one
    // notice the change in CloseAfterAnswer.
    ++_generation;
    _answered = false;
    _onlyGivenClicks = false;
    _announcementSeenRun = false;
    _autoRunNegativeButtonActionOnCloseButton = false;
    // Not every kind of record sets actions, so those of the previous message must go first or a
    // button could run them.
    ClearButtonActions();

    SetMessage(record->message);
    SetTitle(record->title);
    // The branches below only show buttons and never hide any, so they have to start from none.
    HideAllButtons();
    ShowImage(false);
    ClearItemImage();
    // A ready picture wins over image_url, which is looked up only when there is none.
    if (record->image) {
        SetImage(record->image);
        ShowImage(true);
    } else if (!record->image_url.empty()) {
        LoadItemImage(record->image_url);
    }
    SetOverlayBtnInteractive(record->canCloseWithOverlayPanel);
    CanCloseWithEscapeButton(record->canCloseWithEscapeButton);

    // The first matching cast wins, so a kind derived from another one listed here must be tested
    // before its base.
    if (auto* m = dynamic_cast<ConfirmativePanelMessage*>(record.get())) {
        ShowPositiveAndNegativeBtn();
        SetPositiveButtonText(m->positiveButtonText);
        SetNegativeButtonText(m->negativeButtonText);
        _positiveButtonAction = m->positiveAction;
        _negativeButtonAction = m->negativeAction;
        _autoRunNegativeButtonActionOnCloseButton = m->autoRunNegativeButtonActionOnCloseButton;
    } else if (auto* m = dynamic_cast<InformativePanelMessage*>(record.get())) {
        ShowNeutralButtonOnly();
        SetNeutralButtonText(m->neutralButtonText);
        _neutralButtonAction = m->neutralAction;
        if (m->canWatchRewardAds) ShowRewardVideoBtn();
    } else if (auto* m = dynamic_cast<LowCurrencyInformPanelMessage*>(record.get())) {
        ShowNeutralButtonOnly();
        // SetNeutralButtonText ignores an empty text, which would leave "OK" here, hence the
        // explicit fallback.
        SetNeutralButtonText(m->neutralButtonText.empty() ? "Buy More" : m->neutralButtonText);
        _neutralButtonAction = m->neutralAction;
        if (m->canWatchRewardAds) ShowRewardVideoBtn();
    } else if (auto* m = dynamic_cast<UpdatePanelMessage*>(record.get())) {
        if (m->useOnlyGivenButtonClicks) {
            // Clears the handlers of others, and the flag below then keeps the dialogue open after
            // an answer, so closing it is up to the given actions.
            RemoveButtonClicks();
            _onlyGivenClicks = true;
        }
        // Without a negative action there is nothing to choose: the neutral button alone takes
        // over the positive text and action.
        if (m->negativeAction) {
            ShowPositiveAndNegativeBtn();
            SetPositiveButtonText(m->positiveButtonText);
            SetNegativeButtonText(m->negativeButtonText);
            _positiveButtonAction = m->positiveAction;
            _negativeButtonAction = m->negativeAction;
        } else {
            ShowNeutralButtonOnly();
            SetNeutralButtonText(m->positiveButtonText);
            _neutralButtonAction = m->positiveAction;
        }
    } else if (auto* m = dynamic_cast<AnnouncementPanelMessage*>(record.get())) {
        ShowNeutralButtonOnly();
        SetNeutralButtonText("Ok");
        // Stored as the neutral action, so both the button and CloseThePanel run it;
        // _announcementSeenRun keeps OnDisable from running it again.
        _neutralButtonAction = m->announcementSeen;
    } else if (dynamic_cast<AdConfirmativePanelMessage*>(record.get())) {
        ShowRewardVideoBtn();
    } else {
        ShowNeutralButtonOnly();
    }
}

void DialogueBox::SetTitle(const std::string& title) {
    SetShown(_titlePanel.Get(), true);
    if (_titleText) _titleText->SetText(title);
}

void DialogueBox::SetMessage(const std::string& message, float fontSize, bool showTextHideImage) {
    if (!_messageText) return;
    _messageText->SetText(message);
    // A size of zero or less selects the default, so a size set for an earlier message does not
    // linger.
    _messageText->SetFontSize(fontSize > 0 ? fontSize : DefaultMessageFontSize);
    if (showTextHideImage) ShowImage(false);
}

void DialogueBox::SetImage(const Picture* picture) {
    if (!_imageForMessage) return;
    _imageForMessage->SetPicture(picture ? picture->Path() : DefaultSprite);
}

void DialogueBox::ShowImage(bool show) {
    SetShown(ObjectOf(_imageForMessage), show);
    // The message takes the picture's room when there is none.
    if (_messageText) {
        RectTransform& rect = _messageText->GetRectTransform();
        const bool shown = show && _imageForMessage;
        // The offset is measured from the top edge and negative goes down: with the default
        // insets, y is -250 with a picture and -6 without. Without an image widget the message
        // always gets the larger room.
        rect.SetOffsetMax(
            {rect.OffsetMax().x, -(shown ? MessageTopInsetWithPicture : MessageTopInsetWithoutPicture)});
    }
}

void DialogueBox::LoadItemImage(const std::string& identifier) {
    if (identifier.empty()) return;
    _imageUrl = identifier;
    // When the lookup gives null, SetImage falls back to DefaultSprite.
    SetImage(Images::GetImage(identifier));
    ShowImage(true);
}

void DialogueBox::ShowOverlayPanel(bool show, std::uint8_t opacity) {
    if (!_overlayPanel) return;
    // Maps the byte 0-255 to an alpha of 0-1; 51 becomes 0.2.
    _overlayPanel->SetColor(Color{0, 0, 0, static_cast<float>(opacity) / 255.0f});
    _overlayPanel->GetGameObject().SetActive(show);
}

Button* DialogueBox::GetOverlayPanelButton() {
    // Looked for only while no button is known: first one already on the overlay object, then the
    // one AnimatedPanel::BackdropButton supplies.
    if (!_overlayPanelBtn && _overlayPanel) {
        GameObject& overlay = _overlayPanel->GetGameObject();
        Button* button = overlay.GetComponent<Button>();
        _overlayPanelBtn = button ? button : &AnimatedPanel::BackdropButton(overlay);
    }
    return _overlayPanelBtn.Get();
}

void DialogueBox::SetOverlayBtnInteractive(bool on) {
    if (Button* button = GetOverlayPanelButton()) button->SetInteractable(on);
}

void DialogueBox::CanCloseWithEscapeButton(bool canClose) {
    if (AnimatedPanel* panel = Panel()) panel->SetCanCloseWithEscapeButton(canClose);
}

void DialogueBox::HideAllButtons() {
    SetShown(_buttonsPanel.Get(), false);
    SetShown(ObjectOf(PositiveButton), false);
    SetShown(ObjectOf(NegativeButton), false);
    SetShown(ObjectOf(NeutralButton), false);
    SetShown(ObjectOf(RewardVideoButton), false);
    SetShown(_rewardVideoButtonHolder.Get(), false);
}

void DialogueBox::ShowPositiveAndNegativeBtn() {
    SetShown(_buttonsPanel.Get(), true);
    SetShown(ObjectOf(PositiveButton), true);
    SetShown(ObjectOf(NegativeButton), true);
    if (_positiveButtonText) _positiveButtonText->SetText("Yes");
    if (_negativeButtonText) _negativeButtonText->SetText("No");
}

void DialogueBox::ShowNeutralButtonOnly() {
    // Leaves the buttons panel untouched as well, so after HideAllButtons it stays hidden.
    if (DontUseNeutralButton) return;
    SetShown(_buttonsPanel.Get(), true);
    SetShown(ObjectOf(NeutralButton), true);
    if (_neutralButtonText) _neutralButtonText->SetText("OK");
}

void DialogueBox::ShowRewardVideoBtn() {
    SetShown(_rewardVideoButtonHolder.Get(), true);
    SetShown(ObjectOf(RewardVideoButton), true);
}

void DialogueBox::SetPositiveButtonText(const std::string& text) {
    SetLabel(_positiveButtonText, text);
}
void DialogueBox::SetNegativeButtonText(const std::string& text) {
    SetLabel(_negativeButtonText, text);
}
void DialogueBox::SetNeutralButtonText(const std::string& text) {
    SetLabel(_neutralButtonText, text);
}

void DialogueBox::ClearButtonActions() {
    _positiveButtonAction = nullptr;
    _negativeButtonAction = nullptr;
    _neutralButtonAction = nullptr;
}

void DialogueBox::RemoveButtonClicks() {
    for (Button* button : {PositiveButton.Get(), NegativeButton.Get(), NeutralButton.Get()})
        if (button) button->OnClick().Clear();
    // The dialogue's own answers stay, or a mandatory update's only button would do nothing.
    if (_wired) WireAnswerButtons();
}

void DialogueBox::CloseWithoutActions() {
    if (AnimatedPanel* panel = Panel())
        panel->ClosedWithButtonClick();
    else
        GetGameObject().SetActive(false);
}

void DialogueBox::CloseAfterAnswer(std::uint64_t generation) {
    // Tested before the generation, since such a message is never closed by its answers.
    if (_onlyGivenClicks) return;
    // The action showed a new message in this very dialogue: leave that one up.
    if (generation != _generation) return;
    CloseWithoutActions();
}

void DialogueBox::OnPositiveButtonClicked() {
    if (_answered) return;
    _positiveClicked = true;
    // Set before any action runs, so a click or a CloseThePanel call made from within the action
    // cannot run an answer again. With _onlyGivenClicks it stays clear, and the button can be
    // pressed repeatedly.
    if (!_onlyGivenClicks) _answered = true;
    const std::uint64_t generation = _generation;
    // The action may call SetData, which clears the stored actions and raises _generation. Local
    // copies keep the running action alive and the old number available for comparison.
    const ActionDelegate action = _positiveButtonAction;
    Run(_positiveButtonClickDelegate);
    Run(action);
    CloseAfterAnswer(generation);
}

void DialogueBox::OnNegativeButtonClicked() {
    if (_answered) return;
    if (!_onlyGivenClicks) _answered = true;
    const std::uint64_t generation = _generation;
    const ActionDelegate action = _negativeButtonAction;
    Run(_negativeButtonClickDelegate);
    Run(action);
    CloseAfterAnswer(generation);
}

void DialogueBox::OnNeutralButtonClicked() {
    if (_answered) return;
    if (!_onlyGivenClicks) _answered = true;
    const std::uint64_t generation = _generation;
    const ActionDelegate action = _neutralButtonAction;
    // Marked before the action runs, because the action may hide the dialogue and OnDisable would
    // then report the announcement a second time.
    if (dynamic_cast<AnnouncementPanelMessage*>(_data.get())) _announcementSeenRun = true;
    Run(action);
    CloseAfterAnswer(generation);
}

void DialogueBox::CloseThePanel() {
    // The answer has already run its action, so only the closing is left to do.
    if (_answered) {
        CloseWithoutActions();
        return;
    }
    _answered = true;
    // Both actions are copied before either runs: if the neutral one shows a new message here,
    // SetData clears the members, but the old negative action still runs.
    const ActionDelegate neutral = _neutralButtonAction;
    const ActionDelegate negative =
        _autoRunNegativeButtonActionOnCloseButton && !_positiveClicked ? _negativeButtonAction : nullptr;
    if (neutral && dynamic_cast<AnnouncementPanelMessage*>(_data.get())) _announcementSeenRun = true;
    // Closing comes before the actions, the reverse of the answer buttons, so a message that an
    // action puts in this dialogue is not closed straight away.
    CloseWithoutActions();
    Run(neutral);
    Run(negative);
}

void DialogueBox::ClosePanelOnAdClickIfAdsAvailable() {
    Run(_neutralButtonAction);
    // Hides the object directly, without the panel's closing path. With no hook set, or no video
    // available, the dialogue stays open.
    if (RewardedVideoAvailable && RewardedVideoAvailable()) GetGameObject().SetActive(false);
}

void DialogueBox::OnDisable() {
    auto* announcement = dynamic_cast<AnnouncementPanelMessage*>(_data.get());
    // However it went away, the announcement counts as seen, once.
    if (announcement && !_announcementSeenRun) {
        _announcementSeenRun = true;
        Run(announcement->announcementSeen);
    }
    // With the record gone, being disabled again without a new SetData finds no announcement to
    // report.
    _data.reset();
}
