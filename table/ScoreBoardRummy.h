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
    // All but ScorePanel are set once the panel's inside is made (the first showing makes it).
    GameObject* WinnerInfoPanel = nullptr;
    GameObject* ScorePanel = nullptr;
    Button* Resume = nullptr;
    Button* NextRound = nullptr;
    std::vector<Text*> SeatLines;  // one line per possible seat

    void ShowScoreBoard(bool show);
    bool ScorePanelIsActive() const { return _scorePanelIsActive; }
    // Answers the buttons there are (again from the start: at Start and when the inside is made).
    void TakeButtons();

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
