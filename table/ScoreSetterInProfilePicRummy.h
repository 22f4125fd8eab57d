#pragma once

#include <string>

#include "engine/core/Component.h"

class SpriteRenderer;
class TextMeshRenderer;

namespace table {

class PlayerRummy;

// The points badge on a bot's seat while the hands are revealed: "Show" for the winner, the
// hand's points otherwise. The human's seat never gets one.
class ScoreSetterInProfilePicRummy final : public Component {
public:
    // Above the seat's face, clear of its name.
    static constexpr float kOffsetY = 1.15f;
    static constexpr int kSortingOrder = 60;

    TextMeshRenderer* ScoreValText = nullptr;
    SpriteRenderer* Plate = nullptr;

    void SetScore(PlayerRummy& thisPlayer);
    void SetWinText(PlayerRummy& thisPlayer);
    void Hide();
    bool IsShown() const;
    const std::string& ShownText() const;

    // A badge object under `parent` (hidden), its plate and text made.
    static ScoreSetterInProfilePicRummy& Build(Transform& parent, int index);

private:
    void ShowOn(PlayerRummy& seat, const std::string& text, bool winner);
};

}  // namespace table
