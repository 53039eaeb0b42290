/*
 * Fills one map of wide texts from two kinds of XML file and answers lookups from it. Loading adds
 * to the map without clearing it, so files can be loaded in turn, and a later entry replaces an
 * earlier one with the same key. Loaders and lookups share one lower-casing, which is what makes
 * their keys meet.
 */
#include "app/TTermins.h"

#include "app/StringHelpers.h"
#include "app/TLog.h"
#include "app/TPlatform.h"
#include "app/XmlHelpers.h"

bool TTermins::Load(const std::string& path)
{
    TiXmlElement* root = LoadXmlFile(path);
    if (!root) return false;
    TiXmlElement* table = nullptr;
    if (TiXmlElement* sheet = root->FirstChildElement("Worksheet")) table = sheet->FirstChildElement("Table");
    if (!table) {
        TLog::Instance()->Write("%s has no Worksheet with a Table", path.c_str());
        FreeXmlFile();
        return false;
    }
    for (TiXmlElement* row = table->FirstChildElement("Row"); row; row = row->NextSiblingElement("Row")) {
        TiXmlElement* keyCell = row->FirstChildElement("Cell");
        TiXmlElement* keyData = keyCell ? keyCell->FirstChildElement("Data") : nullptr;
        if (!keyData) continue;
        std::string key = GetXmlText(keyData);
        if (key.empty()) continue;
        TiXmlElement* textCell = keyCell->NextSiblingElement("Cell");
        if (!textCell) continue;
        std::string text = GetXmlText(textCell->FirstChildElement("Data"));
        if (text.empty()) {
            // A cell with formatted runs keeps its text inside ss:Data/Font.
            TiXmlElement* rich = textCell->FirstChildElement("ss:Data");
            text = GetXmlText(rich ? rich->FirstChildElement("Font") : nullptr);
        }
        // In UTF-8 the byte '#' cannot be part of a longer sequence, so it can be replaced byte by
        // byte before the text is widened.
        for (char& c : text)
            if (c == '#') c = '\n';
        // A text that is still empty is stored too, so its key then shows nothing instead of
        // itself.
        mTexts[ToLowerCopy(key)] = Utf8ToWide(text);
    }
    // The elements belong to the shared document, so it is freed after their last use.
    FreeXmlFile();
    return true;
}

bool TTermins::LoadStrings(const std::string& path)
{
    TiXmlElement* root = LoadXmlFile(path);
    if (!root) return false;
    for (TiXmlElement* entry = root->FirstChildElement("string"); entry; entry = entry->NextSiblingElement("string"))
        mTexts[ToLowerCopy(GetXmlString(entry, "id"))] = WidenBytes(GetXmlString(entry, "value"));
    FreeXmlFile();
    return true;
}

// The pointer leads into the map: it stays valid while the entry exists, but a later load can
// change the text behind it.
const std::wstring* TTermins::Find(const std::string& key) const
{
    auto it = mTexts.find(ToLowerCopy(key));
    return it != mTexts.end() ? &it->second : nullptr;
}

std::wstring TTermins::GetText(const std::string& key) const
{
    if (key.empty()) return std::wstring();
    const std::wstring* text = Find(key);
    return text ? *text : WidenBytes(key);
}

std::string TTermins::GetTextA(const std::string& key) const
{
    const std::wstring* text = Find(key);
    return text ? WideToNarrow(*text) : key;
}

std::wstring TTermins::Widen(const std::string& text) const
{
    // The classic locale's narrow form: one byte per code point 0-255.
    return WidenBytes(text);
}

std::string TTermins::Narrow(const std::wstring& text) const
{
    return WideToNarrow(text);
}

bool IsJapaneseLanguage()
{
    return GetLanguageCode() == "ja";
}
