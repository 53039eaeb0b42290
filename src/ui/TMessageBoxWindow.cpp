/*
 * Fills a fly window's two text children from text keys and turns a button click into the window's
 * result.
 */
#include "ui/TMessageBoxWindow.h"

#include "ui/TSimpleTextImage.h"

TMessageBoxWindow::TMessageBoxWindow(TFlyWindowListener* listener, const char* layout, const std::string& captionKey,
                                     const std::string& messageKey, int32_t id)
    : TFlyWindow(listener, true, layout)
{
    // Set after the base constructor, which resets the id to 0.
    mId = id;
    mCaptionText = dynamic_cast<TSimpleTextImage*>(FindChild("caption"));
    mMessageText = dynamic_cast<TSimpleTextImage*>(FindChild("mess"));
    SetTexts(captionKey, messageKey);
}

void TMessageBoxWindow::SetTexts(const std::string& captionKey, const std::string& messageKey)
{
    if (mCaptionText) {
        mCaptionText->mTextKey = captionKey;
        mCaptionText->Refresh();
    }
    if (mMessageText) {
        mMessageText->mTextKey = messageKey;
        mMessageText->Refresh();
    }
}

void TMessageBoxWindow::OnButtonClick(int32_t parentId, TMyWindowContainer* parent, int32_t buttonId, TMyButton* button)
{
    // Skips the fly window's own click handling, so OnFlyButtonClick is not sent.
    mResult = buttonId;
    StartFlyOut();
}
