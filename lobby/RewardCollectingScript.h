#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Tween.h"
#include "ui/ObjectPooling.h"
#include "ui/Singleton.h"

class AttractorParticles;
class Button;
class Canvas;
class GameObject;
class Image;
class Text;
class Transform;

// Coins and XP never just change on screen: they fly. One per scene. It shows the "collect" panel
// for gifts, sends coin or XP particles from a point to the coin counter, the XP counter or a seat,
// and credits the amount as they land (through each effect's ParticleCallback). A full-screen
// blocker stays up while anything flies; a safety time-out brings it down even if an effect never
// reports that it stopped.
class RewardCollectingScript final : public Component, public Singleton<RewardCollectingScript> {
public:
    using EffectTemplate = ObjectPooling::ItemTemplate;
    static constexpr const char* KEY_TIMEOUT_RECHECK_COLLECT_REWARS = "key_collect_recheck_reward_timeout";
    static constexpr const char* KEY_RECHECK_ITEM_MOVED = "recheck_if_itemMoved";
    static constexpr const char* KEY_COIN_PANEL_HIDE = "coin_panel_hide";
    static constexpr const char* KEY_XP_PANEL_HIDE = "xp_panel_hide";
    static constexpr const char* KEY_ATTRACTOR_RETURN = "attractor_return_to_pool_key";
    static constexpr int PoolSize = 5;

    // Settings (scene objects; null ones skip their step).
    EffectTemplate ParticleEffectTemplate;  // empty: flights do nothing and credit nothing
    Transform* ParticleEffectParent = nullptr;
    GameObject* OverlayPanel = nullptr;
    GameObject* _panelToShowCollect = nullptr;
    Image* _imageToShow = nullptr;
    Text* _valueToShow = nullptr;
    Button* _buttonToCollect = nullptr;
    std::string _defaultSprite = "coin_multiple";
    Color CoinTrailColor = Color::FromRgba8(255, 214, 90);
    Color XpTrailColor = Color::FromRgba8(120, 200, 255);
    int _burstAmount = 100;  // value one particle carries
    int minimumCoinParticles = 5;
    int maximumCoinParticles = 10;
    GameObject* XpPanelHolder = nullptr;
    GameObject* CoinPanelHolder = nullptr;
    Transform* _coinAttractPosition = nullptr;
    Transform* _xpAttractPosition = nullptr;
    float CoinFieldAnimationTime = 0.15f;
    EffectTemplate CoinAttractorParticle;  // the glitter where particles land; empty: none

    // ---- operations ----
    void ShowPanelToCollectCoin(const std::string& spriteToShow, int valueToShow,
                                std::function<void()> onSuccess, bool autoCollect);
    void OnCollectClicked();
    void PlayCoinAndXpAnimation(int coinValue, int xpValue);
    void PlayCollectCoinAnimation(int coinNumber);
    void PlayCollectionXpAnimation(int xpNumber);
    // startingPos: a point in this collector's world space (canvas units on a canvas); destination
    // null: the coin (XP) counter.
    void MoveCoinToDestination(int value, Vector3 startingPos, Transform* destination,
                               bool changePlayerCurrency);
    void MoveXpToDestination(int value, Vector3 startingPos, Transform* destination,
                             bool changePlayerCurrency);
    void CollectCoins(int coinValue);
    void ShowOverlayPanel(bool show, bool mustClose);
    // The point of the collector's space under a world point of the main camera (a seat).
    Vector3 WorldToCollectorPoint(Vector3 cameraWorld) const;

    // Alternative hooks for effects wired by hand (the default wiring goes through ParticleCallback).
    void OnLastParticleFinish(AttractorParticles& attractorParticles, int value);
    void OnParticleFinish(AttractorParticles& attractorParticles);

    // ---- used by ParticleCallback ----
    void ReturnEffect(GameObject& effect);
    void PunchCounter(bool isCurrency);
    void PlayGlitter(bool isCurrency, bool show);

    // What one flight emits: each particle carries `perParticle`, `count` of them.
    struct ParticlePlan {
        int perParticle = 1;
        int count = 0;
    };
    static ParticlePlan PlanParticles(int value, int burstAmount, int minimumParticles, int maximumParticles);

    int EffectsInUse() const;
    int EffectsInPool() const;
    bool IsOverlayShown() const;

    // The standard look on a canvas: blocker, collect panel, small coin and XP counters, the
    // particle layer and the default coin effect. Counters given are used as destinations.
    static RewardCollectingScript& Build(Canvas& canvas, Transform* coinCounter = nullptr,
                                         Transform* xpCounter = nullptr);
    // A coin or XP effect drawn on a canvas (AttractorParticles, its ParticleCallback and drawing).
    static GameObject& DefaultParticleEffect(Transform* parent);
    static GameObject& DefaultGlitter(Transform* parent);

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Flight {
        int value = 0;
        bool isCurrency = true;
        std::optional<Vector3> start;  // none: from the collect panel's picture
        Transform* destination = nullptr;
        bool credit = true;
        std::string picture;
    };
    void Fly(const Flight& flight);
    void ForceReturnAll();
    void ShowCounter(bool coins);
    void ShowPicture(const std::string& picture, const std::string& text);
    void FadePicture(float seconds);
    Transform* DefaultDestination(bool coins) const;
    EffectTemplate PoolTemplate();
    Routine CollectThenClose();
    Routine CoinThenXp(int coinValue, int xpValue);
    Routine HideAfter(GameObject* holder, CancellationToken token);
    Routine ReturnGlitterLater(WeakRef<GameObject> glitter, bool coins, CancellationToken token);

    std::function<void()> _onCollected;
    int _valueToCollect = 0;
    bool _collectPending = false;
    std::vector<WeakRef<GameObject>> _inUse;
    ObjectPooling::ItemQueue _pool;
    ObjectPooling::ItemQueue _coinsAttractorQueue;
    WeakRef<GameObject> _activeGlitter[2];
    Tween _pictureFade;
    Tween _punch[2];
    Vector3 _counterScale[2]{Vector3::One(), Vector3::One()};
    bool _counterScaleKnown[2]{false, false};
    Event<>::Subscription _collectSub;
};
