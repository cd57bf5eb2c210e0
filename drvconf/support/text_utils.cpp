/*
 * Changes case, trims, and converts between the ANSI code page and wide strings. The case
 * functions change ASCII letters only. Each conversion calls the Windows API twice, first for the
 * length and then to fill the string, and gives an empty string if the first call fails.
 */
#include "support/text_utils.h"

#include <windows.h>

#include <cstring>

std::string UpperCase(std::string s) {
    for (char& c : s) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return s;
}

std::string LowerCase(std::string s) {
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return s;
}

std::wstring TrimLeft(const std::wstring& s) {
    size_t first = 0;
    // Control characters such as tabs and line ends are below 32, the space, so they are trimmed
    // too.
    while (first < s.size() && s[first] <= 32) {
        ++first;
    }
    return s.substr(first);
}

std::wstring TrimRight(const std::wstring& s) {
    size_t end = s.size();
    while (end > 0 && s[end - 1] <= 32) {
        --end;
    }
    return s.substr(0, end);
}

std::wstring Trim(const std::wstring& s) {
    return TrimLeft(TrimRight(s));
}

std::wstring Widen(const std::string& s) {
    // The API treats a length of 0 as an error, so empty input is answered first.
    if (s.empty()) {
        return std::wstring();
    }
    // Given an explicit length, the API does not add a terminating zero, so n is exactly the
    // result's size.
    const int n = MultiByteToWideChar(CP_ACP, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    if (n <= 0) {
        return std::wstring();
    }
    std::wstring out(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, s.data(), static_cast<int>(s.size()), &out[0], n);
    return out;
}

std::string Narrow(const std::wstring& s) {
    if (s.empty()) {
        return std::string();
    }
    // A character the code page lacks becomes a similar or default one, without an error.
    const int n = WideCharToMultiByte(CP_ACP, 0, s.data(), static_cast<int>(s.size()), nullptr, 0,
                                      nullptr, nullptr);
    if (n <= 0) {
        return std::string();
    }
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, s.data(), static_cast<int>(s.size()), &out[0], n, nullptr,
                        nullptr);
    return out;
}
