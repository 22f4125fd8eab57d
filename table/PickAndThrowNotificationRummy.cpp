/*
 * Shows and hides the prompts of the human's turn. Each prompt is a routine that waits in real
 * time and then looks at the game's flags again, since the turn may have moved on meanwhile.
 * Ending the pick prompt starts the wait for the throw prompt.
 */
#include "table/PickAndThrowNotificationRummy.h"

#include "engine/core/GameObject.h"
#include "engine/widgets/Text.h"
#include "table/GameManagerRummy.h"

namespace table {

void PickAndThrowNotificationRummy::Awake() {
    RegisterInstance(this);
}

void PickAndThrowNotificationRummy::OnDestroy() {
    ClearInstance(this);
}

void PickAndThrowNotificationRummy::NotificationShow(bool toShow, const std::string& message) {
    if (toShow) {
        _message = message;
        if (MessageText) MessageText->SetText(message);
        if (Bubble) Bubble->SetActive(true);
        ShowingNotification = true;
    } else {
        // Hiding ignores the message passed in, so CurrentMessage still returns the last one
        // shown.
        if (Bubble) Bubble->SetActive(false);
        ShowingNotification = false;
    }
}

Routine PickAndThrowNotificationRummy::StartPickMessage() {
    co_await Wait::Realtime(3);
    GameManagerRummy* game = GameManagerRummy::GetInstance();
    // A card drawn within the three seconds makes the prompt pointless.
    if (game && !game->Flags().CardDrawn && game->Flags().IsPlayersTurn && !game->Flags().GameFinished)
        NotificationShow(true, PickACard);
}

Routine PickAndThrowNotificationRummy::StartThrowMessage() {
    co_await Wait::Realtime(2.5);
    GameManagerRummy* game = GameManagerRummy::GetInstance();
    // A prompt already on screen is not replaced.
    if (game && game->Flags().IsPlayersTurn && !ShowingNotification && !game->Flags().GameFinished)
        NotificationShow(true, ThrowACard);
}

void PickAndThrowNotificationRummy::StopPickMessage() {
    NotificationShow(false, "nothing");
    StartThrowPrompt();
}

void PickAndThrowNotificationRummy::StartPickPrompt() {
    StartRoutine(StartPickMessage());
}

void PickAndThrowNotificationRummy::StartThrowPrompt() {
    StartRoutine(StartThrowMessage());
}

}  // namespace table
