#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/SceneInstance.h"

class Button;
class GameObject;
class Text;

namespace table {

// The score panel during play: the seats at the table and the human's running points.
class ScoreBoardRummy final : public Component, public SceneInstance<ScoreBoardRummy> {
public:
    GameObject* WinnerInfoPanel = nullptr;
    GameObject* ScorePanel = nullptr;
    Button* Resume = nullptr;
    Button* NextRound = nullptr;
    std::vector<Text*> SeatLines;  // one line per possible seat

    void ShowScoreBoard(bool show);
    bool ScorePanelIsActive() const { return _scorePanelIsActive; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void FillLines();
    bool _scorePanelIsActive = false;
    std::vector<Event<>::Subscription> _clicks;
};

}  // namespace table
