/*
 * Shows queued notifications one at a time on a single reused panel. The tray follows the scene's
 * current handler and turns its events into queue entries; an entry that finds no routine running
 * starts ShowNotifications, which drains the queue, lingers for a moment and then closes.
 * _routineRunning decides between joining and starting a routine, and _notificationShowing pairs
 * the opening event with a closing one.
 */
#include "progression/AchievementDisplayer.h"

#include "engine/core/GameObject.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Style.h"
#include "progression/AchievementDataHandler.h"
#include "progression/AchievementNotificationComponent.h"
#include "progression/Currency.h"
#include "progression/UserDataManager.h"

AchievementDisplayer& AchievementDisplayer::MakeTray(int sortingOrder) {
    Canvas& canvas = Style::MakeCanvas("AchievementTray", sortingOrder);
    return canvas.GetGameObject().AddComponent<AchievementDisplayer>();
}

void AchievementDisplayer::Start() {
    FollowHandler();
}

// The handler of the scene may come after the tray (or be replaced): follow the current one.
void AchievementDisplayer::Update() {
    FollowHandler();
}

void AchievementDisplayer::FollowHandler() {
    AchievementDataHandler* handler = AchievementDataHandler::Instance();
    // Runs each frame, so it must stop here while the subscription to the same handler is alive;
    // subscribing again each time would be wasted work.
    if (!handler || (_followed.Is(handler) && _enqueued.Active())) return;
    _followed = WeakRef<AchievementDataHandler>(handler);
    _enqueued = handler->OnAchievementEnqueued.Subscribe(
        [this](const std::string& text, bool isAchievement, int coins, int xp) {
            EnqueueMyNotifications(text, isAchievement, coins, xp);
        });
}

// Routines stop with the tray; what is still queued shows when it is back.
void AchievementDisplayer::OnDisable() {
    // A stopped routine never reaches its own ending, and a flag left true would keep later
    // notifications from starting a new one.
    _routineRunning = false;
    if (_notificationShowing) {
        _notificationShowing = false;
        OnNotificationIsShowing.Invoke(false);
    }
}

void AchievementDisplayer::OnDestroy() {
    _enqueued.Reset();
}

void AchievementDisplayer::EnqueueMyNotifications(const std::string& notificationMsg, bool isAchievement,
                                                  int coinValue, int xpValue) {
    // The values follow the field order of MyNotification, with the achievement flag last, not the
    // order of the parameters.
    _mNotificationList.push_back({notificationMsg, coinValue, xpValue, isAchievement});
    if (_routineRunning) {
        _tailWake.Cancel();  // a tray about to close goes on with the new one
        return;
    }
    // Raised before the start, so an entry queued while StartRoutine is still running joins this
    // routine instead of starting a second.
    _routineRunning = true;
    if (StartRoutine(ShowNotifications()) == 0 && _routineRunning) {
        // No scheduler (or the tray is inactive): nothing can show it now.
        _routineRunning = false;
    }
}

Routine AchievementDisplayer::ShowNotifications() {
    _notificationShowing = true;
    OnNotificationIsShowing.Invoke(true);
    for (;;) {
        while (!_mNotificationList.empty()) {
            _current = _mNotificationList.front();
            _mNotificationList.pop_front();
            ++_shownCount;
            // The reference is weak, so a panel that was destroyed is built anew here.
            if (!_achNotificationComp)
                _achNotificationComp = &AchievementNotificationComponent::Create(
                    NotificationTray ? *NotificationTray : GetTransform());
            AchievementNotificationComponent* panel = _achNotificationComp.Get();
            panel->Set(_current);
            if (PlayNotificationSound) PlayNotificationSound();
            // Hidden and shown again so its entrance plays for every notification.
            panel->GetGameObject().SetActive(false);
            panel->GetGameObject().SetActive(true);
            OnNotificationShown.Invoke(_current);
            // Each notification takes 0.5 + 1.9 = 2.4 seconds; three in a row take 7.2, and the
            // tray closes 2 seconds after that.
            co_await Wait::Realtime(kPayDelay);
            if (!_current.IsAchievement) {
                if (_current.CoinValue > 0) Currency::IncreaseCurrency(ECurrency::coin, _current.CoinValue);
                // A negative value is a cost: -50 takes 50 coins away.
                if (_current.CoinValue < 0) Currency::DecreaseCurrency(ECurrency::coin, -_current.CoinValue);
                if (_current.XpValue > 0) UserDataManager::IncrementXp(_current.XpValue);
            }
            co_await Wait::Realtime(kHoldTime);
        }
        // Each wait needs a new source, because one already cancelled would end the next wait at
        // once.
        _tailWake = CancellationSource();
        const bool closed = co_await Wait::Realtime(kTrayCloseDelay).Unless(_tailWake.Token());
        if (closed && _mNotificationList.empty()) break;
    }
    // Flags and panel are settled before the closing event, so a listener that queues something in
    // reply starts a fresh routine whose panel is not hidden afterwards.
    _routineRunning = false;
    _notificationShowing = false;
    if (auto* panel = _achNotificationComp.Get()) panel->GetGameObject().SetActive(false);
    OnNotificationIsShowing.Invoke(false);
}
