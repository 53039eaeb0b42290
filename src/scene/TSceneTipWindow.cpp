/*
 * Turns a tip key into term text shown in the installed window, with a sound.
 */
#include "scene/TSceneTipWindow.h"

#include "app/THopaBaseUserInfo.h"
#include "app/TTermins.h"
#include "media/TSoundManager.h"

TSceneTipWindow* gSceneTipWindow = nullptr;

void ShowTip(const std::string& key, float fadeSeconds)
{
    THopaBaseUserInfo* profile = THopaBaseUserInfo::Current();
    if (!gSceneTipWindow || !profile || !profile->AreTipsOn()) return;
    // Reached only past the check above, so with tips off an empty key hides nothing.
    if (key.empty()) {
        gSceneTipWindow->BeginHide();
        return;
    }
    gSceneTipWindow->SetText(TTermins::Instance()->GetTextA(key));
    gSceneTipWindow->ResetShow(fadeSeconds);
    PlaySoundByName("tip");
}
