#include "settings/reg_access.h"

#include <vector>

#include "support/text_utils.h"

namespace {

// The listing's name buffer: 4096 bytes, which covers any module path many times over.
constexpr size_t kListNameChars = 4096 / sizeof(wchar_t);

const char kPathSeparator = '\\';
const char* const kDefaultValueName = "Default";

int32_t UpdateDepth = 0;
TRegFlushFunc FlushKey = &RegFlushKey;

// Closes the key it holds on every path.
class TRegKey {
public:
    TRegKey() = default;
    ~TRegKey() {
        if (Handle != nullptr) {
            RegCloseKey(Handle);
        }
    }
    TRegKey(const TRegKey&) = delete;
    TRegKey& operator=(const TRegKey&) = delete;
    HKEY Handle = nullptr;
};

// 8-bit text in wide characters, or false when the code page cannot carry it exactly:
// the lossy form would name some other value.
bool ToWide(const std::string& text, std::wstring& wide) {
    if (text.find('\0') != std::string::npos) {
        return false;
    }
    wide = Widen(text);
    return Narrow(wide) == text;
}

// Wide text as 8-bit, or false when the round trip changes it.
bool ToNarrow(const std::wstring& wide, std::string& text) {
    if (wide.find(L'\0') != std::wstring::npos) {
        return false;
    }
    text = Narrow(wide);
    return Widen(text) == wide;
}

bool WidenKeyAndName(const std::string& subkey, const std::string& valueName, std::wstring& wideKey,
                     std::wstring& wideName) {
    return ToWide(subkey, wideKey) && ToWide(valueName, wideName);
}

bool OpenKey(HKEY root, const std::wstring& subkey, REGSAM access, TRegKey& key) {
    return RegOpenKeyExW(root, subkey.c_str(), 0, access, &key.Handle) == ERROR_SUCCESS;
}

bool OpenOrCreateKey(HKEY root, const std::wstring& subkey, TRegKey& key) {
    if (OpenKey(root, subkey, KEY_ALL_ACCESS, key)) {
        return true;
    }
    key.Handle = nullptr;
    return RegCreateKeyExW(root, subkey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                           &key.Handle, nullptr) == ERROR_SUCCESS;
}

HKEY RootByName(const std::string& name) {
    if (name == "HKCR") {
        return HKEY_CLASSES_ROOT;
    }
    if (name == "HKCU") {
        return HKEY_CURRENT_USER;
    }
    return HKEY_LOCAL_MACHINE;
}

} // namespace

RRegPath ParseRegPath(const std::string& path) {
    RRegPath result;
    const size_t first = path.find(kPathSeparator);
    result.Root = RootByName(path.substr(0, first));
    if (first == std::string::npos) {
        return result;
    }
    const size_t last = path.rfind(kPathSeparator);
    if (last == first) {
        return result;
    }
    result.Subkey = path.substr(first + 1, last - first - 1);
    result.ValueName = path.substr(last + 1);
    if (result.ValueName == kDefaultValueName) {
        result.ValueName.clear();
    }
    return result;
}

int32_t RegReadInt(const std::string& path, int32_t defaultValue) {
    const RRegPath parsed = ParseRegPath(path);
    return RegReadIntAt(parsed.Root, parsed.Subkey, parsed.ValueName, defaultValue);
}

int32_t RegReadIntAt(HKEY root, const std::string& subkey, const std::string& valueName,
                     int32_t defaultValue) {
    int32_t value = 0;
    uint32_t type = REG_NONE;
    size_t size = 0;
    // Anything but a whole DWORD (missing, too long, another type) reads as the default,
    // never as a partly filled buffer.
    if (!RegReadRawAt(root, subkey, valueName, reinterpret_cast<uint8_t*>(&value), sizeof(value),
                      type, size) ||
        type != REG_DWORD || size != sizeof(value)) {
        return defaultValue;
    }
    return value;
}

bool RegReadRawAt(HKEY root, const std::string& subkey, const std::string& valueName,
                  uint8_t* bytes, size_t capacity, uint32_t& type, size_t& size) {
    std::wstring wideKey;
    std::wstring wideName;
    TRegKey key;
    if (!WidenKeyAndName(subkey, valueName, wideKey, wideName) ||
        !OpenKey(root, wideKey, KEY_ALL_ACCESS, key)) {
        return false;
    }
    DWORD storedType = REG_NONE;
    DWORD storedSize = static_cast<DWORD>(capacity);
    if (RegQueryValueExW(key.Handle, wideName.c_str(), nullptr, &storedType, bytes, &storedSize) !=
            ERROR_SUCCESS ||
        storedSize > capacity) {
        return false;
    }
    type = storedType;
    size = storedSize;
    return true;
}

void RegWriteInt(const std::string& path, int32_t value) {
    const RRegPath parsed = ParseRegPath(path);
    RegWriteIntAt(parsed.Root, parsed.Subkey, parsed.ValueName, value);
}

void RegWriteIntAt(HKEY root, const std::string& subkey, const std::string& valueName,
                   int32_t value) {
    std::wstring wideKey;
    std::wstring wideName;
    TRegKey key;
    if (!WidenKeyAndName(subkey, valueName, wideKey, wideName) ||
        !OpenOrCreateKey(root, wideKey, key)) {
        return;
    }
    RegSetValueExW(key.Handle, wideName.c_str(), 0, REG_DWORD,
                   reinterpret_cast<const BYTE*>(&value), sizeof(value));
    RegFlushIfIdle(key.Handle);
}

void RegRemoveValue(const std::string& path) {
    const RRegPath parsed = ParseRegPath(path);
    RegRemoveValueAt(parsed.Root, parsed.Subkey, parsed.ValueName);
}

void RegRemoveValueAt(HKEY root, const std::string& subkey, const std::string& valueName) {
    std::wstring wideKey;
    std::wstring wideName;
    TRegKey key;
    if (!WidenKeyAndName(subkey, valueName, wideKey, wideName) ||
        !OpenKey(root, wideKey, KEY_ALL_ACCESS, key)) {
        return;
    }
    RegDeleteValueW(key.Handle, wideName.c_str());
    RegFlushIfIdle(key.Handle);
}

TOwned<TStrList> RegListValues(const std::string& keyPath) {
    TOwned<TStrList> list(new TStrList);
    // The dummy value name makes the whole key path root and subkey.
    const RRegPath parsed = ParseRegPath(keyPath + "\\Dummy");
    std::wstring wideKey;
    TRegKey key;
    if (!ToWide(parsed.Subkey, wideKey) ||
        !OpenKey(parsed.Root, wideKey, KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS, key)) {
        return list;
    }
    std::vector<wchar_t> name(kListNameChars, L'\0');
    for (DWORD index = 0;; ++index) {
        DWORD length = static_cast<DWORD>(name.size());
        const LONG result = RegEnumValueW(key.Handle, index, name.data(), &length, nullptr, nullptr,
                                          nullptr, nullptr);
        if (result == ERROR_MORE_DATA) {
            continue; // no module path is this long; the values after it still count
        }
        if (result != ERROR_SUCCESS) {
            break;
        }
        std::string narrowName;
        if (ToNarrow(std::wstring(name.data(), length), narrowName)) {
            list->StrAdd(keyPath + kPathSeparator + narrowName);
        }
    }
    return list;
}

void RegFlushIfIdle(HKEY key) {
    if (UpdateDepth == 0) {
        FlushKey(key);
    }
}

void RegBeginUpdate() {
    ++UpdateDepth;
}

void RegEndUpdate() {
    if (UpdateDepth > 0) {
        --UpdateDepth;
    }
    if (UpdateDepth == 0) {
        FlushKey(HKEY_CLASSES_ROOT);
        FlushKey(HKEY_CURRENT_USER);
        FlushKey(HKEY_LOCAL_MACHINE);
    }
}

int32_t RegUpdateDepth() {
    return UpdateDepth;
}

TRegFlushFunc SetRegFlushFunc(TRegFlushFunc flush) {
    const TRegFlushFunc previous = FlushKey;
    FlushKey = flush != nullptr ? flush : &RegFlushKey;
    return previous;
}
