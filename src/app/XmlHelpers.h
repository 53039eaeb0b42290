// Loading XML data files through the file object, and the attribute readers every loader uses.
//
// A getter takes an element (null behaves like an element without the attribute), an attribute
// name, a default and, for most, a short alias read when the attribute is absent or empty. Numbers
// may be written as a sum or a difference of two numbers ("768-30"); bools are true only for "1"
// and "true".
#pragma once
#include <tinyxml.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/Color.h"

// The one shared document of LoadXmlFile. Elements taken from it are valid until the next
// LoadXmlFile or FreeXmlFile: read a file completely before anything else can load one.
extern std::unique_ptr<TiXmlDocument> gCurrentXmlDocument;

// Loads a resource into a document of the caller's own and returns its first element (null when it
// has none). On failure logs the file and the parser's complaint, empties the document and returns null.
TiXmlElement* LoadXmlDocument(const std::string& path, std::unique_ptr<TiXmlDocument>& document);
TiXmlElement* LoadXmlFile(const std::string& path);  // into gCurrentXmlDocument, replacing the last one
void FreeXmlFile();

// "a+b" is a sum; "a-b" a difference unless the '-' leads. So "1e-3" is -2: data never uses exponents.
int32_t ParseIntExpression(const char* text);
float ParseFloatExpression(const char* text);

// The attribute's value when it exists, even empty; else the default.
std::string GetXmlString(const TiXmlElement* element, const char* name, const std::string& defaultValue = "");
void GetXmlString(std::string& out, const TiXmlElement* element, const char* name,
                  const std::string& defaultValue = "");
std::string GetXmlAttr(const TiXmlElement* element, const char* name, const std::string& defaultValue = "");
void GetXmlAttr(std::string& out, const TiXmlElement* element, const char* name, const std::string& defaultValue = "");

bool GetXmlBool(const TiXmlElement* element, const char* name, bool defaultValue, const char* alias = nullptr);
int32_t GetXmlInt(const TiXmlElement* element, const char* name, int32_t defaultValue, const char* alias = nullptr);
int32_t GetXmlUInt(const TiXmlElement* element, const char* name, uint32_t defaultValue, const char* alias = nullptr);
float GetXmlFloat(const TiXmlElement* element, const char* name, float defaultValue, const char* alias = nullptr);
// A whole number is taken as it is; a value with a fraction is that share of the reference size
// (only the fraction counts, so 0.5 and 1.5 both give half), rounded half away from zero.
int32_t GetXmlSize(const TiXmlElement* element, const char* name, int32_t reference, int32_t defaultValue,
                   const char* alias = nullptr);
// "r.g.b.a" in 0-255, or hexadecimal RRGGBB / AARRGGBB (an alpha byte of 00 counts as opaque).
Color_t GetXmlColor(const TiXmlElement* element, const char* name, const Color_t& defaultValue);
// Four integers joined by the separator ("10,20,300,40"); true only when all four were read. The
// values read before a failure are stored, the others keep theirs.
bool GetXmlInts4(int32_t& a, int32_t& b, int32_t& c, int32_t& d, const char* separator, const TiXmlElement* element,
                 const char* name);

int GetXmlStringList(const TiXmlElement* element, const char* name, char delimiter, std::vector<std::string>& list);
// The list getters below append; pieces are separated by ';', a point's numbers by ','.
void GetXmlFloatList(const TiXmlElement* element, const char* name, std::vector<float>& list);
void GetXmlPointList(const TiXmlElement* element, const char* name, std::vector<std::pair<int32_t, int32_t>>& list);
void GetXmlFloatPointList(const TiXmlElement* element, const char* name, std::vector<std::pair<float, float>>& list);

// Every child element of that name, in document order, appended.
void GetXmlChildren(TiXmlElement* element, const char* name, std::vector<TiXmlElement*>& list);
void GetXmlChildren(const TiXmlElement* element, const char* name, std::vector<const TiXmlElement*>& list);
// The element's first child when that is text; else empty.
std::string GetXmlText(const TiXmlElement* element);
