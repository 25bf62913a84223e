#pragma once

// What one frame cost the GPU front: draw calls and what they drew.
struct FrameStats {
    int drawCalls = 0;
    // Parts drawn (as instances), and parts left out as out of view.
    int meshParts = 0;
    int culledParts = 0;
    int uiItems = 0;
    int glyphs = 0;
};
