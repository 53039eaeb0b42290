// The player's name entry: one edit field that takes letters (Latin and Cyrillic) and digits, up
// to ten of them. Its confirm button (id 1) does nothing while the name is empty; the opener reads
// the name with GetName after the window has flown out.
#pragma once
#include <cstdint>
#include <string>

#include "ui/TFlyWindow.h"
#include "ui/TMyWindowListener.h"

class TMyEditWindow;

class TUserNameWindow : public TFlyWindow, public TMyWindowListener {
public:
    static constexpr int32_t kWindowId = 101;
    static constexpr int32_t kConfirmId = 1;
    static constexpr int32_t kMaxNameLength = 10;

    explicit TUserNameWindow(TFlyWindowListener* listener);
    ~TUserNameWindow() override;  // text input goes off with the window

    bool AcceptEditChar(int32_t editId, int32_t character) override;
    void OnButtonClick(int32_t parentId, TMyWindowContainer* parent, int32_t buttonId, TMyButton* button) override;

    // The name as the settings keep it: UTF-8, so a Cyrillic name comes back as it was typed.
    std::string GetName() const;
    static bool IsNameChar(int32_t character);

    TMyEditWindow* mEdit = nullptr;
};

// A player's stored name as the screens show it.
std::wstring PlayerNameText(const std::string& stored);

// A name entry for the listener, added as a popup at once.
TUserNameWindow* ShowUserNameWindow(TFlyWindowListener* listener);
