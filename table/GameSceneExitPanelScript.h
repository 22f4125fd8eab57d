#pragma once

#include "engine/core/Component.h"

class ChangeHeightOfThePanel;
class GameObject;
class RectTransform;
class Text;

namespace table {

// The exit panel's coin line: "You will lose" the exit charge, shown on a strip that unfolds
// after a moment at a table that plays for coins and stays folded at a practice table.
class GameSceneExitPanelScript final : public Component {
public:
    static constexpr int kExitPoints = 80;
    static constexpr float kFoldDelay = 0.25f;
    static constexpr float kFoldSeconds = 0.25f;

    Text* CoinText = nullptr;
    ChangeHeightOfThePanel* Height = nullptr;
    RectTransform* ButtonArea = nullptr;  // folded at once when the panel opens
    GameObject* CoinLine = nullptr;       // hidden while folded
    float FoldedHeight = 192;

    // The charge of leaving now: coins per point x 80.
    static int ExitCharge();
    void RefreshPanel(bool minimize);
    bool Expanded() const { return _expanded; }

protected:
    void OnEnable() override;

private:
    bool _expanded = false;
};

}  // namespace table
