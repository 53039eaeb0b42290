// The log: "log.txt" in the user folder, truncated at each start, one line per record, also passed
// to SDL's log. The main thread and the audio thread both write, so a record is written whole.
// Destroy closes the file; the next Instance() truncates and reopens it.
#pragma once
#include <mutex>
#include <string>

#include "app/File.h"
#include "common/TSingleton.h"

class TLog : public TSingleton<TLog> {
    friend class TSingleton<TLog>;

public:
    void Write(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void Debug(const char* format, ...) __attribute__((format(printf, 2, 3))) {}
    const std::string& GetPath() const { return mPath; }

private:
    TLog();
    void WriteText(const std::string& text);

    File_t mFile;
    std::string mPath;
    std::mutex mMutex;
};
