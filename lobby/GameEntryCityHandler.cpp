/*
 * Fills the lobby's table cards with point values, scrolls to the one that suits the player's
 * coins and starts a game when a card is tapped. Start sets up the built-in cards, asks for
 * downloaded ones and arms a timeout; a refill or the timeout then leads to
 * ScrollToTheSuggestedPoint. _entryCitiesListed holds the current cards in display order, and its
 * positions are the indexes given to the scroll list, so both filling methods rebuild it. A tap
 * arrives as an entry fee, which ItemClicked turns back into a point value.
 */
#include "lobby/GameEntryCityHandler.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "ads/AdsController.h"
#include "engine/core/GameObject.h"
#include "engine/storage/Preferences.h"
#include "engine/widgets/Button.h"
#include "lobby/BetPlaceDetails.h"
#include "progression/Currency.h"
#include "progression/ZeltoConstants.h"
#include "progression/ZeltoOfflinePluginHelper.h"
#include "progression/ZeltoUtil.h"
#include "services/RemoteContent.h"
#include "ui/MessagePanelsHandler.h"
#include "ui/PanelMessageDto.h"
#include "ui/PrintLog.h"
#include "ui/ScrollListHelper.h"
#include "ui/TaskTimeOut.h"

namespace {
constexpr int kDefaultRewardCoins = 10;  // a rewarded video's coins while there are no ad rules
}

// Without a stored choice the variant counts as Indian, because the default is 1.
bool GameEntryCityHandler::ThisGameIsIndian() {
    return Preferences::Current().GetInt(KEY_GAME_VARIANT_INDIAN, 1) != 0;
}

void GameEntryCityHandler::SetThisGameIsIndian(bool indian) {
    Preferences::Current().SetInt(KEY_GAME_VARIANT_INDIAN, indian ? 1 : 0);
}

void GameEntryCityHandler::LoadDefaultItems() {
    _defaultsLoaded = true;
    std::vector<int> values = _pointValues.pointValueList;
    values.insert(values.begin(), 0);  // the practice table leads
    // Cards and values pair up by position, and the shorter list decides how many are filled.
    // Point values 5 and 10 with four cards give 0, 5 and 10, and leave the fourth card untouched.
    // A missing card uses up its value; the values after it don't move up.
    const std::size_t n = std::min(values.size(), _citiesToShowAsDefault.size());
    _entryCitiesListed.clear();
    for (std::size_t i = 0; i < n; ++i) {
        BetPlaceDetails* card = _citiesToShowAsDefault[i];
        if (!card) continue;
        card->SetData(
            values[i], [this](int fee) { ItemClicked(fee); }, -1, "coin");
        _entryCitiesListed.push_back(card);
        card->GetGameObject().SetActive(true);
    }
}

void GameEntryCityHandler::Start() {
    // Skipped when the cards were already filled by an earlier call to LoadDefaultItems.
    if (!_defaultsLoaded) LoadDefaultItems();
    DeleteTheLastGame();
    if (auto* helper = ZeltoOfflinePluginHelper::Instance()) SetPointValueData(&helper->GetGameRateData());
    // Must be true before the download starts, since OnCitiesObtained turns everything away while
    // it is false. The subscription also comes first, so an answer given during the DownloadCities
    // call is not missed.
    _canShowCitiesAfterDownload = true;
    // Downloaded cards would arrive here; the built-in list stays when none come in time.
    _citiesDownloaded =
        RemoteContent::OnCitiesDownloaded.Subscribe([this](int) { OnCitiesObtained(nullptr); });
    RemoteContent::DownloadCities();
    // The timeout does more than end the wait: with no downloaded cards it is what starts the
    // first scroll to a suggested card.
    TaskTimeOut::NewTimeOut(KEY_loading_cities_timeout, kCitiesTimeout, nullptr,
                            [this] { CityDownloadTimeOut(); });
    _firstCoin =
        ZeltoOfflinePluginHelper::OnFirstCoinCollected.Subscribe([this](int coins) { SnapToTheItem(coins); });
    if (_gameResumeButton)
        _resumeClick = _gameResumeButton->OnClick().Subscribe([this] { ResumeLastGame(); });
}

void GameEntryCityHandler::OnDestroy() {
    // The timer and the subscriptions hold callbacks that capture this object, so they have to end
    // before it does.
    TaskTimeOut::Cancel(KEY_loading_cities_timeout);
    _citiesDownloaded.Reset();
    RemoteContent::ReleaseCities();
    _firstCoin.Reset();
}

void GameEntryCityHandler::SetPointValueData(const PointValueData* pointValueData) {
    if (pointValueData) _pointValues = *pointValueData;
}

void GameEntryCityHandler::CityDownloadTimeOut() {
    // From here on a late download is refused, so the cards don't change under a player who is
    // already choosing.
    _canShowCitiesAfterDownload = false;
    if (!_entryCitiesFromRemote.empty()) return;
    // A first-time player is placed by the first login coins; -1 tells the scroll routine to read
    // the balance itself.
    const int coins =
        ZeltoOfflinePluginHelper::IsFirstTime() ? ZeltoOfflinePluginHelper::GetFirstLoginCoin() : -1;
    StartRoutine(ScrollToTheSuggestedPoint(1, coins));
}

void GameEntryCityHandler::OnCitiesObtained(const std::vector<BetPlaceDetails*>* cities) {
    PrintLog::Log("## cities obtained from remote");
    if (!_canShowCitiesAfterDownload) {
        PrintLog::Log("## _canShowCitiesAfterDownload false so halted");
        return;
    }
    if (!cities) {
        PrintLog::Log("## remote city data is null so halted");
        return;
    }
    try {
        // The built-in cards are detached from the row, not destroyed, because the first of them
        // may go back in as the practice card below.
        if (_citiesToShowAsDefault.size() > 1) {
            PrintLog::Log("## _citiesToShowAsDefault set parent null ");
            for (BetPlaceDetails* card : _citiesToShowAsDefault)
                if (card) card->GetTransform().SetParent(nullptr, false);
        }
        _entryCitiesFromRemote = *cities;
        _multipleCitiesExits = false;
        const int raw = Currency::GetCurrencyValue(ECurrency::coin);
        const int first = _pointValues.pointValueList.empty() ? 5 : _pointValues.pointValueList.front();
        // A returning player with few coins keeps the practice card in front. The limit is 160
        // times the lowest point value, which is two entry fees of 80 points: with 5 coins per
        // point, a balance up to 800.
        const bool showDefault = !ZeltoOfflinePluginHelper::IsFirstTime() &&
                                 (raw < 1 || static_cast<long long>(raw) <= 160LL * first);
        PrintLog::Log("## showDefaultEntry " + std::string(showDefault ? "True" : "False"));
        // The list is refilled from a download once; UpdateCities sets _listRefreshed when it has
        // done so.
        if (!_listRefreshed && !cities->empty()) {
            std::vector<BetPlaceDetails*> list = *cities;
            if (showDefault && !_citiesToShowAsDefault.empty())
                list.insert(list.begin(), _citiesToShowAsDefault.front());
            PrintLog::Log("## inserted practise ");
            UpdateCities(list, showDefault);
        }
        PrintLog::Log("--_multipleCitiesExits : " + std::string(_multipleCitiesExits ? "True" : "False"));
        ShowGameEntry();
    } catch (const std::exception& e) {
        PrintLog::Error(std::string("Failed to show all items:: ") + e.what());
    }
}

void GameEntryCityHandler::UpdateCities(const std::vector<BetPlaceDetails*>& cities, bool showExistingItems) {
    PrintLog::Log("## UpdateCities called ");
    // Leaving here keeps _listRefreshed false, so a later delivery can still fill the list.
    if (!IsActiveAndEnabled() || cities.empty()) return;
    _entryCitiesFromRemote = cities;
    _multipleCitiesExits = true;
    std::vector<int> values = _pointValues.pointValueList;
    // The practice card was put at the front of the cards, so a 0 has to lead the values too.
    // Without it each card would get the value meant for the one after it.
    if (showExistingItems) values.insert(values.begin(), 0);
    const std::size_t n = std::min(values.size(), cities.size());
    PrintLog::Log("## totalLoopToRun: " + std::to_string(n));
    PrintLog::Log("## cities.count: " + std::to_string(cities.size()));
    std::vector<GameObject*> copies;
    _entryCitiesListed.clear();
    for (std::size_t i = 0; i < n; ++i) {
        BetPlaceDetails* card = cities[i];
        if (!card) continue;
        PrintLog::Log("## updating item is: " + card->GetGameObject().Name());
        if (DownloadedCityHolder) card->GetTransform().SetParent(DownloadedCityHolder, false);
        card->SetData(
            values[i], [this](int fee) { ItemClicked(fee); }, -1, "coin");
        _entryCitiesListed.push_back(card);
        card->GetGameObject().SetActive(false);
        copies.push_back(&card->GetGameObject());
        PrintLog::Log("##-- updating item added " + card->GetGameObject().Name());
    }
    PrintLog::Log("## adding items to scrollview");
    if (_scrollListHelper) _scrollListHelper->AddNewItems(copies, !showExistingItems);
    _listRefreshed = true;
    StartRoutine(ScrollToTheSuggestedPoint(1, -1));
}

// Waits, then scrolls to the card that fits the given coins, where -1 means the current balance.
// An empty list ends the routine before the wait.
Routine GameEntryCityHandler::ScrollToTheSuggestedPoint(double waitTime, int coins) {
    if (_entryCitiesListed.empty()) {
        PrintLog::Log("_entryCitiesListed==null so break");
        co_return;
    }
    co_await Wait::Seconds(waitTime);
    // Read after the wait, so coins that arrive in the meantime count.
    if (coins == -1) coins = Currency::GetCurrencyValue(ECurrency::coin);
    const long long minimum =
        _pointValues.pointValueList.empty() ? 800 : 160LL * _pointValues.pointValueList.front();
    PrintLog::Log("### suggested entry fee is : " + std::to_string(minimum));
    int index = 0;
    // Follows the limit used for the practice card: with 5 as the lowest value, exactly 800 coins
    // still goes to the first card and 801 gets a suggestion.
    if (coins >= 1 && coins > minimum) {
        const int pointValue = GetSuggestedPointValue(coins);
        PrintLog::Log("### suggested point value is: " + std::to_string(pointValue));
        index = ListedIndexOf(pointValue);
        // The suggested value may have no card, as when there are fewer cards than values; the
        // last card then stands in.
        if (index < 0) index = static_cast<int>(_entryCitiesListed.size()) - 1;
        PrintLog::Log("###  suggested CityIndex is: " + std::to_string(pointValue));
    } else {
        PrintLog::Log("### currency less than requiredMinFee so scrolling to 0");
    }
    _lastSuggestedIndex = index;
    if (_scrollListHelper) _scrollListHelper->ScrollTo(index);
}

void GameEntryCityHandler::SnapToTheItem(int coins) {
    StartRoutine(ScrollToTheSuggestedPoint(1, coins));
}

// Picks a point value by counting the entries above coins / divider and stepping back that many
// places from the end, which relies on an ascending list. For 5, 10, 25 with a divider of 160,
// 2000 coins give 12; only 25 is greater, so the answer is 10. The first entry is never counted,
// so the index can't drop below 0. An empty list gives 0.
int GameEntryCityHandler::GetSuggestedPointValue(int coins) const {
    if (coins == -1) coins = Currency::GetCurrencyValue(ECurrency::coin);
    const std::vector<int>& list = _pointValues.pointValueList;
    if (list.empty()) return 0;
    const int count = static_cast<int>(list.size());
    int greater = 0;
    for (int i = 1; i < count; ++i) {
        // With a divider of 0 every entry counts as greater (no suggestion above the first).
        if (_pointValues.divider == 0 || list[static_cast<std::size_t>(i)] > coins / _pointValues.divider)
            ++greater;
    }
    return list[static_cast<std::size_t>((count - 1) - greater)];
}

// Returns the highest fee the coins cover, or the lowest fee when they cover none. For 400, 800
// and 2000, 1000 coins give 800 and 100 coins give 400. It sorts a copy, so the stored order
// doesn't matter.
int GameEntryCityHandler::GetSuggestedEntryFee(int coins) const {
    std::vector<int> fees = _pointValues.entryFeeList;
    if (fees.empty()) return 0;
    std::sort(fees.begin(), fees.end());
    int answer = fees.front();
    for (int fee : fees)
        if (fee <= coins) answer = fee;
    return answer;
}

// Returns the position of the first listed card with this point value, or -1; 0 finds the practice
// card.
int GameEntryCityHandler::ListedIndexOf(int perPoint) const {
    for (std::size_t i = 0; i < _entryCitiesListed.size(); ++i)
        if (_entryCitiesListed[i] && _entryCitiesListed[i]->PerPoint() == perPoint)
            return static_cast<int>(i);
    return -1;
}

void GameEntryCityHandler::ItemClicked(int entryFee) {
    // Undoes the card's multiplication: a fee of 400 gives 400 / 80 = 5 coins per point, and a fee
    // of 0 is the practice table.
    const int pointValue = entryFee > 0 ? entryFee / BetPlaceDetails::kMaxPoints : 0;
    const int index = ListedIndexOf(pointValue);
    // The first tap on an off-centre card only brings it to the middle.
    if (index >= 0 && _scrollListHelper &&
        _scrollListHelper->NeedsScrollToCenter(
            _entryCitiesListed[static_cast<std::size_t>(index)]->GetGameObject()))
        return;
    // Comes after the centring check, so a tap that merely moves a card never opens the low
    // currency panel. The practice table costs nothing and skips the check.
    if (entryFee > 0 && LowInCurrency(entryFee)) return;
    // The rate and the hand variant are set, and the old save is cleared, before the scene loads;
    // the new game must not start with the previous table's state.
    ZeltoConstants::GameRate = pointValue;
    PrintLog::Log("Entry fee: " + std::to_string(entryFee));
    DeleteTheLastGame();
    if (HandVariantToTable) HandVariantToTable(ThisGameIsIndian());
    ZeltoUtil::LoadGameScene(GameActionsEnum::none);
}

std::shared_ptr<InformativePanelMessage> GameEntryCityHandler::LowCurrencyMessage(int entryFee, int balance,
                                                                                  int rewardCoins) {
    // Positive as long as the balance is below the fee, which LowInCurrency checks first: a fee of
    // 400 with 150 coins lacks 250. The same figure picks the coin picture.
    const int lack = entryFee - balance;
    auto message = std::make_shared<InformativePanelMessage>();
    message->title = "Low Currency";
    message->message = "You lack " + std::to_string(lack) + ".\n Get " + ZeltoUtil::AddComma(rewardCoins) +
                       " coins by watching video ad";
    message->image_url = ZeltoConstants::Names::GetCoinName(lack);
    message->canWatchRewardAds = true;
    message->canCloseWithOverlayPanel = true;
    message->canCloseWithEscapeButton = true;
    return message;
}

// Returns true after showing the panel, which tells ItemClicked to stop. A balance equal to the
// fee is enough to play.
bool GameEntryCityHandler::LowInCurrency(int entryFee) {
    const int balance = Currency::GetCurrencyValue(ECurrency::coin, true);
    if (balance >= entryFee) return false;
    MessagePanelsHandler::Show(LowCurrencyMessage(
        entryFee, balance, AdsController::RewardAdGiveCoins().value_or(kDefaultRewardCoins)));
    return true;
}

// Loads the same scene with the same action as a new game; the difference is that the saved data
// is left in place.
void GameEntryCityHandler::ResumeLastGame() {
    ZeltoUtil::LoadGameScene(GameActionsEnum::none);
}

void GameEntryCityHandler::ShowGameEntry() {
    if (_gameResumeButton) _gameResumeButton->GetGameObject().SetActive(false);
}

// Saved data must be longer than one character, so the empty string written by DeleteTheLastGame
// reads as no saved game, as does a missing key.
bool GameEntryCityHandler::IsLastGameSaved() {
    return Preferences::Current().GetString(ZeltoConstants::Key::KEY_GAME_SAVED_DATA, "").size() > 1;
}

void GameEntryCityHandler::DeleteTheLastGame() {
    Preferences::Current().SetString(ZeltoConstants::Key::KEY_GAME_SAVED_DATA, "");
}
