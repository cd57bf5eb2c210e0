// List of zero-terminated 8-bit strings.
#pragma once

#include "support/ptr_list.h"
#include "support/ref_object.h"

#include <cstdint>
#include <string>

class TStrList : public TRefObject {
public:
    ~TStrList() override;

    void StrAdd(const std::string& s);       // zero-terminated 8-bit copy
    std::string StrGet(int32_t index) const; // "" when none
    int32_t StrCount() const;
    void StrClear();

private:
    TOwned<TPtrList> Strings; // made on the first add
};
