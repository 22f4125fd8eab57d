#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneInstance.h"

class Button;
class GameObject;
class Image;
class Text;

namespace table {

// The starting panel (seats, packs, printed jokers) and the two buttons of the resume panel.
class GameStartingPanelHandlerRummy final : public Component,
                                            public SceneInstance<GameStartingPanelHandlerRummy> {
public:
    static constexpr const char* KeyPlayerNumber = "playerNUmber";
    static constexpr const char* KeyDeckInUse = "Number_of_Deck_in_Use";
    static constexpr const char* KeyUseJoker = "Use_joker_card";
    static constexpr const char* KeyGamePlayCount = "indiangameplaycount";

    // The panel's root, made with the scene; the widgets inside are made when the panel is first
    // shown (most tables after the first deal at once and never show it): null until then.
    GameObject* _noOfPlayersPanel = nullptr;
    Button* _add = nullptr;
    Button* _sub = nullptr;
    Button* _deckIncreaseBtn = nullptr;
    Button* _deckDecreaseBtn = nullptr;
    Text* _playerNumberText = nullptr;
    Text* _deckNumberText = nullptr;
    GameObject* _deckPanel = nullptr;
    GameObject* _jokerTick = nullptr;
    GameObject* _jokerOption = nullptr;  // the printed-jokers row, shown for "indian" only
    Image* _jokerImage = nullptr;

    int _numberOfPlayers = 3;
    int _numberOfDeckInUse = 2;
    std::string _countryType;

    void ShowStartingPanel();
    void LoadPreviousDataToPlayerSelectionPanel();
    void PlayerNumberPanelSet();
    void AddPlayerNumber();
    void SubtractPlayerNUmber();
    void ShowDeckNumberChoosingPanel(bool show);
    void AddDeckNumber();
    void SubtractDeckNumber();
    void EnableJokerUseOption(bool enable);
    void ToggleJokerUseOption();
    void SubmitPlayerNumber();
    void NewGamePressed();
    void ContinueSavedGame();

    bool PanelShown() const;
    // The builder has just made the widgets: they show what the handler set meanwhile.
    void PanelMade();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ShowNumber();
    bool IsIndian() const;
    void SetAddInteractable(bool on);
    void SetSubInteractable(bool on);
    void ShowDeckButtons(bool increase, bool decrease);
    void ShowJokerOption(bool shown);
    bool _submitted = false;
    // What the widgets show, kept while they are not made (as built: unset texts, colour and
    // row keep the builder's).
    struct PanelView {
        bool addInteractable = true, subInteractable = true;
        bool deckIncreaseShown = true, deckDecreaseShown = true;
        bool jokerTickShown = true;
        std::optional<float> jokerGrey;
        std::optional<bool> jokerOptionShown;
        std::optional<std::string> playerNumber, deckNumber;
    };
    PanelView _view;
};

}  // namespace table
