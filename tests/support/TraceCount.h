#pragma once
#include <string>

namespace testing_support {

// How many lines of a JSON Lines trace carry the event.
inline int TraceCount(const std::string& trace, const std::string& event) {
    const std::string key = "\"ev\":\"" + event + "\"";
    int n = 0;
    for (size_t at = trace.find(key); at != std::string::npos; at = trace.find(key, at + 1)) ++n;
    return n;
}

}  // namespace testing_support
