#include "app/XmlHelpers.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "app/File.h"
#include "app/StringHelpers.h"
#include "app/TLog.h"

std::unique_ptr<TiXmlDocument> gCurrentXmlDocument;

namespace {
// atoi without its undefined overflow: out-of-range numbers are clamped.
int32_t ToInt(const char* text)
{
    long value = strtol(text, nullptr, 10);
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(value);
}

// Reads up to count integers joined by the separator, the way sscanf reads "%d" sep "%d" ...: a blank
// in the separator matches any run of white space. Returns how many were read.
int ScanInts(const char* text, const char* separator, int32_t* values, int count)
{
    const char* p = text;
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            for (const char* s = separator ? separator : ""; *s; ++s) {
                if (isspace(static_cast<unsigned char>(*s))) {
                    while (isspace(static_cast<unsigned char>(*p))) ++p;
                } else if (*p == *s) {
                    ++p;
                } else {
                    return i;
                }
            }
        }
        char* end = nullptr;
        const long value = strtol(p, &end, 10);
        if (end == p) return i;
        values[i] = value > INT32_MAX ? INT32_MAX : (value < INT32_MIN ? INT32_MIN : static_cast<int32_t>(value));
        p = end;
    }
    return count;
}

// False with the error text for the log; refused when the file was refused for its kind or size,
// which its own line has said.
bool ReadText(const std::string& path, std::string& text, std::string& error, bool& refused)
{
    if (!ReadWholeFile(path, text, kMaxTextFileBytes, "XML file", &refused)) {
        error = "Failed to open file";
        return false;
    }
    // The parser wants LF alone: CR LF and a lone CR both become LF.
    size_t out = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            text[out++] = '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            text[out++] = text[i];
        }
    }
    text.resize(out);
    return true;
}

// TinyXML parses nested elements by recursion, so a deep enough file would overflow the stack; the
// data files nest a dozen levels at most.
constexpr int kMaxXmlDepth = 256;

size_t SkipPast(const std::string& text, size_t from, const char* end)
{
    size_t at = text.find(end, from);
    return at == std::string::npos ? text.size() : at + strlen(end);
}

// The end of a tag that starts at from, stepping over quoted attribute values.
size_t SkipTag(const std::string& text, size_t from)
{
    char previous = 0;
    for (size_t i = from; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '>') return i + 1;
        if ((c == '"' || c == '\'') && previous == '=') {
            size_t close = text.find(c, i + 1);
            if (close == std::string::npos) return text.size();
            i = close;
            previous = c;
            continue;
        }
        if (!isspace(static_cast<unsigned char>(c))) previous = c;
    }
    return text.size();
}

// Counts element nesting without parsing, the way the parser will meet it.
bool IsNestedTooDeep(const std::string& text)
{
    int depth = 0;
    size_t i = 0;
    while ((i = text.find('<', i)) != std::string::npos) {
        if (text.compare(i, 4, "<!--") == 0) {
            i = SkipPast(text, i + 4, "-->");
        } else if (text.compare(i, 9, "<![CDATA[") == 0) {
            i = SkipPast(text, i + 9, "]]>");
        } else if (text.compare(i, 2, "<?") == 0 || text.compare(i, 2, "<!") == 0) {
            // The parser may end these at their first '>' ("<?>" is one whole tag to it), so no
            // more than that is skipped: counting a level too many refuses a file, one too few
            // lets it through.
            i = SkipPast(text, i + 2, ">");
        } else if (text.compare(i, 2, "</") == 0) {
            depth = std::max(depth - 1, 0);
            i = SkipPast(text, i + 2, ">");
        } else {
            const size_t end = SkipTag(text, i + 1);
            const bool empty = end >= 2 && text[end - 1] == '>' && text[end - 2] == '/';
            if (!empty && ++depth > kMaxXmlDepth) return true;
            i = end;
        }
    }
    return false;
}

// The attribute's text, or null when the element or the attribute is missing.
const char* Attribute(const TiXmlElement* element, const char* name)
{
    if (!element || !name) return nullptr;
    return element->Attribute(name);
}

// The typed getters' reading: the name, else the alias when the name is absent or empty; null
// when both are absent or empty.
const char* TypedText(const TiXmlElement* element, const char* name, const char* alias)
{
    const char* text = Attribute(element, name);
    if ((!text || !*text) && alias && *alias) text = Attribute(element, alias);
    return (text && *text) ? text : nullptr;
}

// A file that did not load, unopened or unparsed alike: the error text says which.
void LogFailedLoad(const std::string& path, const char* error, int row)
{
    TLog* log = TLog::Instance();
    log->Write("File not found %s error=%s line = %d", path.c_str(), error, row);
    log->Write("File not found %s ", path.c_str());
}
}  // namespace

TiXmlElement* LoadXmlDocument(const std::string& path, std::unique_ptr<TiXmlDocument>& document)
{
    document = std::make_unique<TiXmlDocument>();
    std::string text;
    std::string error;
    bool refused = false;
    if (!ReadText(path, text, error, refused)) {
        if (!refused) LogFailedLoad(path, error.c_str(), 0);
        document.reset();
        return nullptr;
    }
    if (IsNestedTooDeep(text)) {
        TLog::Instance()->Write("%s nests its elements deeper than %d levels: refused", path.c_str(), kMaxXmlDepth);
        document.reset();
        return nullptr;
    }
    // TinyXML steps over a UTF-8 sequence by the length its first byte announces, so a file that
    // ends inside one would be read past its end (up to 3 bytes beyond the terminating NUL). The
    // text ends in NULs enough for any such step to land on one.
    text.append(4, '\0');
    document->Parse(text.c_str());
    if (document->Error()) {
        // The row is already counted from 1; 0 without a location.
        LogFailedLoad(path, document->ErrorDesc() ? document->ErrorDesc() : "", document->ErrorRow());
        document.reset();
        return nullptr;
    }
    return document->FirstChildElement();
}

TiXmlElement* LoadXmlFile(const std::string& path)
{
    gCurrentXmlDocument.reset();
    return LoadXmlDocument(path, gCurrentXmlDocument);
}

void FreeXmlFile()
{
    gCurrentXmlDocument.reset();
}

int32_t ParseIntExpression(const char* text)
{
    if (!text) return 0;
    const char* plus = strchr(text, '+');
    const char* minus = plus ? nullptr : strchr(text, '-');
    const char* op = plus ? plus : (minus && minus != text ? minus : nullptr);
    if (!op) return ToInt(text);
    const std::string left(text, static_cast<size_t>(op - text));
    // In 64 bits, then wrapped: two large halves must not overflow.
    const int64_t a = ToInt(left.c_str()), b = ToInt(op + 1);
    return static_cast<int32_t>(static_cast<uint32_t>(plus ? a + b : a - b));
}

float ParseFloatExpression(const char* text)
{
    if (!text) return 0.0f;
    const char* plus = strchr(text, '+');
    const char* minus = plus ? nullptr : strchr(text, '-');
    const char* op = plus ? plus : (minus && minus != text ? minus : nullptr);
    if (!op) return static_cast<float>(atof(text));
    const std::string left(text, static_cast<size_t>(op - text));
    const double a = atof(left.c_str()), b = atof(op + 1);
    return static_cast<float>(plus ? a + b : a - b);
}

std::string GetXmlString(const TiXmlElement* element, const char* name, const std::string& defaultValue)
{
    const char* text = Attribute(element, name);
    return text ? std::string(text) : defaultValue;
}

void GetXmlString(std::string& out, const TiXmlElement* element, const char* name, const std::string& defaultValue)
{
    out = GetXmlString(element, name, defaultValue);
}

std::string GetXmlAttr(const TiXmlElement* element, const char* name, const std::string& defaultValue)
{
    return GetXmlString(element, name, defaultValue);
}

void GetXmlAttr(std::string& out, const TiXmlElement* element, const char* name, const std::string& defaultValue)
{
    out = GetXmlString(element, name, defaultValue);
}

bool GetXmlBool(const TiXmlElement* element, const char* name, bool defaultValue, const char* alias)
{
    const char* text = TypedText(element, name, alias);
    if (!text) return defaultValue;
    return strcmp(text, "1") == 0 || strcmp(text, "true") == 0;
}

int32_t GetXmlInt(const TiXmlElement* element, const char* name, int32_t defaultValue, const char* alias)
{
    const char* text = TypedText(element, name, alias);
    return text ? ParseIntExpression(text) : defaultValue;
}

int32_t GetXmlUInt(const TiXmlElement* element, const char* name, uint32_t defaultValue, const char* alias)
{
    return GetXmlInt(element, name, static_cast<int32_t>(defaultValue), alias);
}

float GetXmlFloat(const TiXmlElement* element, const char* name, float defaultValue, const char* alias)
{
    const char* text = TypedText(element, name, alias);
    return text ? ParseFloatExpression(text) : defaultValue;
}

int32_t GetXmlSize(const TiXmlElement* element, const char* name, int32_t reference, int32_t defaultValue,
                   const char* alias)
{
    const float value = GetXmlFloat(element, name, static_cast<float>(defaultValue), alias);
    const float fraction = value - std::trunc(value);
    if (fraction == 0.0f || !std::isfinite(fraction)) return GetXmlInt(element, name, defaultValue, alias);
    return static_cast<int32_t>(std::lround(static_cast<float>(reference) * fraction));
}

Color_t GetXmlColor(const TiXmlElement* element, const char* name, const Color_t& defaultValue)
{
    const char* text = Attribute(element, name);
    if (!text || !*text) return defaultValue;
    int32_t v[4] = {};
    if (ScanInts(text, ".", v, 4) == 4) {
        // A component outside 0-255 is taken as the nearest end, so every colour read is a real one.
        for (int32_t& component : v) component = std::clamp(component, 0, 255);
        return Color_t{v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    }
    const uint32_t h = static_cast<uint32_t>(strtoull(text, nullptr, 16));
    Color_t color;
    color.r = static_cast<float>((h >> 16) & 0xFF) / 255.0f;
    color.g = static_cast<float>((h >> 8) & 0xFF) / 255.0f;
    color.b = static_cast<float>(h & 0xFF) / 255.0f;
    color.a = h >= 0x1000000 ? static_cast<float>((h >> 24) & 0xFF) / 255.0f : 1.0f;
    return color;
}

bool GetXmlInts4(int32_t& a, int32_t& b, int32_t& c, int32_t& d, const char* separator, const TiXmlElement* element,
                 const char* name)
{
    const char* text = Attribute(element, name);
    if (!text) return false;
    int32_t values[4] = {a, b, c, d};
    const int read = ScanInts(text, separator, values, 4);
    if (read >= 1) a = values[0];
    if (read >= 2) b = values[1];
    if (read >= 3) c = values[2];
    if (read >= 4) d = values[3];
    return read == 4;
}

int GetXmlStringList(const TiXmlElement* element, const char* name, char delimiter, std::vector<std::string>& list)
{
    return SplitString(Attribute(element, name), delimiter, list);
}

void GetXmlFloatList(const TiXmlElement* element, const char* name, std::vector<float>& list)
{
    std::vector<std::string> pieces;
    SplitString(Attribute(element, name), ';', pieces);
    for (const std::string& piece : pieces) list.push_back(static_cast<float>(atof(piece.c_str())));
}

namespace {
// Splits "x,y;x,y" into pairs of texts; a piece without two numbers is logged and skipped.
std::vector<std::pair<std::string, std::string>> PointTexts(const TiXmlElement* element, const char* name)
{
    std::vector<std::pair<std::string, std::string>> points;
    std::vector<std::string> pieces;
    SplitString(Attribute(element, name), ';', pieces);
    std::vector<std::string> numbers;
    for (const std::string& piece : pieces) {
        if (SplitString(piece.c_str(), ',', numbers) < 2) {
            TLog::Instance()->Write("point \"%s\" of attribute %s has no two numbers", piece.c_str(), name);
            continue;
        }
        points.emplace_back(numbers[0], numbers[1]);
    }
    return points;
}
}  // namespace

void GetXmlPointList(const TiXmlElement* element, const char* name, std::vector<std::pair<int32_t, int32_t>>& list)
{
    for (const auto& [x, y] : PointTexts(element, name))
        list.emplace_back(ParseIntExpression(x.c_str()), ParseIntExpression(y.c_str()));
}

void GetXmlFloatPointList(const TiXmlElement* element, const char* name, std::vector<std::pair<float, float>>& list)
{
    for (const auto& [x, y] : PointTexts(element, name))
        list.emplace_back(ParseFloatExpression(x.c_str()), ParseFloatExpression(y.c_str()));
}

void GetXmlChildren(TiXmlElement* element, const char* name, std::vector<TiXmlElement*>& list)
{
    if (!element || !name) return;
    for (TiXmlElement* child = element->FirstChildElement(name); child; child = child->NextSiblingElement(name))
        list.push_back(child);
}

void GetXmlChildren(const TiXmlElement* element, const char* name, std::vector<const TiXmlElement*>& list)
{
    if (!element || !name) return;
    for (const TiXmlElement* child = element->FirstChildElement(name); child; child = child->NextSiblingElement(name))
        list.push_back(child);
}

std::string GetXmlText(const TiXmlElement* element)
{
    if (!element) return std::string();
    const TiXmlNode* child = element->FirstChild();
    if (!child || !child->ToText()) return std::string();
    return child->Value() ? std::string(child->Value()) : std::string();
}
