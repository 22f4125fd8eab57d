#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class Button;
class Text;

// The settings panel: the version, and the about, privacy policy, feedback and more-settings buttons.
class MainSceneSettingScript final : public Component {
public:
    Button* _aboutUsButton = nullptr;
    Button* _privacyPolicyButton = nullptr;
    Button* _feedbackButton = nullptr;
    Button* _moreSettingsButton = nullptr;
    Text* _versionText = nullptr;

    static std::string VersionText();

protected:
    void Start() override;
    void OnEnable() override;

private:
    Event<>::Subscription _about, _privacy, _feedback, _more;
};

// The information panel: the privacy policy, the company's page and the open-source licences.
class InfoPanelScript final : public Component {
public:
    Button* _privacyPolicyButton = nullptr;
    Button* _compnayLinkButton = nullptr;
    Button* _openOSPanelButton = nullptr;
    Button* _termsButton = nullptr;

protected:
    void Start() override;

private:
    Event<>::Subscription _privacy, _company, _os, _terms;
};
