// The text table: every text the player sees, looked up by a key. Keys are case-insensitive; a
// missing key gives the key itself, so an untranslated text shows up on screen as its key.
#pragma once
#include <map>
#include <string>

#include "common/TSingleton.h"

class TTermins : public TSingleton<TTermins> {
    friend class TSingleton<TTermins>;

public:
    static void Release() { Destroy(); }

    // The spreadsheet XML of an office suite: in the first worksheet's table, each row's first
    // cell is the key and its second the text, in UTF-8, where '#' is a line break. False when the
    // file, its "Worksheet" or its "Table" is missing.
    bool Load(const std::string& path);
    // <string id="..." value="..."/> children of the root, the value taken byte for byte.
    bool LoadStrings(const std::string& path);

    std::wstring GetText(const std::string& key) const;  // the empty key gives the empty text
    // Whether the table holds the key: GetText cannot tell, as a text may read as its own key.
    bool HasText(const std::string& key) const { return Find(key) != nullptr; }
    std::string GetTextA(const std::string& key) const;  // the narrow form; empty when it has none
    std::wstring Widen(const std::string& text) const;
    std::string Narrow(const std::wstring& text) const;

private:
    TTermins() = default;
    const std::wstring* Find(const std::string& key) const;

    std::map<std::string, std::wstring> mTexts;  // keys lower-cased
};

bool IsJapaneseLanguage();
