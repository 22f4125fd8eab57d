#pragma once

#include <deque>
#include <functional>
#include <string>

#include "engine/core/CancellationToken.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

class AchievementDataHandler;
class AchievementNotificationComponent;
class Transform;

// One queued notification.
struct MyNotification {
    std::string NotificationTxt;
    int CoinValue = 0;
    int XpValue = 0;
    bool IsAchievement = false;
};

// The notification tray: shows queued rewards one at a time on real time. A notification that
// is not an achievement pays its own coins and XP when shown (achievements were paid at claim).
class AchievementDisplayer : public Component {
public:
    static constexpr double kPayDelay = 0.5;
    static constexpr double kHoldTime = 1.9;
    static constexpr double kTrayCloseDelay = 2.0;
    // Above every panel and message of the menu and the table, below the scene fade.
    static constexpr int kTrayCanvasOrder = 99;

    // The table pauses its own prompts while this is true.
    static inline Event<bool> OnNotificationIsShowing;
    // The notification sound; the sound player (a higher layer) sets it.
    static inline std::function<void()> PlayNotificationSound;

    // Where the panel goes (this object when unset); the panel is made on first use.
    Transform* NotificationTray = nullptr;
    // Raised when a notification's panel is (re)shown.
    Event<const MyNotification&> OnNotificationShown;
    AchievementNotificationComponent* Panel() const { return _achNotificationComp.Get(); }

    // A tray on its own canvas: the plugin keeps one for the whole run, so rewards show in
    // every scene.
    static AchievementDisplayer& MakeTray(int sortingOrder = kTrayCanvasOrder);

    void EnqueueMyNotifications(const std::string& notificationMsg, bool isAchievement, int coinValue,
                                int xpValue);

    bool IsShowing() const { return _notificationShowing; }
    std::size_t Pending() const { return _mNotificationList.size(); }
    const MyNotification& Current() const { return _current; }
    int ShownCount() const { return _shownCount; }

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Routine ShowNotifications();
    void FollowHandler();

    std::deque<MyNotification> _mNotificationList;
    bool _notificationShowing = false;
    bool _routineRunning = false;
    MyNotification _current;
    WeakRef<AchievementNotificationComponent> _achNotificationComp;
    int _shownCount = 0;
    CancellationSource _tailWake;
    WeakRef<AchievementDataHandler> _followed;
    Event<const std::string&, bool, int, int>::Subscription _enqueued;
};
