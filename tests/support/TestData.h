#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace testing_support {

// A test document from tests/data, by its name without ".json"; a missing
// one throws, so a test never runs on an empty document.
inline std::string TestData(const std::string& name) {
    const std::filesystem::path path = std::filesystem::path(VOLLEY_TEST_DATA_DIR) / (name + ".json");
    std::ifstream in(path);
    if (!in) throw std::runtime_error("no test document " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace testing_support
