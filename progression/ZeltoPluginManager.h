#pragma once

#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "progression/ZeltoPluginOfflineConfig.h"

// Starts the progression layer once per run and lives through every scene change.
class AchievementDisplayer;

class ZeltoPluginManager : public Component {
public:
    static ZeltoPluginManager* Instance();

    std::optional<ZeltoPluginOfflineConfig> ZeltoPluginOfflineConfigData;

    // Remote content sits in the services layer; it hands its start and stop in here.
    static inline std::function<void()> StartRemoteContent;
    static inline std::function<void()> StopRemoteContent;

    void Initialized();
    bool PluginInitialized() const { return _pluginInitialized; }
    // With achievements on, the run's notification tray (the claiming handler sits on this object).
    AchievementDisplayer* Tray() const { return _tray.Get(); }

    // Forgets that the layer was started (tests).
    static void ResetForTests();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool _pluginInitialized = false;
    bool _configFileFetched = false;
    WeakRef<AchievementDisplayer> _tray;
};

// The entry point the splash scene calls.
class ZeltoOfflinePlugin {
public:
    static void Init();
};
