// What the two ready-made dialogs share: a fly window of a given layout that shows a caption and a
// message given as text keys. A click on one of its buttons flies it out; its listener then learns
// the answer through OnFlyOutDone with the box's id and the button's id. The window manager
// deletes it afterwards.
#pragma once
#include <cstdint>
#include <string>

#include "ui/TFlyWindow.h"

class TSimpleTextImage;

class TMessageBoxWindow : public TFlyWindow {
public:
    // The answer is told only after the fly-out, never as a button click.
    void OnButtonClick(int32_t parentId, TMyWindowContainer* parent, int32_t buttonId, TMyButton* button) override;
    void SetTexts(const std::string& captionKey, const std::string& messageKey);

    TSimpleTextImage* mCaptionText = nullptr;  // the child "caption"; null when the layout has none
    TSimpleTextImage* mMessageText = nullptr;  // the child "mess"

protected:
    TMessageBoxWindow(TFlyWindowListener* listener, const char* layout, const std::string& captionKey,
                      const std::string& messageKey, int32_t id);
};
