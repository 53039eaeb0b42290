/*
 * Converts text between bytes, UTF-8 and wide strings, formats and cuts it up, joins paths and
 * parses numbers by hand. The UTF-8 encoder and decoder share one surrogate test and one
 * replacement character, so neither lets a lone surrogate through. Path code accepts both
 * separators throughout. The number parsers set their result to zero before reading a character,
 * so a refused text leaves no half-read value behind.
 */
#include "app/StringHelpers.h"

#include <cstdio>
#include <cstring>

namespace {
constexpr wchar_t kReplacement = 0xFFFD;

bool IsSurrogate(uint32_t c)
{
    return c >= 0xD800 && c <= 0xDFFF;
}

// Appends one code point as one to four bytes: the lead byte carries the length and the top bits,
// each following byte six more. U+00E9 takes two: 0xC0 | 3 gives C3, then 0x80 | 0x29 gives A9.
void AppendUtf8(std::string& out, uint32_t c)
{
    // Replaced before the length is chosen, so the replacement itself goes out through the
    // three-byte branch.
    if (c > 0x10FFFF || IsSurrogate(c)) c = kReplacement;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}
}  // namespace

std::wstring WidenBytes(const std::string& text)
{
    std::wstring out;
    out.reserve(text.size());
    // The loop variable is unsigned because a signed char would turn bytes above 127 into negative
    // values, not 128-255.
    for (unsigned char c : text) out += static_cast<wchar_t>(c);
    return out;
}

std::string WideToNarrow(const std::wstring& text)
{
    std::string out;
    out.reserve(text.size());
    for (wchar_t c : text) {
        if (static_cast<uint32_t>(c) > 0xFF) return std::string();
        out += static_cast<char>(static_cast<unsigned char>(c));
    }
    return out;
}

std::string WideToUtf8(const std::wstring& text)
{
    std::string out;
    out.reserve(text.size());
    for (wchar_t c : text) AppendUtf8(out, static_cast<uint32_t>(c));
    return out;
}

std::wstring Utf8ToWide(const std::string& text)
{
    // Each broken sequence (a stray continuation byte, a lead byte without enough continuations, an
    // overlong form, a surrogate, a value above U+10FFFF) becomes one U+FFFD.
    std::wstring out;
    out.reserve(text.size());
    const size_t size = text.size();
    size_t i = 0;
    while (i < size) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            out += static_cast<wchar_t>(lead);
            ++i;
            continue;
        }
        int length = 0;
        uint32_t c = 0;
        uint32_t minimum = 0;
        // C0 and C1 could only start overlong forms, and leads above F4 only values past U+10FFFF,
        // so they fall to the last branch with the stray continuation bytes.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            c = lead & 0x1F;
            minimum = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            c = lead & 0x0F;
            minimum = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            c = lead & 0x07;
            minimum = 0x10000;
        } else {
            out += kReplacement;
            ++i;
            continue;
        }
        size_t j = i + 1;
        bool complete = true;
        for (int k = 1; k < length; ++k, ++j) {
            if (j >= size || (static_cast<unsigned char>(text[j]) & 0xC0) != 0x80) {
                complete = false;
                break;
            }
            // Each continuation byte adds six bits: E2 82 AC starts as 2, becomes 0x82, then
            // 0x20AC.
            c = (c << 6) | (static_cast<unsigned char>(text[j]) & 0x3F);
        }
        // The minimum catches overlong forms that the lead byte alone does not reveal: E0 80 80
        // decodes to 0, below 0x800.
        if (!complete || c < minimum || c > 0x10FFFF || IsSurrogate(c))
            out += kReplacement;
        else
            out += static_cast<wchar_t>(c);
        // Reading resumes at the byte that broke the sequence, not after it, so that a valid
        // character there survives: E2 82 41 gives U+FFFD and then A.
        i = j;
    }
    return out;
}

std::string FormatString(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = FormatStringV(format, args);
    va_end(args);
    return text;
}

std::string FormatStringV(const char* format, va_list args)
{
    if (!format) return std::string();
    char small[160];
    va_list copy;
    // vsnprintf uses up the list it is given, so each of the two passes works on its own copy and
    // the caller's list stays usable for the second.
    va_copy(copy, args);
    const int length = vsnprintf(small, sizeof(small), format, copy);
    va_end(copy);
    if (length < 0) return std::string();
    // A length of 160 or more means the text was cut, as the terminator needs a byte too; only
    // then is a buffer of the exact size formatted again.
    if (static_cast<size_t>(length) < sizeof(small)) return std::string(small, static_cast<size_t>(length));
    std::string text(static_cast<size_t>(length) + 1, '\0');
    va_copy(copy, args);
    vsnprintf(text.data(), text.size(), format, copy);
    va_end(copy);
    text.resize(static_cast<size_t>(length));
    return text;
}

bool StringsEqual(const std::string& a, const std::string& b)
{
    return strcmp(a.c_str(), b.c_str()) == 0;
}

// Tests the letter range directly, so the result does not hang on the locale and the bytes of
// UTF-8 sequences pass unchanged.
std::string ToLowerCopy(const std::string& text)
{
    std::string out = text;
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::wstring WideToUpper(const std::wstring& text)
{
    std::wstring out = text;
    for (wchar_t& c : out)
        if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
    return out;
}

// The result may point into the middle of the buffer, so a caller that owns the buffer must keep
// the original pointer to free it.
char* TrimSpaces(char* text)
{
    if (!text) return text;
    while (*text == ' ') ++text;
    size_t length = strlen(text);
    while (length > 0 && text[length - 1] == ' ') text[--length] = '\0';
    return text;
}

int SplitString(const char* text, char delimiter, std::vector<std::string>& list)
{
    list.clear();
    if (!text) return 0;
    const char* start = text;
    while (true) {
        const char* end = start;
        while (*end && *end != delimiter) ++end;
        const char* first = start;
        const char* last = end;
        while (first < last && *first == ' ') ++first;
        while (last > first && last[-1] == ' ') --last;
        if (last > first) list.emplace_back(first, static_cast<size_t>(last - first));
        // The last piece ends at the terminator; leaving here keeps the next start from stepping
        // past it.
        if (!*end) break;
        start = end + 1;
    }
    return static_cast<int>(list.size());
}

// A path such as "/a" gives an empty text without the separator, the same as a path with no
// folder; with it the result is "/".
std::string GetDirectoryPart(const std::string& path, bool withSeparator)
{
    const size_t slash = path.find_last_of("/\\");
    if (slash == std::string::npos) return std::string();
    return path.substr(0, withSeparator ? slash + 1 : slash);
}

std::string GetFileTitle(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    const size_t start = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = path.rfind('.');
    // A dot before the name belongs to a folder: "v1.2/readme" gives "readme", while "a.tar.gz"
    // loses only its last extension.
    if (dot != std::string::npos && dot >= start) return path.substr(start, dot - start);
    return path.substr(start);
}

// Folds the name into the base one component at a time: "../img/a.png" on "data/ui" first cuts the
// base to "data/", then gives "data/img/a.png".
std::string ResolveRelativePath(const std::string& rawName, const std::string& rawBase)
{
    if (rawName.size() >= 2 && rawName[1] == ':') return rawName;
    // One backslash in either text makes every separator of the result a backslash.
    const bool backslash = rawName.find('\\') != std::string::npos || rawBase.find('\\') != std::string::npos;
    const char s = backslash ? '\\' : '/';
    std::string name = rawName;
    std::string base = rawBase;
    std::string drive;
    if (base.size() >= 2 && base[1] == ':') {
        drive = base.substr(0, 2);
        base.erase(0, 2);
    }
    if (!base.empty() && !IsSeparator(base.back())) base += s;

    // Once ".." has used up the whole base the loop ends, and further ".." components stay in the
    // name: "../../x" on "ui" gives "../x".
    while (!base.empty()) {
        const size_t cut = name.find_first_of("/\\");
        if (cut == std::string::npos) break;
        const std::string component = name.substr(0, cut);
        name.erase(0, cut + 1);
        if (component == "..") {
            // The base ends with a separator here; its last folder runs from the separator before.
            const size_t previous = base.size() >= 2 ? base.find_last_of("/\\", base.size() - 2) : std::string::npos;
            const size_t folderStart = previous == std::string::npos ? 0 : previous + 1;
            // A base that already ends in ".." has no folder left to remove, so another is added:
            // "../x" on ".." gives "../../x".
            if (base.compare(folderStart, base.size() - 1 - folderStart, "..") == 0 &&
                base.size() - 1 - folderStart == 2) {
                base += "..";
                base += s;
            } else {
                base.erase(folderStart);
            }
            continue;
        }
        if (component == ".") continue;
        // A name that starts with a separator restarts at the root but keeps the base's drive:
        // "/x" on "C:/data" gives "C:/x".
        if (component.empty()) {
            base.assign(1, s);
            break;
        }
        base += component;
        base += s;
        break;
    }

    std::string result = drive + base + name;
    for (char& c : result)
        if (IsSeparator(c)) c = s;
    return result;
}

bool ParseWideInt(const std::wstring& text, int32_t& out)
{
    out = 0;
    if (text.empty()) return false;
    size_t i = 0;
    const bool negative = text[0] == L'-';
    if (negative) i = 1;
    // Unsigned arithmetic: an overlong number wraps instead of overflowing.
    uint32_t value = 0;
    uint32_t base = 10;
    for (; i < text.size(); ++i) {
        const wchar_t c = text[i];
        uint32_t digit = 0;
        if (c >= L'0' && c <= L'9') {
            digit = static_cast<uint32_t>(c - L'0');
        } else if (base == 16 && c >= L'a' && c <= L'f') {
            digit = static_cast<uint32_t>(c - L'a' + 10);
        } else if (base == 16 && c >= L'A' && c <= L'F') {
            // The x counts only as the second character and after a zero: "0x1F" gives 1 * 16 + 15
            // = 31, while "1x" is refused.
            digit = static_cast<uint32_t>(c - L'A' + 10);
        } else if ((c == L'x' || c == L'X') && i == 1 && value == 0) {
            base = 16;
            continue;
        } else {
            out = 0;
            return false;
        }
        value = value * base + digit;
    }
    // Negating while still unsigned lets -2147483648 through exactly, though its magnitude does
    // not fit an int32_t.
    if (negative) value = 0u - value;
    out = static_cast<int32_t>(value);
    return true;
}

bool ParseWideFloat(const std::wstring& text, float& out)
{
    out = 0.0f;
    if (text.empty()) return false;
    size_t i = 0;
    const bool negative = text[0] == L'-';
    if (negative) i = 1;
    double value = 0.0;
    bool fraction = false;
    double step = 0.1;  // the weight of the next fraction digit
    for (; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c >= L'0' && c <= L'9') {
            const int digit = static_cast<int>(c - L'0');
            if (!fraction) {
                value = value * 10.0 + digit;
            } else {
                // For "2.25" the digits add 2 * 0.1 and then 5 * 0.01 to 2; the sum is kept in
                // double and narrowed once at the end.
                value += digit * step;
                step /= 10.0;
            }
        } else if (c == L'.' && !fraction) {
            fraction = true;
        } else {
            return false;
        }
    }
    out = static_cast<float>(negative ? -value : value);
    return true;
}
