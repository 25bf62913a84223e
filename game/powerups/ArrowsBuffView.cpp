#include "game/powerups/ArrowsBuffView.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/shared/NumberChange.h"

void ArrowsBuffView::Describe(engine::data::TypeBuilder<ArrowsBuffView>& t) {
    t.Field("_arrowsType", &ArrowsBuffView::_arrowsType)
        .Field("_iceArrow", &ArrowsBuffView::_iceArrow)
        .Field("_fireArrow", &ArrowsBuffView::_fireArrow)
        .Field("_arrowsCounter", &ArrowsBuffView::_arrowsCounter)
        .Requires<engine::RectTransform>("RectTransform");
}

void ArrowsBuffView::ShowIceArrowsBuffCounter(int arrowsAmount) { ShowCounter(_iceArrow, arrowsAmount); }

void ArrowsBuffView::ShowFireArrowsBuffCounter(int arrowsAmount) { ShowCounter(_fireArrow, arrowsAmount); }

// A slide still under way stops where it is.
void ArrowsBuffView::DecreaseCounter(int current) {
    StopSlide();
    auto* counter = _arrowsCounter.Get();
    if (!counter) return;
    PlayNumberChange(*counter, std::to_string(current), Red, _textAnimDuration, PunchVector(), [this, current] {
        if (current == 0) Hide();
    });
}

void ArrowsBuffView::ForceHide() { JumpOut(); }

// A count-down of the last buff may still be under way (its last shot just
// before a chest pause): stopped here, it cannot write its 0 over the new
// number nor slide the panel out.
void ArrowsBuffView::ShowCounter(const std::string& picture, int arrowsAmount) {
    auto* counter = _arrowsCounter.Get();
    if (counter) StopNumberChange(*counter);
    if (auto* image = _arrowsType.Get()) image->SetSprite(picture);
    if (counter) counter->SetContent(std::to_string(arrowsAmount));
    Show();
}

void ArrowsBuffView::Show() { SlideIn(); }

void ArrowsBuffView::Hide() { SlideOut(); }
