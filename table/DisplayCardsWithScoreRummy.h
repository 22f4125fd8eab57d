#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/SceneInstance.h"

class Button;
class GameObject;
class RectTransform;
class Text;

namespace table {

class ResultBoardItem;

// The results board at the end of a game: the winner's row first, then the other seats from the
// fewest points to the most, with New Game and Home.
class DisplayCardsWithScoreRummy final : public Component, public SceneInstance<DisplayCardsWithScoreRummy> {
public:
    static constexpr int kExperiencePerGame = 30;
    // The board's height for n rows: title and column names, the rows, the buttons.
    static constexpr float kRowStep = 141;
    static float BoardHeight(int rows) { return 453 + kRowStep * static_cast<float>(rows - 1); }

    GameObject* WinnerPanel = nullptr;  // the board (hidden at start)
    RectTransform* Box = nullptr;       // the panel itself, sized to its rows
    Text* CurrentPoints = nullptr;
    Button* NewGame = nullptr;
    Button* HomeButton = nullptr;
    std::vector<ResultBoardItem*> PlayersPosition;  // row 0 is the winner's

    void WinCardsDisplay(int winnerIndex);
    void ShowNewGameButton();
    void HideCardShowPanel();
    bool IsShown() const;
    // The seat shown in each used row, in row order.
    const std::vector<int>& RowSeats() const { return _rowSeats; }

    void NewGamePressed();
    void HomePressed();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::vector<int> _rowSeats;
    std::vector<Event<>::Subscription> _clicks;
};

}  // namespace table
