/*
 * Wires the buttons of the settings and information panels when each component starts. A click
 * either opens a web address through LobbyWidgets or asks the current MainSceneUiManager to show
 * another panel. That manager is looked up at click time, so a click does nothing while no menu is
 * registered. Widget pointers must be set before Start runs, since a null one is skipped and not
 * looked at again. The subscriptions are held in members, which ties the handlers to the
 * component.
 */
#include "lobby/MainSceneSettingScript.h"

#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "lobby/LobbyWidgets.h"
#include "lobby/MainSceneUiManager.h"
#include "progression/ZeltoConstants.h"

std::string MainSceneSettingScript::VersionText() {
    return "Version " + Config::AppApiVersion;
}

void MainSceneSettingScript::Start() {
    if (_aboutUsButton)
        _about = _aboutUsButton->OnClick().Subscribe([] {
            if (auto* menu = MainSceneUiManager::GetInstance()) menu->ShowAboutUsPanel();
        });
    if (_privacyPolicyButton)
        _privacy = _privacyPolicyButton->OnClick().Subscribe(
            [] { LobbyWidgets::OpenLink(ZeltoConstants::Url::PrivacyPolicy, "Privacy Policy"); });
    if (_feedbackButton)
        _feedback = _feedbackButton->OnClick().Subscribe(
            [] { LobbyWidgets::OpenLink(ZeltoConstants::Url::Feedback, "Feedback"); });
    if (_moreSettingsButton)
        _more = _moreSettingsButton->OnClick().Subscribe([] {
            if (auto* menu = MainSceneUiManager::GetInstance()) menu->OpenMoreSettingsPanel();
        });
    // Called by hand so the version appears even if the text widget was assigned after an earlier
    // OnEnable; a repeat only writes the same string.
    OnEnable();
}

void MainSceneSettingScript::OnEnable() {
    if (_versionText) _versionText->SetText(VersionText());
}

void InfoPanelScript::Start() {
    if (_privacyPolicyButton)
        _privacy = _privacyPolicyButton->OnClick().Subscribe(
            [] { LobbyWidgets::OpenLink(ZeltoConstants::Url::PrivacyPolicy, "Privacy Policy"); });
    if (_compnayLinkButton)
        _company = _compnayLinkButton->OnClick().Subscribe(
            [] { LobbyWidgets::OpenLink(ZeltoConstants::Url::CompanySite, "Company"); });
    if (_termsButton)
        _terms = _termsButton->OnClick().Subscribe(
            [] { LobbyWidgets::OpenLink(ZeltoConstants::Url::TermsOfUse, "Terms of Use"); });
    if (_openOSPanelButton)
        _os = _openOSPanelButton->OnClick().Subscribe([] {
            if (auto* menu = MainSceneUiManager::GetInstance()) menu->ShowOSPanel();
        });
}
