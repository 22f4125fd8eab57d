/*
 * Prepares what the lobby needs before a scene is built: the pictures, the stored settings, the
 * hook that starts the remote services, and a builder for each scene name. The builders are handed
 * over as lambdas, so no scene is built inside this function itself.
 */
#include "lobby/LobbyScenes.h"

#include "ads/EUValidator.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Resources.h"
#include "lobby/MainMenuScene.h"
#include "lobby/SceneTransitionScript.h"
#include "lobby/SplashController.h"
#include "progression/ProgressionArt.h"
#include "progression/ZeltoConstants.h"
#include "services/AppSettings.h"
#include "services/RemoteServicesInit.h"

const char* RegisterLobbyScenes(SceneManager& scenes) {
    ProgressionArt::RegisterAll(Resources::Instance());
    AppSettings::Load();
    // Consent and tracking answered, the remote services start before the ads.
    EUValidator::StartRemoteServices = [] { RemoteServicesInit::Initialize(); };
    // The builders take no arguments, so each lambda drops the manager it receives.
    scenes.Register(ZeltoConstants::SceneNames::SplashScene, [](SceneManager&) { BuildSplashScene(); });
    scenes.Register(ZeltoConstants::SceneNames::TransitionScene,
                    [](SceneManager&) { BuildTransitionScene(); });
    scenes.Register(ZeltoConstants::SceneNames::MainScene, [](SceneManager&) { BuildMainMenuScene(); });
    return ZeltoConstants::SceneNames::SplashScene;
}
