#pragma once
#include "engine/core/Component.h"

namespace engine {

// Alpha and input rules for every element on its object and below it.
// Nested groups combine: alphas multiply, interactable and blocksRaycasts
// hold only where every group up to the canvas (or up to a group that ignores
// its parents) says so. A disabled group has no effect.
//
// blocksRaycasts false makes the elements transparent to taps, which go on to
// whatever lies below; interactable false leaves them catching taps but makes
// the buttons among them ignore those taps.
class CanvasGroup : public Component {
public:
    // What the groups above an element amount to at that element.
    struct Effect {
        float alpha = 1.f;
        bool interactable = true;
        bool blocksRaycasts = true;

        // This effect seen through `group`, one level further down.
        Effect Under(const CanvasGroup& group) const;
    };

    // The combined effect of the enabled groups on `object` and its
    // ancestors, up to and including the object of its canvas.
    static Effect EffectAt(const GameObject& object);

    // Designer-set. Alpha is kept within 0..1.
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha);
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore) { _ignoreParentGroups = ignore; }

    template <class B>
    static void Describe(B& b) {
        b.Field("alpha", &CanvasGroup::_alpha);
        b.Field("interactable", &CanvasGroup::_interactable);
        b.Field("blocksRaycasts", &CanvasGroup::_blocksRaycasts);
        b.Field("ignoreParentGroups", &CanvasGroup::_ignoreParentGroups);
    }

private:
    // Designer-set.
    float _alpha = 1.f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

}  // namespace engine
