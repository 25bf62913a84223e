/*
 * Combines nested canvas groups into one effect: Under adds a single group on the way down, and
 * EffectAt gathers the groups from an object upwards and folds them with the same Under.
 */
#include "engine/ui/CanvasGroup.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

CanvasGroup::Effect CanvasGroup::Effect::Under(const CanvasGroup& group) const {
    if (group._ignoreParentGroups) return {group._alpha, group._interactable, group._blocksRaycasts};
    return {alpha * group._alpha, interactable && group._interactable, blocksRaycasts && group._blocksRaycasts};
}

CanvasGroup::Effect CanvasGroup::EffectAt(const GameObject& object) {
    // Collect upwards, then apply from the top down, as a canvas walk would.
    std::vector<const CanvasGroup*> groups;
    for (const GameObject* o = &object; o; o = o->Parent()) {
        bool stop = false;
        std::vector<CanvasGroup*> here;
        o->GetComponents(here);
        // Read backwards because the fold below reverses the whole list, which puts groups on one
        // object back in component order.
        for (auto it = here.rbegin(); it != here.rend(); ++it) {
            if (!(*it)->IsActiveAndEnabled()) continue;
            groups.push_back(*it);
            // Groups higher up cannot change the result past this one, so the climb ends after
            // this object.
            stop = stop || (*it)->_ignoreParentGroups;
        }
        if (stop || o->GetComponent<Canvas>()) break;
    }
    Effect effect;
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) effect = effect.Under(**it);
    return effect;
}

// NaN fails the first comparison and becomes 0.
void CanvasGroup::SetAlpha(float alpha) { _alpha = alpha > 0.f ? (alpha < 1.f ? alpha : 1.f) : 0.f; }

}  // namespace engine
