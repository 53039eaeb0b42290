/*
 * Writes the log line for a child the puzzle ignores, naming handle kind, handle and child.
 */
#include "scene/objects/TPlacesHandle.h"

#include "app/TLog.h"

void LogStrangerChild(const TObject& handle, const TObject& child, const char* kind)
{
    TLog::Instance()->Write("%s %s: child %s is no place of its kind and takes no part", kind, handle.mName.c_str(),
                            child.mName.c_str());
}
