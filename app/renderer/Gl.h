#pragma once
// OpenGL ES 3.0, the dialect a browser's WebGL2 also speaks.
#include <GLES3/gl3.h>
