/*
 * Plays the end of the game as a chain of coroutines, each starting the next, and settles the
 * result on the way. ScaleToDestination records the winner and polls until the hands are shown;
 * the submit button can join the chain at the same point, and a flag keeps the profile from flying
 * twice. The profile's flight ends with the settlement, so coins, experience and save are final
 * before the trophy, the shake and the coin flights. Later steps read the winner, the camera and
 * _coinsMoved from members, so the settlement has to run before the shake.
 */
#include "table/WinnerTrophyRummy.h"

#include <cstdlib>
#include <string>

#include "engine/core/Camera.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Picture.h"
#include "engine/storage/SaveBatch.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Style.h"
#include "engine/widgets/Text.h"
#include "progression/Currency.h"
#include "progression/EPlayerStats.h"
#include "progression/Profile.h"
#include "progression/ZeltoConstants.h"
#include "progression/ZeltoUtil.h"
#include "rules/Random.h"
#include "table/DisplayCardsWithScoreRummy.h"
#include "table/GameManagerRummy.h"
#include "table/ITableRewardsRummy.h"
#include "table/PickAndThrowNotificationRummy.h"
#include "table/PlayerRummy.h"
#include "table/PlayersManagerRummy.h"
#include "table/ResultBoardItem.h"
#include "table/SaveStateHandlerRummy.h"
#include "table/ScoreSetterInProfilePicRummy.h"
#include "table/ThrownCardScroller.h"
#include "table/UIManagerRummy.h"
#if RUMMY_UI_AVAILABLE
#include "ui/MainAudioManager.h"
#endif

namespace table {

void WinnerTrophyRummy::Awake() {
    RegisterInstance(this);
}

void WinnerTrophyRummy::OnDestroy() {
    ClearInstance(this);
}

void WinnerTrophyRummy::Start() {
    // Looked up once and possibly null, so each later use checks it; CameraShake asks for the main
    // camera again in that case.
    _mainCamera = Camera::Main();
    if (DeclarePanelForAnimation) DeclarePanelForAnimation->SetActive(false);
    SceneManager& scenes = Engine::Current().Scenes();
    // The badges hang under a child of this object, one for each seat index, and DisplayCardsTable
    // hides them when the board comes.
    GameObject& holder = scenes.CreateObject("PointsAfterGameFinished", &GetTransform());
    for (int i = 0; i < kBadgeCount; ++i)
        _pointsInProfile[static_cast<std::size_t>(i)] =
            &ScoreSetterInProfilePicRummy::Build(holder.GetTransform(), i);
}

ScoreSetterInProfilePicRummy* WinnerTrophyRummy::GetPointShowingCanvasOfPlayers(int index) const {
    // The range is checked before the cast, because a negative index would turn into a huge
    // std::size_t.
    if (index < 0 || index >= kBadgeCount) return nullptr;
    return _pointsInProfile[static_cast<std::size_t>(index)];
}

// A human win collects the points of the other seats; a bot's win costs the human just the points
// of seat 0. With points {0, 10, 20} at rate 5, winner 0 gives 50 + 100 = 150. With points {30,
// 10, 0} and winner 2 the result is -150, and the 10 of the other bot plays no part. A rate of
// zero or less changes nothing.
int WinnerTrophyRummy::HumanBalanceChange(std::span<const int> points, int winnerIndex, int rate) {
    if (rate <= 0) return 0;
    long long total = 0;
    for (int i = 0; i < static_cast<int>(points.size()); ++i) {
        // Widened before the multiplication, so a large hand times a large rate cannot overflow
        // int.
        const long long p = static_cast<long long>(points[static_cast<std::size_t>(i)]) * rate;
        if (winnerIndex == 0 && i != 0) total += p;
        if (winnerIndex != 0 && i == 0) total = -p;
    }
    // Both limits have the same size, leaving out the lowest int, so SettleEndOfGame can negate a
    // loss without overflow.
    if (total > 2147483647LL) total = 2147483647LL;
    if (total < -2147483647LL) total = -2147483647LL;
    return static_cast<int>(total);
}

// ---------------------------------------------------------------- the sequence

void WinnerTrophyRummy::ScaleToDestination(PlayerRummy& winnerPlayer) {
    // One presentation per game: the reveal may ask twice (a declaration and a late submit).
    if (_running) return;
    // Nothing in this class clears the flag again, so one component presents one winner.
    _running = true;
    if (UIManagerRummy* screen = UIManagerRummy::GetInstance(); screen && screen->DiscardHistory)
        screen->DiscardHistory->HideToggleBtn();
    // Stored before the routine starts: the later steps find the winner through this pointer,
    // which does not own the player.
    _roundwinnerPlayer = &winnerPlayer;
    if (ScreenCracked) ScreenCracked->SetActive(false);
    StartRoutine(WaitForEveryHand());
}

Routine WinnerTrophyRummy::WaitForEveryHand() {
    // A bot's win waits here for the human's submit.
    for (;;) {
        // Looked up anew on each pass, so a missing manager just means another wait. The test
        // comes before the wait, so hands that are already shown go on without the 0.2 s delay.
        GameManagerRummy* game = GameManagerRummy::GetInstance();
        if (game && game->AllBotShowedCard && game->HumanShowedCard) break;
        co_await Wait::Seconds(kPollSeconds);
    }
    StartProfile();
}

void WinnerTrophyRummy::StartProfile() {
    // The poll and the submit button may both get here: the profile flies once.
    if (_profileStarted) return;
    _profileStarted = true;
    StartRoutine(ProfileMoveAndScale());
}

// Goes ahead without looking at the hand flags; when the poll gets through later, StartProfile
// finds the profile already started and returns.
void WinnerTrophyRummy::SubmittButtonPressedAfterArrangingFinishes() {
    HidePrompt();
    StartProfile();
}

void WinnerTrophyRummy::HidePrompt() {
    if (auto* prompt = PickAndThrowNotificationRummy::GetInstance())
        prompt->NotificationShow(false, "nothing");
}

// Goes from world to screen pixels through the camera, then to canvas units through the canvas.
// Without either one the result is the canvas origin.
Vector2 WinnerTrophyRummy::WorldToCanvas(Vector3 world) const {
    if (!_mainCamera || !PresentationCanvas) return {};
    const Vector3 screen = _mainCamera->WorldToScreenPoint(world);
    return PresentationCanvas->ScreenToCanvas({screen.x, screen.y});
}

void WinnerTrophyRummy::MakeProfileCopy(PlayerRummy& winner) {
    // The weak reference gives null once the old copy is gone, so at most one copy is left under
    // the panel.
    if (GameObject* old = _playerProfile.Get()) Engine::Current().Scenes().Destroy(*old);
    if (!DeclarePanelForAnimation) return;
    Transform& parent = DeclarePanelForAnimation->GetTransform();
    // As a child of the declare panel the copy shows and hides with it, so the panel has to be
    // active during the flight.
    RectTransform& copy = Style::MakeRect(parent, "WinnerProfile");
    copy.Place({0.5f, 0.5f}, {0, 0}, {240, 300});
    Transform& t = copy.GetTransform();
    // Children in the seat's order: face, name, then the line under it.
    Image& face = Style::MakePanel(t, "face", Color::FromRgba8(250, 214, 90));
    // A corner radius of half the side makes a circle: 95 of 190 here and 88 of 176 for the
    // picture, which leaves a 7 unit rim of the face colour around it.
    face.GetRectTransform().Place({0.5f, 0.5f}, {0, 50}, {190, 190});
    face.SetCornerRadius(95);
    Image& picture = Style::MakePanel(face.GetTransform(), "picture", Color::White());
    picture.GetRectTransform().Place({0.5f, 0.5f}, {0, 0}, {176, 176});
    picture.SetCornerRadius(88);
    picture.SetShadow(Color::Clear());
    // Without a picture for the seat the plain white disc stays.
    if (const Picture* sprite = ResultBoardItem::SeatFacePicture(winner)) {
        picture.SetPicture(sprite->Path());
        picture.SetType(Image::Type::Simple);
        picture.SetPreserveAspect(true);
    }
    Text& name = Style::MakeLabel(t, winner.IsHuman() ? std::string("You") : winner.Hand.Name, 40,
                                  Palette::TextLight, true);
    name.GetRectTransform().Place({0.5f, 0.5f}, {0, -82}, {420, 56});
    Text& line = Style::MakeLabel(t, winner.IsHuman() ? "Congratulations!!" : "", 34, Palette::Primary, true);
    line.GetRectTransform().Place({0.5f, 0.5f}, {0, -128}, {480, 48});
    _playerProfile = &copy.GetGameObject();

    const Vector3 seat = winner.ProfileDisplay() ? winner.ProfileDisplay()->GetTransform().Position()
                                                 : winner.GetTransform().Position();
    // The flight starts at the seat, so this position must be set before the tween below reads it
    // through its getter.
    copy.SetAnchoredPosition(WorldToCanvas(seat));
    const Vector3 startScale = copy.GetTransform().LocalScale();
    // The centre of the screen at depth 10, raised by half a unit.
    Vector3 centre{0, 0.5f, 0};
    // On a 1920 x 1080 screen this asks for the world point under pixel (960, 540). Without a
    // camera the fixed centre stays, though WorldToCanvas then returns the origin anyway.
    if (_mainCamera) {
        centre = _mainCamera->ScreenToWorldPoint(
            {static_cast<float>(Screen::Width()) * 0.5f, static_cast<float>(Screen::Height()) * 0.5f, 10});
        centre.y += 0.5f;
    }
    const Vector2 to = WorldToCanvas(centre);
    RectTransform* rect = &copy;
    // The lambdas hold a pointer by value because the tween goes on after this function has
    // returned. The 2D position travels as a Vector3 with z left at 0.
    _profileMove = Tween::Vector(
                       &copy,
                       [rect] {
                           const Vector2 p = rect->AnchoredPosition();
                           return Vector3{p.x, p.y, 0};
                       },
                       [rect](Vector3 p) {
                           rect->SetAnchoredPosition({p.x, p.y});
                       },
                       {to.x, to.y, 0}, kProfileMoveSeconds)
                       .SetUpdate(true);
    // Grows from the copy's own scale, and lasts as long as the move, so both end when
    // ProfileMoveAndScale stops waiting.
    _profileScale =
        Tween::Scale(copy.GetTransform(), startScale * kProfileGrowth, kProfileMoveSeconds).SetUpdate(true);
}

Routine WinnerTrophyRummy::ProfileMoveAndScale() {
    co_await Wait::Realtime(kProfileDelay);
    HidePrompt();
    PlayerRummy* winner = _roundwinnerPlayer;
    // Without a winner the chain ends here, before anything is shown or settled.
    if (!winner) co_return;
    if (DeclarePanelForAnimation) DeclarePanelForAnimation->SetActive(true);
    if (WinnerText) WinnerText->SetText(winner->IsHuman() ? "You Win" : "Winner");
    // The trophy is a child of the panel just switched on, so it is hidden until its own step
    // shows it.
    if (WinnerTrophy) WinnerTrophy->SetActive(false);
    MakeProfileCopy(*winner);
    co_await Wait::Realtime(kProfileMoveSeconds);
    // Settled before the next routine starts, since CameraShake and FlyCoins read _coinsMoved.
    SettleEndOfGame();
    StartRoutine(WinnerTrophyIndianRummy(*winner));
}

// The trophy drops in from ten times its size to normal. The wait runs even without a trophy
// object, so the shake keeps its moment.
Routine WinnerTrophyRummy::WinnerTrophyIndianRummy(PlayerRummy&) {
    if (WinnerTrophy) {
        WinnerTrophy->SetActive(true);
        Transform& t = WinnerTrophy->GetTransform();
        t.SetLocalScale(Vector3::One() * kTrophyStartScale);
        _trophyScale = Tween::Scale(t, Vector3::One(), kTrophySeconds).SetEase(Ease::OutQuad).SetUpdate(true);
    }
    co_await Wait::Realtime(kTrophySeconds);
    StartRoutine(CameraShake());
}

void WinnerTrophyRummy::SettleEndOfGame() {
    // Coins, the win, the experience and the game's statistics land together with the saved
    // game's deletion, in one batch: a kill before it replays the game with nothing counted, a
    // kill after it finds everything counted and nothing to resume. The flights later only show
    // the coins.
    SaveBatch batch;
    PlayerRummy* winner = _roundwinnerPlayer;
    PlayersManagerRummy* players = PlayersManagerRummy::GetInstance();
    const int rate = ZeltoConstants::GameRate;
    // Without a winner, a seat list or a positive rate the coins stay as they are, but the
    // experience and the save below still go through.
    if (winner && players && rate > 0) {
        std::vector<int> points;
        // Points are taken in list order, and HumanBalanceChange treats index 0 as the human, so
        // the list has to be in seat order.
        for (const PlayerRummy* seat : players->PlayersList) points.push_back(seat->Hand.playerPoint);
        // Only the human's balance changes: bots losing to bots is shown, not paid.
        _settledCoins = HumanBalanceChange(points, winner->PlayerIndex(), rate);
        if (_settledCoins > 0)
            Currency::IncreaseCurrency(ECurrency::coin, _settledCoins);
        else if (_settledCoins < 0)
            Currency::DecreaseCurrency(ECurrency::coin, -_settledCoins);
        // Set even when the change is 0: it says that the settlement ran, not that the balance
        // moved.
        _coinsMoved = true;
    }
    SaveStateHandlerRummy* save = SaveStateHandlerRummy::GetInstance();
    if (winner && winner->IsHuman() && save) save->IncrementRummyGameWins();
    // Every finished game is worth the same experience, won or lost.
    Profile::IncreasePlayerStats(EPlayerStats::xp, DisplayCardsWithScoreRummy::kExperiencePerGame);
    if (GameManagerRummy* game = GameManagerRummy::GetInstance()) game->SaveGameForNewRound();
}

Routine WinnerTrophyRummy::FlyCoins() {
    PlayersManagerRummy* players = PlayersManagerRummy::GetInstance();
    PlayerRummy* winner = _roundwinnerPlayer;
    if (!_coinsMoved || !players || !winner) co_return;
    const bool humanWon = winner->IsHuman();
    // A null destination stands for the human's win; for a bot's win the coins head for that bot's
    // seat.
    Transform* destination = humanWon ? nullptr : &winner->GetTransform();
    // Copy the list: a seat per frame, and nothing here may change the seats meanwhile.
    const std::vector<PlayerRummy*> seats = players->PlayersList;
    for (PlayerRummy* seat : seats) {
        // The coins a seat gives up fly from it; the human's own loss flies as a negative amount.
        int p = ZeltoUtil::GetCoinPerPoint(seat->Hand.playerPoint);
        if (!humanWon && seat->IsHuman()) p = -p;
        // The winner's own seat sends nothing but still takes its frame in the loop.
        if (seat != winner)
            ITableRewardsRummy::Current().MoveCoinToDestination(p, seat->GetTransform().Position(),
                                                                destination);
        co_await Wait::NextFrame();
    }
}

Routine WinnerTrophyRummy::CameraShake() {
    if (ScreenCracked) ScreenCracked->SetActive(true);
    // Stays false both when the UI is compiled out and when there is no audio manager, so the log
    // line covers both cases.
    bool played = false;
#if RUMMY_UI_AVAILABLE
    if (MainAudioManager* audio = MainAudioManager::GetInstance()) {
        audio->PlayAudio(SoundToPlayEnum::blast, true);
        played = true;
    }
#endif
    if (!played) EngineLog::Info("no sound player for the blast");

    // The coins fly beside the shake, a seat per frame.
    StartRoutine(FlyCoins());

    if (Camera* camera = _mainCamera ? _mainCamera : Camera::Main()) {
        Transform& t = camera->GetTransform();
        // Depth is kept through the shake; only x and y move.
        const float z = t.Position().z;
        GameManagerRummy* game = GameManagerRummy::GetInstance();
        Random& rng = game ? *game->Context().Rng : Random::Shared();
        // Measured on the unscaled clock, so a changed time scale neither stretches nor freezes
        // the shake.
        const double end = Engine::Current().GetClock().UnscaledTime() + kShakeSeconds;
        while (Engine::Current().GetClock().UnscaledTime() < end) {
            const float x = rng.Range(-kShakeReach, kShakeReach);
            const float y = rng.Range(-kShakeReach, kShakeReach);
            // Each offset is taken from x 0, y 0 and not from the last position, so the camera
            // cannot drift further than kShakeReach on either axis.
            t.SetPosition({x, y, z});
            co_await Wait::NextFrame();
        }
        t.SetPosition({0, 0, z});
    }

    PlayerRummy* winner = _roundwinnerPlayer;
    // A bot's win skips the win animation and its wait, so the board follows kBoardDelay after the
    // shake. After a human win with settled coins it comes 2.5 + 2 = 4.5 s after the shake at
    // normal time scale.
    if (!winner || !winner->IsHuman()) {
        StartRoutine(DisplayCardsTable(true));
        co_return;
    }
    co_await Wait::Seconds(_coinsMoved ? kWaitAfterCoins : kWaitWithoutCoins);
    ITableRewardsRummy::Current().ShowWinAnimation(true);
    ITableRewardsRummy::Current().ShowOnlyNewButton(false);
    StartRoutine(DisplayCardsTable(true));
}

Routine WinnerTrophyRummy::DisplayCardsTable(bool pauseAndShow) {
    if (pauseAndShow) co_await Wait::Realtime(kBoardDelay);
    // The presentation is cleared before the board opens, so the two never show together.
    ResetWinnerTrophysEverything();
    for (ScoreSetterInProfilePicRummy* badge : _pointsInProfile)
        if (badge) badge->Hide();
    if (Board && _roundwinnerPlayer) Board->WinCardsDisplay(_roundwinnerPlayer->PlayerIndex());
}

// Hides the copy without destroying it; MakeProfileCopy destroys it if another is made. The run
// flags and the settled amount are left as they are.
void WinnerTrophyRummy::ResetWinnerTrophysEverything() {
    if (GameObject* copy = _playerProfile.Get()) copy->SetActive(false);
    if (ScreenCracked) ScreenCracked->SetActive(false);
    if (WinnerTrophy) WinnerTrophy->SetActive(false);
    if (DeclarePanelForAnimation) DeclarePanelForAnimation->SetActive(false);
    HidePrompt();
}

}  // namespace table
