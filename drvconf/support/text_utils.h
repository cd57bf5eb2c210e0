// Text helpers.
#pragma once

#include <cstddef>
#include <string>

std::string UpperCase(std::string s); // ASCII letters only
std::string LowerCase(std::string s);
std::wstring Trim(const std::wstring& s); // drops characters with code 32 or less at the ends
std::wstring TrimLeft(const std::wstring& s);
std::wstring TrimRight(const std::wstring& s);
std::wstring Widen(const std::string& s);  // system code page (CP_ACP) -> UTF-16
std::string Narrow(const std::wstring& s); // UTF-16 -> system code page
