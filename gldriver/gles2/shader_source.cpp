/*
 * Decides whether a shader gets the version prefix and builds the joined text. Versioned measures
 * the strings, copies them behind the prefix in scratch memory, and only then looks for a
 * #version. A null result covers both a text that needs no prefix and one that cannot be joined.
 * OwnTextStart recognises the prefix by its exact bytes, so the prefix must be written and
 * compared from the same constant.
 */
#include "shader_source.h"

#include <cstdint>
#include <cstring>

namespace qx_shader {

namespace {

// The comment tells the prefix from a text the program wrote itself.
const char kPrefix[] = "#version 100 // no version named: GLSL ES 1.00\n#line 1\n";
constexpr std::size_t kPrefixLength = sizeof(kPrefix) - 1;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Past white space and comments from at; an unclosed comment runs to the end.
std::size_t SkipBlank(const char* text, std::size_t length, std::size_t at) {
    while (at < length) {
        if (IsSpace(text[at])) {
            ++at;
        } else if (text[at] == '/' && at + 1 < length && text[at + 1] == '/') {
            while (at < length && text[at] != '\n') {
                ++at;
            }
        } else if (text[at] == '/' && at + 1 < length && text[at + 1] == '*') {
            at += 2;
            while (at < length && !(text[at] == '*' && at + 1 < length && text[at + 1] == '/')) {
                ++at;
            }
            at = at < length ? at + 2 : length;
        } else {
            break;
        }
    }
    return at;
}

bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

} // namespace

bool NamesVersion(const char* text, std::size_t length) {
    std::size_t at = SkipBlank(text, length, 0);
    if (at >= length || text[at] != '#') {
        return false;
    }
    ++at;
    // The preprocessor allows blanks between # and the directive's name, so "#  version 100"
    // counts too.
    while (at < length && (text[at] == ' ' || text[at] == '\t')) {
        ++at;
    }
    const char kWord[] = "version";
    const std::size_t word = sizeof(kWord) - 1;
    // The name must end here: "#version" at the end of the text counts, "#versions" does not. The
    // length test comes first so that nothing past the text is read.
    return length - at >= word && std::memcmp(text + at, kWord, word) == 0 &&
           (length - at == word || !IsNameChar(text[at + word]));
}

const GLchar* Versioned(TScratchBuffer& scratch, GLsizei count, const GLchar* const* strings,
                        const GLint* lengths, GLint* size) {
    if (count <= 0 || strings == nullptr) {
        return nullptr;
    }
    std::int64_t total = kPrefixLength;
    for (GLsizei i = 0; i < count; ++i) {
        if (strings[i] == nullptr) {
            return nullptr; // the desktop reports it
        }
        // A negative length, or no length array, means a null-terminated string: "abc" and "de"
        // with lengths 2 and -1 add 2 + 2.
        total += lengths != nullptr && lengths[i] >= 0 ? lengths[i] : std::strlen(strings[i]);
    }
    // The joined length is handed back as a GLint, so a larger total cannot be described.
    if (total > INT32_MAX) {
        return nullptr;
    }
    auto* text = static_cast<char*>(scratch.Reserve(total));
    if (text == nullptr) {
        return nullptr;
    }
    std::memcpy(text, kPrefix, kPrefixLength);
    std::size_t at = kPrefixLength;
    for (GLsizei i = 0; i < count; ++i) {
        const std::size_t part = lengths != nullptr && lengths[i] >= 0
                                     ? static_cast<std::size_t>(lengths[i])
                                     : std::strlen(strings[i]);
        std::memcpy(text + at, strings[i], part);
        at += part;
    }
    // The test runs on the joined text because a directive, or a comment before it, may be split
    // across strings. On this path *size stays unwritten.
    if (NamesVersion(text + kPrefixLength, at - kPrefixLength)) {
        return nullptr;
    }
    *size = static_cast<GLint>(at);
    return text;
}

std::size_t OwnTextStart(const char* text, std::size_t length) {
    return length >= kPrefixLength && std::memcmp(text, kPrefix, kPrefixLength) == 0 ? kPrefixLength
                                                                                     : 0;
}

} // namespace qx_shader
