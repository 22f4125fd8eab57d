#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneInstance.h"

class Slider;
class Text;
class GameObject;

namespace table {

// The settings panel of the table: the game speed and the ways to the rules, a new game and
// the exit.
class SettingsRummy final : public Component, public SceneInstance<SettingsRummy> {
public:
    // SpeedSlider and SpeedValueText are set once the panel's inside is made (ShowPanel makes it).
    Slider* SpeedSlider = nullptr;
    Text* SpeedValueText = nullptr;  // the slider's value, "1.5x"
    GameObject* Panel = nullptr;

    void ShowPanel();
    void ContinueGame() { ClosePanel(true); }
    void ClosePanel(bool resumeGamePlay);
    void OpenRulePanel();
    void NewGameButtonPressed();
    void ExitGameButtonPressed();
    // Lifting the finger from the slider stores its value.
    void SaveSpeed();
    bool IsShowing() const { return _isSettingsActive; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The panel's inside is made when first needed: before anything reads its slider or text.
    void MakePanel();
    void ShowSpeedValue();
    bool _isSettingsActive = false;
};

}  // namespace table
