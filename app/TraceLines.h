#pragma once
#include <functional>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

// A stream for the trace that hands every whole line to a listener and
// copies everything on to the trace's own stream, if there is one. A failed
// write there shows on that stream, which the session checks.
class TraceLines : public std::streambuf {
public:
    using Listener = std::function<void(std::string_view line)>;

    TraceLines(std::ostream* downstream, Listener listener)
        : _downstream(downstream), _listener(std::move(listener)) {}

    std::ostream& stream() { return _stream; }

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;

private:
    std::ostream* _downstream;
    Listener _listener;
    std::string _line;
    std::ostream _stream{this};
};
