/*
 * Records pointer calls whose type needs conversion and, before a draw, rewrites the reached
 * vertices as floats for the desktop. SetPointer fills a slot and gives the desktop a placeholder
 * address. For an indexed draw ReachedByElements yields the vertex count, which Prepare then uses
 * to convert each enabled slot. The Bytes scratch serves index and vertex reads in turn, so its
 * contents last only until the next read, while each slot keeps its own floats for the desktop to
 * draw from.
 */
#include "client_arrays.h"

#include "array_conversion.h"
#include "buffer_range.h"

namespace {

// These values index Slots, whose size is 3 + kTexUnits; the texture units follow the three fixed
// arrays, so unit 2 has slot 5.
constexpr int kVertexSlot = 0;
constexpr int kNormalSlot = 1;
constexpr int kColorSlot = 2;
constexpr int kFirstTexSlot = 3;

struct RArrayNames {
    GLenum Enable;
    GLenum Pointer;
};

RArrayNames NamesOf(int slot) {
    switch (slot) {
    case kVertexSlot:
        return {GL_VERTEX_ARRAY, GL_VERTEX_ARRAY_POINTER};
    case kNormalSlot:
        return {GL_NORMAL_ARRAY, GL_NORMAL_ARRAY_POINTER};
    case kColorSlot:
        return {GL_COLOR_ARRAY, GL_COLOR_ARRAY_POINTER};
    default:
        return {GL_TEXTURE_COORD_ARRAY, GL_TEXTURE_COORD_ARRAY_POINTER};
    }
}

// The desktop draws every type the profile has except these.
bool NeedsConversion(EClientArray kind, GLenum type) {
    if (type == GL_FIXED) {
        return true;
    }
    // The desktop's normal and color pointers accept GL_BYTE, while its vertex and texture
    // coordinate pointers do not.
    return type == GL_BYTE && (kind == EClientArray::Vertex || kind == EClientArray::TexCoord);
}

// Checked here because the desktop sees the pointer call only after conversion is set up;
// unconverted types leave this check to the desktop.
bool SizeFits(EClientArray kind, GLint size) {
    switch (kind) {
    case EClientArray::Normal:
        return size == 3;
    case EClientArray::Color:
        return size == 4;
    default:
        return size >= 2 && size <= 4;
    }
}

void DesktopPointer(const TDesktopGl1& gl, int slot, GLint size, GLenum type, GLsizei stride,
                    const void* pointer) {
    switch (slot) {
    case kVertexSlot:
        if (gl.glVertexPointer != nullptr) {
            gl.glVertexPointer(size, type, stride, pointer);
        }
        break;
    case kNormalSlot:
        if (gl.glNormalPointer != nullptr) {
            gl.glNormalPointer(type, stride, pointer);
        }
        break;
    case kColorSlot:
        if (gl.glColorPointer != nullptr) {
            gl.glColorPointer(size, type, stride, pointer);
        }
        break;
    default:
        if (gl.glTexCoordPointer != nullptr) {
            gl.glTexCoordPointer(size, type, stride, pointer);
        }
        break;
    }
}

void BindBuffer(const TDesktopGl1& gl, GLenum target, GLuint buffer) {
    if (gl.glBindBuffer != nullptr) {
        gl.glBindBuffer(target, buffer);
    }
}

void ClientActive(const TDesktopGl1& gl, int unit) {
    if (gl.glClientActiveTexture != nullptr) {
        gl.glClientActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    }
}

// Puts back the array buffer binding and the client texture unit a draw's conversion moved.
class TBindingRestore {
public:
    // Must be built before any slot is prepared, because the array buffer binding is read at this
    // moment.
    TBindingRestore(const TDesktopGl1& gl, int unit) : Gl(gl), ArrayBuffer(gl), Unit(unit) {}
    TBindingRestore(const TBindingRestore&) = delete;
    TBindingRestore& operator=(const TBindingRestore&) = delete;
    // The client unit goes back first; the ArrayBuffer member is destroyed after this body and
    // then rebinds the buffer.
    ~TBindingRestore() { ClientActive(Gl, Unit); }

private:
    const TDesktopGl1& Gl;
    const TArrayBufferRestore ArrayBuffer;
    int Unit;
};

} // namespace

int TClientArrays::SlotOf(EClientArray kind, int unit) const {
    switch (kind) {
    case EClientArray::Vertex:
        return kVertexSlot;
    case EClientArray::Normal:
        return kNormalSlot;
    case EClientArray::Color:
        return kColorSlot;
    default:
        // Units from kTexUnits upward have no slot, so unit 8 gives -1.
        return unit < kTexUnits ? kFirstTexSlot + unit : -1;
    }
}

GLenum TClientArrays::SetPointer(const TDesktopGl1& gl, EClientArray kind, GLint size, GLenum type,
                                 GLsizei stride, const void* pointer) {
    const int index = SlotOf(kind, ClientUnit);
    if (!NeedsConversion(kind, type)) {
        if (index >= 0) {
            // The desktop reads this array itself from now on, so an older record must not replace
            // its pointer at the next draw.
            Slots[index].Converted = false;
        }
        // Without a slot, kFirstTexSlot merely selects glTexCoordPointer, which acts on the
        // desktop's active client unit.
        DesktopPointer(gl, index >= 0 ? index : kFirstTexSlot, size, type, stride, pointer);
        return GL_NO_ERROR;
    }
    // Every error returns before the slot is touched, so a refused call leaves the previous array
    // in force.
    if (!SizeFits(kind, size) || stride < 0) {
        return GL_INVALID_VALUE;
    }
    if (index < 0) {
        return GL_INVALID_OPERATION;
    }
    RSlot& slot = Slots[index];
    slot.Converted = true;
    slot.Size = size;
    slot.Type = type;
    slot.Stride = stride;
    slot.Pointer = pointer;
    // GL ties a pointer to the array buffer bound at the time of the call. The draw may come under
    // another binding, so the name is kept; with a nonzero name, Pointer is an offset into that
    // buffer.
    slot.Buffer = static_cast<GLuint>(DesktopInteger(gl, GL_ARRAY_BUFFER_BINDING));
    // The desktop gets a float array of the same size; the draw fills and places it.
    slot.DesktopPointer = &slot;
    // The slot's address is only a recognisable mark, not vertex data. Prepare must replace it
    // before the desktop draws from the enabled array.
    DesktopPointer(gl, index, size, GL_FLOAT, 0, slot.DesktopPointer);
    return GL_NO_ERROR;
}

void TClientArrays::SetClientActiveTexture(const TDesktopGl1& gl, GLenum texture) {
    // Another value still goes to the desktop, but leaves ClientUnit alone.
    if (texture >= GL_TEXTURE0 && texture < GL_TEXTURE0 + 32) {
        ClientUnit = static_cast<int>(texture - GL_TEXTURE0);
    }
    if (gl.glClientActiveTexture != nullptr) {
        gl.glClientActiveTexture(texture);
    }
}

bool TClientArrays::AnyConverted() const {
    for (const RSlot& slot : Slots) {
        if (slot.Converted) {
            return true;
        }
    }
    return false;
}

std::int64_t TClientArrays::ReachedByElements(const TDesktopGl1& gl, GLsizei count, GLenum type,
                                              const void* indices, GLenum* error) {
    const int bytes = qx_arrays::IndexBytes(type);
    if (count <= 0 || bytes == 0) {
        return 0; // the desktop reports a bad count or type itself
    }
    const void* source = indices;
    const GLint buffer = DesktopInteger(gl, GL_ELEMENT_ARRAY_BUFFER_BINDING);
    if (buffer != 0) {
        // With an element buffer bound, indices is a byte offset into it rather than an address.
        source = ReadBufferRange(gl, GL_ELEMENT_ARRAY_BUFFER, static_cast<GLuint>(buffer),
                                 reinterpret_cast<std::intptr_t>(indices),
                                 static_cast<std::int64_t>(count) * bytes, Bytes);
        BindBuffer(gl, GL_ELEMENT_ARRAY_BUFFER, static_cast<GLuint>(buffer));
    }
    if (source == nullptr) {
        *error = GL_INVALID_OPERATION;
        return -1;
    }
    // Indices 0, 2 and 5 give 6, so vertices 0 to 5 are converted, including those no index names.
    return qx_arrays::MaxIndex(source, type, count) + 1;
}

bool TClientArrays::Prepare(const TDesktopGl1& gl, std::int64_t vertices, GLenum* error) {
    if (vertices <= 0) {
        return true;
    }
    // Covers the early return too: a slot that fails halfway still gets its bindings restored.
    const TBindingRestore restore(gl, ClientUnit);
    for (int index = 0; index < kSlots; ++index) {
        if (Slots[index].Converted && !PrepareSlot(gl, index, vertices, error)) {
            return false;
        }
    }
    return true;
}

bool TClientArrays::PrepareSlot(const TDesktopGl1& gl, int index, std::int64_t vertices,
                                GLenum* error) {
    RSlot& slot = Slots[index];
    const RArrayNames names = NamesOf(index);
    if (index >= kFirstTexSlot) {
        // Both the enable flag and the pointer query below answer for the active client unit, so
        // the unit is selected first.
        ClientActive(gl, index - kFirstTexSlot);
    }
    if (gl.glIsEnabled == nullptr || gl.glGetPointerv == nullptr || !gl.glIsEnabled(names.Enable)) {
        // A disabled array is not drawn from; its record stays for a later draw.
        return true;
    }
    void* current = nullptr;
    gl.glGetPointerv(names.Pointer, &current);
    // A mismatch lets the draw proceed with whatever pointer the desktop holds now.
    if (current != slot.DesktopPointer) {
        slot.Converted = false;
        return true;
    }
    // For 100 vertices of three GL_FIXED at stride 16 the span is 99 * 16 + 12 = 1596 bytes, while
    // the packed floats below take 100 * 3 * 4 = 1200.
    const std::int64_t span = qx_arrays::SourceSpan(slot.Type, slot.Size, slot.Stride, vertices);
    const void* source = slot.Pointer;
    if (slot.Buffer != 0) {
        source = ReadBufferRange(gl, GL_ARRAY_BUFFER, slot.Buffer,
                                 reinterpret_cast<std::intptr_t>(slot.Pointer), span, Bytes);
    }
    // The span is tested again for client memory, which skips the range check of ReadBufferRange.
    if (source == nullptr || span < 0) {
        *error = GL_INVALID_OPERATION;
        return false;
    }
    auto* floats = static_cast<GLfloat*>(
        slot.Floats.Reserve(vertices * slot.Size * static_cast<std::int64_t>(sizeof(GLfloat))));
    if (floats == nullptr) {
        *error = GL_OUT_OF_MEMORY;
        return false;
    }
    qx_arrays::ToFloats(source, slot.Type, slot.Size, slot.Stride, vertices, floats);
    // With a buffer bound, the desktop would take the address of floats as an offset into it.
    BindBuffer(gl, GL_ARRAY_BUFFER, 0);
    DesktopPointer(gl, index, slot.Size, GL_FLOAT, 0, floats);
    // Remembering the new address lets the next draw recognise the array as its own and convert it
    // afresh, since the application may have changed the vertices.
    slot.DesktopPointer = floats;
    return true;
}

bool TClientArrays::PointerOf(GLenum pname, void** out) const {
    int index = -1;
    switch (pname) {
    case GL_VERTEX_ARRAY_POINTER:
        index = kVertexSlot;
        break;
    case GL_NORMAL_ARRAY_POINTER:
        index = kNormalSlot;
        break;
    case GL_COLOR_ARRAY_POINTER:
        index = kColorSlot;
        break;
    case GL_TEXTURE_COORD_ARRAY_POINTER:
        index = SlotOf(EClientArray::TexCoord, ClientUnit);
        break;
    default:
        break;
    }
    // False leaves *out untouched and tells the caller that no converted record answers this
    // query.
    if (index < 0 || !Slots[index].Converted) {
        return false;
    }
    *out = const_cast<void*>(Slots[index].Pointer);
    return true;
}
