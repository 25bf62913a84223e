#pragma once
#include <stdexcept>
#include <string>

namespace engine::data {

// A level, template or asset file that cannot be loaded: names the file, the
// place in it (a JSON pointer such as /objects/2/components/0/_speed) and
// what was expected there.
class LoadError : public std::runtime_error {
public:
    LoadError(std::string file, std::string path, const std::string& message)
        : std::runtime_error(file + ": " + (path.empty() ? std::string("/") : path) + ": " + message),
          _file(std::move(file)),
          _path(std::move(path)) {}

    const std::string& File() const { return _file; }
    const std::string& Path() const { return _path; }

private:
    std::string _file;
    std::string _path;
};

}  // namespace engine::data
