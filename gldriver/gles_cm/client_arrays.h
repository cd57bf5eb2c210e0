// The client arrays of one context whose type the desktop cannot draw from. Their pointer
// calls are recorded here; each draw converts the vertices it reaches into scratch memory
// and points the desktop's array at it.
#pragma once

#include "desktop_gl1.h"
#include "scratch_buffer.h"

#include <cstdint>

enum class EClientArray { Vertex, Normal, Color, TexCoord };

class TClientArrays {
public:
    static constexpr int kTexUnits = 8;

    // The application's pointer call; GL_NO_ERROR or the error it raises.
    GLenum SetPointer(const TDesktopGl1& gl, EClientArray kind, GLint size, GLenum type,
                      GLsizei stride, const void* pointer);
    void SetClientActiveTexture(const TDesktopGl1& gl, GLenum texture);
    bool AnyConverted() const;

    // Vertices a glDrawElements reaches (highest index + 1); 0 when it reaches none,
    // -1 with *error set when the indices cannot be read.
    std::int64_t ReachedByElements(const TDesktopGl1& gl, GLsizei count, GLenum type,
                                   const void* indices, GLenum* error);
    // Converts vertices [0, vertices) of every enabled converted array; false, with *error
    // set, when the draw must not run.
    bool Prepare(const TDesktopGl1& gl, std::int64_t vertices, GLenum* error);

    // The application's own pointer for a converted array's pointer query.
    bool PointerOf(GLenum pname, void** out) const;

private:
    struct RSlot {
        bool Converted = false;
        GLint Size = 4;
        GLenum Type = GL_FLOAT;
        GLsizei Stride = 0;
        const void* Pointer = nullptr;
        GLuint Buffer = 0;
        // What the desktop holds for this array; anything else means the state changed
        // without us (a context handle used again) and the record is dropped.
        const void* DesktopPointer = nullptr;
        TScratchBuffer Floats;
    };
    static constexpr int kSlots = 3 + kTexUnits;

    int SlotOf(EClientArray kind, int unit) const;
    bool PrepareSlot(const TDesktopGl1& gl, int index, std::int64_t vertices, GLenum* error);

    RSlot Slots[kSlots];
    TScratchBuffer Bytes;
    int ClientUnit = 0;
};
