/*
 * Stores each string as its own malloc'd copy in a pointer list; that list frees only its array,
 * so StrClear frees the copies first.
 */
#include "support/str_list.h"

#include <cstdlib>
#include <cstring>
#include <new>

TStrList::~TStrList() {
    StrClear();
}

void TStrList::StrAdd(const std::string& s) {
    if (Strings == nullptr) {
        Strings = NewList();
    }
    char* copy = static_cast<char*>(std::malloc(s.size() + 1));
    if (copy == nullptr) {
        throw std::bad_alloc();
    }
    std::memcpy(copy, s.c_str(), s.size() + 1);
    // Add can throw while growing; the list does not hold the copy yet, so it is freed here.
    try {
        Strings->Add(copy);
    } catch (...) {
        std::free(copy);
        throw;
    }
}

std::string TStrList::StrGet(int32_t index) const {
    if (Strings == nullptr) {
        return std::string();
    }
    const char* s = static_cast<const char*>(Strings->Get(index));
    return s != nullptr ? std::string(s) : std::string();
}

int32_t TStrList::StrCount() const {
    return Strings != nullptr ? Strings->Count : 0;
}

void TStrList::StrClear() {
    if (Strings != nullptr) {
        // Going from the end, each Delete has no later pointers to move.
        for (int32_t i = Strings->Count - 1; i >= 0; --i) {
            std::free(Strings->Get(i));
            Strings->Delete(i, 1);
        }
        Strings.reset();
    }
}
