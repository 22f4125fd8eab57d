#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class Button;
class GameObject;
class Image;
class Text;

// One table card of the lobby: its point value (coins per point), its entry fee (80 points'
// worth) and the tap that chooses it.
class BetPlaceDetails final : public Component {
public:
    static constexpr int kMaxPoints = 80;
    using OnClicked = std::function<void(int entryFee)>;

    GameObject* EntryFeePanel = nullptr;  // shown for a paying table only
    GameObject* PointPanel = nullptr;     // the point value, shown for a paying table only
    GameObject* PracticePanel = nullptr;  // shown for the practice table only
    Text* EntryCoinText = nullptr;
    Text* CoinPerPointText = nullptr;
    Image* CurrencyImage = nullptr;

    // totalOnlinePlayers is unused (callers pass -1).
    void SetData(int coinPerPoint, OnClicked onClicked, int totalOnlinePlayers,
                 const std::string& currencyImage);
    void Clicked();

    int EntryFee() const { return _entryFee; }
    int PerPoint() const { return _coinPerPoint; }

protected:
    void Start() override;

private:
    int _entryFee = 0;
    int _coinPerPoint = 0;
    OnClicked _onClickedAction;
    Button* _button = nullptr;
    Event<>::Subscription _click;
};
