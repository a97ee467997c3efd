#pragma once
// OpenGL for the renderer: 3.3 core through libepoxy on the desktop, OpenGL ES 3 (WebGL 2) in
// the browser. kShaderPrelude is the first line(s) every shader source gets.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace qr {

#ifdef __EMSCRIPTEN__
inline constexpr const char* kShaderPrelude = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
inline constexpr const char* kShaderPrelude = "#version 330 core\n";
#endif

}  // namespace qr
