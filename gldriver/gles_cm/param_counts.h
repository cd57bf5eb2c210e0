// How many values a vector parameter or query of the Common profile carries.
#pragma once

#include <GLES/gl.h>

namespace qx_params {

int LightValues(GLenum pname);
int MaterialValues(GLenum pname);
int FogValues(GLenum pname);
int LightModelValues(GLenum pname);
int PointParameterValues(GLenum pname);
// Values of a state query (glGetFixedv); at most 16.
int StateValues(GLenum pname);
// Texture environment names whose value is a number rather than an enum.
bool TexEnvIsNumber(GLenum pname);

} // namespace qx_params
