// Free helpers on narrow texts (bytes) and wide texts (one code point per wchar_t): conversions,
// splitting, formatting, paths and the parsing of numbers in wide text. They keep no state.
//
// The narrow form of a wide text is the classic "C" one: code points 0-255 are single bytes, done by
// hand because glibc's "C" locale refuses bytes above 127. UTF-8 and UTF-16 are decoded here too;
// broken input becomes U+FFFD and is never read past its end.
#pragma once
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

std::wstring WidenBytes(const std::string& text);    // byte E9 becomes U+00E9
std::string WideToNarrow(const std::wstring& text);  // empty when any character is above 255
std::string WideToUtf8(const std::wstring& text);
std::wstring Utf8ToWide(const std::string& text);

std::string FormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatStringV(const char* format, va_list args);

bool StringsEqual(const std::string& a, const std::string& b);  // as strcmp: up to the first NUL
std::string ToLowerCopy(const std::string& text);               // only A to Z change
std::wstring WideToUpper(const std::wstring& text);             // only a to z change

// Skips leading spaces and cuts trailing ones in place; returns the first character kept.
char* TrimSpaces(char* text);
// Clears the list, then appends the pieces between delimiters trimmed of spaces; empty pieces are
// dropped. Returns the number of pieces.
int SplitString(const char* text, char delimiter, std::vector<std::string>& list);

// The text before the last '/' or '\\', with that separator when asked; empty without one.
std::string GetDirectoryPart(const std::string& path, bool withSeparator);
// The file name without its folders and without its extension.
std::string GetFileTitle(const std::string& path);
// Joins a file name found inside a file to that file's folder. Only the leading "." and ".."
// components of the name are folded into the folder.
std::string ResolveRelativePath(const std::string& name, const std::string& base);

// A decimal integer, or hexadecimal after "0x"; false with 0 for anything else.
bool ParseWideInt(const std::wstring& text, int32_t& out);
// A decimal fraction without exponent; false with 0 for anything else.
bool ParseWideFloat(const std::wstring& text, float& out);
