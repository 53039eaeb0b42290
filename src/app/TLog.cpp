#include "app/TLog.h"

#include <SDL.h>

#include <cstdarg>
#include <vector>

#include "app/Constants.h"

TLog::TLog()
{
    mFile.Close();
    mFile.OpenShared(std::string("user:") + kLogFileName, true);
    mPath = mFile.GetPath();
}

void TLog::Write(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    int length = vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (length > 0) {
        std::vector<char> buffer(static_cast<size_t>(length) + 1);
        vsnprintf(buffer.data(), buffer.size(), format, args);
        text.assign(buffer.data(), static_cast<size_t>(length));
    }
    va_end(args);
    WriteText(text);
}

void TLog::WriteText(const std::string& text)
{
    std::lock_guard<std::mutex> lock(mMutex);
    SDL_Log("%s", text.c_str());
    if (mFile.IsOpen()) {
        mFile.Write(text.data(), text.size());
        mFile.Write("\n", 1);
        mFile.Flush();
    }
}
