/*
 * Start builds two scale sequences on the object's transform and joins the button's pointer events
 * to them. Pressing plays one and letting go plays the other; since both write the same scale,
 * each handler pauses the sequence it is leaving. OnDestroy kills both.
 */
#include "ui/BtnPuchuk.h"

#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"

namespace {
struct Step {
    Vector3 scale;
    float seconds;
};

Tween BuildSequence(Transform& t, const std::vector<Step>& steps) {
    Tween sequence = Tween::Sequence();
    for (const Step& s : steps) sequence.Append(Tween::Scale(t, s.scale, s.seconds));
    // Auto-kill is off because the handlers restart a sequence that has already finished. The
    // pause below keeps it still until the first press.
    sequence.SetUpdate(true).SetAutoKill(false).SetTarget(&t.GetGameObject());
    sequence.Pause();
    return sequence;
}
}  // namespace

void BtnPuchuk::Start() {
    _button = GetComponent<Button>();
    _image = GetComponent<Image>();
    if (!_image) _image = GetComponentInChildren<Image>(true);
    Transform& t = GetTransform();
    // The resting scale is one, whatever the scene had set; the release sequence ends there too.
    t.SetLocalScale(Vector3::One());
    // The steps add up to 0.41 s, after which a held button rests at the last scale.
    _pressed = BuildSequence(t, {{{0.85f, 0.9f, 1}, 0.16f},
                                 {{0.9f, 0.95f, 1}, 0.05f},
                                 {{0.87f, 0.92f, 1}, 0.06f},
                                 {{0.85f, 0.9f, 1}, 0.06f},
                                 {{0.9f, 1, 1}, 0.03f},
                                 {{0.87f, 0.92f, 1}, 0.05f}});
    _released = BuildSequence(t, {{{0.95f, 1, 1}, 0.08f},
                                  {{1, 1.1f, 1}, 0.03f},
                                  {{0.97f, 1.02f, 1}, 0.08f},
                                  {{0.95f, 1, 1}, 0.03f},
                                  {{1, 1.1f, 1}, 0.05f},
                                  {{0.97f, 1.02f, 1}, 0.03f},
                                  {{1, 1, 1}, 0.01f}});
    if (Button* button = _button.Get()) {
        // The button raises these for presses while it is interactable only.
        _downSub = button->OnPointerPressed().Subscribe([this] { OnPressed(); });
        _upSub = button->OnPointerReleased().Subscribe([this] { OnReleased(); });
    }
}

void BtnPuchuk::OnPressed() {
    // A quick second press can arrive during the 0.31 s spring, which would otherwise fight the
    // squash over the scale.
    _released.Pause();
    _pressed.Restart();
}

void BtnPuchuk::OnReleased() {
    // Back to the start of the squash, then the spring.
    _pressed.Restart();
    _pressed.Pause();
    _released.Restart();
}

void BtnPuchuk::OnDestroy() {
    _pressed.Kill();
    _released.Kill();
}
