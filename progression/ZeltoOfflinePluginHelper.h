#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "progression/PointValueData.h"
#include "progression/ProfileFullData.h"
#include "progression/UpdateData.h"

struct AvatarData;

// The main menu's glue to the progression layer: the first-launch coin gift, the transfer of
// the previous version's data, avatar and profile upkeep, and the remote update and table data.
class ZeltoOfflinePluginHelper : public Component {
public:
    static constexpr const char* Key_delay_info_check = "delay_player_info_check";
    static constexpr const char* Key_firstTime_login = "Key_first_time_login";
    static constexpr const char* Key_firstTime_login_to_collect = "Key_first_time_login_collected";
    static constexpr double kPlayerInfoCheckDelay = 2.0;

    static ZeltoOfflinePluginHelper* Instance();

    // Scrolls the table list once the gift is in.
    static inline Event<int> OnFirstCoinCollected;

    // The reward collector (a higher layer) shows the collect panel: picture name, amount, and
    // the callback to run once the coins have flown into the balance. Without one the gift is
    // paid at once.
    using CollectPanel =
        std::function<void(const std::string& coinImage, int amount, std::function<void()> onCollected)>;
    static inline CollectPanel ShowCollectPanel;

    void GiveFirstTimeLogin();
    void SuccessFirstReward();
    static bool IsFirstTime();
    static int GetFirstLoginCoin();
    const PointValueData& GetGameRateData() const { return _pointValue; }
    EUpdateType GetUpdateRequirement() const { return _updateTypeRequired; }
    const std::optional<UpdateData>& GetUpdateData() const { return _updateData; }
    void SetUpdateData(const UpdateData& data);
    void OnRemoteDataObtained(const std::string& key, const std::string& data);
    void RefreshPlayerData(const ProfileFullData& playerData);
    bool TransferOldDataToNew();

    static EUpdateType RequirementOf(const UpdateData& data);
    static void ResetForTests();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void AvatarSelected(const AvatarData& avatar);

    bool _firstTimeCalled = true;
    PointValueData _pointValue;
    std::optional<UpdateData> _updateData;
    EUpdateType _updateTypeRequired = EUpdateType::noUpgrade;
    Event<const std::string&, const std::string&>::Subscription _remoteSubscription;
    Event<const ProfileFullData&>::Subscription _profileSubscription;
    Event<const AvatarData&>::Subscription _avatarSubscription;
};
