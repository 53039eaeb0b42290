// Read-only INI text files: [sections] of key=value lines, kept in maps ordered byte-wise. Names
// are case-sensitive, and a line ";..." is a comment. Lines may end with CR LF or LF alone.
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

// Byte-wise order of the texts, as strcmp.
struct StrLess {
    bool operator()(const std::string& a, const std::string& b) const { return a.compare(b) < 0; }
};

struct IniValue_t {
    std::string value;    // exactly as it follows the '=', leading blanks and all
    std::string comment;  // the comment lines before the key's line
};

struct IniSection_t {
    using KeyMap = std::map<std::string, IniValue_t, StrLess>;

    KeyMap::const_iterator Find(const std::string& key) const { return mKeys.find(key); }
    KeyMap::const_iterator End() const { return mKeys.end(); }
    bool HasKey(const std::string& key) const { return mKeys.count(key) != 0; }
    void GetString(const std::string& key, const std::string& defaultValue, std::string& out) const;
    int32_t GetInt(const std::string& key, int32_t defaultValue) const;
    float GetFloat(const std::string& key, float defaultValue) const;
    int32_t GetHex(const std::string& key, int32_t defaultValue) const;  // the default when it is no hex number
    void SetString(const std::string& key, const std::string& value) { mKeys[key].value = value; }

    KeyMap mKeys;
    std::string mComment;
};

struct IniFile_t {
    IniFile_t() = default;
    virtual ~IniFile_t() = default;

    // Reads a resource whole and parses it; a file that cannot be opened changes nothing.
    void Load(const std::string& name, bool clearFirst);
    // Without clearFirst, the sections and keys are merged into those already held.
    void Parse(const char* bytes, size_t length, bool clearFirst);
    // A missing section is added empty, so the count grows: ask GetSectionCount first.
    IniSection_t& GetSection(const std::string& name) { return mSections[name]; }
    int GetSectionCount() const { return static_cast<int>(mSections.size()); }

    std::map<std::string, IniSection_t, StrLess> mSections;
};
