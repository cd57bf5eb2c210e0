#include "draw_texture.h"

namespace {

// Desktop names of a texture level's size, which the profile cannot query.
constexpr GLenum kTextureWidth = 0x1000;
constexpr GLenum kTextureHeight = 0x1001;
constexpr int kMaxUnits = 8;
constexpr int kMaxClipPlanes = 8;

// One texture unit: whether it takes part, its texture coordinates at the rectangle's
// left/right and bottom/top edges, and the texture matrix and current coordinates it had.
struct RUnit {
    bool Enabled = false;
    GLfloat S[2] = {0, 0};
    GLfloat T[2] = {0, 0};
    GLfloat Matrix[16] = {};
    GLfloat Current[4] = {0, 0, 0, 1};
};

GLint Integer(const TDesktopGl1& gl, GLenum pname) {
    GLint value = 0;
    gl.glGetIntegerv(pname, &value);
    return value;
}

bool HasEverything(const TDesktopGl1& gl) {
    return gl.glBegin != nullptr && gl.glEnd != nullptr && gl.glVertex2f != nullptr &&
           gl.glMultiTexCoord4f != nullptr && gl.glGetIntegerv != nullptr &&
           gl.glGetFloatv != nullptr && gl.glGetTexLevelParameteriv != nullptr &&
           gl.glActiveTexture != nullptr && gl.glIsEnabled != nullptr &&
           gl.glMatrixMode != nullptr && gl.glLoadMatrixf != nullptr &&
           gl.glLoadIdentity != nullptr && gl.glEnable != nullptr && gl.glDisable != nullptr;
}

// s = (Ucr + (X - Xs) * Wcr / Ws) / Wt at the edges X = Xs and X = Xs + Ws, likewise t.
void CropCoords(const TDesktopGl1& gl, const TCropRects& crops, RUnit& unit) {
    const RCropRect crop = crops.Get(static_cast<GLuint>(Integer(gl, GL_TEXTURE_BINDING_2D)));
    GLint width = 0, height = 0;
    gl.glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, kTextureWidth, &width);
    gl.glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, kTextureHeight, &height);
    if (width <= 0 || height <= 0) {
        return; // no image: the unit samples nothing anyway
    }
    const GLfloat w = static_cast<GLfloat>(width), h = static_cast<GLfloat>(height);
    unit.S[0] = static_cast<GLfloat>(crop.Values[0]) / w;
    unit.S[1] = static_cast<GLfloat>(crop.Values[0] + crop.Values[2]) / w;
    unit.T[0] = static_cast<GLfloat>(crop.Values[1]) / h;
    unit.T[1] = static_cast<GLfloat>(crop.Values[1] + crop.Values[3]) / h;
}

// Window x and y through the viewport's inverse; every vertex at depth 2z - 1 in
// normalised device coordinates, which the depth range maps to n + z (f - n), while eye
// z stays 0 (the fog distance the extension asks for).
void WindowProjection(const GLint viewport[4], GLfloat z, GLfloat* m) {
    for (int i = 0; i < 16; ++i) {
        m[i] = 0;
    }
    const GLfloat vw = static_cast<GLfloat>(viewport[2]), vh = static_cast<GLfloat>(viewport[3]);
    m[0] = 2 / vw;
    m[5] = 2 / vh;
    m[12] = -1 - 2 * static_cast<GLfloat>(viewport[0]) / vw;
    m[13] = -1 - 2 * static_cast<GLfloat>(viewport[1]) / vh;
    m[14] = 2 * z - 1;
    m[15] = 1;
}

GLfloat ClampedDepth(GLfloat z) {
    return z > 0 ? (z < 1 ? z : 1) : 0; // NaN gives 0
}

// Capabilities the rectangle must not see, off for the draw.
class TSwitchedOff {
public:
    explicit TSwitchedOff(const TDesktopGl1& gl) : Gl(gl) {
        Add(GL_LIGHTING);
        Add(GL_CULL_FACE);
        Add(GL_POLYGON_OFFSET_FILL);
        const GLint planes = Integer(gl, GL_MAX_CLIP_PLANES);
        for (GLint i = 0; i < planes && i < kMaxClipPlanes; ++i) {
            Add(static_cast<GLenum>(GL_CLIP_PLANE0 + i));
        }
    }
    TSwitchedOff(const TSwitchedOff&) = delete;
    TSwitchedOff& operator=(const TSwitchedOff&) = delete;
    ~TSwitchedOff() {
        for (int i = 0; i < Count; ++i) {
            Gl.glEnable(Caps[i]);
        }
    }

private:
    void Add(GLenum cap) {
        if (Gl.glIsEnabled(cap)) {
            Gl.glDisable(cap);
            Caps[Count++] = cap;
        }
    }

    const TDesktopGl1& Gl;
    GLenum Caps[3 + kMaxClipPlanes] = {};
    int Count = 0;
};

// The matrices, current texture coordinates, active unit and matrix mode of the
// program, taken before the draw and loaded again after it.
class TSavedTransform {
public:
    TSavedTransform(const TDesktopGl1& gl, RUnit* units, int count)
        : Gl(gl), Units(units), Count(count), Mode(Integer(gl, GL_MATRIX_MODE)),
          Active(Integer(gl, GL_ACTIVE_TEXTURE)) {
        gl.glGetFloatv(GL_PROJECTION_MATRIX, Projection);
        gl.glGetFloatv(GL_MODELVIEW_MATRIX, Modelview);
    }
    TSavedTransform(const TSavedTransform&) = delete;
    TSavedTransform& operator=(const TSavedTransform&) = delete;
    ~TSavedTransform() {
        for (int i = 0; i < Count; ++i) {
            if (Units[i].Enabled) {
                const RUnit& unit = Units[i];
                Gl.glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + i));
                Gl.glMatrixMode(GL_TEXTURE);
                Gl.glLoadMatrixf(unit.Matrix);
                Gl.glMultiTexCoord4f(static_cast<GLenum>(GL_TEXTURE0 + i), unit.Current[0],
                                     unit.Current[1], unit.Current[2], unit.Current[3]);
            }
        }
        Gl.glMatrixMode(GL_PROJECTION);
        Gl.glLoadMatrixf(Projection);
        Gl.glMatrixMode(GL_MODELVIEW);
        Gl.glLoadMatrixf(Modelview);
        Gl.glMatrixMode(static_cast<GLenum>(Mode));
        Gl.glActiveTexture(static_cast<GLenum>(Active));
    }

private:
    const TDesktopGl1& Gl;
    RUnit* Units;
    int Count;
    GLint Mode;
    GLint Active;
    GLfloat Projection[16] = {};
    GLfloat Modelview[16] = {};
};

// Reads each unit's state and gives the enabled ones an identity texture matrix.
void PrepareUnits(const TDesktopGl1& gl, const TCropRects& crops, RUnit* units, int count) {
    for (int i = 0; i < count; ++i) {
        RUnit& unit = units[i];
        gl.glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + i));
        unit.Enabled = gl.glIsEnabled(GL_TEXTURE_2D) != GL_FALSE;
        if (!unit.Enabled) {
            continue;
        }
        CropCoords(gl, crops, unit);
        gl.glGetFloatv(GL_TEXTURE_MATRIX, unit.Matrix);
        gl.glGetFloatv(GL_CURRENT_TEXTURE_COORDS, unit.Current);
        gl.glMatrixMode(GL_TEXTURE);
        gl.glLoadIdentity();
    }
}

void DrawRectangle(const TDesktopGl1& gl, const RDrawTexRect& rect, const RUnit* units, int count) {
    gl.glBegin(GL_TRIANGLE_STRIP);
    for (int corner = 0; corner < 4; ++corner) {
        const int right = corner & 1, top = corner >> 1;
        for (int i = 0; i < count; ++i) {
            if (units[i].Enabled) {
                gl.glMultiTexCoord4f(static_cast<GLenum>(GL_TEXTURE0 + i), units[i].S[right],
                                     units[i].T[top], 0, 1);
            }
        }
        gl.glVertex2f(rect.X + static_cast<GLfloat>(right) * rect.Width,
                      rect.Y + static_cast<GLfloat>(top) * rect.Height);
    }
    gl.glEnd();
}

} // namespace

GLenum DrawTexture(const TDesktopGl1& gl, const TCropRects& crops, const RDrawTexRect& rect) {
    if (!(rect.Width > 0) || !(rect.Height > 0)) {
        return GL_INVALID_VALUE;
    }
    if (!HasEverything(gl)) {
        return GL_NO_ERROR;
    }
    GLint viewport[4] = {};
    gl.glGetIntegerv(GL_VIEWPORT, viewport);
    if (viewport[2] <= 0 || viewport[3] <= 0) {
        return GL_NO_ERROR;
    }
    const GLint units = Integer(gl, GL_MAX_TEXTURE_UNITS);
    const int count = units < kMaxUnits ? units : kMaxUnits;
    RUnit state[kMaxUnits];
    const TSavedTransform saved(gl, state, count);
    PrepareUnits(gl, crops, state, count);
    GLfloat projection[16];
    WindowProjection(viewport, ClampedDepth(rect.Z), projection);
    gl.glMatrixMode(GL_PROJECTION);
    gl.glLoadMatrixf(projection);
    gl.glMatrixMode(GL_MODELVIEW);
    gl.glLoadIdentity();
    const TSwitchedOff off(gl);
    DrawRectangle(gl, rect, state, count);
    return GL_NO_ERROR;
}
