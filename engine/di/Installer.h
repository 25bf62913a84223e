#pragma once

namespace engine::di {

class Container;

// A scene's composition root: asked to fill the container before any
// component of the scene receives its dependencies.
class Installer {
public:
    virtual ~Installer() = default;
    virtual void InstallBindings(Container& container) = 0;
};

}  // namespace engine::di
