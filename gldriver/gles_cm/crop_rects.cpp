/*
 * Keeps the crop rectangles in an unordered, growing array searched from the front by texture
 * name. Set updates or appends, and Forget fills the gap with the last record, so a pointer from
 * Find lasts only until the next change.
 */
#include "crop_rects.h"

#include <cstdlib>

TCropRects::~TCropRects() {
    std::free(Records);
}

TCropRects::RRecord* TCropRects::Find(GLuint texture) const {
    for (int i = 0; i < Count; ++i) {
        if (Records[i].Texture == texture) {
            return &Records[i];
        }
    }
    return nullptr;
}

bool TCropRects::Set(GLuint texture, const RCropRect& rect) {
    if (RRecord* record = Find(texture)) {
        record->Rect = rect;
        return true;
    }
    if (Count == Capacity) {
        // Capacity runs 16, 32, 64 and so on. A failed realloc leaves the old block valid, so
        // existing records survive.
        const int grown = Capacity > 0 ? Capacity * 2 : 16;
        void* fresh = std::realloc(Records, sizeof(RRecord) * static_cast<std::size_t>(grown));
        if (fresh == nullptr) {
            return false;
        }
        Records = static_cast<RRecord*>(fresh);
        Capacity = grown;
    }
    Records[Count++] = RRecord{texture, rect};
    return true;
}

RCropRect TCropRects::Get(GLuint texture) const {
    const RRecord* record = Find(texture);
    return record != nullptr ? record->Rect : RCropRect{};
}

void TCropRects::Forget(GLuint texture) {
    // An unknown name is ignored, and removing the last record just copies it onto itself.
    if (RRecord* record = Find(texture)) {
        *record = Records[--Count];
    }
}
