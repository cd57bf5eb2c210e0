// GL_NUM_COMPRESSED_TEXTURE_FORMATS and GL_COMPRESSED_TEXTURE_FORMATS as a GLES library
// answers them: the formats it decodes itself first, then the desktop's own.
#pragma once

#include "scratch_buffer.h"

#include <KHR/khrplatform.h>

#include <cstdint>

namespace qx_gl {

class TCompressedFormats {
public:
    using TGetIntegerv = void(KHRONOS_APIENTRY*)(unsigned pname, int* data);

    TCompressedFormats(const unsigned* own, int count) : Own(own), OwnCount(count) {}

    static bool Answers(unsigned pname);
    // How many values the query of pname writes.
    int Values(TGetIntegerv desktop, unsigned pname) const;
    // Writes them as integers: the count, or the list.
    void Query(TGetIntegerv desktop, unsigned pname, int* out) const;
    // Writes them in another type (floats, booleans) through the integers, in scratch
    // memory; false without the memory.
    template <class T, class Convert>
    bool QueryAs(TGetIntegerv desktop, TScratchBuffer& scratch, unsigned pname, T* out,
                 Convert convert) const {
        const int count = Values(desktop, pname);
        auto* values =
            static_cast<int*>(scratch.Reserve(static_cast<std::int64_t>(count) * sizeof(int)));
        if (values == nullptr) {
            return false;
        }
        Query(desktop, pname, values);
        for (int i = 0; i < count; ++i) {
            out[i] = convert(values[i]);
        }
        return true;
    }

private:
    int DesktopCount(TGetIntegerv desktop) const;

    const unsigned* Own;
    int OwnCount;
};

} // namespace qx_gl
