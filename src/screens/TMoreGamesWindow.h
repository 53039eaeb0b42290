// The links page: a screen whose two link buttons (ids 10 and 11) open the addresses that its
// layout "ui/moregames.xml" gives in the "param" of the records "wgp" and "wgc", in the system's
// browser; its button 1 goes back to a new main menu.
#pragma once
#include <cstdint>
#include <string>

#include "ui/TClassicWindow.h"

class TMoreGamesWindow : public TClassicWindow {
public:
    enum ButtonId : int32_t { kMenuButton = 1, kFirstLinkButton = 10, kSecondLinkButton = 11 };

    TMoreGamesWindow();

    void OnButtonClick(int32_t parentId, TMyWindowContainer* parent, int32_t buttonId, TMyButton* button) override;

    const std::string& GetLink(int32_t index) const { return index == 0 ? mLink1 : mLink2; }

private:
    std::string ReadLink(const char* record) const;
    void Open(const std::string& link) const;

    std::string mLink1;  // "wgp"
    std::string mLink2;  // "wgc"
};
