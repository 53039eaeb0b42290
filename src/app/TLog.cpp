#include "app/TLog.h"

#include <SDL.h>

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "app/Constants.h"

namespace {
// The game plays on without its log; the terminal is the only place left to say so.
void SayNoLog(const std::string& path, const std::string& why)
{
    fprintf(stderr, "vorlin: cannot keep the log %s (%s): playing on without a log\n", path.c_str(), why.c_str());
}
}  // namespace

TLog::TLog()
{
    mFile.Close();
    std::string why;
    if (!mFile.OpenLog(std::string("user:") + kLogFileName, !sKeepExisting, &why)) SayNoLog(mFile.GetPath(), why);
    mPath = mFile.GetPath();
}

void TLog::Reopen()
{
    std::lock_guard<std::mutex> lock(mMutex);
    std::string why;
    if (!mFile.OpenLog(std::string("user:") + kLogFileName, false, &why)) SayNoLog(mFile.GetPath(), why);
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

namespace {
// Names and texts from files and from the system reach the log; their control characters must not
// break a record into lines or reach a terminal raw.
std::string QuoteControls(const std::string& text)
{
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        }
    }
    return out;
}
}  // namespace

void TLog::WriteText(const std::string& raw)
{
    const std::string text = QuoteControls(raw);
    std::lock_guard<std::mutex> lock(mMutex);
    SDL_Log("%s", text.c_str());
    if (mFile.IsOpen()) {
        mFile.Write(text.data(), text.size());
        mFile.Write("\n", 1);
        mFile.Flush();
    }
}
