#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/renderer/FontAtlas.h"
#include "app/renderer/FrameStats.h"
#include "app/renderer/ModelLibrary.h"
#include "app/renderer/SceneRenderer.h"
#include "app/renderer/UiRenderer.h"

namespace engine {
class Context;
}

// One frame of the game as a player sees it: the world through the main
// camera, then the canvases over it. Needs a current OpenGL ES 3.0 context.
class GameRenderer {
public:
    // Throws std::runtime_error when the font or a shader cannot be made.
    explicit GameRenderer(const std::string& fontPath = FontAtlas::DefaultFontPath);

    // Draws into the bound framebuffer, `screenSize` pixels; a paused game
    // under the pause's notice.
    void Render(engine::Context& context, glm::ivec2 screenSize, bool paused = false);

    static inline const std::vector<std::string> PausedNotice{"Paused", "Tap to continue"};

    const FrameStats& LastFrame() const { return _stats; }

private:
    FontAtlas _font;
    ModelLibrary _models;
    SceneRenderer _scene;
    UiRenderer _ui;
    FrameStats _stats;
};
