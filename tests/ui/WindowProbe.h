// Windows that write down every call the window manager and the window base make on them, so a
// test can compare the story of an input sequence line by line.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "ui/TMyWindow.h"
#include "ui/TMyWindowListener.h"

using Journal = std::vector<std::string>;

// Handlers that go on to TMyWindow write their journal line first, so this window's line stands
// ahead of whatever the base call sets off. The journal must outlive the window, because the
// destructor still writes to it.
class TProbeWindow : public TMyWindow {
public:
    TProbeWindow(Journal* journal, std::string name, int x, int y, int w, int h, TMyWindow* parent = nullptr)
        : mJournal(journal)
    {
        // These fields belong to the base, so they are set in the body. AddChild comes last, when
        // the name and the rectangle are in place.
        mName = std::move(name);
        mX = x;
        mY = y;
        mWidth = w;
        mHeight = h;
        if (parent) parent->AddChild(this);
    }
    ~TProbeWindow() override { Note("deleted"); }

    void OnMouseDown(MouseEvent_t* e) override
    {
        NoteMouse("down", e);
        TMyWindow::OnMouseDown(e);
    }
    void OnMouseMove(MouseEvent_t* e) override
    {
        NoteMouse("move", e);
        TMyWindow::OnMouseMove(e);
    }
    void OnMouseUp(MouseEvent_t* e) override
    {
        NoteMouse("up", e);
        TMyWindow::OnMouseUp(e);
    }
    // Drag, wheel and double click end here: the base handler is not called, so the journal line
    // is the whole effect.
    void OnMouseDrag(MouseEvent_t* e) override { NoteMouse("drag", e); }
    void OnMouseWheel(MouseEvent_t* e) override { NoteMouse("wheel", e); }
    void OnDoubleClick(MouseEvent_t* e) override { NoteMouse("double", e); }
    void OnMouseEnter() override
    {
        Note("enter");
        TMyWindow::OnMouseEnter();
    }
    void OnMouseLeave() override
    {
        Note("leave");
        TMyWindow::OnMouseLeave();
    }
    bool OnKeyDown(KeyEvent_t* e) override
    {
        Note("keydown " + std::to_string(e->mKey));
        // With mTakesKeys set the answer is true and the base does not see the key; otherwise the
        // base decides.
        return mTakesKeys || TMyWindow::OnKeyDown(e);
    }
    bool OnKeyUp(KeyEvent_t* e) override
    {
        Note("keyup " + std::to_string(e->mKey));
        return mTakesKeys || TMyWindow::OnKeyUp(e);
    }
    void OnTextInput(int32_t text) override { Note("text " + std::to_string(text)); }
    bool Update(float dt) override
    {
        if (mNoteUpdates) Note("update");
        // The hook runs whether or not updates are noted.
        if (mOnUpdate) mOnUpdate();
        return TMyWindow::Update(dt);
    }
    void OnShow() override
    {
        Note("show");
        TMyWindow::OnShow();
    }
    void OnHide() override
    {
        Note("hide");
        TMyWindow::OnHide();
    }
    void PrepareSelf() override
    {
        if (mOnPrepare) mOnPrepare();
    }
    void DrawSelf() override
    {
        // With mX 10, mY 20 and draw offsets 5 and 7 this notes "draw at 15,27".
        if (mNoteDraws) Note("draw at " + std::to_string(mX + mDrawOffsetX) + "," + std::to_string(mY + mDrawOffsetY));
    }

    void Note(const std::string& what)
    {
        // A null journal is allowed and keeps the window silent.
        if (mJournal) mJournal->push_back(mName + " " + what);
    }
    void NoteMouse(const char* what, const MouseEvent_t* e)
    {
        // A press at 12,34 with mButtons 1 on a window named a becomes "a down 12,34 b1".
        Note(std::string(what) + " " + std::to_string(e->mX) + "," + std::to_string(e->mY) + " b" +
             std::to_string(e->mButtons));
    }

    Journal* mJournal;
    bool mTakesKeys = false;
    bool mNoteUpdates = false;
    bool mNoteDraws = false;
    std::function<void()> mOnUpdate;   // runs inside Update, before the children
    std::function<void()> mOnPrepare;  // runs inside Prepare, before the children
};

// Unlike TProbeWindow, the listener needs a journal that is not null.
class TProbeListener : public TMyWindowListener {
public:
    explicit TProbeListener(Journal* journal) : mJournal(journal) {}
    void OnWindowAdded(TMyWindow* w) override { mJournal->push_back(w->mName + " added"); }
    void OnWindowRemoved(TMyWindow* w) override
    {
        mJournal->push_back(w->mName + " removed");
        // Runs after the line is written, so whatever the hook causes is journaled below it.
        if (mOnRemoved) mOnRemoved(w);
    }
    bool AcceptWindowHit(TMyWindow*, int32_t x, int32_t y) override { return !mRefuse; }

    Journal* mJournal;
    bool mRefuse = false;
    std::function<void(TMyWindow*)> mOnRemoved;
};
