#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

struct Card;
class GameObject;
class Picture;
class Image;
class Text;
class Transform;

namespace table {

class PlayerRummy;
class ResultCardStrip;

// One row of the results board: face, name, points, coins, the result and the hand laid out
// group by group (melds bright, the loser's invalid cards greyed).
class ResultBoardItem final : public Component {
public:
    static inline const Color kWinColor{0.3582f, 1, 0, 1};
    static inline const Color kLossColor{1, 0.7479f, 0, 1};
    static constexpr float kGreyInvalid = 0.7f;
    static constexpr float kGreyValid = 0.97f;
    static constexpr float kCardScale = 0.75f;
    static constexpr int kFrontDesign = 4;

    // Background is the row itself; the rest is made when the row is first filled (SetPos).
    Image* Face = nullptr;
    Text* PlayerName = nullptr;
    Text* PointText = nullptr;
    Text* CoinText = nullptr;
    Text* WinLossText = nullptr;
    Image* Background = nullptr;
    Transform* CardPanel = nullptr;        // the cards' place in the row
    ResultCardStrip* CardStrip = nullptr;  // draws the cards, on the holder
    float CardPanelWidth = 820;

    void SetPos(PlayerRummy& thisPlayer, bool isWinner);

    // What the row shows, for tests: one entry per picture ("" for a spacer), in order.
    struct ShownCard {
        std::string Picture;
        bool JokerHat = false;
        float Grey = 1;
        bool Spacer = false;
    };
    const std::vector<ShownCard>& ShownCards() const { return _shown; }

    // Coins of a row: (winner: every seat's points; others: their own) x rate, short format.
    static std::string CoinTextFor(long long coins);
    // The path of a card's picture on the board.
    static const std::string& CardPicturePath(const Card& card);
    // The picture a seat shows: its own, or the one its face fell back to.
    static const Picture* SeatFacePicture(const PlayerRummy& seat);

private:
    std::vector<ShownCard> _shown;
};

}  // namespace table
