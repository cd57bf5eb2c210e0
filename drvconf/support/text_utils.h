// Text and memory helpers.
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

// n zero bytes from LocalAlloc (free with FreeZeroed or LocalFree); nullptr for n of 0.
void* AllocZeroed(size_t n);
void FreeZeroed(void* p);
// True for the same address or equal first n bytes.
bool BytesEqual(const void* a, const void* b, size_t n);
