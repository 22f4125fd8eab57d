/*
 * Shows one message at a time over the table and stops the game while it is up. A message fills
 * the panel's texts and buttons, then the game's activity is noted and switched off. An answer
 * closes the panel, restores the game if it was active and then runs that answer's callback.
 */
#include "table/TableMessageBoxRummy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Style.h"
#include "engine/widgets/Text.h"
#include "table/GameManagerRummy.h"
#include "table/PanelContentRummy.h"

namespace table {

namespace {
// Matches the 210 at which the panel builder places YES.
constexpr float kPairX = 210;
}  // namespace

void TableMessageBoxRummy::Awake() {
    RegisterInstance(this);
}

void TableMessageBoxRummy::OnDestroy() {
    ClearInstance(this);
}

void TableMessageBoxRummy::Start() {
    // A message may come before Start runs; its panel must stay open.
    if (Panel && !_showing) Panel->SetActive(false);
    TakeButtons();
}

void TableMessageBoxRummy::TakeButtons() {
    // Runs again once the panel's inside is made; without the clear, one click would be answered
    // twice.
    _clicks.clear();
    if (YesButton) _clicks.push_back(YesButton->OnClick().Subscribe([this] { Yes(); }));
    if (NoButton) _clicks.push_back(NoButton->OnClick().Subscribe([this] { No(); }));
    if (WatchAdButton)
        _clicks.push_back(WatchAdButton->OnClick().Subscribe([this] {
            // No rewarded videos at the table yet: the offer closes like OK.
            EngineLog::Info("rewarded video asked for from the table");
            Yes();
        }));
}

void TableMessageBoxRummy::ShowMessageInPanel(TableMessageRummy message) {
    // Comes first: on the first message the text and button pointers below are still null until
    // this makes the inside.
    PanelContentRummy::Ensure(Panel);
    _message = std::move(message);
    _showing = true;
    const bool confirm = _message.MessageKind == TableMessageRummy::Kind::Confirmative;
    if (TitleText) TitleText->SetText(_message.Title);
    if (BodyText) BodyText->SetText(_message.Text);
    if (YesButton) {
        if (Text* label = Style::ButtonLabel(*YesButton)) label->SetText(_message.YesLabel);
        // A lone OK sits in the middle; with a second button the two share the row.
        const bool pair = confirm || _message.CanWatchRewardAds;
        if (auto* rect = YesButton->GetComponent<RectTransform>()) {
            const Vector2 at = rect->AnchoredPosition();
            rect->SetAnchoredPosition({pair ? kPairX : 0.0f, at.y});
        }
    }
    if (NoButton) {
        NoButton->GetGameObject().SetActive(confirm);
        if (Text* label = Style::ButtonLabel(*NoButton)) label->SetText(_message.NoLabel);
    }
    if (WatchAdButton) WatchAdButton->GetGameObject().SetActive(_message.CanWatchRewardAds);
    if (Panel) Panel->SetActive(true);
    // Like every panel over the table, the hand ignores touches meanwhile.
    if (GameManagerRummy* game = GameManagerRummy::GetInstance(); game && !_holdsGame) {
        // Noted only by the first of several messages: a second would read the false that the
        // first one caused, and Close would leave the game stopped.
        _gameWasActive = game->Flags().IsGameActive;
        _holdsGame = true;
        game->MakeGameInactive();
    }
}

void TableMessageBoxRummy::Close() {
    _showing = false;
    if (Panel) Panel->SetActive(false);
    if (GameManagerRummy* game = GameManagerRummy::GetInstance(); game && _holdsGame && _gameWasActive)
        game->MakeGameActive();
    _holdsGame = false;
}

void TableMessageBoxRummy::Yes() {
    // Copied before closing and run last, since the callback may show a new message, which
    // replaces _message and must not be closed here.
    std::function<void()> then = _message.OnYes;
    Close();
    if (then) then();
}

void TableMessageBoxRummy::No() {
    std::function<void()> then = _message.OnNo;
    Close();
    if (then) then();
}

}  // namespace table
