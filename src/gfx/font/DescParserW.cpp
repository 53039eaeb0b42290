/*
 * Turns a descriptor file into executed commands in two passes over the characters. ParseFile
 * decodes them, drops comments and collects text up to a ';' outside quotes; ExecuteCommandText
 * then has Tokenize build the tree and hands it to the subclass. While executing, the subclass
 * calls the Convert methods, which look names up in mDefines, so a name must be defined before the
 * command that uses it. Quotes and backslashes pass through the first stage unchanged because
 * Tokenize needs them again.
 */
#include "gfx/font/DescParserW.h"

#include <cstdio>

#include "app/File.h"
#include "app/StringHelpers.h"
#include "app/TLog.h"

namespace {
bool IsQuote(wchar_t c)
{
    return c == L'\'' || c == L'"';
}

// A comma counts as a blank, so (1, 2) and (1 2) give the same list. The carriage return is absent
// because ParseFile drops it before the text gets here.
bool IsSeparator(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\n' || c == L',';
}

// The characters of a descriptor as 16-bit units. kBreak ends the current command without ending
// the file: the unit 0xFFFF, or the odd byte at the end of a UTF-16 file.
class DescReader {
public:
    enum Result { kChar, kBreak, kEnd };

    // The reader keeps a reference, so the bytes must outlive it. Without a byte-order mark the
    // mode stays kBytes and reading starts at the first byte; with one, the mark itself is
    // skipped.
    explicit DescReader(const std::string& bytes) : mBytes(bytes)
    {
        if (bytes.size() >= 2) {
            const auto b0 = static_cast<unsigned char>(bytes[0]);
            const auto b1 = static_cast<unsigned char>(bytes[1]);
            if (b0 == 0xFF && b1 == 0xFE) mMode = kLittle;
            if (b0 == 0xFE && b1 == 0xFF) mMode = kBig;
            if (mMode != kBytes) mAt = 2;
        }
    }

    Result Next(wchar_t& c)
    {
        if (mAt >= mBytes.size()) return kEnd;
        if (mMode == kBytes) {
            c = static_cast<unsigned char>(mBytes[mAt++]);
            return kChar;
        }
        // One byte is left over and cannot form a unit. Moving to the end makes the following call
        // answer kEnd.
        if (mAt + 1 >= mBytes.size()) {
            mAt = mBytes.size();
            return kBreak;
        }
        // In little-endian order the bytes 41 00 give lo 0x41 and hi 0, hence the unit 0x0041; in
        // big-endian order the same character is stored as 00 41.
        const auto lo = static_cast<unsigned char>(mBytes[mAt + (mMode == kLittle ? 0 : 1)]);
        const auto hi = static_cast<unsigned char>(mBytes[mAt + (mMode == kLittle ? 1 : 0)]);
        mAt += 2;
        const unsigned unit = (hi << 8) | lo;
        if (unit == 0xFFFF) return kBreak;
        c = static_cast<wchar_t>(unit);
        return kChar;
    }

private:
    enum Mode { kBytes, kLittle, kBig };
    const std::string& mBytes;
    size_t mAt = 0;
    Mode mMode = kBytes;
};
}  // namespace

bool DescParserW::ReportError(const std::wstring& message)
{
    mErrorText = message;
    return false;
}

// The lookup upper-cases the name itself, while StoreDefine and EraseDefine take the key as given,
// so their callers must upper-case it first.
const DataElement* DescParserW::FindDefine(const std::wstring& name) const
{
    auto it = mDefines.find(WideToUpper(name));
    return it == mDefines.end() ? nullptr : it->second.get();
}

bool DescParserW::ExecutePending()
{
    if (mCommandText.empty()) return true;
    const bool ok = ExecuteCommandText(mCommandText);
    // The text is dropped whether or not the command succeeded, so a failed one cannot run again.
    mCommandText.clear();
    return ok;
}

void DescParserW::EraseDefine(const std::wstring& key)
{
    auto it = mDefines.find(key);
    if (it == mDefines.end()) return;
    // The size is taken off before the erase destroys the element it is read from.
    mDefinedBytes -= it->second->GetBytes();
    mDefines.erase(it);
}

bool DescParserW::StoreDefine(const std::wstring& key, std::unique_ptr<DataElement> value)
{
    // The old value goes first, so its bytes do not count against the new one. If the new value is
    // then refused, the name is left undefined.
    EraseDefine(key);
    if (mDefinedBytes + value->GetBytes() > kMaxDefinedBytes)
        return ReportError(L"Named values together hold more than 16 MB");
    mDefinedBytes += value->GetBytes();
    mDefines[key] = std::move(value);
    return true;
}

bool DescParserW::ParseFile(const std::string& path)
{
    std::string bytes;
    bool refused = false;
    // ReadWholeFile sets refused when it turns the file down; the general message is written only
    // for the other failures.
    if (!ReadWholeFile(path, bytes, kMaxTextFileBytes, "font descriptor", &refused)) {
        if (!refused) TLog::Instance()->Write("error load font file %s", path.c_str());
        return false;
    }
    if (bytes.empty()) {
        TLog::Instance()->Write("error load font file %s: it is empty", path.c_str());
        return false;
    }
    DescReader reader(bytes);
    int line = 1;
    bool ok = true;
    bool single = false, dbl = false, escape = false, comment = false, lineStart = true;
    auto startCommand = [&] {
        mCommandText.clear();
        single = dbl = escape = comment = false;
        lineStart = true;
    };
    auto append = [&](wchar_t c) {
        // The line is noted at the first character kept, so a message about a command of several
        // lines names the line where it begins.
        if (mCommandText.empty()) mCommandLine = line;
        mCommandText += c;
    };
    startCommand();
    while (ok) {
        wchar_t c = 0;
        const DescReader::Result r = reader.Next(c);
        // The end of the file also ends a command, so the last one needs no ';'. After a break,
        // reading goes on with fresh quote and comment state.
        if (r != DescReader::kChar) {
            ok = ExecutePending();
            startCommand();
            if (r == DescReader::kEnd) break;
            continue;
        }
        if (c == L'\r') continue;
        if (comment) {
            if (c == L'\n') {
                ++line;
                comment = false;
                lineStart = true;
            }
            continue;
        }
        // Blanks at the start of a line are dropped, and '#' opens a comment only as the first
        // character after them. startCommand sets lineStart too, so a comment may follow a ';' on
        // the same line.
        if (lineStart) {
            if (c == L'\n') ++line;
            if (c == L' ' || c == L'\t' || c == L'\n') continue;
            lineStart = false;
            if (c == L'#') {
                comment = true;
                continue;
            }
        }
        if (c == L'\n') {
            ++line;
            // The line break stays in the text as a separator; without it the last token of one
            // line would run into the first of the next.
            append(c);
            escape = false;
            lineStart = true;
            continue;
        }
        // The character after a backslash is taken as it is, so an escaped quote does not close
        // the string and the ';' behind it stays text.
        if (escape) {
            append(c);
            escape = false;
            continue;
        }
        const bool quoted = single || dbl;
        // Escapes are tracked only inside quotes here: outside them a ';' ends the command even
        // after a backslash.
        if (c == L'\\' && quoted) {
            escape = true;
        } else if (c == L'\'' && !dbl) {
            single = !single;
        } else if (c == L'"' && !single) {
            dbl = !dbl;
        } else if (c == L';' && !quoted) {
            ok = ExecutePending();
            startCommand();
            continue;
        }
        append(c);
    }
    mCommandText.clear();
    return ok;
}

bool DescParserW::ExecuteCommandText(const std::wstring& text)
{
    ListDataElement command;
    size_t position = 0;
    if (!Tokenize(text, command, false, position)) return false;
    // A command of nothing but separators is accepted and does nothing. The check after it
    // guarantees HandleCommand a token as first item, which the subclass may cast without testing.
    if (command.mItems.empty()) return true;
    if (command.mItems[0]->mIsList) return ReportError(L"Missing Command");
    return HandleCommand(command);
}

// Recurses once per '(' with the same position, so the outer call resumes just behind the ')' its
// inner call consumed. The text Define A (1 "b c") gives the tokens Define and A and a list
// holding 1 and "b c", the latter with its quotes.
bool DescParserW::Tokenize(const std::wstring& text, ListDataElement& list, bool inList, size_t& position)
{
    std::wstring token;
    bool open = false, single = false, dbl = false, pending = false;
    auto close = [&] {
        if (!open) return;
        list.Add(std::make_unique<SingleDataElementW>(token));
        token.clear();
        open = false;
    };
    auto add = [&](wchar_t c) {
        token += c;
        open = true;
    };
    while (position < text.size()) {
        const wchar_t c = text[position++];
        // The backslash itself is dropped and the next character joins the token whatever it is,
        // so an escaped blank, parenthesis or quote has no effect on the structure.
        if (pending) {
            add(c);
            pending = false;
        } else if (c == L'\\') {
            pending = true;
        } else if (c == L'\'' && !dbl) {
            single = !single;
            add(c);
        } else if (c == L'"' && !single) {
            dbl = !dbl;
            add(c);
        } else if (single || dbl) {
            add(c);
        } else if (c == L')') {
            if (!inList) return ReportError(L"Unexpected List End");
            close();
            return true;
        } else if (c == L'(') {
            // A list must be set apart from the token before it: A (1) is accepted, A(1) is not.
            if (open) return ReportError(L"Unexpected List Start");
            if (mListDepth >= kMaxListDepth) return ReportError(L"Lists nest deeper than 32 levels");
            auto nested = std::make_unique<ListDataElement>();
            ++mListDepth;
            const bool ok = Tokenize(text, *nested, true, position);
            // The depth is restored before the result is looked at, so that a failed command does
            // not leave the count raised for the next one.
            --mListDepth;
            if (!ok) return false;
            list.Add(std::move(nested));
        } else if (IsSeparator(c)) {
            close();
        } else {
            add(c);
        }
    }
    if (single) return ReportError(L"Unterminated Single Quotes");
    if (dbl) return ReportError(L"Unterminated Double Quotes");
    if (inList) return ReportError(L"Unterminated List");
    close();
    return true;
}

bool DescParserW::IsLiteral(const std::wstring& text)
{
    // Only the first character decides, so 12abc passes as a literal here and is left to the
    // number parsers.
    if (text.empty()) return false;
    const wchar_t c = text[0];
    return (c >= L'0' && c <= L'9') || c == L'-' || c == L'+' || IsQuote(c);
}

std::wstring DescParserW::Unquote(const std::wstring& text)
{
    if (text.empty() || !IsQuote(text[0])) return text;
    const wchar_t quote = text[0];
    std::wstring out;
    out.reserve(text.size());
    // The flag remembers that the character just before was a dropped quote. For "a""b" the first
    // quote goes, the second of the middle pair is kept and the last goes, which leaves a"b.
    bool previousDropped = false;
    for (wchar_t c : text) {
        if (c == quote && !previousDropped) {
            previousDropped = true;
            continue;
        }
        previousDropped = false;
        out += c;
    }
    return out;
}

bool DescParserW::ConvertToString(const DataElement* element, std::wstring& out)
{
    if (!element || element->mIsList) return false;
    const std::wstring& text = static_cast<const SingleDataElementW*>(element)->mText;
    // A defined name gives its value; a token that is not defined stands for itself, where
    // ResolveList would report an error.
    if (const DataElement* define = FindDefine(text)) {
        if (define->mIsList) return false;
        out = Unquote(static_cast<const SingleDataElementW*>(define)->mText);
        return true;
    }
    out = Unquote(text);
    return true;
}

bool DescParserW::ResolveList(const ListDataElement& list, ListDataElement& out)
{
    size_t bytes = 0;
    return ResolveListAt(list, out, 1, bytes);
}

// depth is that of out inside the value being built, bytes what the whole value holds so far.
bool DescParserW::ResolveListAt(const ListDataElement& list, ListDataElement& out, int depth, size_t& bytes)
{
    // Rebuilds the list with names replaced by copies of their values, quoted texts stripped of
    // quotes and other literals unchanged. The byte count is shared by the whole recursion, so
    // many small inner lists cannot slip under the limit one by one.
    for (const auto& item : list.mItems) {
        if (item->mIsList) {
            if (depth >= kMaxListDepth) return ReportError(L"Value nests deeper than 32 levels");
            auto nested = std::make_unique<ListDataElement>();
            if (!ResolveListAt(static_cast<const ListDataElement&>(*item), *nested, depth + 1, bytes)) return false;
            out.Add(std::move(nested));
            continue;
        }
        const std::wstring& text = static_cast<const SingleDataElementW&>(*item).mText;
        if (text.empty()) continue;
        std::unique_ptr<DataElement> resolved;
        if (IsQuote(text[0])) {
            resolved = std::make_unique<SingleDataElementW>(Unquote(text));
        } else if (IsLiteral(text)) {
            resolved = std::make_unique<SingleDataElementW>(text);
        } else if (const DataElement* define = FindDefine(text)) {
            // Depth and size are tested before the copy is made, so an oversized value costs no
            // memory. A define of depth 2 placed in a list at depth 1 reaches depth 3.
            if (depth + define->GetDepth() > kMaxListDepth) return ReportError(L"Value nests deeper than 32 levels");
            if (bytes + define->GetBytes() > kMaxValueBytes) return ReportError(L"Value holds more than 4 MB");
            resolved = define->Clone();
        } else {
            return ReportError(L"Unable to Dereference \"" + text + L"\"");
        }
        bytes += resolved->GetBytes();
        if (bytes > kMaxValueBytes) return ReportError(L"Value holds more than 4 MB");
        out.Add(std::move(resolved));
    }
    return true;
}

bool DescParserW::ConvertToList(const DataElement* element, ListDataElement& out)
{
    if (!element) return false;
    if (element->mIsList) return ResolveList(static_cast<const ListDataElement&>(*element), out);
    // A stored list was resolved when it was defined, so its items are copied as they stand. A
    // plain token or an unknown name answers false without a report, which is left to the caller.
    const DataElement* define = FindDefine(static_cast<const SingleDataElementW*>(element)->mText);
    if (!define || !define->mIsList) return false;
    for (const auto& item : static_cast<const ListDataElement*>(define)->mItems) out.Add(item->Clone());
    return true;
}

bool DescParserW::ConvertToStringList(const DataElement* element, std::vector<std::wstring>& out)
{
    out.clear();
    if (!element) return false;
    ListDataElement resolved;
    // For a named list this is pointed at the stored value itself, which saves a copy; mDefines
    // must not change until the loop below is done.
    const ListDataElement* items = &resolved;
    if (element->mIsList) {
        if (!ResolveList(static_cast<const ListDataElement&>(*element), resolved)) return false;
    } else {
        const std::wstring& text = static_cast<const SingleDataElementW*>(element)->mText;
        const DataElement* define = FindDefine(text);
        if (!define) {
            // A lone literal is merely the wrong type and goes back unreported, while an undefined
            // name is reported here.
            if (IsLiteral(text)) return false;
            return ReportError(L"Unable to Dereference \"" + text + L"\"");
        }
        if (!define->mIsList) return false;
        items = static_cast<const ListDataElement*>(define);
    }
    out.reserve(items->Size());
    for (const auto& item : items->mItems) {
        if (item->mIsList) {
            out.clear();
            return false;
        }
        out.push_back(static_cast<const SingleDataElementW&>(*item).mText);
    }
    return true;
}

bool DescParserW::ConvertToIntList(const DataElement* element, std::vector<int32_t>& out)
{
    out.clear();
    std::vector<std::wstring> texts;
    if (!ConvertToStringList(element, texts)) return false;
    out.resize(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        // A failure here can leave out partly filled, unlike ConvertToStringList, which empties
        // it; callers must ignore it on false.
        if (!ParseWideInt(texts[i], out[i])) return false;
        // Done as each number is read, so 20000 arrives as 16384 and later sums start from bounded
        // values.
        out[i] = ClampNumber(out[i]);
    }
    return true;
}

bool DescParserW::ConvertToFloatList(const DataElement* element, std::vector<float>& out)
{
    out.clear();
    std::vector<std::wstring> texts;
    if (!ConvertToStringList(element, texts)) return false;
    out.resize(texts.size());
    for (size_t i = 0; i < texts.size(); ++i)
        if (!ParseWideFloat(texts[i], out[i])) return false;
    return true;
}

std::wstring DescParserW::ElementToString(const DataElement* element)
{
    if (!element) return std::wstring();
    // Tokens are written as held, so any quotes Tokenize kept appear again, as in (1, ("b", C)).
    if (!element->mIsList) return static_cast<const SingleDataElementW*>(element)->mText;
    std::wstring out = L"(";
    const auto& items = static_cast<const ListDataElement*>(element)->mItems;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += L", ";
        out += ElementToString(items[i].get());
    }
    return out + L")";
}
