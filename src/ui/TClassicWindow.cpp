/*
 * Builds a window from layout records and fades it in and out. LoadLayout creates the holder,
 * reads the records, sets the background, makes the controls and finally sizes the window;
 * CreateInfoHolder and CreateControl are the steps a subclass can replace. mWindowInfo points into
 * a holder and is valid only as long as that holder. mFade drives the opacity and mAlpha is its
 * copy, renewed after each change.
 */
#include "ui/TClassicWindow.h"

#include "app/TPlatform.h"
#include "app/XmlHelpers.h"
#include "gfx/TGameCursors.h"
#include "gfx/TPictureLoadScope.h"
#include "gfx/TTexture.h"
#include "ui/TBaseSlider.h"
#include "ui/TMyButton.h"
#include "ui/TMyEditWindow.h"
#include "ui/TMyImage.h"
#include "ui/TSimpleTextImage.h"
#include "ui/layout/TUIBaseSlider.h"
#include "ui/layout/TUIClassicWindow.h"
#include "ui/layout/TUIInfoHolder.h"
#include "ui/layout/TUIMyButton.h"
#include "ui/layout/TUIMyImage.h"
#include "ui/layout/TUIText.h"

// With loadNow the layout is built by this class's own holder and control maker, since virtual
// calls in a constructor do not reach a subclass. A subclass that overrides them passes false and
// calls LoadLayout itself.
TClassicWindow::TClassicWindow(const std::string& layoutPath, bool loadNow)
{
    mAutoDelete = true;
    mFade.SetValue(1.0f);
    mAlpha = 1.0f;
    if (loadNow) LoadLayout(layoutPath, true);
}

// The record belongs to the global holder, which must outlive the window. No controls are made
// here, and without a record the window covers the screen from 0, 0.
TClassicWindow::TClassicWindow(const InfoName_t& info)
{
    mId = 4;
    mAutoDelete = false;
    mFade.SetValue(1.0f);
    mWindowInfo = dynamic_cast<TUIClassicWindow*>(gInterfaceInfoHolder.FindInfo(info.mName));
    ApplyWindowInfo(mWindowInfo);
    ApplyLayoutSize();
}

// The holder goes before the children (TMyWindow's destructor): they copied what they needed.
TClassicWindow::~TClassicWindow() = default;

// The result turns true once Close has been called and tells the caller that the window is done.
bool TClassicWindow::Update(float dt)
{
    TMyWindowContainer::Update(dt);
    mFade.Update(dt);
    mAlpha = mFade.GetValue();
    return mFinished;
}

void TClassicWindow::DrawBackground(float alpha)
{
    // Centred on the window wherever it is drawn, so a flying window carries its picture along.
    mBackground.SetPosition(static_cast<float>(mX + mDrawOffsetX + mWidth / 2),
                            static_cast<float>(mY + mDrawOffsetY + mHeight / 2), true);
    mBackground.Draw(alpha);
}

void TClassicWindow::DrawSelf()
{
    DrawBackground(mFade.GetValue() * GetInheritedAlpha());
}

// The fade starts from 0 whatever the opacity was; without a fade time the window is opaque at
// once.
void TClassicWindow::OnShow()
{
    TMyWindow::OnShow();
    if (mWindowInfo && mWindowInfo->mAlphaTime > 0.0f)
        mFade.Start(0.0f, 1.0f, mWindowInfo->mAlphaTime, true);
    else
        mFade.SetValue(1.0f);
    mAlpha = mFade.GetValue();
    if (TGameCursors* cursors = TGameCursors::Existing()) cursors->SelectDefault();
}

void TClassicWindow::OnHide()
{
    TMyWindow::OnHide();
    const float current = mFade.GetValue();
    // The time shrinks with the opacity left, so the speed stays the same: with a fade time of
    // 0.5, hiding at 0.4 takes 0.2.
    if (mWindowInfo && mWindowInfo->mAlphaTime > 0.0f)
        mFade.Start(current, 0.0f, mWindowInfo->mAlphaTime * current, true);
    else
        mFade.SetValue(0.0f);
    mAlpha = mFade.GetValue();
}

// x and y are the window's centre.
void TClassicWindow::PlaceAt(int32_t x, int32_t y)
{
    SetRect(x - mWidth / 2, y - mHeight / 2, mWidth, mHeight);
}

// The order matters: the records are read before the XML is freed, and the background is set
// before the size, which may come from the picture.
void TClassicWindow::LoadLayout(const std::string& path, bool loadBase)
{
    TUIInfoHolder* holder = CreateInfoHolder();
    holder->Load(LoadXmlFile(path));
    FreeXmlFile();
    mFade.SetValue(1.0f);
    mAlpha = 1.0f;
    mWindowInfo = dynamic_cast<TUIClassicWindow*>(holder->FindInfo("window"));
    ApplyWindowInfo(mWindowInfo);
    for (const std::unique_ptr<TUIBaseBox>& info : holder->GetInfos()) CreateControl(info.get());
    ApplyLayoutSize();
}

// A size of 0 or less counts as not given. The screen size is passed for it, and SizeAndCentre
// replaces that with the picture's size when there is one.
void TClassicWindow::ApplyLayoutSize()
{
    const bool widthGiven = mWindowInfo && mWindowInfo->mW > 0;
    const bool heightGiven = mWindowInfo && mWindowInfo->mH > 0;
    SizeAndCentre(widthGiven ? mWindowInfo->mW : GetScreenWidth(), heightGiven ? mWindowInfo->mH : GetScreenHeight(),
                  widthGiven, heightGiven);
}

// Both the kind and the record's class must fit, or null comes back and nothing is made. Buttons,
// sliders and edit fields report to this window, so a subclass gets their events by overriding the
// handlers.
TMyWindow* TClassicWindow::CreateControl(TUIBaseBox* info)
{
    if (!info || !info->mCreate) return nullptr;
    switch (info->mKind) {
    case kUIButton:
        if (auto* record = dynamic_cast<TUIMyButton*>(info)) {
            TMyButton* button = CreateMyButton(record, this);
            button->mButtonListener = this;
            return button;
        }
        break;
    case kUIImageText:
        if (auto* record = dynamic_cast<TUIImageText*>(info)) return CreateSimpleTextImage(record, this);
        break;
    case kUISlider:
        if (auto* record = dynamic_cast<TUIBaseSlider*>(info)) {
            TBaseSlider* slider = CreateBaseSlider(record, this);
            slider->mSliderListener = this;
            return slider;
        }
        break;
    case kUIEdit:
        if (auto* record = dynamic_cast<TUIEdit*>(info)) {
            TMyEditWindow* edit = CreateMyEditWindow(record, this);
            edit->mEditListener = this;
            return edit;
        }
        break;
    case kUIImage:
        if (auto* record = dynamic_cast<TUIMyImage*>(info)) return CreateMyImage(record, this);
        break;
    default:
        break;
    }
    return nullptr;
}

TUIInfoHolder* TClassicWindow::CreateInfoHolder()
{
    mWindowInfo = nullptr;  // it lived in the old holder
    mInfoHolder = std::make_unique<TUIInfoHolder>();
    return mInfoHolder.get();
}

void TClassicWindow::ApplyWindowInfo(TUIClassicWindow* info)
{
    if (!info) return;
    // The background is never hit-tested: it needs no alpha mask.
    {
        // The scope ends with the braces, so the setting covers this one picture.
        const TPictureLoadScope load(false);
        mBackground.SetTexture(info->mImage);
    }
    mBackground.SetPosition(0.0f, 0.0f);
    // Without a fade time nothing would raise the opacity later, so it is made full here.
    if (info->mAlphaTime == 0.0f) mFade.SetValue(1.0f);
    mAlpha = mFade.GetValue();
}

// Reaches direct children only, so it has to run after the controls are made.
void TClassicWindow::SetButtonsListener(TMyButtonListener* listener)
{
    for (TMyWindow* child : mChildren)
        if (child->GetType() == kButton)
            if (auto* button = dynamic_cast<TMyButton*>(child)) button->mButtonListener = listener;
}

// Only marks the window; it stays alive until the caller of Update acts on the true result.
void TClassicWindow::Close(int32_t result)
{
    mResult = result;
    mFinished = true;
}

// The record's position is the window's centre: with mX = 512 and a picture 401 wide, 401 / 2 is
// 200 and the left edge lands at 312. The final width and height must be settled before this step.
void TClassicWindow::SizeAndCentre(int32_t width, int32_t height, bool widthGiven, bool heightGiven)
{
    if (!widthGiven && mBackground.GetWidth() > 0) width = mBackground.GetWidth();
    if (!heightGiven && mBackground.GetHeight() > 0) height = mBackground.GetHeight();
    mWidth = width;
    mHeight = height;
    if (mWindowInfo) {
        mX = mWindowInfo->mX - width / 2;
        mY = mWindowInfo->mY - height / 2;
    } else {
        mX = 0;
        mY = 0;
    }
}
