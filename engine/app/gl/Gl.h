#pragma once
// The OpenGL ES 3.0 API as the renderer uses it, and a small error check.
// Everything in gl/ expects a current GLES 3 context on the calling thread.
#include <GLES3/gl3.h>

#include <initializer_list>

namespace engine::app::gl {

// Reads and logs every pending GL error, naming `where`; true when there was one. Each site
// logs at most a few times so a broken frame does not flood the log.
bool CheckError(const char* where);

// Describes interleaved float vertices to the bound vertex array and array buffer: attribute i
// has sizes[i] floats, in order; returns the number of floats per vertex.
int FloatVertexLayout(std::initializer_list<int> sizes);

}  // namespace engine::app::gl
