// The log: "log.txt" in the user folder, truncated at each start, one line per record, also passed
// to SDL's log. The main thread and the audio thread both write, so a record is written whole.
// Control characters in a record are written quoted ("\n", "\x1b"), so one record stays one line.
// Destroy closes the file; the next Instance() truncates and reopens it.
#pragma once
#include <mutex>
#include <string>

#include "app/File.h"
#include "common/TSingleton.h"

class TLog : public TSingleton<TLog> {
    friend class TSingleton<TLog>;

public:
    // A copy of the game refused at start adds to the log of the copy that runs instead of
    // truncating it; set before the first Instance().
    static void SetKeepExisting(bool keep) { sKeepExisting = keep; }

    void Write(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void Debug(const char* format, ...) __attribute__((format(printf, 2, 3))) {}
    const std::string& GetPath() const { return mPath; }
    // The log goes on in "log.txt" of the user folder as it is now (one made again), added to.
    void Reopen();

private:
    TLog();
    void WriteText(const std::string& text);

    static inline bool sKeepExisting = false;
    File_t mFile;
    std::string mPath;
    std::mutex mMutex;
};
