// List of zero-terminated 8-bit strings.
#pragma once

#include "support/ref_object.h"

#include <cstdint>
#include <string>

class TPtrList;

class TStrList : public TRefObject {
public:
    ~TStrList() override;
    void Init() override;

    void StrAdd(const std::string& s);       // zero-terminated 8-bit copy
    std::string StrGet(int32_t index) const; // "" when none
    int32_t StrCount() const;
    void StrClear();

    TPtrList* Strings = nullptr; // made on the first add
    int32_t Count = 0;
    char* Pool = nullptr; // strings inside the pool are not freed one by one
    uint32_t PoolSize = 0;
    char Separator = 0; // "=" after Init

private:
    bool InPool(const char* s) const;
};
