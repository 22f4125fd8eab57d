#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneInstance.h"
#include "progression/PointValueData.h"

class BetPlaceDetails;
class Button;
class GameObject;
class ScrollListHelper;
class Transform;
struct InformativePanelMessage;

// The lobby's table list: the practice table and one card per point value on the snapping list,
// scrolled to the table the balance suggests. Tapping an off-centre card only brings it to the
// middle; tapping the centred one enters that table when the balance covers its entry fee, or
// says how many coins are missing.
class GameEntryCityHandler final : public Component, public SceneInstance<GameEntryCityHandler> {
public:
    static constexpr const char* KEY_loading_cities_timeout = "key_waiting_time_cities";
    static constexpr double kCitiesTimeout = 1;
    static constexpr int kMinimumFeeFactor = 160;  // points' worth below which no table is suggested

    // The variant the menu offers: "indian" (13 cards) or "nepali" (10 cards); kept between runs.
    static constexpr const char* KEY_GAME_VARIANT_INDIAN = "key_lobby_variant_indian";
    static bool ThisGameIsIndian();
    static void SetThisGameIsIndian(bool indian);
    // The table layer takes the chosen variant from here (the app wires it); called before loading it.
    static inline std::function<void(bool indian)> HandVariantToTable;

    std::vector<BetPlaceDetails*> _citiesToShowAsDefault;  // built-in cards; the first is the practice table
    ScrollListHelper* _scrollListHelper = nullptr;
    Transform* DownloadedCityHolder = nullptr;
    Button* _gameResumeButton = nullptr;

    void LoadDefaultItems();
    void OnCitiesObtained(const std::vector<BetPlaceDetails*>* cities);
    void UpdateCities(const std::vector<BetPlaceDetails*>& cities, bool showExistingItems);
    void ItemClicked(int entryFee);
    bool LowInCurrency(int entryFee);
    Routine ScrollToTheSuggestedPoint(double waitTime, int coins);
    void SnapToTheItem(int coins);
    void CityDownloadTimeOut();
    int GetSuggestedPointValue(int coins) const;
    int GetSuggestedEntryFee(int coins) const;
    void SetPointValueData(const PointValueData* pointValueData);
    void ResumeLastGame();
    void ShowGameEntry();
    static bool IsLastGameSaved();
    static void DeleteTheLastGame();

    // The "Low Currency" message for a fee the displayed balance does not cover.
    static std::shared_ptr<InformativePanelMessage> LowCurrencyMessage(int entryFee, int balance,
                                                                       int rewardCoins);

    const std::vector<BetPlaceDetails*>& ListedCities() const { return _entryCitiesListed; }
    const PointValueData& PointValues() const { return _pointValues; }
    // The index the last suggestion scrolled to (-1 before any).
    int LastSuggestedIndex() const { return _lastSuggestedIndex; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    int ListedIndexOf(int perPoint) const;

    std::vector<BetPlaceDetails*> _entryCitiesFromRemote;
    std::vector<BetPlaceDetails*> _entryCitiesListed;
    bool _multipleCitiesExits = false;
    bool _listRefreshed = false;
    bool _canShowCitiesAfterDownload = false;
    bool _defaultsLoaded = false;
    int _lastSuggestedIndex = -1;
    PointValueData _pointValues;
    Event<int>::Subscription _firstCoin;
    Event<int>::Subscription _citiesDownloaded;
    Event<>::Subscription _resumeClick;
};
