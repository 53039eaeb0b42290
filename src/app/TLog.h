// The log: "log.txt" in the user folder, truncated at each start, one line per record, also passed
// to SDL's log. The main thread and the audio thread both write, so a record is written whole.
#pragma once
#include <mutex>
#include <string>

#include "app/File.h"

class TLog {
public:
    static TLog* Instance();
    static void Destroy();  // closes the file; the next Instance() truncates and reopens it

    void Write(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void Debug(const char* format, ...) __attribute__((format(printf, 2, 3))) {}
    const std::string& GetPath() const { return mPath; }

private:
    TLog();
    void WriteText(const std::string& text);

    static inline TLog* sInstance = nullptr;
    File_t mFile;
    std::string mPath;
    std::mutex mMutex;
};
