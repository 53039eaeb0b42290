// The application object: owns the application task and drives it from the frame loop.
#pragma once
#include <memory>

#include "app/TMyAppTask.h"

class TGameAppBase {
public:
    TGameAppBase();
    virtual ~TGameAppBase() = default;
    virtual void Tick();  // runs the application task when it is due; makes it on the first call

private:
    std::unique_ptr<TMyAppTask> mTask;
};
