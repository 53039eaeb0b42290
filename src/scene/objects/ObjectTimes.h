// Times in seconds read from the attributes of the objects that step by time.
#pragma once
#include <tinyxml.h>

#include <string>

// A value that is not a finite number of at least 0 is a fault of the scene file: one log line naming
// the object and the key, and the default instead. With mustBePositive a 0 (also the default of an
// absent key) is one too: logged, and kept, so the object steps once per update. Whether a line was
// written goes to reported when given.
float ReadObjectSeconds(const TiXmlElement* element, const char* key, float defaultValue, const std::string& object,
                        bool mustBePositive, bool* reported = nullptr);
