// The fixed-point entry points: 16.16 values converted to the desktop's float calls.
// Parameters that name an enum or a boolean pass as integers, unconverted.
#include "fixed_point.h"
#include "gles1_context.h"
#include "param_counts.h"

using qx_fixed::ToDouble;
using qx_fixed::ToFloat;

namespace {

// The entry points fetch the function table through this on each call and keep no copy, so a call
// goes to whichever context CurrentGles1 names at that moment. Pointers in the table can be null:
// code here that calls one directly tests it first, the rest goes through CallGl.
const TDesktopGl1& Gl() {
    return CurrentGles1().Gl;
}

// Reads up to 16 float values with query, writes count of them to out as fixed.
template <class Query> void FloatsToFixed(Query query, int count, GLfixed* out) {
    // Sixteen values hold a 4x4 matrix. The query is given no count, so the buffer must have room
    // for whatever it writes; zeroing it means that values the query leaves unwritten reach out as
    // 0 and not as garbage.
    GLfloat values[16] = {};
    query(values);
    // count guards the caller's memory and 16 guards the buffer: with a count of 4, out[4] and
    // beyond stay untouched, and a count of 0 or less writes nothing.
    for (int i = 0; i < count && i < 16; ++i) {
        out[i] = qx_fixed::FromFloat(values[i]);
    }
}

// Shared by glLoadMatrixx and glMultMatrixx, which differ only in the desktop function they pass.
// Elements keep their positions, as both APIs store matrices by column. With a null matrix nothing
// is called and the current matrix stays as it was.
void Matrix(void(GL_APIENTRY* function)(const GLfloat*), const GLfixed* m) {
    if (function != nullptr && m != nullptr) {
        const auto floats = qx_fixed::ToFloats<16>(m, 16);
        function(floats.Values);
    }
}

} // namespace

extern "C" {

void GL_APIENTRY glAlphaFuncx(GLenum func, GLfixed ref) {
    CallGl(Gl().glAlphaFunc, func, ToFloat(ref));
}

void GL_APIENTRY glClearColorx(GLfixed red, GLfixed green, GLfixed blue, GLfixed alpha) {
    CallGl(Gl().glClearColor, ToFloat(red), ToFloat(green), ToFloat(blue), ToFloat(alpha));
}

void GL_APIENTRY glClearDepthx(GLfixed depth) {
    // The desktop takes this depth as a double, which holds every 16.16 value exactly: 65536
    // becomes 1.0, 32768 becomes 0.5.
    CallGl(Gl().glClearDepth, ToDouble(depth));
}

void GL_APIENTRY glClipPlanex(GLenum plane, const GLfixed* equation) {
    if (equation != nullptr) {
        // The desktop transforms the equation by the modelview matrix current at this call, so the
        // call must not be deferred past a matrix change.
        const double values[4] = {ToDouble(equation[0]), ToDouble(equation[1]),
                                  ToDouble(equation[2]), ToDouble(equation[3])};
        CallGl(Gl().glClipPlane, plane, values);
    }
}

void GL_APIENTRY glColor4x(GLfixed red, GLfixed green, GLfixed blue, GLfixed alpha) {
    CallGl(Gl().glColor4f, ToFloat(red), ToFloat(green), ToFloat(blue), ToFloat(alpha));
}

void GL_APIENTRY glDepthRangex(GLfixed n, GLfixed f) {
    CallGl(Gl().glDepthRange, ToDouble(n), ToDouble(f));
}

void GL_APIENTRY glFogx(GLenum pname, GLfixed param) {
    // The fog mode is an enum, and scaling would destroy it: GL_EXP is 2048, which as 16.16 would
    // arrive as 0.03125. Density, start and end are true fixed-point numbers and take the other
    // branch.
    if (pname == GL_FOG_MODE) {
        CallGl(Gl().glFogi, pname, static_cast<GLint>(param));
    } else {
        CallGl(Gl().glFogf, pname, ToFloat(param));
    }
}

void GL_APIENTRY glFogxv(GLenum pname, const GLfixed* param) {
    if (param == nullptr) {
        return;
    }
    if (pname == GL_FOG_MODE) {
        // The null test has to come before this, since the mode is read from param here and not by
        // the desktop.
        CallGl(Gl().glFogi, pname, static_cast<GLint>(param[0]));
        return;
    }
    // Only the fog colour has four components. The count for pname goes along so that a single
    // value such as the density is not taken for an array of four.
    const auto floats = qx_fixed::ToFloats<4>(param, qx_params::FogValues(pname));
    CallGl(Gl().glFogfv, pname, floats.Values);
}

void GL_APIENTRY glFrustumx(GLfixed l, GLfixed r, GLfixed b, GLfixed t, GLfixed n, GLfixed f) {
    // Doubles are what the desktop expects, and they lose nothing. A float has 24 significant
    // bits, so a plane at 256 + 1/65536, which needs 25, would be rounded to 256.
    CallGl(Gl().glFrustum, ToDouble(l), ToDouble(r), ToDouble(b), ToDouble(t), ToDouble(n),
           ToDouble(f));
}

void GL_APIENTRY glGetClipPlanex(GLenum plane, GLfixed* equation) {
    const TDesktopGl1& gl = Gl();
    // glGetClipPlane is called directly below, so its pointer is tested here; equation is left
    // unwritten when it is missing.
    if (equation == nullptr || gl.glGetClipPlane == nullptr) {
        return;
    }
    double values[4] = {};
    gl.glGetClipPlane(plane, values);
    for (int i = 0; i < 4; ++i) {
        // The reverse of glClipPlanex: a coefficient of 1.0 is returned as 65536, -0.5 as -32768.
        equation[i] = qx_fixed::FromFloat(values[i]);
    }
}

void GL_APIENTRY glGetFixedv(GLenum pname, GLfixed* params) {
    const TDesktopGl1& gl = Gl();
    if (params == nullptr || gl.glGetFloatv == nullptr) {
        return;
    }
    // The library's own queries, which also list the formats it decodes.
    if (pname == GL_COMPRESSED_TEXTURE_FORMATS) {
        // A list of enums, as many as GL_NUM_COMPRESSED_TEXTURE_FORMATS says.
        glGetIntegerv(pname, reinterpret_cast<GLint*>(params));
        // The enums are already in params as plain integers. Going on would scale them, and would
        // also put a list that can exceed sixteen entries into the buffer of FloatsToFixed.
        return;
    }
    // This is the library's glGetFloatv and not the desktop's, so the point size array's state,
    // which the context keeps itself, is answered here too.
    FloatsToFixed([&](GLfloat* values) { glGetFloatv(pname, values); },
                  qx_params::StateValues(pname), params);
}

void GL_APIENTRY glGetLightxv(GLenum light, GLenum pname, GLfixed* params) {
    const TDesktopGl1& gl = Gl();
    if (params != nullptr && gl.glGetLightfv != nullptr) {
        // The count depends on pname: an ambient colour has four components, a spot exponent one.
        // Writing four for the latter would overrun a caller who passed a single GLfixed.
        FloatsToFixed([&](GLfloat* values) { gl.glGetLightfv(light, pname, values); },
                      qx_params::LightValues(pname), params);
    }
}

void GL_APIENTRY glGetMaterialxv(GLenum face, GLenum pname, GLfixed* params) {
    const TDesktopGl1& gl = Gl();
    if (params != nullptr && gl.glGetMaterialfv != nullptr) {
        FloatsToFixed([&](GLfloat* values) { gl.glGetMaterialfv(face, pname, values); },
                      qx_params::MaterialValues(pname), params);
    }
}

void GL_APIENTRY glGetTexEnvxv(GLenum target, GLenum pname, GLfixed* params) {
    const TDesktopGl1& gl = Gl();
    if (params == nullptr) {
        return;
    }
    // Enums and booleans go straight into the caller's memory as integers. GL_MODULATE must come
    // back as 8448, not as 8448 * 65536.
    if (!qx_params::TexEnvIsNumber(pname)) {
        CallGl(gl.glGetTexEnviv, target, pname, reinterpret_cast<GLint*>(params));
        return;
    }
    if (gl.glGetTexEnvfv != nullptr) {
        FloatsToFixed([&](GLfloat* values) { gl.glGetTexEnvfv(target, pname, values); },
                      pname == GL_TEXTURE_ENV_COLOR ? 4 : 1, params);
    }
}

void GL_APIENTRY glLightModelx(GLenum pname, GLfixed param) {
    CallGl(Gl().glLightModelf, pname, ToFloat(param));
}

void GL_APIENTRY glLightModelxv(GLenum pname, const GLfixed* param) {
    if (param != nullptr) {
        // The count is looked up by pname, as the ambient colour has four components and the
        // two-sided flag one.
        const auto floats = qx_fixed::ToFloats<4>(param, qx_params::LightModelValues(pname));
        CallGl(Gl().glLightModelfv, pname, floats.Values);
    }
}

void GL_APIENTRY glLightx(GLenum light, GLenum pname, GLfixed param) {
    CallGl(Gl().glLightf, light, pname, ToFloat(param));
}

void GL_APIENTRY glLightxv(GLenum light, GLenum pname, const GLfixed* params) {
    if (params != nullptr) {
        const auto floats = qx_fixed::ToFloats<4>(params, qx_params::LightValues(pname));
        CallGl(Gl().glLightfv, light, pname, floats.Values);
    }
}

void GL_APIENTRY glLineWidthx(GLfixed width) {
    CallGl(Gl().glLineWidth, ToFloat(width));
}

void GL_APIENTRY glLoadMatrixx(const GLfixed* m) {
    Matrix(Gl().glLoadMatrixf, m);
}

void GL_APIENTRY glMaterialx(GLenum face, GLenum pname, GLfixed param) {
    CallGl(Gl().glMaterialf, face, pname, ToFloat(param));
}

void GL_APIENTRY glMaterialxv(GLenum face, GLenum pname, const GLfixed* param) {
    if (param != nullptr) {
        const auto floats = qx_fixed::ToFloats<4>(param, qx_params::MaterialValues(pname));
        CallGl(Gl().glMaterialfv, face, pname, floats.Values);
    }
}

void GL_APIENTRY glMultMatrixx(const GLfixed* m) {
    Matrix(Gl().glMultMatrixf, m);
}

void GL_APIENTRY glMultiTexCoord4x(GLenum texture, GLfixed s, GLfixed t, GLfixed r, GLfixed q) {
    CallGl(Gl().glMultiTexCoord4f, texture, ToFloat(s), ToFloat(t), ToFloat(r), ToFloat(q));
}

void GL_APIENTRY glNormal3x(GLfixed nx, GLfixed ny, GLfixed nz) {
    CallGl(Gl().glNormal3f, ToFloat(nx), ToFloat(ny), ToFloat(nz));
}

void GL_APIENTRY glOrthox(GLfixed l, GLfixed r, GLfixed b, GLfixed t, GLfixed n, GLfixed f) {
    CallGl(Gl().glOrtho, ToDouble(l), ToDouble(r), ToDouble(b), ToDouble(t), ToDouble(n),
           ToDouble(f));
}

void GL_APIENTRY glPointParameterx(GLenum pname, GLfixed param) {
    CallGl(Gl().glPointParameterf, pname, ToFloat(param));
}

void GL_APIENTRY glPointParameterxv(GLenum pname, const GLfixed* params) {
    if (params != nullptr) {
        const auto floats = qx_fixed::ToFloats<3>(params, qx_params::PointParameterValues(pname));
        CallGl(Gl().glPointParameterfv, pname, floats.Values);
    }
}

void GL_APIENTRY glPointSizex(GLfixed size) {
    CallGl(Gl().glPointSize, ToFloat(size));
}

void GL_APIENTRY glPolygonOffsetx(GLfixed factor, GLfixed units) {
    CallGl(Gl().glPolygonOffset, ToFloat(factor), ToFloat(units));
}

void GL_APIENTRY glRotatex(GLfixed angle, GLfixed x, GLfixed y, GLfixed z) {
    // The angle is in degrees in both APIs, so it needs only the scaling: 90 degrees arrive as
    // 5898240.
    CallGl(Gl().glRotatef, ToFloat(angle), ToFloat(x), ToFloat(y), ToFloat(z));
}

void GL_APIENTRY glSampleCoveragex(GLclampx value, GLboolean invert) {
    // invert is a boolean and goes on as it is; only the coverage is scaled, 32768 meaning half of
    // the samples.
    CallGl(Gl().glSampleCoverage, ToFloat(value), invert);
}

void GL_APIENTRY glScalex(GLfixed x, GLfixed y, GLfixed z) {
    CallGl(Gl().glScalef, ToFloat(x), ToFloat(y), ToFloat(z));
}

void GL_APIENTRY glTexEnvx(GLenum target, GLenum pname, GLfixed param) {
    // The same test as in glGetTexEnvxv, so that a value set here is read back in the form in
    // which it was given.
    if (qx_params::TexEnvIsNumber(pname)) {
        CallGl(Gl().glTexEnvf, target, pname, ToFloat(param));
    } else {
        CallGl(Gl().glTexEnvi, target, pname, static_cast<GLint>(param));
    }
}

void GL_APIENTRY glTexEnvxv(GLenum target, GLenum pname, const GLfixed* params) {
    if (params == nullptr) {
        return;
    }
    if (!qx_params::TexEnvIsNumber(pname)) {
        CallGl(Gl().glTexEnvi, target, pname, static_cast<GLint>(params[0]));
        return;
    }
    // GL_TEXTURE_ENV_COLOR is the one numeric parameter treated as four values; a scale such as
    // GL_RGB_SCALE reads one.
    const auto floats = qx_fixed::ToFloats<4>(params, pname == GL_TEXTURE_ENV_COLOR ? 4 : 1);
    CallGl(Gl().glTexEnvfv, target, pname, floats.Values);
}

void GL_APIENTRY glTexParameterx(GLenum target, GLenum pname, GLfixed param) {
    // Filters and wrap modes are enums and the mipmap flag is a boolean, so the value is never
    // scaled: GL_LINEAR goes on as 9729.
    CallGl(Gl().glTexParameteri, target, pname, static_cast<GLint>(param));
}

void GL_APIENTRY glTranslatex(GLfixed x, GLfixed y, GLfixed z) {
    CallGl(Gl().glTranslatef, ToFloat(x), ToFloat(y), ToFloat(z));
}

} // extern "C"
