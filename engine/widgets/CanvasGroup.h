#pragma once

#include <cstdint>

#include "engine/core/Component.h"

class GameObject;

// Settings for a whole subtree of widgets: Alpha multiplies the opacity of everything below,
// Interactable=false makes every button, slider, toggle and field below non-interactable, and
// BlocksRaycasts=false lets pointer events pass through the subtree to whatever lies beneath.
// Groups multiply down the hierarchy unless IgnoreParentGroups is set.
class CanvasGroup : public Component {
public:
    CanvasGroup() { ++s_count; }
    ~CanvasGroup() override { --s_count; }
    CanvasGroup(const CanvasGroup&) = delete;
    CanvasGroup& operator=(const CanvasGroup&) = delete;

    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha);
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool on);
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool on) { _blocksRaycasts = on; }
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool on);

    // Combined settings over the object and its parents (enabled groups only).
    static float EffectiveAlpha(const GameObject& object);
    static bool AllowsInteraction(const GameObject& object);
    static bool AllowsRaycasts(const GameObject& object);
    // Goes up whenever what AllowsInteraction answers for an object on an active branch may have
    // changed through a group (one switched on or off, its Interactable or IgnoreParentGroups
    // set); a change of parent counts in the scene's hierarchy version instead.
    static std::uint64_t InteractionVersion() { return s_interactionVersion; }
    // Groups that exist, in every engine: with none, every answer above is the plain one without
    // a walk up the parents (most scenes have none; the buttons ask at every change of the tree).
    static int Count() { return s_count; }

protected:
    void OnEnable() override { ++s_interactionVersion; }
    void OnDisable() override { ++s_interactionVersion; }

private:
    static inline std::uint64_t s_interactionVersion = 0;
    static inline int s_count = 0;
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};
