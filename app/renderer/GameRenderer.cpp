/*
 * Draws a frame in two passes sharing one set of counts, cleared first, so a screen without area
 * reports zeros.
 */
#include "app/renderer/GameRenderer.h"

GameRenderer::GameRenderer(const std::string& fontPath) : _font(fontPath), _scene(_models), _ui(_font) {}

void GameRenderer::Render(engine::Context& context, glm::ivec2 screenSize, bool paused) {
    _stats = FrameStats{};
    if (screenSize.x <= 0 || screenSize.y <= 0) return;
    _scene.Draw(context, screenSize, _stats);
    _ui.Draw(context, screenSize, _stats, paused ? PausedNotice : std::vector<std::string>{});
}
