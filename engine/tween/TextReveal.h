#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Random.h"

namespace engine {

// What stands in for the characters of a text tween not yet revealed.
enum class Unrevealed {
    // The previous text, so the new text replaces it character by character.
    PreviousText,
    // Random digits, one per unrevealed character of the new text.
    RandomDigits,
};

// The intermediate strings of a text tween. A visible character is one UTF-8
// code point; with rich text, a tag (from '<' to the next '>') counts as no
// character and is never cut: every tag of the target is in every
// intermediate string, those before the first unrevealed character ahead of
// the stand-ins (which therefore wear that character's style), the rest after
// them, so tags stay balanced as in the target.
class TextReveal {
public:
    TextReveal(std::string_view target, std::string_view previous, bool richText);

    size_t TargetLength() const { return _targetLength; }
    size_t PreviousLength() const { return _previous.size(); }
    // Characters a tween reveals from start to end.
    size_t Steps(Unrevealed unrevealed) const;

    // The first `revealed` characters of the target, then the previous text
    // from that character on (its tags left out).
    std::string Typed(size_t revealed) const;
    // The first `revealed` characters of the target, then a random digit for
    // each of its other characters.
    std::string Scrambled(size_t revealed, Random& random) const;

private:
    struct Piece {
        std::string text;
        bool tag;
    };

    std::string Compose(size_t revealed, std::string_view standIns) const;

    std::vector<Piece> _target;
    size_t _targetLength = 0;
    std::vector<std::string> _previous;
};

}  // namespace engine
