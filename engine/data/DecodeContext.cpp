/*
 * Extends a JSON pointer by one step; escaping character by character keeps a key such as `a/b~c`
 * one step, `a~1b~0c`; indexes need no escaping.
 */
#include "engine/data/DecodeContext.h"

namespace engine::data {

std::string JoinPath(const std::string& path, const std::string& key) {
    std::string escaped;
    for (char c : key) {
        if (c == '~') escaped += "~0";
        else if (c == '/') escaped += "~1";
        else escaped += c;
    }
    return path + "/" + escaped;
}

std::string JoinPath(const std::string& path, size_t index) { return path + "/" + std::to_string(index); }

}  // namespace engine::data
