#pragma once

// What one frame cost the GPU front: draw calls and what they drew.
struct FrameStats {
    int drawCalls = 0;
    int meshParts = 0;
    int uiItems = 0;
    int glyphs = 0;
};
