#include "table/ResultBoardItem.h"

#include <algorithm>
#include <array>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/CardArt.h"
#include "engine/render/Picture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "progression/Profile.h"
#include "progression/ZeltoConstants.h"
#include "progression/ZeltoUtil.h"
#include "rules/LogicToGroupCards.h"
#include "table/CardViewRummy.h"
#include "table/GameManagerRummy.h"
#include "table/PanelContentRummy.h"
#include "table/PlayerRummy.h"
#include "table/PlayersManagerRummy.h"
#include "table/ResultCardStrip.h"

namespace table {

const Picture* ResultBoardItem::SeatFacePicture(const PlayerRummy& seat) {
    if (const Picture* face = seat.GetFaceImage()) return face;
    // A seat without a picture of its own shows the one its face sprite fell back to.
    GameObject* profile = seat.ProfileDisplay();
    const SpriteRenderer* sprite = profile ? profile->GetComponentInChildren<SpriteRenderer>(true) : nullptr;
    return sprite ? sprite->GetSprite() : nullptr;
}

const std::string& ResultBoardItem::CardPicturePath(const Card& card) {
    // The board shows one design only: each path is made once, not again for every card of
    // every row of every game.
    static std::string joker;
    static std::array<std::string, 52> fronts;
    static std::string other;
    const std::size_t at = static_cast<std::size_t>(card.OriginalIndex);
    const bool kept = card.IsPrintedJoker() || (card.OriginalIndex >= 0 && at < fronts.size());
    std::string& path = card.IsPrintedJoker() ? joker : kept ? fronts[at] : other;
    if (path.empty() || !kept) path = CardViewRummy::FrontPicturePath(card, kFrontDesign);
    return path;
}

std::string ResultBoardItem::CoinTextFor(long long coins) {
    if (coins < 0) return "-" + ZeltoUtil::FormatNumberToMillion(-coins);
    return ZeltoUtil::FormatNumberToMillion(coins);
}

void ResultBoardItem::SetPos(PlayerRummy& thisPlayer, bool isWinner) {
    PanelContentRummy::Ensure(&GetGameObject());  // what the row holds is made at its first filling
    HandRummy& hand = thisPlayer.Hand;
    GameManagerRummy* game = GameManagerRummy::GetInstance();
    for (Card* card : hand.CardList)
        if (CardViewRummy* view = CardViewRummy::Of(card)) view->KeepFace(true);
    // A row filled before (a second call) starts clean.
    if (CardStrip) CardStrip->Clear();
    _shown.clear();

    if (Face) {
        const Picture* face =
            thisPlayer.IsHuman() && Profile::MySprite() ? Profile::MySprite() : SeatFacePicture(thisPlayer);
        if (face) {
            Face->SetPicture(face->Path());
            Face->SetType(Image::Type::Simple);
            Face->SetPreserveAspect(true);
        }
    }
    if (PlayerName) PlayerName->SetText(thisPlayer.IsHuman() ? std::string("You") : hand.Name);
    if (PointText) PointText->SetText(isWinner ? "0" : std::to_string(hand.playerPoint));
    long long points = hand.playerPoint;
    if (isWinner) {
        points = 0;
        if (PlayersManagerRummy* players = PlayersManagerRummy::GetInstance())
            for (PlayerRummy* seat : players->PlayersList) points += seat->Hand.playerPoint;
    }
    if (CoinText) CoinText->SetText(CoinTextFor(points * ZeltoConstants::GameRate));
    if (WinLossText) {
        WinLossText->SetText(isWinner ? "Winner" : "Lost");
        WinLossText->SetColor(isWinner ? kWinColor : kLossColor);
    }
    // The winner's row stands out at a glance.
    if (Background)
        Background->SetColor(isWinner ? Color::FromRgba8(255, 243, 196)
                                      : Color::FromRgba8(255, 255, 255, 235));

    // A bot's loose cards usually sit in its first group: show its melds first.
    if (hand.IsBot() && hand.GroupList.size() > 1 && hand.GroupList[0]->IsInvalid())
        std::reverse(hand.GroupList.begin(), hand.GroupList.end());
    if (game) LogicToGroupCards(game->Context()).SetIndexToGroupAndItsCards(hand, false);

    if (!CardStrip) return;
    const Vector2 cardSize = CardStrip->CardSize * kCardScale;
    int cards = 0, groups = 0;
    for (CardsGroupRummy* group : hand.GroupList) {
        if (group->CardsOfGroup.empty()) continue;
        cards += static_cast<int>(group->CardsOfGroup.size());
        ++groups;
    }
    // Room for the whole hand at once: a row would otherwise grow (and copy its paths) a few times.
    CardStrip->Reserve(static_cast<std::size_t>(cards));
    _shown.reserve(static_cast<std::size_t>(cards + groups));
    // Cards overlap inside a group; a spacer of half a step parts the groups.
    const float room = CardPanelWidth - cardSize.x;
    const float units =
        static_cast<float>(std::max(1, cards - 1)) + 0.6f * static_cast<float>(std::max(0, groups - 1));
    const float step = std::min(cardSize.x * 0.72f, room / units);
    float x = -CardPanelWidth / 2 + cardSize.x / 2;
    int groupNumber = 0;
    for (CardsGroupRummy* group : hand.GroupList) {
        if (game) game->DisableBottomIndicatorOfIndex(group->GroupIndex);
        if (group->CardsOfGroup.empty()) continue;
        const float grey = group->IsInvalid() && !isWinner ? kGreyInvalid : kGreyValid;
        for (Card* card : group->CardsOfGroup) {
            const std::string& path = CardPicturePath(*card);
            const bool hat = card->PowerVal == 15;
            CardStrip->Add({path, x, grey, hat});
            _shown.push_back({path, hat, grey, false});
            x += step;
        }
        ++groupNumber;
        if (groupNumber < groups) {
            // A spacer is only room between groups: it shows nothing, so it needs no object.
            _shown.push_back({"", false, 0, true});
            x += step * 0.6f;
        }
    }
}

}  // namespace table
