/*
 * Copies trace text downstream at once and cuts it into lines for the listener, with overflow
 * routing single characters through xsputn.
 */
#include "app/TraceLines.h"

TraceLines::int_type TraceLines::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char ch = traits_type::to_char_type(c);
    xsputn(&ch, 1);
    return c;
}

std::streamsize TraceLines::xsputn(const char* text, std::streamsize count) {
    if (_downstream) _downstream->write(text, count);
    const std::string_view chunk(text, static_cast<size_t>(count));
    size_t from = 0;
    for (size_t end = chunk.find('\n'); end != std::string_view::npos; end = chunk.find('\n', from)) {
        _line.append(chunk.substr(from, end - from));
        _listener(_line);
        _line.clear();
        from = end + 1;
    }
    // An unfinished line waits for its newline: "ab" then "c\nd" reports "abc" and keeps "d".
    _line.append(chunk.substr(from));
    return count;
}
