#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Context;
class GameObject;

// An entry of the build list: a name and the function that builds the scene's
// objects into the freshly loaded scene.
struct SceneDefinition {
    std::string name;
    std::function<void(Context&)> build;
};

// The objects of the loaded scene, in order of creation.
class Scene {
public:
    Scene(int buildIndex, std::string name) : _buildIndex(buildIndex), _name(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    int BuildIndex() const { return _buildIndex; }
    const std::string& Name() const { return _name; }
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return _objects; }
    std::vector<GameObject*> RootObjects() const;

private:
    friend class Context;
    int _buildIndex;
    std::string _name;
    std::vector<std::unique_ptr<GameObject>> _objects;
};

}  // namespace engine
