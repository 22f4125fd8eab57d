#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "ui/MessagePanelView.h"

class AnimatedPanel;
class Button;
class GameObject;
class Image;
class Picture;
class Text;

// The dialogue: title, message, an optional picture, and the buttons the record's kind asks for.
// It is an animated panel, so it opens and closes like every pop-up and sits on the panel stack.
// Each answer runs its action exactly once; the close that follows runs nothing more.
class DialogueBox : public MessagePanelView {
public:
    // ---- parts, set by the template's builder ----
    WeakRef<Button> PositiveButton, NegativeButton, NeutralButton, RewardVideoButton, ClosePanelBtn;
    WeakRef<Text> _titleText, _messageText;
    WeakRef<Text> _positiveButtonText, _negativeButtonText, _neutralButtonText;
    WeakRef<Image> _imageForMessage;
    WeakRef<Image> _overlayPanel;
    WeakRef<Button> _overlayPanelBtn;
    WeakRef<GameObject> _titlePanel, _buttonsPanel, _rewardVideoButtonHolder;
    std::string DefaultSprite;
    bool DontUseNeutralButton = false;
    float DefaultMessageFontSize = 38;
    // The message's top edge below the title bar, with and without the picture showing.
    float MessageTopInsetWithPicture = 250;
    float MessageTopInsetWithoutPicture = 6;

    // Whether a rewarded video can be shown now; the ad layer plugs its controller in here.
    static inline std::function<bool()> RewardedVideoAvailable;

    void SetData(std::shared_ptr<PanelMessageDto> record) override;

    void SetTitle(const std::string& title);
    void SetMessage(const std::string& message, float fontSize = 0, bool showTextHideImage = false);
    void SetImage(const Picture* picture);
    void ShowImage(bool show);
    void LoadItemImage(const std::string& identifier);
    void ClearItemImage() { _imageUrl.clear(); }
    void ShowOverlayPanel(bool show, std::uint8_t opacity);
    void SetOverlayBtnInteractive(bool on);
    Button* GetOverlayPanelButton();
    void CanCloseWithEscapeButton(bool canClose);

    void HideAllButtons();
    void ShowPositiveAndNegativeBtn();
    void ShowNeutralButtonOnly();
    void ShowRewardVideoBtn();
    void SetPositiveButtonText(const std::string& text);
    void SetNegativeButtonText(const std::string& text);
    void SetNeutralButtonText(const std::string& text);
    void ClearButtonActions();
    // Removes every click handler others put on the three answer buttons (the dialogue's own stay).
    void RemoveButtonClicks();
    // The close button: closes, then runs the neutral action, then the negative one when a
    // confirmation was left unanswered.
    void CloseThePanel();

    void OnPositiveButtonClicked();
    void OnNegativeButtonClicked();
    void OnNeutralButtonClicked();
    void ClosePanelOnAdClickIfAdsAvailable();

    // Runs before the negative action when "no" is pressed.
    OnClickDelegate _negativeButtonClickDelegate;
    OnClickDelegate _positiveButtonClickDelegate;

    const std::shared_ptr<PanelMessageDto>& Data() const { return _data; }
    const std::string& ImageUrl() const { return _imageUrl; }

protected:
    void Start() override;
    void OnDisable() override;

private:
    void Wire();
    void WireAnswerButtons();
    AnimatedPanel* Panel();
    // Closes as a player's close (animated), running no action.
    void CloseWithoutActions();
    // After an answer: close unless the action itself put a new message in this dialogue.
    void CloseAfterAnswer(std::uint64_t generation);

    ActionDelegate _positiveButtonAction, _negativeButtonAction, _neutralButtonAction;
    WeakRef<AnimatedPanel> _animatedPanel;
    bool _autoRunNegativeButtonActionOnCloseButton = false;
    bool _positiveClicked = false;
    bool _answered = false;
    bool _onlyGivenClicks = false;
    bool _announcementSeenRun = false;
    std::uint64_t _generation = 0;
    std::shared_ptr<PanelMessageDto> _data;
    std::string _imageUrl;
    bool _wired = false;
    Event<>::Subscription _positiveClick, _negativeClick, _neutralClick, _rewardClick, _closeClick;
};
