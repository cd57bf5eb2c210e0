// Every DLL this build makes, deliverable or stand-in, exports plain C names, as the
// phone's libraries do: no 32-bit __stdcall decoration (glFlush@0), nothing mangled.
#include "pe_image.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cctype>
#include <string>
#include <vector>

namespace {

std::vector<std::wstring> DllsIn(const std::wstring& folder) {
    std::vector<std::wstring> files;
    WIN32_FIND_DATAW found;
    const HANDLE find = FindFirstFileW((folder + L"/*.dll").c_str(), &found);
    // This is also the result when nothing matches or the folder is missing, so the caller gets an
    // empty list and has to check the count itself.
    if (find == INVALID_HANDLE_VALUE) {
        return files;
    }
    // FindFirstFileW has already filled in the first match, so the body runs before the next one
    // is asked for.
    do {
        files.push_back(folder + L"/" + found.cFileName);
    } while (FindNextFileW(find, &found));
    FindClose(find);
    return files;
}

// The first character must be a letter, which turns away a leading underscore; after it digits and
// underscores pass, while '@' and '?' do not.
bool IsPlainName(const std::string& name) {
    // isalpha is undefined for negative values, which a plain char can hold.
    if (name.empty() || !(std::isalpha(static_cast<unsigned char>(name[0])))) {
        return false;
    }
    for (unsigned char c : name) {
        if (!std::isalnum(c) && c != '_') {
            return false;
        }
    }
    return true;
}

std::string Narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}

} // namespace

TEST(PlainExports, NameCheckTellsDecoratedFromPlain) {
    struct TCase {
        const char* Name;
        bool Plain;
    };
    const TCase cases[] = {{"eglGetDisplay", true},
                           {"qeglDrvAPI_eglWaitGL", true},
                           {"eglGetDisplay@4", false},
                           {"_eglGetDisplay@4", false},
                           {"_eglGetDisplay", false},
                           {"?Reset@@YAXXZ", false},
                           {"", false}};
    for (const TCase& c : cases) {
        EXPECT_EQ(IsPlainName(c.Name), c.Plain) << c.Name;
    }
}

TEST(PlainExports, EveryBuiltDllExportsPlainNames) {
    std::vector<std::wstring> dlls = DllsIn(QX_BIN_DIR_W);
    const std::vector<std::wstring> standIns = DllsIn(QX_TEST_DIR_W);
    dlls.insert(dlls.end(), standIns.begin(), standIns.end());
    // Without a minimum, empty folders would let the loop below pass having checked nothing.
    ASSERT_GE(dlls.size(), 6u) << "the deliverables and the vendor doubles should be built";
    for (const std::wstring& dll : dlls) {
        SCOPED_TRACE(Narrow(dll));
        TPeImage image;
        // A library that cannot be read ends the whole test; a bad name is only recorded, and the
        // loop goes on.
        ASSERT_TRUE(image.Load(dll));
        EXPECT_FALSE(image.Exports().empty());
        for (const TPeExport& entry : image.Exports()) {
            // An export by ordinal only has an empty name and so fails here too.
            EXPECT_TRUE(IsPlainName(entry.Name)) << entry.Name;
        }
    }
}
