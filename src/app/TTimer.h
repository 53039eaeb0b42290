// A countdown in seconds that tells its listener when it runs out. Its owner steps it with the
// frame time; its binary form is the duration in thousandths and the running flag.
#pragma once

class TBaseBuffer;

class TTimerListener {
public:
    virtual ~TTimerListener() = default;
    virtual void OnTimerStart() {}
    virtual void OnTimerStop() {}
    virtual void OnTimerFinish() {}
};

class TTimer {
public:
    explicit TTimer(TTimerListener* listener = nullptr) : mListener(listener) {}
    virtual ~TTimer() = default;

    void Start(float duration);  // elapsed back to 0, running, and the listener's OnTimerStart
    // Adds dt while running; on reaching the duration it stops and calls OnTimerStop, then
    // OnTimerFinish. True when it is not running or has run out.
    bool Update(float dt);

    bool Load(TBaseBuffer* stream);  // the duration and the running flag; elapsed is kept
    void Save(TBaseBuffer* stream) const;

    float GetDuration() const { return mDuration; }
    void SetDuration(float duration) { mDuration = duration; }
    float GetElapsed() const { return mElapsed; }
    void SetElapsed(float elapsed) { mElapsed = elapsed; }
    bool IsRunning() const { return mRunning; }
    void SetRunning(bool running) { mRunning = running; }
    TTimerListener* GetListener() const { return mListener; }
    void SetListener(TTimerListener* listener) { mListener = listener; }

private:
    float mDuration = 0.0f;
    float mElapsed = 0.0f;
    bool mRunning = false;
    TTimerListener* mListener = nullptr;
};
