/*
 * Passes saves from the callers to one worker thread through a queue guarded by mMutex. Write adds
 * a job and wakes Run, which takes jobs from the front, and Finish sleeps until Run reports that
 * nothing is left.
 */
#include "app/TSaveWriter.h"

#include "app/File.h"
#include "app/TLog.h"

TSaveWriter::TSaveWriter() : mThread(&TSaveWriter::Run, this)
{
    TLog::Instance();  // made here, so that the thread never makes it beside the main thread
}

TSaveWriter::~TSaveWriter()
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mStopping = true;
    }
    mWork.notify_one();
    mThread.join();
}

void TSaveWriter::Write(const std::string& path, std::vector<uint8_t> bytes)
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if (!mQueue.empty() && mQueue.back().mPath == path)
            mQueue.back().mBytes = std::move(bytes);
        else
            mQueue.push_back({path, std::move(bytes)});
    }
    mWork.notify_one();
}

void TSaveWriter::Finish()
{
    std::unique_lock<std::mutex> lock(mMutex);
    mDone.wait(lock, [this] { return mQueue.empty() && !mWriting; });
}

bool TSaveWriter::IsIdle() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mQueue.empty() && !mWriting;
}

// The queue is emptied before the stop is heard, so that shutdown loses no save.
void TSaveWriter::Run()
{
    std::unique_lock<std::mutex> lock(mMutex);
    for (;;) {
        mWork.wait(lock, [this] { return !mQueue.empty() || mStopping; });
        if (mQueue.empty()) return;
        Job_t job = std::move(mQueue.front());
        mQueue.pop_front();
        // Set before the lock is let go: the queue may now be empty while the file is still
        // unwritten, and Finish and IsIdle must not take that for done.
        mWriting = true;
        // Unlocked during the disk work, so that Write does not wait for it.
        lock.unlock();
        WriteFileReplacingAt(job.mPath, job.mBytes.data(), job.mBytes.size());
        lock.lock();
        mWriting = false;
        if (mQueue.empty()) mDone.notify_all();
    }
}
