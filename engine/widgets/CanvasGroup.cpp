/*
 * Combines the settings of the enabled groups on an object and its parents, walked afresh for each
 * query, and counts in a shared version the changes that can alter an interaction answer.
 */
#include "engine/widgets/CanvasGroup.h"

#include <cmath>

#include "engine/core/GameObject.h"

// Not-a-number counts as invisible rather than poisoning every colour below.
void CanvasGroup::SetAlpha(float alpha) {
    _alpha = std::isnan(alpha) ? 0.0f : Mathf::Clamp01(alpha);
}

void CanvasGroup::SetInteractable(bool on) {
    if (on == _interactable) return;
    _interactable = on;
    ++s_interactionVersion;
}

void CanvasGroup::SetIgnoreParentGroups(bool on) {
    if (on == _ignoreParentGroups) return;
    _ignoreParentGroups = on;
    ++s_interactionVersion;
}

namespace {

// Walks the groups from the object up, stopping after one that ignores its parents.
template <typename Visit>
void ForEachGroup(const GameObject& object, Visit&& visit) {
    if (CanvasGroup::Count() == 0) return;
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        bool stop = false;
        for (CanvasGroup* group : t->GetGameObject().GetComponents<CanvasGroup>()) {
            if (!group->Enabled()) continue;
            visit(*group);
            // Noted rather than returned at once, so the other enabled groups on this same object
            // are still visited before the walk ends.
            stop = stop || group->IgnoreParentGroups();
        }
        if (stop) return;
    }
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float alpha = 1;
    // Two nested groups at 0.5 each give 0.25; with no group met the answer stays 1.
    ForEachGroup(object, [&](const CanvasGroup& g) { alpha *= g.Alpha(); });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { allowed = allowed && g.Interactable(); });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
    bool allowed = true;
    // One visited group with BlocksRaycasts off settles it: groups further up cannot turn the
    // answer back.
    ForEachGroup(object, [&](const CanvasGroup& g) { allowed = allowed && g.BlocksRaycasts(); });
    return allowed;
}
