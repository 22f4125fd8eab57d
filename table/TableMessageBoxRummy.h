#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/SceneInstance.h"

class Button;
class GameObject;
class Text;

namespace table {

// A message to the player at the table: a question with two answers (confirmative) or a notice
// with one (informative), optionally offering a rewarded video for coins.
struct TableMessageRummy {
    enum class Kind { Confirmative, Informative };
    Kind MessageKind = Kind::Informative;
    std::string Title;
    std::string Text;
    std::string NoLabel = "NO";
    std::string YesLabel = "YES";  // the one button of an informative message
    bool CanWatchRewardAds = false;
    std::function<void()> OnYes;
    std::function<void()> OnNo;
};

// The table's message panel: one message at a time over everything else.
class TableMessageBoxRummy final : public Component, public SceneInstance<TableMessageBoxRummy> {
public:
    // The texts and buttons are set once the panel's inside is made (the first message makes it).
    GameObject* Panel = nullptr;
    Text* TitleText = nullptr;
    Text* BodyText = nullptr;
    Button* YesButton = nullptr;
    Button* NoButton = nullptr;
    Button* WatchAdButton = nullptr;

    void ShowMessageInPanel(TableMessageRummy message);
    bool IsShowing() const { return _showing; }
    const TableMessageRummy& Current() const { return _message; }
    // The answers (also the buttons); each closes the panel first.
    void Yes();
    void No();
    void Close();
    // Answers the buttons there are (again from the start: at Start and when the inside is made).
    void TakeButtons();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    TableMessageRummy _message;
    bool _showing = false;
    bool _holdsGame = false;
    bool _gameWasActive = false;
    std::vector<Event<>::Subscription> _clicks;
};

}  // namespace table
