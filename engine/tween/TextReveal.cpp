/*
 * Builds the intermediate strings of a text that appears character by character. The constructor
 * cuts both texts into pieces once; Typed and Scrambled then choose what stands in for the hidden
 * characters, and Compose joins it with the target's tags.
 */
#include "engine/tween/TextReveal.h"

#include <algorithm>

namespace engine {

namespace {

struct Split {
    std::string text;
    bool tag;
};

// Cuts a string into tags and single code points.
std::vector<Split> SplitText(std::string_view text, bool richText) {
    std::vector<Split> pieces;
    size_t i = 0;
    while (i < text.size()) {
        if (richText && text[i] == '<') {
            const size_t close = text.find('>', i + 1);
            const size_t nextOpen = text.find('<', i + 1);
            // Another '<' before the '>' makes this one plain text, as does an empty "<>". When no
            // further '<' exists, nextOpen is npos, which is larger than close.
            if (close != std::string_view::npos && close > i + 1 && close < nextOpen) {
                pieces.push_back({std::string(text.substr(i, close - i + 1)), true});
                i = close + 1;
                continue;
            }
        }
        size_t end = i + 1;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
        pieces.push_back({std::string(text.substr(i, end - i)), false});
        i = end;
    }
    return pieces;
}

}  // namespace

TextReveal::TextReveal(std::string_view target, std::string_view previous, bool richText) {
    for (auto& piece : SplitText(target, richText)) {
        if (!piece.tag) ++_targetLength;
        _target.push_back({std::move(piece.text), piece.tag});
    }
    for (auto& piece : SplitText(previous, richText))
        if (!piece.tag) _previous.push_back(std::move(piece.text));
}

// Previous text longer than the target needs extra steps to disappear: "abc" over "wxyz" takes 4.
size_t TextReveal::Steps(Unrevealed unrevealed) const {
    return unrevealed == Unrevealed::PreviousText ? std::max(_targetLength, _previous.size()) : _targetLength;
}

// With target "abc" and previous "wxyz", one revealed character gives "axyz".
std::string TextReveal::Typed(size_t revealed) const {
    std::string rest;
    for (size_t i = revealed; i < _previous.size(); ++i) rest += _previous[i];
    return Compose(revealed, rest);
}

// Draws anew for each hidden character on every call, so the digits change between calls with the
// same count.
std::string TextReveal::Scrambled(size_t revealed, Random& random) const {
    std::string digits;
    for (size_t i = revealed; i < _targetLength; ++i) digits += static_cast<char>('0' + random.Range(0, 10));
    return Compose(revealed, digits);
}

std::string TextReveal::Compose(size_t revealed, std::string_view standIns) const {
    std::string head;
    std::string tail;
    size_t seen = 0;
    bool cut = false;
    for (const Piece& piece : _target) {
        if (!piece.tag) {
            if (seen == revealed) cut = true;
            ++seen;
            if (!cut) head += piece.text;
        } else {
            (cut ? tail : head) += piece.text;
        }
    }
    head += standIns;
    head += tail;
    return head;
}

}  // namespace engine
