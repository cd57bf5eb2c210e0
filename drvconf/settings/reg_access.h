// Integer registry values addressed by one path text ("HKLM\Software\Key\Value"),
// raw values of a bounded size, and batches of writes that are flushed once at the end.
//
// Paths are the program's 8-bit (system code page) text and are widened for each call.
// Text that the code page cannot carry exactly (it changes on the way to wide characters
// and back, or holds a NUL) is refused: a read gives the default, a write or removal does
// nothing. So a path never silently addresses a value of another name.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "support/ref_object.h"
#include "support/str_list.h"

struct RRegPath {
    HKEY Root = HKEY_LOCAL_MACHINE;
    std::string Subkey;
    std::string ValueName; // "" addresses the key's unnamed value
};

// First component: HKCR, HKCU or HKLM; any other selects HKLM and is dropped too. The
// components between first and last form the subkey, the last names the value ("Default"
// for the unnamed one). Fewer than three components: empty subkey and value name.
RRegPath ParseRegPath(const std::string& path);

int32_t RegReadInt(const std::string& path, int32_t defaultValue);
int32_t RegReadIntAt(HKEY root, const std::string& subkey, const std::string& valueName,
                     int32_t defaultValue);

// The value's type and bytes, when it exists and holds at most `capacity` bytes; false for
// a missing value and for a longer one (nothing of it is given then).
bool RegReadRawAt(HKEY root, const std::string& subkey, const std::string& valueName,
                  uint8_t* bytes, size_t capacity, uint32_t& type, size_t& size);

// Opens the key, or creates it when it cannot be opened. Failures are not reported.
void RegWriteInt(const std::string& path, int32_t value);
void RegWriteIntAt(HKEY root, const std::string& subkey, const std::string& valueName,
                   int32_t value);

void RegRemoveValue(const std::string& path);
void RegRemoveValueAt(HKEY root, const std::string& subkey, const std::string& valueName);

// One entry per value of the key: keyPath + "\" + the value name. The text after keyPath
// and its "\" is the value's exact name, so the ...At operations given that text address
// exactly that value; for a name without "\" (other than "Default") the entry itself is
// also a path the path operations accept. Names the code page cannot carry exactly and
// names longer than the listing buffer are left out. A missing key gives an empty list.
TOwned<TStrList> RegListValues(const std::string& keyPath);

// Flushes the key unless a batch is open.
void RegFlushIfIdle(HKEY key);

// Batches nest; the end of the outermost flushes HKCR, HKCU and HKLM. An end without a
// begin leaves the depth at 0 and flushes as well.
void RegBeginUpdate();
void RegEndUpdate();
int32_t RegUpdateDepth();

// The function that flushes a key; tests replace it to watch the flushes. nullptr
// restores RegFlushKey. Gives back the previous one.
using TRegFlushFunc = LONG(WINAPI*)(HKEY key);
TRegFlushFunc SetRegFlushFunc(TRegFlushFunc flush);
