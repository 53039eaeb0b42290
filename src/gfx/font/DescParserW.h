// The reader of the font descriptor language: decodes a file (UTF-16 of either byte order after a
// byte-order mark, else 8-bit characters), cuts it into ';'-ended commands, splits each command into
// a tree of tokens and lists, resolves named values and converts values. A subclass executes the
// commands.
#pragma once
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gfx/font/DataElement.h"

class DescParserW {
public:
    // Every number a descriptor gives is cut to this range: far beyond any glyph or atlas, and small
    // enough that the sums and scalings of loading and drawing text cannot overflow.
    static constexpr int32_t kMaxNumber = 1 << 14;
    static int32_t ClampNumber(int32_t value)
    {
        return value < -kMaxNumber ? -kMaxNumber : std::min(value, kMaxNumber);
    }

    // How deep lists may nest, what one value may hold once its names are resolved, and what all the
    // named values may hold together. A shipped font nests two levels and defines some 100 KB; lists
    // nested without end would overflow the stack, and values that repeat the one before grow
    // without end.
    static constexpr int kMaxListDepth = 32;
    static constexpr size_t kMaxValueBytes = 4 << 20;
    static constexpr size_t kMaxDefinedBytes = 16 << 20;

    virtual ~DescParserW() = default;
    virtual bool ReportError(const std::wstring& message);                  // keeps the message; answers false
    virtual const DataElement* FindDefine(const std::wstring& name) const;  // case-insensitive
    virtual bool HandleCommand(const ListDataElement& command) = 0;

    // Executes the commands of a resource in file order and stops at the first that fails.
    bool ParseFile(const std::string& path);
    bool ExecuteCommandText(const std::wstring& text);
    // Appends the tokens and nested lists of text from position on; position ends past what was read.
    bool Tokenize(const std::wstring& text, ListDataElement& list, bool inList, size_t& position);

    bool ConvertToString(const DataElement* element, std::wstring& out);
    bool ResolveList(const ListDataElement& list, ListDataElement& out);
    bool ConvertToList(const DataElement* element, ListDataElement& out);
    bool ConvertToStringList(const DataElement* element, std::vector<std::wstring>& out);
    bool ConvertToIntList(const DataElement* element, std::vector<int32_t>& out);
    bool ConvertToFloatList(const DataElement* element, std::vector<float>& out);
    static std::wstring ElementToString(const DataElement* element);

    // Digits, signs and quoted texts are literals; any other token used as a value is a name.
    static bool IsLiteral(const std::wstring& text);
    // Drops the quote character the text starts with; a doubled one stands for one.
    static std::wstring Unquote(const std::wstring& text);

    std::wstring mErrorText;
    std::wstring mCommandText;
    std::map<std::wstring, std::unique_ptr<DataElement>> mDefines;  // upper-cased names

protected:
    bool ExecutePending();
    // Stores a named value under its upper-cased name, in place of one there; false, reported, when
    // all the values would then hold more than kMaxDefinedBytes.
    bool StoreDefine(const std::wstring& key, std::unique_ptr<DataElement> value);
    void EraseDefine(const std::wstring& key);

    int mCommandLine = 0;  // where the command being executed began, for messages

private:
    bool ResolveListAt(const ListDataElement& list, ListDataElement& out, int depth, size_t& bytes);
    int mListDepth = 0;        // of the list Tokenize is in
    size_t mDefinedBytes = 0;  // held by mDefines
};
