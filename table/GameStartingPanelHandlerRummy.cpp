/*
 * Handles the choices made before a deal (players, decks, joker use) and then either starts the
 * deal or continues a saved game. The plus, minus and toggle handlers write their choice to the
 * preferences and update the widgets. What the widgets should show is also kept in _view, so
 * PanelMade can apply it to widgets made later. SubmitPlayerNumber takes the player count from the
 * preferences, not from the number on show, and relies on the variant that
 * LoadPreviousDataToPlayerSelectionPanel has set.
 */
#include "table/GameStartingPanelHandlerRummy.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/storage/Preferences.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "progression/ZeltoConstants.h"
#include "table/CardDistribution.h"
#include "table/CardDistributionRummy.h"
#include "table/CardViewRummy.h"
#include "table/GameManagerRummy.h"
#include "table/PlayersManagerRummy.h"
#include "table/SaveStateHandlerRummy.h"
#include "table/TableLinksRummy.h"

namespace table {

namespace {
Preferences& Prefs() {
    return Preferences::Current();
}

void SetVisible(Button* button, bool visible) {
    if (button) button->GetGameObject().SetActive(visible);
}
void Interactable(Button* button, bool enabled) {
    if (button) button->SetInteractable(enabled);
}
Color JokerImageColor(float grey) {
    return Color{grey, grey, grey, 1};
}
}  // namespace

void GameStartingPanelHandlerRummy::SetAddInteractable(bool on) {
    // Recorded even when the button does not exist yet; PanelMade applies it later.
    _view.addInteractable = on;
    Interactable(_add, on);
}
void GameStartingPanelHandlerRummy::SetSubInteractable(bool on) {
    _view.subInteractable = on;
    Interactable(_sub, on);
}
void GameStartingPanelHandlerRummy::ShowDeckButtons(bool increase, bool decrease) {
    _view.deckIncreaseShown = increase;
    _view.deckDecreaseShown = decrease;
    SetVisible(_deckIncreaseBtn, increase);
    SetVisible(_deckDecreaseBtn, decrease);
}
void GameStartingPanelHandlerRummy::ShowJokerOption(bool shown) {
    _view.jokerOptionShown = shown;
    if (_jokerOption) _jokerOption->SetActive(shown);
}

// Brings newly made widgets up to the state in _view, since the setters skip widgets that are
// still null. Values not yet set, such as the joker grey or the numbers, leave the widget as it
// was made.
void GameStartingPanelHandlerRummy::PanelMade() {
    // The widgets are made interactable and shown: only what differs is set.
    if (!_view.addInteractable) Interactable(_add, false);
    if (!_view.subInteractable) Interactable(_sub, false);
    if (!_view.deckIncreaseShown) SetVisible(_deckIncreaseBtn, false);
    if (!_view.deckDecreaseShown) SetVisible(_deckDecreaseBtn, false);
    if (!_view.jokerTickShown && _jokerTick) _jokerTick->SetActive(false);
    if (_jokerImage && _view.jokerGrey) _jokerImage->SetColor(JokerImageColor(*_view.jokerGrey));
    if (_jokerOption && _view.jokerOptionShown) _jokerOption->SetActive(*_view.jokerOptionShown);
    if (_playerNumberText && _view.playerNumber) _playerNumberText->SetText(*_view.playerNumber);
    if (_deckNumberText && _view.deckNumber) _deckNumberText->SetText(*_view.deckNumber);
}

void GameStartingPanelHandlerRummy::Awake() {
    RegisterInstance(this);
}

void GameStartingPanelHandlerRummy::OnDestroy() {
    ClearInstance(this);
}

void GameStartingPanelHandlerRummy::Start() {
    PlayerNumberPanelSet();
    // With nothing stored, joker use counts as on.
    EnableJokerUseOption(Prefs().GetInt(KeyUseJoker, 1) == 1);
}

bool GameStartingPanelHandlerRummy::IsIndian() const {
    GameManagerRummy* game = GameManagerRummy::GetInstance();
    // Without a game manager the Indian limits apply.
    return game ? game->ThisGameIsIndian : true;
}

bool GameStartingPanelHandlerRummy::PanelShown() const {
    return _noOfPlayersPanel && _noOfPlayersPanel->ActiveSelf();
}

void GameStartingPanelHandlerRummy::ShowNumber() {
    _view.playerNumber = std::to_string(_numberOfPlayers);
    if (_playerNumberText) _playerNumberText->SetText(*_view.playerNumber);
}

void GameStartingPanelHandlerRummy::ShowStartingPanel() {
    TableLinksRummy::Screen().HideMenuButtons();
    TableLinksRummy::Screen().ShowAchievementButton(false);
    // SubmitPlayerNumber clears IsFirstGame, and the flag outlives a scene reload, so later rounds
    // open without this panel until the flag is set again.
    if (_noOfPlayersPanel) _noOfPlayersPanel->SetActive(GameManagerRummy::IsFirstGame);
    LoadPreviousDataToPlayerSelectionPanel();
}

// Sets the variant and shows the stored count within its limits. It only ever switches the plus
// and minus buttons off; PlayerNumberPanelSet is the one that first switches both on.
void GameStartingPanelHandlerRummy::LoadPreviousDataToPlayerSelectionPanel() {
    _numberOfPlayers = Prefs().GetInt(KeyPlayerNumber, 3);
    const bool indian = IsIndian();
    _countryType = indian ? "indian" : "nepali";
    // The static value survives a scene reload and is what SubmitPlayerNumber reads; the copy in
    // Flags is the one held in this table's shared rules state.
    GameManagerRummy::CountryGameType = indian ? GameVariantRummy::Indian : GameVariantRummy::Nepali;
    if (GameManagerRummy* game = GameManagerRummy::GetInstance())
        game->Flags().CountryGameType = GameManagerRummy::CountryGameType;
    // Printed jokers are never dealt in "nepali": the choice would change nothing there.
    ShowJokerOption(indian);
    // Only the number on show is limited: a stored 7 appears as 5 here, or as 4 in "nepali", and
    // the preference stays as it is.
    if (indian && _numberOfPlayers > 4) {
        _numberOfPlayers = 5;
        SetAddInteractable(false);
    } else if (!indian && _numberOfPlayers > 3) {
        _numberOfPlayers = 4;
        SetAddInteractable(false);
    } else if (_numberOfPlayers <= 2) {
        // A stored count below two is shown (and later dealt) as two.
        _numberOfPlayers = 2;
        SetSubInteractable(false);
    }
    ShowNumber();
}

void GameStartingPanelHandlerRummy::PlayerNumberPanelSet() {
    // Both start enabled because the branches below only disable the button at a limit.
    SetAddInteractable(true);
    SetSubInteractable(true);
    _numberOfPlayers = Prefs().GetInt(KeyPlayerNumber, 3);
    const bool indian = IsIndian();
    if (indian && _numberOfPlayers > 4) {
        _numberOfPlayers = 5;
        SetAddInteractable(false);
    } else if (!indian && _numberOfPlayers > 3) {
        _numberOfPlayers = 4;
        // This limit is written back, unlike the other two: a stored 5 becomes 4 for later reads
        // as well.
        Prefs().SetInt(KeyPlayerNumber, 4);
        SetAddInteractable(false);
    } else if (_numberOfPlayers <= 2) {
        _numberOfPlayers = 2;
        SetSubInteractable(false);
    }
    ShowNumber();
    ShowDeckNumberChoosingPanel(_numberOfPlayers == 2);
}

void GameStartingPanelHandlerRummy::AddPlayerNumber() {
    const int max = IsIndian() ? 5 : 4;
    if (_numberOfPlayers >= max) return;
    ++_numberOfPlayers;
    // Stored at each step because the deal reads the preference. Going from 2 to 3 also enables
    // minus, hides the deck buttons and fixes the decks at two.
    Prefs().SetInt(KeyPlayerNumber, _numberOfPlayers);
    ShowNumber();
    if (_numberOfPlayers == max) SetAddInteractable(false);
    SetSubInteractable(true);
    if (_numberOfPlayers > 2) ShowDeckNumberChoosingPanel(false);
}

void GameStartingPanelHandlerRummy::SubtractPlayerNUmber() {
    if (_numberOfPlayers <= 2) return;
    --_numberOfPlayers;
    Prefs().SetInt(KeyPlayerNumber, _numberOfPlayers);
    ShowNumber();
    if (_numberOfPlayers == 2) SetSubInteractable(false);
    SetAddInteractable(true);
    // Back at two players the deck choice returns. As three or more players stored two decks, it
    // restarts at 2 with only the decrease button shown.
    if (_numberOfPlayers <= 2) ShowDeckNumberChoosingPanel(true);
}

// Refreshes the deck number and its buttons from the preference. It must run after
// _numberOfPlayers has changed, because that count decides whether two decks are forced.
void GameStartingPanelHandlerRummy::ShowDeckNumberChoosingPanel(bool show) {
    int d = Prefs().GetInt(KeyDeckInUse, 2);
    if (_numberOfPlayers > 2) {
        d = 2;
        // Overwrites the stored choice, so a one-deck setting is lost as soon as a third player is
        // added.
        Prefs().SetInt(KeyDeckInUse, 2);
    }
    _numberOfDeckInUse = d;
    _view.deckNumber = std::to_string(d);
    if (_deckNumberText) _deckNumberText->SetText(*_view.deckNumber);
    // Only the button leading to the other deck count is offered: increase at 1, decrease at 2.
    if (show)
        ShowDeckButtons(_numberOfPlayers == 2 && d == 1, _numberOfPlayers == 2 && d == 2);
    else
        ShowDeckButtons(false, false);
}

void GameStartingPanelHandlerRummy::AddDeckNumber() {
    // At 2 the sum 3 is held to 2, so a repeated press changes nothing.
    Prefs().SetInt(KeyDeckInUse, std::min(2, Prefs().GetInt(KeyDeckInUse, 2) + 1));
    ShowDeckNumberChoosingPanel(_numberOfPlayers == 2);
}

void GameStartingPanelHandlerRummy::SubtractDeckNumber() {
    // At 1 the result 0 is held to 1, so there is always a deck.
    Prefs().SetInt(KeyDeckInUse, std::max(1, Prefs().GetInt(KeyDeckInUse, 2) - 1));
    ShowDeckNumberChoosingPanel(_numberOfPlayers == 2);
}

// Changes the look only; storing the choice is left to ToggleJokerUseOption, which lets Start call
// this with the stored value.
void GameStartingPanelHandlerRummy::EnableJokerUseOption(bool enable) {
    _view.jokerTickShown = enable;
    if (_jokerTick) _jokerTick->SetActive(enable);
    const float grey = enable ? 0.97f : 0.7f;
    _view.jokerGrey = grey;
    if (_jokerImage) _jokerImage->SetColor(JokerImageColor(grey));
}

void GameStartingPanelHandlerRummy::ToggleJokerUseOption() {
    // Any stored value other than 1 counts as off and toggles to 1; a missing one counts as on and
    // toggles to 0.
    const int old = Prefs().GetInt(KeyUseJoker, 1);
    EnableJokerUseOption(old != 1);
    Prefs().SetInt(KeyUseJoker, old != 1 ? 1 : 0);
}

void GameStartingPanelHandlerRummy::SubmitPlayerNumber() {
    // One deal per table scene: a second press of Play would deal the cards again.
    if (_submitted) return;
    GameManagerRummy* game = GameManagerRummy::GetInstance();
    PlayersManagerRummy* players = PlayersManagerRummy::GetInstance();
    // Checked before _submitted is set, so a press that comes while a manager is absent does not
    // use up the one deal.
    if (!game || !players) return;
    _submitted = true;
    // The stored count, kept to the seats the variant offers.
    const int max = GameManagerRummy::CountryGameType == GameVariantRummy::Indian ? 5 : 4;
    // For example, a stored 7 deals to 5 in the Indian variant and 4 otherwise, and a stored 0
    // deals to 2.
    const int n = std::clamp(Prefs().GetInt(KeyPlayerNumber, 3), 2, max);
    players->SetPlayersNumber(n);
    Prefs().SetInt(KeyGamePlayCount, Prefs().GetInt(KeyGamePlayCount, 0) + 1);
    // The order matters from here: the deck is created before the views are built from the
    // context, and both come before the deck is arranged and dealt.
    game->Context().Cards.CreateDeckAndShuffleIt();
    GameObject* cardsRoot = Engine::Current().Scenes().Find("Cards");
    CardViewRummy::BuildViews(game->Context(), cardsRoot ? &cardsRoot->GetTransform() : nullptr);
    TableLinksRummy::Screen().ArrangeShuffledDeck();
    if (CardDistribution* row = CardDistribution::GetInstance())
        row->Init(GameManagerRummy::CountryGameType == GameVariantRummy::Indian ? 13 : 10);
    if (CardDistributionRummy* deal = CardDistributionRummy::GetInstance())
        deal->DistributeCardsAmongPlayers();
    GameManagerRummy::IsFirstGame = false;
    if (_noOfPlayersPanel) _noOfPlayersPanel->SetActive(false);
}

void GameStartingPanelHandlerRummy::NewGamePressed() {
    TableLinksRummy::Panels().LoadNewGame(true);
}

void GameStartingPanelHandlerRummy::ContinueSavedGame() {
    SaveStateHandlerRummy* save = SaveStateHandlerRummy::GetInstance();
    // Does nothing until the save handler reports its data as loaded.
    if (!save || !save->SavedDatLoaded) return;
    // Runs once on arrival from "main": changing LastScene makes a further press skip the banner
    // step.
    if (ZeltoConstants::LastScene == "main") {
        TableLinksRummy::Panels().ShowBannerOnTop(false);
        ZeltoConstants::LastScene = "Rummy";
    }
    save->ContinuePreviousGame();
}

}  // namespace table
