/*
 * Shows one table's price and passes a tap on to whoever supplied the data. SetData doesn't touch
 * the button, so it may run before Start, which finds or adds the button and subscribes Clicked to
 * it. The callback receives the entry fee, not the point value.
 */
#include "lobby/BetPlaceDetails.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "progression/ZeltoUtil.h"
#include "ui/PrintLog.h"

void BetPlaceDetails::Start() {
    _button = GetComponent<Button>();
    if (!_button) {
        _button = &GetGameObject().AddComponent<Button>();
        _button->SetTargetGraphic(GetComponent<Image>());
    }
    _click = _button->OnClick().Subscribe([this] { Clicked(); });
}

void BetPlaceDetails::SetData(int coinPerPoint, OnClicked onClicked, int totalOnlinePlayers,
                              const std::string& currencyImage) {
    (void)totalOnlinePlayers;
    _onClickedAction = std::move(onClicked);
    _coinPerPoint = coinPerPoint;
    // Held inside the 32-bit range: a remote point value may be anything.
    const long long fee = static_cast<long long>(coinPerPoint) * kMaxPoints;
    // At 30,000,000 coins per point the product is 2,400,000,000, which is stored as
    // 2,147,483,647.
    _entryFee =
        fee > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(fee);
    // Zero or less makes this the practice card; its entry fee text then stays as it was, since
    // the panel around it is hidden.
    const bool paying = coinPerPoint > 0;
    if (EntryFeePanel) EntryFeePanel->SetActive(paying);
    if (PointPanel) PointPanel->SetActive(paying);
    if (PracticePanel) PracticePanel->SetActive(!paying);
    if (CoinPerPointText) CoinPerPointText->SetText(ZeltoUtil::FormatNumberToMillion(coinPerPoint));
    if (paying && EntryCoinText) EntryCoinText->SetText(ZeltoUtil::FormatNumberToMillion(_entryFee));
    if (CurrencyImage && !currencyImage.empty()) CurrencyImage->SetPicture(currencyImage);
}

void BetPlaceDetails::Clicked() {
    PrintLog::Log("Clicked: ");
    if (_onClickedAction) _onClickedAction(_entryFee);
}
