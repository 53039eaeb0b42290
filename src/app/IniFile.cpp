/*
 * Parses INI text into maps of sections and keys, and converts a value to a number only when a
 * getter asks for it. Load reads the file whole and hands the bytes to Parse, which goes line by
 * line, carrying the current section and the comment lines still waiting for an owner. A repeated
 * section is merged and a repeated key takes the later value. The getters fall back on the default
 * when the key is absent.
 */
#include "app/IniFile.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/File.h"

namespace {
std::string TrimBlanks(const std::string& text)
{
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return std::string();
    const size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}
}  // namespace

void IniSection_t::GetString(const std::string& key, const std::string& defaultValue, std::string& out) const
{
    auto it = mKeys.find(key);
    out = it != mKeys.end() ? it->second.value : defaultValue;
}

int32_t IniSection_t::GetInt(const std::string& key, int32_t defaultValue) const
{
    auto it = mKeys.find(key);
    if (it == mKeys.end()) return defaultValue;
    // atoi without its undefined overflow.
    const long value = strtol(it->second.value.c_str(), nullptr, 10);
    // strtol stops at the first character that is no digit, so "12abc" gives 12, and "abc" or an
    // empty value gives 0, not the default.
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(value);
}

float IniSection_t::GetFloat(const std::string& key, float defaultValue) const
{
    auto it = mKeys.find(key);
    if (it == mKeys.end()) return defaultValue;
    // A number past the float's range has no float to cast to: it is the float's infinity.
    const double value = atof(it->second.value.c_str());
    if (value > FLT_MAX) return HUGE_VALF;
    if (value < -FLT_MAX) return -HUGE_VALF;
    return static_cast<float>(value);
}

int32_t IniSection_t::GetHex(const std::string& key, int32_t defaultValue) const
{
    auto it = mKeys.find(key);
    if (it == mKeys.end()) return defaultValue;
    unsigned int value = 0;
    if (sscanf(it->second.value.c_str(), "%x", &value) != 1) return defaultValue;
    // Eight digits fill the sign bit too: "FFFFFFFF" comes back as -1.
    return static_cast<int32_t>(value);
}

void IniFile_t::Load(const std::string& name, bool clearFirst)
{
    std::string bytes;
    if (!ReadWholeFile(name, bytes, kMaxTextFileBytes, "INI file")) return;
    Parse(bytes.data(), bytes.size(), clearFirst);
}

void IniFile_t::Parse(const char* bytes, size_t length, bool clearFirst)
{
    // Empty input leaves before the clear, so the old sections stay even with clearFirst.
    if (!bytes || length == 0) return;
    // A NUL byte ends the text.
    const size_t end = strnlen(bytes, length);
    if (clearFirst) mSections.clear();

    IniSection_t* section = nullptr;
    std::string pending;  // comment lines waiting for the next key or section
    size_t start = 0;
    while (start < end) {
        size_t stop = start;
        while (stop < end && bytes[stop] != '\n') ++stop;
        size_t lineEnd = stop;
        if (lineEnd > start && bytes[lineEnd - 1] == '\r') --lineEnd;
        const std::string line(bytes + start, lineEnd - start);
        start = stop + 1;

        if (!line.empty() && line[0] == ';') {
            pending += line + "\r\n";
            continue;
        }
        if (!line.empty() && line[0] == '[') {
            const size_t close = line.find(']');
            const std::string name = line.substr(1, close == std::string::npos ? std::string::npos : close - 1);
            // The pointer stays good while more sections are added, as a map never moves its
            // entries.
            section = &mSections[name];
            if (!pending.empty()) section->mComment = pending;
            pending.clear();
            continue;
        }
        if (!section) continue;  // text before the first section belongs to nothing
        const size_t equals = line.find('=');
        if (equals != std::string::npos) {
            // The first '=' splits the line: "a = b=c" gives key "a" and value " b=c". Only spaces
            // are trimmed from the key, so a tab stays part of it.
            IniValue_t& entry = section->mKeys[TrimBlanks(line.substr(0, equals))];
            entry.value = line.substr(equals + 1);
            if (!pending.empty()) entry.comment = pending;
        } else {
            const std::string key = TrimBlanks(line);
            if (!key.empty()) {
                IniValue_t& entry = section->mKeys[key];
                // A line without '=' is a key with an empty value, which also wipes an earlier
                // value of that key.
                entry.value.clear();
                if (!pending.empty()) entry.comment = pending;
            }
        }
        // A blank line inside a section ends up here too, so comments above it are dropped.
        pending.clear();
    }
}
