// ES 2 shader text on the desktop. A shader that names no version is GLSL ES 1.00, but
// the desktop reads such a text as its own GLSL 1.10: the library puts a "#version 100"
// line before it, with a #line that keeps the program's line numbers in the compile log,
// and takes that prefix off again when the program reads its text back.
#pragma once

#include "scratch_buffer.h"

#include <GLES2/gl2.h>

#include <cstddef>

namespace qx_shader {

// True when the first thing in text, past white space and comments, is #version.
bool NamesVersion(const char* text, std::size_t length);

// The program's strings joined after the prefix, in scratch, when they name no version;
// null (the strings go to the desktop as they are) when they do, or cannot be read.
const GLchar* Versioned(TScratchBuffer& scratch, GLsizei count, const GLchar* const* strings,
                        const GLint* lengths, GLint* size);

// Where the program's own text starts in the desktop's copy of it.
std::size_t OwnTextStart(const char* text, std::size_t length);

} // namespace qx_shader
