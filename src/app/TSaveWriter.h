// Writes the saved files on a thread of its own, one after another in the order they were handed
// over, so that no frame waits for the disk: each is replaced whole through its temporary file as
// WriteFileReplacing does it, from the writer's own copy of the bytes. Start-up makes the writer
// and shutdown finishes every write before the game ends; where there is none (tools, most tests)
// a save is written at once.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/TSingleton.h"

class TSaveWriter : public TSingleton<TSaveWriter, SingletonMaking::kByCreate> {
    friend class TSingleton<TSaveWriter, SingletonMaking::kByCreate>;

public:
    TSaveWriter(const TSaveWriter&) = delete;
    TSaveWriter& operator=(const TSaveWriter&) = delete;
    ~TSaveWriter();  // finishes every write handed over, then stops the thread

    // The whole file at that path. A file handed over again while its last copy still waits at the
    // end of the queue replaces that copy: nothing else can come between them.
    void Write(const std::string& path, std::vector<uint8_t> bytes);
    void Finish();  // returns once every write handed over so far is done, well or not (logged)
    bool IsIdle() const;

private:
    struct Job_t {
        std::string mPath;
        std::vector<uint8_t> mBytes;
    };

    TSaveWriter();
    void Run();

    mutable std::mutex mMutex;
    std::condition_variable mWork;  // to the thread: a job, or the stop
    std::condition_variable mDone;  // to Finish: the queue has run dry
    std::deque<Job_t> mQueue;
    bool mWriting = false;  // the thread has a job out of the queue
    bool mStopping = false;
    std::thread mThread;  // last: it starts once everything above is made
};
