#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>

#include "engine/core/Context.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "engine/di/Container.h"

namespace engine::data {

// Reads the level data under one data directory:
//   scenes/build.json   the build list and the layer names
//   scenes/*.json       scenes
//   prefabs/*.json      templates of copied objects
//   assets/**/*.json    assets (power-ups, controllers, materials)
// Every error is a LoadError naming the file, the place in it and what was
// expected; a scene or copy that fails is discarded whole.
class DataLoader {
public:
    DataLoader(std::filesystem::path dataDir, const TypeRegistry& registry);

    // Reads scenes/build.json and gives the context its build list.
    void LoadBuildList(Context& context);
    const std::map<std::string, int>& Layers() const { return _layers; }
    const std::filesystem::path& DataDir() const { return _dataDir; }
    const TypeRegistry& Registry() const { return _registry; }

    // Builds a scene file (relative to scenes/), with the files it includes,
    // into the context's loaded scene: a fresh dependency container, the installers' bindings, every
    // `Constructor`, then the creation and enable steps.
    // With `awaken` false the scene is only checked: built, bound and then
    // discarded without any step running.
    void BuildScene(Context& context, const std::string& sceneFile, bool awaken = true);

    // Builds a dormant copy of a template into the loaded scene, with its
    // dependencies delivered from `args` and the scene's container.
    GameObject& BuildCopy(Context& context, const TemplateData& data, const di::InjectArgs& args);

    // Loads every scene of the build list into a scratch context, so that a
    // broken file is reported before play starts.
    void ValidateAll();

    // The template `name`, read and checked once; with `root`, its root
    // object must also carry the component the reference asks for.
    std::shared_ptr<const TemplateData> FindTemplate(const std::string& name, const std::string& file,
                                                     const std::string& path, const TemplateRoot* root = nullptr);
    std::shared_ptr<void> FindAsset(const std::string& name, const std::type_info& type, const std::string& file,
                                    const std::string& path);

    // Reads and parses a JSON file; `shownName` is how messages name it.
    static Json ReadJson(const std::filesystem::path& file, const std::string& shownName);

    // What one file may hold (with MaxDataFileBytes and MaxJsonDepth of
    // JsonFile.h): every object and component is allocated as it is read.
    static constexpr int MaxHierarchyDepth = 64;
    static constexpr int MaxObjectsPerFile = 200000;
    static constexpr int MaxComponentsPerFile = 200000;
    // How deep scene files may include one another.
    static constexpr int MaxIncludeDepth = 16;
    // Scenes in the build list: every one is checked at start.
    static constexpr int MaxScenes = 256;

private:
    // Where `relative` (under the data folder) really is, refused when a link
    // leads it out of the folder; `file` and `path` are the referring place.
    std::filesystem::path InsideData(const std::filesystem::path& relative, const std::string& file,
                                     const std::string& path) const;
    // A file a scene includes (relative to scenes/), inside the data folder
    // and present.
    std::filesystem::path IncludedFile(const std::string& name, const std::string& file, const std::string& path) const;
    std::shared_ptr<const TemplateData> ReadTemplate(const std::string& name, const std::string& file,
                                                     const std::string& path);
    void CheckRoot(const TemplateData& data, const TemplateRoot& root, const std::string& file, const std::string& path);

    std::filesystem::path _dataDir;
    const TypeRegistry& _registry;
    std::map<std::string, int> _layers;
    std::vector<std::string> _sceneFiles;
    std::map<std::string, std::shared_ptr<TemplateData>> _templates;
    std::set<std::string> _validating;
    std::set<std::pair<std::string, const TemplateRoot*>> _rootsChecked;
    std::set<std::string> _readingAssets;
    std::map<std::string, std::pair<std::string, std::shared_ptr<void>>> _assets;  // name -> (type, object)
};

// True for a name made of letters, digits, '_', '-' and '/'-separated parts,
// which can only name a file inside its folder.
bool IsSafeDataName(const std::string& name);

}  // namespace engine::data
