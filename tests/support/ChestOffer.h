#pragma once
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace testing_support {

// Sets what every chest offers in a copy of the data: the power-up creator's
// list becomes `assets` (names under assets/), in whichever scene file or
// shared part it stands. Returns whether a creator was found.
inline bool SetChestOffer(const std::filesystem::path& data, const std::vector<std::string>& assets) {
    nlohmann::json offer = nlohmann::json::array();
    for (const auto& asset : assets) offer.push_back({{"asset", asset}});
    const std::function<bool(nlohmann::json&)> set = [&](nlohmann::json& object) {
        bool changed = false;
        if (object.contains("components"))
            for (auto& component : object["components"])
                if (component["type"] == "PowerUpsCreator") {
                    component["_powerUps"] = offer;
                    changed = true;
                }
        if (object.contains("children"))
            for (auto& child : object["children"]) changed = set(child) || changed;
        return changed;
    };
    bool found = false;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data / "scenes")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        nlohmann::json file = nlohmann::json::parse(in);
        in.close();
        bool changed = false;
        if (file.contains("objects"))
            for (auto& object : file["objects"]) changed = set(object) || changed;
        if (changed) std::ofstream(entry.path()) << file.dump(2);
        found = found || changed;
    }
    return found;
}

}  // namespace testing_support
