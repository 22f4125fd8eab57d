#include "lobby/RateScript.h"

#include "engine/storage/Preferences.h"
#include "engine/widgets/Button.h"
#include "lobby/Constant.h"
#include "lobby/LobbyWidgets.h"
#include "progression/ZeltoConstants.h"
#include "progression/ZeltoUtil.h"
#include "services/AppSettings.h"

void RateScript::Start() {
    if (RateBtn) _rate = RateBtn->OnClick().Subscribe([this] { Rate(); });
    if (RateLaterBtn) _later = RateLaterBtn->OnClick().Subscribe([this] { Later(); });
}

void RateScript::Rate() {
    Preferences::Current().SetInt(Constant::KEY_ONCE_RATED(), 1);
    LobbyWidgets::OpenLink(AppSettings::Current().storePageUrl, "Store");
    After(true);
}

void RateScript::Later() {
    After(false);
}

void RateScript::After(bool rated) {
    if (ZeltoConstants::CurrentScene == ZeltoConstants::SceneNames::GameScene) {
        ZeltoUtil::LoadGameScene(rated ? GameActionsEnum::none : GameActionsEnum::restart);
        return;
    }
    if (ClosePanel) ClosePanel();
}
