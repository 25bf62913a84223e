#pragma once
#include <stdexcept>
#include <string>

#include "engine/core/ShownText.h"

namespace engine::data {

// A level, template or asset file that cannot be loaded: names the file, the
// place in it (a JSON pointer such as /objects/2/components/0/_speed) and
// what was expected there. File() and Path() are exact; the message shows
// them and the text with control characters escaped and every part taken
// from the data cut short, so no file can make it long or unreadable.
class LoadError : public std::runtime_error {
public:
    // The most of the message text (after the file and the place) shown.
    static constexpr size_t MaxMessageBytes = 1000;

    LoadError(std::string file, std::string path, const std::string& message)
        : std::runtime_error(EscapeControls(file) + ": " + ShownPointer(path) + ": " + ShownText(message, MaxMessageBytes)),
          _file(std::move(file)),
          _path(std::move(path)) {}

    const std::string& File() const { return _file; }
    const std::string& Path() const { return _path; }

private:
    // Each key of the pointer is data, and cut short like any shown value.
    static std::string ShownPointer(const std::string& path) {
        if (path.empty()) return "/";
        if (path.front() != '/') return ShownText(path);
        std::string shown;
        for (size_t start = 1; start <= path.size();) {
            size_t end = path.find('/', start);
            if (end == std::string::npos) end = path.size();
            shown += '/';
            shown += ShownText(std::string_view(path).substr(start, end - start));
            start = end + 1;
        }
        return shown;
    }

    std::string _file;
    std::string _path;
};

}  // namespace engine::data
