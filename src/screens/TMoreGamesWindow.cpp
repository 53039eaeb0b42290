/*
 * Both link addresses are resolved once, in the constructor, and kept as strings, so a click only
 * picks one and hands it to the browser. An address the layout lacks stays empty, and its button
 * then does nothing.
 */
#include "screens/TMoreGamesWindow.h"

#include "app/TLog.h"
#include "app/TPlatform.h"
#include "screens/TMainMenu.h"
#include "ui/TMyWindowManager.h"
#include "ui/layout/TUIBaseBox.h"
#include "ui/layout/TUIInfoHolder.h"

TMoreGamesWindow::TMoreGamesWindow() : TClassicWindow("ui/moregames.xml", true)
{
    mName = "moregames";
    mLink1 = ReadLink("wgp");
    mLink2 = ReadLink("wgc");
}

std::string TMoreGamesWindow::ReadLink(const char* record) const
{
    // A missing holder, a missing record and an empty param all end the same way: one log line and
    // an empty string, which Open skips.
    const TUIBaseBox* info = mInfoHolder ? mInfoHolder->FindInfo(record) : nullptr;
    if (!info || info->mParam.empty()) {
        TLog::Instance()->Write("ui/moregames.xml: no address in the record %s", record);
        return {};
    }
    return info->mParam;
}

void TMoreGamesWindow::Open(const std::string& link) const
{
    // An address that is missing was logged when the page was built; OpenUrl refuses anything
    // that is not a web address.
    if (!link.empty()) OpenUrl(link);
}

void TMoreGamesWindow::OnButtonClick(int32_t parentId, TMyWindowContainer* parent, int32_t buttonId, TMyButton* button)
{
    switch (buttonId) {
    case kMenuButton:
        TMyWindowManager::Instance()->SetScreen(new TMainMenu(), true, 1);
        break;
    case kFirstLinkButton:
        Open(mLink1);
        break;
    case kSecondLinkButton:
        Open(mLink2);
        break;
    default:
        break;
    }
}
