#pragma once
#include <glm/glm.hpp>
#include <string>
#include <utility>

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {

// Tweens of UI components, run by the runner of the component's context. The
// component is the target: Tweens::Kill(rect) cancels a slide. Scales of UI
// elements are tweened through their Transform (TransformTweens.h).

inline TweenHandle TweenAnchoredPosition(RectTransform& rect, const glm::vec2& end, float duration,
                                         TweenOptions options = {}) {
    RectTransform* r = &rect;
    return Tweens::Of(rect.context())
        .To<glm::vec2>(
            rect, [r] { return r->AnchoredPosition(); }, [r](const glm::vec2& p) { r->SetAnchoredPosition(p); },
            end, duration, std::move(options));
}

// One axis of the anchored position (a slide in or out); the other is left alone.
inline TweenHandle TweenAnchoredPositionAxis(RectTransform& rect, int axis, float end, float duration,
                                             TweenOptions options = {}) {
    RectTransform* r = &rect;
    return Tweens::Of(rect.context())
        .To<float>(
            rect, [r, axis] { return r->AnchoredPosition()[axis]; },
            [r, axis](const float& v) {
                glm::vec2 p = r->AnchoredPosition();
                p[axis] = v;
                r->SetAnchoredPosition(p);
            },
            end, duration, std::move(options));
}

inline TweenHandle TweenAnchoredPositionX(RectTransform& rect, float end, float duration, TweenOptions options = {}) {
    return TweenAnchoredPositionAxis(rect, 0, end, duration, std::move(options));
}

inline TweenHandle TweenAnchoredPositionY(RectTransform& rect, float end, float duration, TweenOptions options = {}) {
    return TweenAnchoredPositionAxis(rect, 1, end, duration, std::move(options));
}

// Moves the element's pivot to a point in canvas pixels (towards another
// element, whatever their parents), read and written through the canvas position.
inline TweenHandle TweenCanvasPosition(RectTransform& rect, const glm::vec2& end, float duration,
                                       TweenOptions options = {}) {
    RectTransform* r = &rect;
    return Tweens::Of(rect.context())
        .To<glm::vec2>(
            rect, [r] { return r->CanvasPosition(); }, [r](const glm::vec2& p) { r->SetCanvasPosition(p); }, end,
            duration, std::move(options));
}

// The colour (RGBA) or the alpha alone of an image or a text.
inline TweenHandle TweenColor(Graphic& graphic, const glm::vec4& end, float duration, TweenOptions options = {}) {
    Graphic* g = &graphic;
    return Tweens::Of(graphic.context())
        .To<glm::vec4>(
            graphic, [g] { return g->Color(); }, [g](const glm::vec4& c) { g->SetColor(c); }, end, duration,
            std::move(options));
}

inline TweenHandle TweenAlpha(Graphic& graphic, float end, float duration, TweenOptions options = {}) {
    Graphic* g = &graphic;
    return Tweens::Of(graphic.context())
        .To<float>(
            graphic, [g] { return g->Alpha(); }, [g](const float& a) { g->SetAlpha(a); }, end, duration,
            std::move(options));
}

inline TweenHandle TweenAlpha(CanvasGroup& group, float end, float duration, TweenOptions options = {}) {
    CanvasGroup* g = &group;
    return Tweens::Of(group.context())
        .To<float>(
            group, [g] { return g->Alpha(); }, [g](const float& a) { g->SetAlpha(a); }, end, duration,
            std::move(options));
}

inline TweenHandle TweenFillAmount(Image& image, float end, float duration, TweenOptions options = {}) {
    Image* i = &image;
    return Tweens::Of(image.context())
        .To<float>(
            image, [i] { return i->FillAmount(); }, [i](const float& f) { i->SetFillAmount(f); }, end, duration,
            std::move(options));
}

// Written through SetValue, so the slider's own range and whole-number rule apply.
inline TweenHandle TweenValue(Slider& slider, float end, float duration, TweenOptions options = {}) {
    Slider* s = &slider;
    return Tweens::Of(slider.context())
        .To<float>(
            slider, [s] { return s->Value(); }, [s](const float& v) { s->SetValue(v); }, end, duration,
            std::move(options));
}

// Types `end` over the text shown, or changes a number with scrambled digits
// (style.unrevealed = Unrevealed::RandomDigits); see TextTween.
inline TweenHandle TweenText(Text& text, std::string end, float duration, TextTweenStyle style = {},
                             TweenOptions options = {}) {
    Text* t = &text;
    return Tweens::Of(text.context())
        .Text(
            text, [t] { return t->Content(); }, [t](const std::string& s) { t->SetContent(s); }, std::move(end),
            duration, style, std::move(options));
}

}  // namespace engine
