#pragma once

#include "engine/core/Component.h"

class GameObject;
class Text;
class Transform;
struct MyNotification;

// The panel of one notification: its text and, when there is something to pay, the coins and XP.
class AchievementNotificationComponent : public Component {
public:
    Text* NotificationTxt = nullptr;
    Text* TxtCoinValue = nullptr;
    Text* TxtXpValue = nullptr;
    GameObject* CoinContainer = nullptr;
    GameObject* XpContainer = nullptr;
    GameObject* PanelRewardValues = nullptr;
    int CoinValue = 0;
    int XpValue = 0;
    bool IsAchievement = false;

    void Set(const MyNotification& notification);
    void SetAchievementValues(int coinValue, int xpValue);

    // Builds the panel (a rounded card with the text above a coin and an XP badge) under the
    // tray, hidden.
    static AchievementNotificationComponent& Create(Transform& tray);
};
