// A fly-window and button listener that writes down what it hears, for the window tests.
#pragma once
#include <string>
#include <vector>

#include "ui/TFlyWindow.h"
#include "ui/TFlyWindowListener.h"

// Turns the notices of a fly window and its buttons into lines such as "out done 12 result 0",
// kept in order of arrival, so that a test can compare the whole journal or ask Heard for one
// line.
class TFlyRecorder : public TFlyWindowListener {
public:
    void OnFlyInStart(TFlyWindow* w, int32_t id) override { Note("in start " + std::to_string(id)); }
    void OnFlyInDone(TFlyWindow* w, int32_t id) override { Note("in done " + std::to_string(id)); }
    void OnFlyOutDone(TFlyWindow* w, int32_t id, int32_t result) override
    {
        Note("out done " + std::to_string(id) + " result " + std::to_string(result));
        mLastResult = result;
    }
    void OnFlyButtonClick(int32_t parentId, TMyWindowContainer*, int32_t buttonId, TMyButton*) override
    {
        Note("button " + std::to_string(buttonId));
    }
    void OnFlyOutStart(TFlyWindow* w, int32_t id) override { Note("out start " + std::to_string(id)); }
    void OnFlyWindowShow(TFlyWindow* w, int32_t id) override { Note("show " + std::to_string(id)); }
    void OnFlyWindowHide(TFlyWindow* w, int32_t id) override { Note("hide " + std::to_string(id)); }

    void Note(const std::string& line) { mLines.push_back(line); }
    // Compares whole lines, so "out done 12" does not find "out done 12 result 0".
    bool Heard(const std::string& line) const
    {
        for (const std::string& l : mLines)
            if (l == line) return true;
        return false;
    }

    std::vector<std::string> mLines;
    // Stays -100 until a fly-out is done, then holds the latest result.
    int32_t mLastResult = -100;
};
