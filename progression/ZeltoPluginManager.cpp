/*
 * Brings up the progression modules that the configuration switches on and takes their listeners
 * off again at the end. ZeltoOfflinePlugin::Init finds or creates the manager and calls
 * Initialized, which reads the configuration, starts the modules and marks the run as started. The
 * manager's object and the notification tray are both kept across scene changes. OnDestroy mirrors
 * the start, using the same configuration.
 */
#include "progression/ZeltoPluginManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "progression/AchievementDataHandler.h"
#include "progression/AchievementDisplayer.h"
#include "progression/Achievements.h"
#include "progression/Avatars.h"
#include "progression/Currency.h"
#include "progression/Images.h"
#include "progression/Inventory.h"
#include "progression/Profile.h"
#include "progression/ProgressionAssets.h"

namespace {
WeakRef<ZeltoPluginManager>& CurrentManager() {
    static WeakRef<ZeltoPluginManager> manager;
    return manager;
}
// Held outside the manager, so it also stops a second manager from starting the modules again.
bool& StartedThisRun() {
    static bool started = false;
    return started;
}
}  // namespace

ZeltoPluginManager* ZeltoPluginManager::Instance() {
    return CurrentManager().Get();
}

void ZeltoPluginManager::Awake() {
    // The first manager to wake keeps the place; a later one does not replace it while it lives.
    if (!CurrentManager()) CurrentManager() = WeakRef<ZeltoPluginManager>(this);
}

void ZeltoPluginManager::Initialized() {
    if (_pluginInitialized || StartedThisRun()) return;
    DontDestroyOnLoad(GetGameObject());
    ZeltoPluginOfflineConfigData = ProgressionAssets::PluginConfigAsset();
    // Neither started mark is set yet at this point, so a later call can try again.
    if (!ZeltoPluginOfflineConfigData) {
        EngineLog::Error("Config file is not fetched for zelto plugin offline.");
        return;
    }
    _configFileFetched = true;
    _pluginInitialized = true;
    StartedThisRun() = true;
    const ZeltoPluginOfflineConfig& config = *ZeltoPluginOfflineConfigData;
    Images::Init(true);
    Profile::Init(true);
    if (config.Currency) Currency::Init();
    if (config.Avatars) Avatars::Init(true);
    if (config.Achivement) {
        Achievements::Init();
        // Claims, rewards and their notifications belong to the run, not to one scene: a goal
        // reached at the table or in the menu is paid and shown either way.
        if (!AchievementDataHandler::Instance()) GetGameObject().AddComponent<AchievementDataHandler>();
        // The tray has its own object, so it needs its own protection from scene changes, and
        // OnDestroy has to destroy it separately. The weak reference turns null if it goes
        // earlier.
        AchievementDisplayer& tray = AchievementDisplayer::MakeTray();
        DontDestroyOnLoad(tray.GetGameObject());
        _tray = WeakRef<AchievementDisplayer>(&tray);
    }
    if (config.Inventory) Inventory::Init(true);
    if (config.RemoteContent && StartRemoteContent) StartRemoteContent();
}

void ZeltoPluginManager::OnDestroy() {
    if (CurrentManager().Is(this)) CurrentManager().Reset();
    if (AchievementDisplayer* tray = _tray.Get()) Destroy(tray->GetGameObject());
    // A manager that never started the modules stops here and leaves the listeners of the one that
    // did.
    if (!_pluginInitialized || !ZeltoPluginOfflineConfigData) return;
    const ZeltoPluginOfflineConfig& config = *ZeltoPluginOfflineConfigData;
    if (config.Currency) Currency::RemoveListeners();
    Images::RemoveAllListeners();
    Profile::RemoveAllListeners();
    if (config.Avatars) Avatars::RemoveAllListeners();
    if (config.Achivement) Achievements::RemoveAllListeners();
    if (config.Inventory) Inventory::RemoveAllListeners();
    if (config.RemoteContent && StopRemoteContent) StopRemoteContent();
}

void ZeltoPluginManager::ResetForTests() {
    StartedThisRun() = false;
    CurrentManager().Reset();
    StartRemoteContent = nullptr;
    StopRemoteContent = nullptr;
}

// Looks for a manager in three steps: the registered one, one in the scenes, then a new object.
// Without an engine only the first can succeed. Repeated calls are harmless, since Initialized
// returns once the run has started.
void ZeltoOfflinePlugin::Init() {
    Engine* engine = Engine::CurrentOrNull();
    ZeltoPluginManager* manager = ZeltoPluginManager::Instance();
    if (!manager && engine) manager = engine->Scenes().FindObjectOfType<ZeltoPluginManager>(true);
    if (!manager && engine)
        manager = &engine->Scenes().CreateObject("ZeltoPluginOffline").AddComponent<ZeltoPluginManager>();
    if (!manager) {
        EngineLog::Error("Zelto offline plugin failed to initialized.");
        return;
    }
    manager->Initialized();
}
