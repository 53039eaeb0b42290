// What the tests of the self-running objects share: an object of a kind that records the event rows
// it runs, made from XML text with its children through the object factory, stepped on the virtual
// clock, and saved records read into a twin.
#pragma once
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "FrameTestSupport.h"
#include "GfxTest.h"
#include "SceneTestSupport.h"
#include "app/TBufferBin.h"

template <class T> class TRowsRecorder : public T {
public:
    void ApplyEventReactions(int32_t n) override { mRows.push_back(n); }
    std::vector<int32_t> mRows;
};

class MotionTest : public GfxTest {
protected:
    template <class T> std::unique_ptr<TRowsRecorder<T>> Make(const std::string& xml)
    {
        return LoadTree<TRowsRecorder<T>>(xml, &mScene);
    }
    // Steps of 250 ms until the time given has passed.
    static void RunFor(TObject& object, int milliseconds)
    {
        for (int done = 0; done < milliseconds; done += 250) RunFrame(object, std::min(250, milliseconds - done));
    }
    static float Degrees(float radians) { return radians / 0.017453292f; }

    TRecordingScene mScene;
};
