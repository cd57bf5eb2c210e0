/*
 * Gives the length of a parameter vector from its name alone, so that a conversion touches no more
 * values than the name carries. The count functions are plain lookups that keep no state and do
 * not validate: a name they do not list counts as one value.
 */
#include "param_counts.h"

namespace qx_params {

int LightValues(GLenum pname) {
    switch (pname) {
    case GL_AMBIENT:
    case GL_DIFFUSE:
    case GL_SPECULAR:
    case GL_POSITION:
        return 4;
    // A direction has no w, unlike GL_POSITION, which is homogeneous.
    case GL_SPOT_DIRECTION:
        return 3;
    default:
        return 1;
    }
}

int MaterialValues(GLenum pname) {
    switch (pname) {
    case GL_AMBIENT:
    case GL_DIFFUSE:
    case GL_SPECULAR:
    case GL_EMISSION:
    case GL_AMBIENT_AND_DIFFUSE:
        return 4;
    default:
        return 1;
    }
}

int FogValues(GLenum pname) {
    return pname == GL_FOG_COLOR ? 4 : 1;
}

int LightModelValues(GLenum pname) {
    return pname == GL_LIGHT_MODEL_AMBIENT ? 4 : 1;
}

int PointParameterValues(GLenum pname) {
    return pname == GL_POINT_DISTANCE_ATTENUATION ? 3 : 1;
}

int StateValues(GLenum pname) {
    switch (pname) {
    case GL_MODELVIEW_MATRIX:
    case GL_PROJECTION_MATRIX:
    case GL_TEXTURE_MATRIX:
        return 16;
    case GL_COLOR_CLEAR_VALUE:
    case GL_COLOR_WRITEMASK:
    case GL_CURRENT_COLOR:
    case GL_CURRENT_TEXTURE_COORDS:
    case GL_FOG_COLOR:
    case GL_LIGHT_MODEL_AMBIENT:
    case GL_SCISSOR_BOX:
    case GL_VIEWPORT:
        return 4;
    case GL_CURRENT_NORMAL:
    case GL_POINT_DISTANCE_ATTENUATION:
        return 3;
    case GL_ALIASED_LINE_WIDTH_RANGE:
    case GL_ALIASED_POINT_SIZE_RANGE:
    case GL_DEPTH_RANGE:
    case GL_MAX_VIEWPORT_DIMS:
    case GL_SMOOTH_LINE_WIDTH_RANGE:
    case GL_SMOOTH_POINT_SIZE_RANGE:
        return 2;
    default:
        return 1;
    }
}

// Fixed-point calls scale numbers but carry enums as they stand: a GL_RGB_SCALE of 2 arrives as
// 0x20000, while a mode arrives as its plain enum value.
bool TexEnvIsNumber(GLenum pname) {
    return pname == GL_RGB_SCALE || pname == GL_ALPHA_SCALE || pname == GL_TEXTURE_ENV_COLOR;
}

} // namespace qx_params
