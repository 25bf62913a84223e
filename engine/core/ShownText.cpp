/*
 * Escapes control bytes for messages and, in ShownText, also shortens the text at a character
 * boundary.
 */
#include "engine/core/ShownText.h"

namespace engine {

namespace {

void AppendEscaped(std::string& out, char c) {
    // Unsigned, so that UTF-8 bytes from 0x80 up pass through even where char is signed.
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u != 0x7f) {
        out += c;
        return;
    }
    switch (c) {
        case '\n': out += "\\n"; return;
        case '\r': out += "\\r"; return;
        case '\t': out += "\\t"; return;
        default: break;
    }
    static const char hex[] = "0123456789abcdef";
    out += "\\x";
    out += hex[u >> 4];
    out += hex[u & 0xf];
}

}  // namespace

std::string ShownText(std::string_view text, size_t maxBytes) {
    size_t cut = text.size();
    if (cut > maxBytes) {
        // The limit counts bytes before escaping. For "aé" (three bytes) and a limit of 2, text[2]
        // is a continuation byte, so the cut moves back to 1 and gives "a...".
        cut = maxBytes;
        // Back off continuation bytes (10xxxxxx) to the start of their character.
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xc0) == 0x80) --cut;
    }
    std::string out;
    out.reserve(cut + 3);
    for (size_t i = 0; i < cut; ++i) AppendEscaped(out, text[i]);
    if (cut < text.size()) out += "...";
    return out;
}

std::string EscapeControls(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) AppendEscaped(out, c);
    return out;
}

}  // namespace engine
