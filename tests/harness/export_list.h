// The checked-in export list of a library, read as the build reads it.
#pragma once

#include <set>
#include <string>
#include <vector>

struct TExportList {
    std::vector<std::string> Names; // byte order; place i + 1 is the ordinal
    std::set<std::string> Own;      // implemented by the library, not forwarded

    // False when the file cannot be read or holds a line that is not a name.
    bool Load(const std::wstring& path);
    // 1-based place of name, 0 when it is not listed.
    unsigned PlaceOf(const std::string& name) const;
};
