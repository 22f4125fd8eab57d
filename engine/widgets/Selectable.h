#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/widgets/UIPointerEvent.h"

class Graphic;

// Base of the widgets a player operates (buttons, toggles, sliders, text fields). It tints its
// target graphic for the normal, highlighted (mouse over), pressed and disabled looks. A widget is
// interactable when its own flag is on and every canvas group above allows interaction.
class Selectable : public Component,
                   public IPressHandler,
                   public IReleaseHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    struct Tints {
        Color normal = Color::White();
        Color highlighted{0.94f, 0.94f, 0.94f, 1};
        Color pressed{0.78f, 0.78f, 0.78f, 1};
        Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    };

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool on);
    // Own flag and the canvas groups above.
    bool IsInteractable() const;

    Graphic* TargetGraphic() const { return _target.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    const Tints& GetTints() const { return _tints; }
    void SetTints(const Tints& tints) { _tints = tints; }  // shown from the next frame

    bool IsPressed() const { return _pressed && _inside; }

    void OnPress(UIPointerEvent& event) override;
    void OnRelease(UIPointerEvent& event) override;
    void OnPointerEnter(UIPointerEvent& event) override;
    void OnPointerExit(UIPointerEvent& event) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    // Sets the tint for the current state.
    void ApplyTint();

private:
    void ApplyTint(bool interactable);
    // What the canvas groups above allowed at the last frame, and the versions it was read at:
    // read again only after a group or the hierarchy changed (most frames nothing did).
    struct GroupsSeen {
        bool known = false;
        bool allow = true;
        std::uint64_t groups = 0;
        std::uint64_t hierarchy = 0;
    };
    GroupsSeen _groupsSeen;
    WeakRef<Graphic> _target;
    Tints _tints;
    bool _interactable = true;
    bool _pressed = false;
    bool _inside = false;
    bool _hovered = false;
};
