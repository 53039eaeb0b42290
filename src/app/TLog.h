// The log: "log.txt" in the user folder, truncated at each start, one line per record, also passed
// to SDL's log. The main thread and the audio thread both write, so a record is written whole.
// Control characters in a record are written quoted ("\n", "\x1b"), so one record stays one line.
#pragma once
#include <mutex>
#include <string>

#include "app/File.h"

class TLog {
public:
    static TLog* Instance();
    static void Destroy();  // closes the file; the next Instance() truncates and reopens it
    // A copy of the game refused at start adds to the log of the copy that runs instead of
    // truncating it; set before the first Instance().
    static void SetKeepExisting(bool keep) { sKeepExisting = keep; }

    void Write(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void Debug(const char* format, ...) __attribute__((format(printf, 2, 3))) {}
    const std::string& GetPath() const { return mPath; }

private:
    TLog();
    void WriteText(const std::string& text);

    static inline TLog* sInstance = nullptr;
    static inline bool sKeepExisting = false;
    File_t mFile;
    std::string mPath;
    std::mutex mMutex;
};
