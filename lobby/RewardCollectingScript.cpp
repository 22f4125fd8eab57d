/*
 * Runs the flights of coins and XP and the gift panel that starts some of them. The public calls
 * fill a Flight and pass it to Fly, which takes an effect from the pool, lists it in _inUse, loads
 * its ParticleCallback with the amount, raises the blocker and starts the particles. ReturnEffect
 * puts a finished effect back, and the blocker comes down once _inUse is empty. A timeout set by
 * Fly calls ForceReturnAll, which settles whatever is still flying. Build wires a complete
 * collector; the fields must be filled before Start, which creates the pools from them.
 */
#include "lobby/RewardCollectingScript.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <limits>
#include <string>

#include "engine/core/AttractorParticles.h"
#include "engine/core/Camera.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Style.h"
#include "engine/widgets/Text.h"
#include "lobby/ParticleCallback.h"
#include "progression/Currency.h"
#include "progression/CurrencyUI.h"
#include "progression/PlayerStatsUpdater.h"
#include "progression/ZeltoConstants.h"
#include "rules/Random.h"
#include "ui/MainAudioManager.h"
#include "ui/PanelStyle.h"
#include "ui/UIParticleGraphic.h"

namespace {
// A ring of light that pops where particles land; replayed each time it is shown.
class GlitterPop final : public Component {
protected:
    // PlayGlitter switches the object off and on to get here again, possibly within the 0.35
    // seconds of the previous pop. The old tweens are therefore killed before scale and alpha are
    // reset, or they would keep driving the same values against the new ones.
    void OnEnable() override {
        auto* image = GetComponent<Image>();
        Transform& t = GetTransform();
        Tween::KillTweensOf(t);
        t.SetLocalScale({0.4f, 0.4f, 1});
        Tween::Scale(t, Vector3{1.5f, 1.5f, 1}, 0.35f).SetUpdate(true);
        if (image) {
            image->SetAlpha(1);
            Tween::KillTweensOf(*image);
            Tween::Fade(
                image, [image]() -> Color& { return image->ColorRef(); }, 0, 0.35f)
                .SetUpdate(true);
        }
    }
};

RoutineScheduler& Scheduler() {
    return Engine::Current().Routines();
}

// The absolute value, except that the smallest int has no positive counterpart and std::abs on it
// would overflow: -250 gives 250, while the smallest int gives the largest one, one short of its
// true size.
int Magnitude(int value) {
    return value == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : std::abs(value);
}
}  // namespace

// ---- set-up ----

void RewardCollectingScript::Awake() {
    RegisterInstance(this);
}

void RewardCollectingScript::Start() {
    // Without a parent of their own, effects hang under the collector itself. Fly and PlayGlitter
    // make the same choice, so pooled and later items end up in the same place.
    Transform* parent = ParticleEffectParent ? ParticleEffectParent : &GetTransform();
    if (ParticleEffectTemplate)
        ObjectPooling::InitializeObjectPooling(_pool, PoolSize, PoolTemplate(), parent, parent);
    if (CoinAttractorParticle)
        ObjectPooling::InitializeObjectPooling(_coinsAttractorQueue, PoolSize, CoinAttractorParticle, parent,
                                               parent);
    if (OverlayPanel) OverlayPanel->SetActive(false);
    if (_buttonToCollect) _collectSub = _buttonToCollect->OnClick().Subscribe([this] { OnCollectClicked(); });
}

// Wraps the configured template so that an effect made through it has unit scale and a
// ParticleCallback pointing here, adding the callback if the template left it out. The closure
// holds its own copy of the template and a weak reference to the collector, so it can be kept by
// others. Call it only with a non-empty ParticleEffectTemplate, as Start and Fly check first,
// because the closure calls the copy unconditionally.
RewardCollectingScript::EffectTemplate RewardCollectingScript::PoolTemplate() {
    WeakRef<RewardCollectingScript> self(this);
    EffectTemplate base = ParticleEffectTemplate;
    return [self, base](Transform* parent) -> GameObject& {
        GameObject& effect = base(parent);
        effect.GetTransform().SetLocalScale(Vector3::One());
        auto* callback = effect.GetComponent<ParticleCallback>();
        if (!callback) callback = &effect.AddComponent<ParticleCallback>();
        callback->Collector = self.Get();
        return effect;
    };
}

void RewardCollectingScript::OnDisable() {
    // The scheduler belongs to the engine and not to this component, so work pending under these
    // keys has to be cancelled by hand.
    Scheduler().CancelToken(KEY_COIN_PANEL_HIDE);
    Scheduler().CancelToken(KEY_XP_PANEL_HIDE);
    Scheduler().CancelTimeout(KEY_TIMEOUT_RECHECK_COLLECT_REWARS);
}

void RewardCollectingScript::OnDestroy() {
    ClearInstance(this);
    // A ParticleCallback holds a plain pointer to its collector, and effects may live under a
    // different parent and outlast it. Clearing the pointer keeps one still in flight from
    // reporting to a destroyed object.
    for (const auto& ref : _inUse)
        if (GameObject* effect = ref.Get())
            if (auto* callback = effect->GetComponent<ParticleCallback>()) callback->Collector = nullptr;
}

// ---- the plan of a flight ----

RewardCollectingScript::ParticlePlan RewardCollectingScript::PlanParticles(int value, int burstAmount,
                                                                           int minimumParticles,
                                                                           int maximumParticles) {
    // With a burst of 100 and limits of 5 and 10, a value of 730 gives 7 particles of 100, and
    // 3000 gives 10 of 100. A value of 50 is below the burst, so it gives 5 particles of 1. Count
    // times perParticle therefore need not equal the value, which is why Fly hands the full value
    // to the callback as well. A sign is ignored, and a value of 0 still emits the minimum.
    const int m = Magnitude(value);
    // A burst of at least 1 keeps the division below from dividing by zero.
    const int b = std::max(1, burstAmount);
    ParticlePlan plan;
    plan.perParticle = b < m ? b : 1;
    // std::clamp requires its lower limit not to exceed the upper one, so a maximum set below the
    // minimum is raised to it.
    plan.count = std::clamp(m / b, minimumParticles, std::max(minimumParticles, maximumParticles));
    return plan;
}

// ---- flights ----

Transform* RewardCollectingScript::DefaultDestination(bool coins) const {
    return coins ? _coinAttractPosition : _xpAttractPosition;
}

// Goes from the main camera's world to screen pixels, from there to canvas coordinates, and then
// through the canvas transform to world space again. With no main camera or no parent canvas the
// point comes back unchanged.
Vector3 RewardCollectingScript::WorldToCollectorPoint(Vector3 cameraWorld) const {
    Camera* camera = Camera::Main();
    Canvas* canvas = GetComponentInParent<Canvas>();
    if (!camera || !canvas) return cameraWorld;
    const Vector3 screen = camera->WorldToScreenPoint(cameraWorld);
    return canvas->GetTransform().TransformPoint(Vector3(canvas->ScreenToCanvas(screen.XY())));
}

void RewardCollectingScript::Fly(const Flight& flight) {
    if (!ParticleEffectTemplate) return;
    try {
        const bool fromPoint = flight.start.has_value();
        const bool inGame =
            Engine::Current().Scenes().ActiveSceneName() == ZeltoConstants::SceneNames::GameScene;
        // A flight from a given point turns the animate state on when it credits a positive value;
        // a flight from the panel picture turns it on in the game scene. Moving 500 coins to a
        // seat without crediting the player, for example, sets it to false.
        Currency::SetCurrencyAnimateState(fromPoint ? flight.credit && flight.value > 0 : inGame);

        // Flights from a point run on game time, so the guard shortens with the game speed.
        float scale = Engine::Current().GetClock().TimeScale();
        // Written as a negated comparison so that NaN is caught along with zero and negative
        // scales. At double speed the guard for a flight from a point is 2.8 / 2 = 1.4 seconds; a
        // flight from the picture keeps 6 whatever the speed.
        if (!(scale > 0)) scale = 1;
        const double guard = fromPoint ? 2.8 / scale : 6.0;
        WeakRef<RewardCollectingScript> self(this);
        // Started before an effect is taken, so the early returns below can leave the animate
        // state as it is: this timeout resets it. It settles all listed flights and not just this
        // one, and it resets the state even if the collector no longer exists, hence the weak
        // reference.
        Scheduler().StartTimeout(KEY_TIMEOUT_RECHECK_COLLECT_REWARS, guard, true, [self] {
            if (self) self->ForceReturnAll();
            Currency::SetCurrencyAnimateState(false);
        });

        Transform* parent = ParticleEffectParent ? ParticleEffectParent : &GetTransform();
        GameObject* effect = ObjectPooling::GetItemFromObjectPool(_pool, PoolTemplate(), parent, parent);
        if (!effect) return;
        auto* particles = effect->GetComponent<AttractorParticles>();
        auto* callback = effect->GetComponent<ParticleCallback>();
        // An effect that cannot fly or cannot report goes straight back to the pool, before it is
        // listed or the blocker is raised. Nothing is credited in that case.
        if (!particles || !callback) {
            ObjectPooling::ReturnItemItQueue(_pool, effect);
            return;
        }
        _inUse.emplace_back(effect);
        callback->Collector = this;

        // The start falls back from the given point to the panel picture, and then to the particle
        // parent.
        Vector3 start = parent->Position();
        if (fromPoint)
            start = *flight.start;
        else if (_imageToShow)
            start = _imageToShow->GetTransform().Position();
        effect->GetTransform().SetPosition(start);

        Transform* destination =
            flight.destination ? flight.destination : DefaultDestination(flight.isCurrency);
        // Coins bound for the small counter need it on screen to land on.
        if (!flight.destination) ShowCounter(flight.isCurrency);
        // With nowhere to go, the particles are drawn back to their own start. A target on a
        // canvas is handed over as a transform. Anything else, such as a seat in the world, is
        // projected once at launch, so later movement of the seat or the camera does not shift the
        // landing point.
        if (!destination)
            particles->SetAttractorPoint(start);
        else if (destination->GetGameObject().GetComponent<RectTransform>())
            particles->SetAttractor(destination);
        else
            particles->SetAttractorPoint(WorldToCollectorPoint(destination->Position()));
        particles->TexturePath = flight.picture;
        particles->TrailColor = flight.isCurrency ? CoinTrailColor : XpTrailColor;

        const ParticlePlan plan =
            PlanParticles(flight.value, _burstAmount, minimumCoinParticles, maximumCoinParticles);
        // The amounts must be in place before Play, so that the first landing already has them.
        callback->SetParticleCallbackData(flight.isCurrency, flight.value, plan.perParticle, plan.count,
                                          flight.credit);
        effect->SetActive(true);
        effect->GetTransform().SetAsLastSibling();
        ShowOverlayPanel(true, false);
        particles->Play(plan.count, Random::Shared());
    } catch (const std::exception& e) {
        // A failed flight must not leave the screen blocked, so the blocker is forced down even if
        // other effects are flying. If this effect was already listed in _inUse, it stays there
        // for the timeout to settle.
        EngineLog::Error(std::string("Failed to properly play the coin animation: ") + e.what());
        ShowOverlayPanel(false, true);
    }
}

// The first overlay call finds this effect still listed and so leaves the blocker up; the forced
// close further down is the one that lowers it. With a coin and an XP flight in the air, the first
// return leaves one entry and the blocker stays, and the second empties the list. References to
// destroyed effects are dropped on the way, so they cannot hold the list open.
void RewardCollectingScript::ReturnEffect(GameObject& effect) {
    ShowOverlayPanel(false, false);
    // The effect that stopped goes back (not the oldest: a coin flight and an XP flight overlap).
    std::erase_if(_inUse, [&](const WeakRef<GameObject>& ref) { return !ref || ref.Get() == &effect; });
    ObjectPooling::ReturnItemItQueue(_pool, &effect);
    if (_inUse.empty()) {
        ShowOverlayPanel(false, true);
        Scheduler().CancelTimeout(KEY_RECHECK_ITEM_MOVED);
    }
}

void RewardCollectingScript::ForceReturnAll() {
    // Works on a copy because stopping an effect can lead to ReturnEffect, which erases from
    // _inUse during this loop.
    const std::vector<WeakRef<GameObject>> flying = _inUse;
    for (const auto& ref : flying) {
        GameObject* effect = ref.Get();
        if (!effect) continue;
        // Whatever the flight still carried is paid before it is put away.
        if (auto* callback = effect->GetComponent<ParticleCallback>()) callback->FinishNow();
        auto* particles = effect->GetComponent<AttractorParticles>();
        if (particles && particles->IsPlaying()) particles->Stop();  // reports "stopped": returns it
        // Returned here only if Stop did not already do it, or was not called because the effect
        // was idle. A second return would put the same object into the pool queue twice.
        if (std::any_of(_inUse.begin(), _inUse.end(),
                        [&](const WeakRef<GameObject>& r) { return r.Get() == effect; }))
            ReturnEffect(*effect);
    }
    // What remains can only be references to objects that no longer exist.
    _inUse.clear();
    ShowOverlayPanel(false, true);
}

void RewardCollectingScript::MoveCoinToDestination(int value, Vector3 startingPos, Transform* destination,
                                                   bool changePlayerCurrency) {
    Fly({value, true, startingPos, destination, changePlayerCurrency, CurrencyNames::GetCoinImage(1)});
}

void RewardCollectingScript::MoveXpToDestination(int value, Vector3 startingPos, Transform* destination,
                                                 bool changePlayerCurrency) {
    Fly({value, false, startingPos, destination, changePlayerCurrency, "xp"});
}

void RewardCollectingScript::PlayCollectCoinAnimation(int coinNumber) {
    // Shown here because Fly brings up the counter by itself only when the flight has no
    // destination, and this one names its target. The same holds for the XP flight and for
    // CollectCoins. All three credit the amount, so a caller must not add it again.
    ShowCounter(true);
    Fly({coinNumber, true, std::nullopt, _coinAttractPosition, true, CurrencyNames::coin_single});
}

void RewardCollectingScript::PlayCollectionXpAnimation(int xpNumber) {
    ShowCounter(false);
    Fly({xpNumber, false, std::nullopt, _xpAttractPosition, true, "xp"});
}

void RewardCollectingScript::CollectCoins(int coinValue) {
    ShowCounter(true);
    Fly({coinValue, true, std::nullopt, _coinAttractPosition, true, CurrencyNames::coin_single});
}

// ---- the collect panel ----

void RewardCollectingScript::ShowPicture(const std::string& picture, const std::string& text) {
    // A fade still running would go on lowering the alpha that is set to 1 below. FadePicture
    // keeps its tween in _pictureFade for this purpose.
    _pictureFade.Kill();
    if (_imageToShow) {
        _imageToShow->SetPicture(picture.empty() ? _defaultSprite : picture);
        _imageToShow->SetAlpha(1);
    }
    if (_valueToShow) _valueToShow->SetText(text);
}

void RewardCollectingScript::FadePicture(float seconds) {
    if (!_imageToShow) return;
    Image* image = _imageToShow;
    _pictureFade.Kill();
    _pictureFade = Tween::Fade(
                       image, [image]() -> Color& { return image->ColorRef(); }, 0, seconds)
                       .SetUpdate(true);
}

// Holds one gift at a time: a new call overwrites the amount and the callback of a gift not yet
// collected. The pending flag has to be set before the auto-collect at the end, since
// OnCollectClicked ignores a call without it.
void RewardCollectingScript::ShowPanelToCollectCoin(const std::string& spriteToShow, int valueToShow,
                                                    std::function<void()> onSuccess, bool autoCollect) {
    _valueToCollect = valueToShow;
    _onCollected = std::move(onSuccess);
    _collectPending = true;
    ShowPicture(spriteToShow, std::to_string(valueToShow));
    if (_panelToShowCollect) _panelToShowCollect->SetActive(true);
    // A paused or altered game speed becomes normal here, and this class does not restore the
    // earlier value.
    Engine::Current().GetClock().SetTimeScale(1);
    if (_buttonToCollect) _buttonToCollect->GetGameObject().SetActive(!autoCollect);
    if (autoCollect) OnCollectClicked();
}

void RewardCollectingScript::OnCollectClicked() {
    // One gift is paid once, however often the button or the auto-collect fires.
    if (!_collectPending) return;
    _collectPending = false;
    StartRoutine(CollectThenClose());
}

// Takes the amount and clears it, launches the coins, and closes the panel after one second of
// real time, the length of the picture's fade. The callback runs at that point; it does not wait
// for the coins to land.
Routine RewardCollectingScript::CollectThenClose() {
    const int amount = _valueToCollect;
    _valueToCollect = 0;
    PlayCollectCoinAnimation(amount);
    FadePicture(1);
    if (_buttonToCollect) _buttonToCollect->GetGameObject().SetActive(false);
    co_await Wait::Realtime(1);
    if (_panelToShowCollect) _panelToShowCollect->SetActive(false);
    // The callback is moved out and the member cleared before the call, because it may open the
    // panel for the next gift and store a new callback. Clearing afterwards would erase that one.
    if (auto done = std::move(_onCollected)) {
        _onCollected = nullptr;
        done();
    }
}

void RewardCollectingScript::PlayCoinAndXpAnimation(int coinValue, int xpValue) {
    StartRoutine(CoinThenXp(coinValue, xpValue));
}

// Shows coins for two seconds and then XP for one, both on the gift panel with its button hidden.
// With 500 and 40 the label reads "500 coins" and then "40 xp". The pending gift and its callback
// are not touched.
Routine RewardCollectingScript::CoinThenXp(int coinValue, int xpValue) {
    if (_buttonToCollect) _buttonToCollect->GetGameObject().SetActive(false);
    if (_panelToShowCollect) _panelToShowCollect->SetActive(true);
    ShowPicture(CurrencyNames::GetCoinImage(coinValue), std::to_string(coinValue) + " coins");
    FadePicture(1);
    PlayCollectCoinAnimation(coinValue);
    co_await Wait::Realtime(2);
    ShowPicture("xp", std::to_string(xpValue) + " xp");
    FadePicture(1);
    PlayCollectionXpAnimation(xpValue);
    co_await Wait::Realtime(1);
    if (_panelToShowCollect) _panelToShowCollect->SetActive(false);
}

// ---- blocker, counters, glitter ----

void RewardCollectingScript::ShowOverlayPanel(bool show, bool mustClose) {
    // Without a blocker object the coin sound below is skipped too.
    if (!OverlayPanel) return;
    if (show) {
        OverlayPanel->SetActive(true);
        OverlayPanel->GetTransform().SetAsLastSibling();
        if (auto* audio = MainAudioManager::GetInstance())
            audio->PlayAudio(SoundToPlayEnum::coin_collect, true);
        return;
    }
    // An ordinary close gives way while effects are listed; mustClose ignores them.
    if (!mustClose && EffectsInUse() > 0) return;
    OverlayPanel->SetActive(false);
}

void RewardCollectingScript::ShowCounter(bool coins) {
    GameObject* holder = coins ? CoinPanelHolder : XpPanelHolder;
    // The holder is null when Build was given the scene's own counter, so there is nothing to show
    // or hide.
    if (!holder) return;
    holder->SetActive(true);
    const CancellationToken token = Scheduler().NewToken(coins ? KEY_COIN_PANEL_HIDE : KEY_XP_PANEL_HIDE);
    StartRoutine(HideAfter(holder, token));
}

// The wait ends without hiding if its token is cancelled. The raw pointer is turned into a weak
// one before waiting, because the counter may be destroyed within those 2.5 seconds.
Routine RewardCollectingScript::HideAfter(GameObject* holder, CancellationToken token) {
    WeakRef<GameObject> weak(holder);
    if (!co_await Wait::Realtime(2.5).Unless(token)) co_return;
    try {
        if (GameObject* h = weak.Get()) h->SetActive(false);
    } catch (const std::exception& e) {
        EngineLog::Error(std::string("Error: ") + e.what());
    }
}

void RewardCollectingScript::PunchCounter(bool isCurrency) {
    GameObject* holder = isCurrency ? CoinPanelHolder : XpPanelHolder;
    if (!holder) return;
    const int k = isCurrency ? 0 : 1;
    Transform& t = holder->GetTransform();
    // The resting scale is read once, before the first punch changes it. Reading it on later
    // landings could catch the counter in mid-punch and make it grow for good.
    if (!_counterScaleKnown[k]) {
        _counterScale[k] = t.LocalScale();
        _counterScaleKnown[k] = true;
    }
    // Punches landing in a row restart from rest instead of stacking up.
    _punch[k].Kill();
    t.SetLocalScale(_counterScale[k]);
    _punch[k] = Tween::PunchScale(t, {0.3f, 0.3f, 0.3f}, CoinFieldAnimationTime, 10)
                    .SetEase(Ease::Linear)
                    .SetUpdate(true);
}

// The first landing takes a glitter from the pool, and later ones reuse and replay it until a call
// with show false hands it over for return one second later. Coins use slot 0 and XP slot 1, each
// with its own token name, while both draw from the same pool. Hiding with no active glitter does
// nothing.
void RewardCollectingScript::PlayGlitter(bool isCurrency, bool show) {
    const int k = isCurrency ? 0 : 1;
    const std::string name = std::string(KEY_ATTRACTOR_RETURN) + std::to_string(k);
    if (!show) {
        GameObject* glitter = _activeGlitter[k].Get();
        if (!glitter) return;
        _activeGlitter[k].Reset();
        StartRoutine(ReturnGlitterLater(glitter, isCurrency, Scheduler().NewToken(name)));
        return;
    }
    if (!CoinAttractorParticle) return;
    Transform* destination = DefaultDestination(isCurrency);
    Transform* parent = ParticleEffectParent ? ParticleEffectParent : &GetTransform();
    GameObject* glitter = _activeGlitter[k].Get();
    if (!glitter) {
        Scheduler().CancelToken(name);
        glitter =
            ObjectPooling::GetItemFromObjectPool(_coinsAttractorQueue, CoinAttractorParticle, parent, parent);
        if (!glitter) return;
        _activeGlitter[k] = glitter;
    }
    if (destination) glitter->GetTransform().SetPosition(destination->Position());
    // Showing it again replays the pop.
    glitter->SetActive(false);
    glitter->SetActive(true);
}

Routine RewardCollectingScript::ReturnGlitterLater(WeakRef<GameObject> glitter, bool coins,
                                                   CancellationToken token) {
    (void)coins;
    if (!co_await Wait::Realtime(1).Unless(token)) co_return;
    if (GameObject* g = glitter.Get()) ObjectPooling::ReturnItemItQueue(_coinsAttractorQueue, g);
}

// Credits the whole value in one step, for coins only, so an effect wired to this hook must not
// also be credited through its ParticleCallback.
void RewardCollectingScript::OnLastParticleFinish(AttractorParticles& attractorParticles, int value) {
    (void)attractorParticles;
    EngineLog::Info("increased coins " + std::to_string(value));
    if (value != 0) Currency::IncreaseCurrency(ECurrency::coin, value);
    PlayGlitter(true, false);
}

void RewardCollectingScript::OnParticleFinish(AttractorParticles& attractorParticles) {
    (void)attractorParticles;
    PunchCounter(true);
    if (auto* audio = MainAudioManager::GetInstance()) audio->PlayAudio(SoundToPlayEnum::coin_collect, true);
    PlayGlitter(true, true);
}

// Counts live references, so an effect destroyed in flight does not keep the blocker up.
int RewardCollectingScript::EffectsInUse() const {
    return static_cast<int>(
        std::count_if(_inUse.begin(), _inUse.end(), [](const WeakRef<GameObject>& r) { return bool(r); }));
}
int RewardCollectingScript::EffectsInPool() const {
    return static_cast<int>(
        std::count_if(_pool.begin(), _pool.end(), [](const WeakRef<GameObject>& r) { return bool(r); }));
}
bool RewardCollectingScript::IsOverlayShown() const {
    return OverlayPanel && OverlayPanel->ActiveSelf();
}

// ---- the standard look ----

GameObject& RewardCollectingScript::DefaultParticleEffect(Transform* parent) {
    GameObject& effect = GameObject::Create("CoinParticles", parent);
    auto& rect = effect.AddComponent<RectTransform>();
    rect.SetSizeDelta({0, 0});
    auto& particles = effect.AddComponent<AttractorParticles>();
    // Canvas units: a flight across half the screen takes about two thirds of a second.
    particles.Spread = 220;
    particles.Speed = 1500;
    particles.SpeedVariation = 0.25f;
    particles.MaxStartDelay = 0.2f;
    particles.MinFlightTime = 0.45f;
    particles.ParticleSize = 72;
    effect.AddComponent<UIParticleGraphic>();
    // Fly turns away an effect that lacks AttractorParticles or ParticleCallback, so a custom
    // template needs the former; PoolTemplate supplies the latter if it is absent.
    effect.AddComponent<ParticleCallback>();
    return effect;
}

GameObject& RewardCollectingScript::DefaultGlitter(Transform* parent) {
    GameObject& glitter = GameObject::Create("CoinGlitter", parent);
    auto& rect = glitter.AddComponent<RectTransform>();
    rect.SetSizeDelta({110, 110});
    auto& image = glitter.AddComponent<Image>();
    image.SetColor(Color::FromRgba8(255, 240, 170, 200));
    // Half of the 110 side length, which rounds the square into a disc.
    image.SetCornerRadius(55);
    image.SetRaycastTarget(false);
    glitter.AddComponent<GlitterPop>();
    return glitter;
}

namespace {
// A small rounded pill with an icon and a number, hung from a top corner.
RectTransform& MakeCounter(Transform& parent, const std::string& name, const std::string& icon,
                           Vector2 anchor, Vector2 at, RectTransform*& iconRect, Text*& value) {
    Image& pill = Style::MakePanel(parent, name, Color::FromRgba8(20, 24, 30, 220));
    RectTransform& rect = pill.GetRectTransform();
    // The corner anchor also serves as the pivot, so the offset is measured from the pill's own
    // corner: {0, 1} with {40, -40} sits 40 units in from the left and 40 below the top.
    rect.Place(anchor, at, {300, 84}, anchor);
    pill.SetCornerRadius(42);
    pill.SetOutline(Palette::Primary, 3);
    RectTransform& iconBox = Style::MakeRect(rect.GetTransform(), "Icon");
    iconBox.Place({0, 0.5f}, {44, 0}, {76, 76});
    auto& iconImage = iconBox.GetGameObject().AddComponent<Image>();
    iconImage.SetPicture(icon);
    iconImage.SetPreserveAspect(true);
    iconImage.SetRaycastTarget(false);
    iconRect = &iconBox;
    Text& text = Style::MakeLabel(rect.GetTransform(), "0", 40, Palette::TextLight, true);
    text.GetRectTransform().Stretch(92, 0, 18, 0);
    text.SetAlignment(Text::Alignment::MiddleLeft);
    value = &text;
    return rect;
}
}  // namespace

RewardCollectingScript& RewardCollectingScript::Build(Canvas& canvas, Transform* coinCounter,
                                                      Transform* xpCounter) {
    // Siblings created later are drawn on top, so the order below matters: gift panel, counters,
    // blocker layer, particles. The blocker thus covers the panel and the counters, and the coins
    // fly above it.
    RectTransform& root = Style::MakeRect(canvas.GetTransform(), "RewardCollector");
    root.Stretch();
    Transform& rt = root.GetTransform();

    // The gift panel: a dimmed backdrop, a card with the picture, the amount and a button.
    RectTransform& panelRoot = Style::MakeRect(rt, "CollectPanel");
    panelRoot.Stretch();
    Style::MakeOverlay(panelRoot.GetTransform());
    Image& card = Style::MakePanel(panelRoot.GetTransform(), "Card");
    card.GetRectTransform().Place({0.5f, 0.5f}, {0, 0}, {640, 560});
    // The same title bar as the dialogues: flush with the card's top, its lower edge squared off.
    Image& header = Style::MakePanel(card.GetTransform(), "Header", PanelPalette::TitleBar);
    header.GetRectTransform().Place({0.5f, 1}, {0, 0}, {640, PanelStyle::TitleBarHeight}, {0.5f, 1});
    header.SetCornerRadius(Style::CornerRadius * 1.5f);
    header.SetShadow(Color::Clear());
    Image& lowerEdge = Style::MakePanel(header.GetTransform(), "Lower Edge", PanelPalette::TitleBar);
    // The strip is anchored to the bar's lower half, made 2 units taller and moved down by 2. On a
    // bar 100 high it would run from -2 to 50.
    lowerEdge.GetRectTransform().SetAnchors({0, 0}, {1, 0.5f});
    lowerEdge.GetRectTransform().SetPivot({0.5f, 0});
    lowerEdge.GetRectTransform().SetSizeDelta({0, 2});  // past the bar's foot, so no corner peeks out
    lowerEdge.GetRectTransform().SetAnchoredPosition({0, -2});
    lowerEdge.SetCornerRadius(0);
    lowerEdge.SetShadow(Color::Clear());
    lowerEdge.SetRaycastTarget(false);
    Text& title =
        Style::MakeLabel(header.GetTransform(), "Reward", Style::TitleSize, PanelPalette::TitleText, true);
    title.GetRectTransform().Stretch();
    title.SetShadow(Color{0, 0, 0, 0.35f}, {0, -3});
    RectTransform& pictureBox = Style::MakeRect(card.GetTransform(), "Picture");
    pictureBox.Place({0.5f, 0.5f}, {0, 50}, {220, 220});
    auto& picture = pictureBox.GetGameObject().AddComponent<Image>();
    picture.SetPreserveAspect(true);
    picture.SetRaycastTarget(false);
    Text& amount = Style::MakeLabel(card.GetTransform(), "0", 60, Palette::TextDark, true);
    amount.GetRectTransform().Place({0.5f, 0.5f}, {0, -95}, {560, 80});
    Button& collect = Style::MakeButton(card.GetTransform(), "Collect", Palette::Success);
    collect.GetComponent<RectTransform>()->Place({0.5f, 0}, {0, 70}, {360, Style::ButtonHeight});
    // Hidden until ShowPanelToCollectCoin or CoinThenXp brings it up.
    panelRoot.GetGameObject().SetActive(false);

    // Small counters shown while a reward flies in. A scene with counters of its own gets none:
    // coins land on the scene's counter, which punches by itself while the balance changes.
    GameObject* coinHolder = nullptr;
    GameObject* xpHolder = nullptr;
    Transform* coinTarget = coinCounter;
    Transform* xpTarget = xpCounter;
    // A counter built here is the holder that gets shown, punched and hidden, while its icon is
    // the landing point. With a scene counter the holder stays null, which turns ShowCounter and
    // PunchCounter into no-ops for that kind.
    if (!coinCounter) {
        RectTransform* icon = nullptr;
        Text* text = nullptr;
        RectTransform& coins = MakeCounter(rt, "CoinCounter", "coin", {0, 1}, {40, -40}, icon, text);
        coins.GetGameObject().AddComponent<CurrencyUI>().ValueTextWidget = text;
        coins.GetGameObject().SetActive(false);
        coinHolder = &coins.GetGameObject();
        coinTarget = &icon->GetTransform();
    }
    if (!xpCounter) {
        RectTransform* icon = nullptr;
        Text* text = nullptr;
        RectTransform& xp = MakeCounter(rt, "XpCounter", "xp", {1, 1}, {-40, -40}, icon, text);
        auto& xpUi = xp.GetGameObject().AddComponent<PlayerStatsUpdater>();
        xpUi.StatsToUpdate = EPlayerStats::xp;
        xpUi.SetCustomLabel = true;
        xpUi.ValueTextWidget = text;
        xp.GetGameObject().SetActive(false);
        xpHolder = &xp.GetGameObject();
        xpTarget = &icon->GetTransform();
    }

    // The blocker sits in its own layer, so bringing it to the front never covers the coins.
    RectTransform& blockerLayer = Style::MakeRect(rt, "BlockerLayer");
    blockerLayer.Stretch();
    Image& blocker = Style::MakeOverlay(blockerLayer.GetTransform(), Color::Clear());
    RectTransform& particlesLayer = Style::MakeRect(rt, "Particles");
    particlesLayer.Stretch();

    auto& script = root.GetGameObject().AddComponent<RewardCollectingScript>();
    script.ParticleEffectTemplate = DefaultParticleEffect;
    script.CoinAttractorParticle = DefaultGlitter;
    script.ParticleEffectParent = &particlesLayer.GetTransform();
    script.OverlayPanel = &blocker.GetGameObject();
    script._panelToShowCollect = &panelRoot.GetGameObject();
    script._imageToShow = &picture;
    script._valueToShow = &amount;
    script._buttonToCollect = &collect;
    script.CoinPanelHolder = coinHolder;
    script.XpPanelHolder = xpHolder;
    script._coinAttractPosition = coinTarget;
    script._xpAttractPosition = xpTarget;
    return script;
}
