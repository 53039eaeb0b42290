// The host's tip window, where a shown room puts its "hint_on_show" text. No host of this game
// makes one, so ShowTip does nothing here; tests install one to see what a room asks of it.
#pragma once
#include <string>

class TSceneTipWindow {
public:
    virtual ~TSceneTipWindow() = default;
    virtual void BeginHide() = 0;  // clears the text and fades out
    virtual void SetText(const std::string& text) = 0;
    virtual void ResetShow(float fadeSeconds) = 0;  // 0 shows at once
};

// Null unless a host installs one; not owned.
extern TSceneTipWindow* gSceneTipWindow;

// Shows the text of the key in the tip window (an empty key hides it) and plays "tip"; only for a
// hidden-object profile whose tips are on, and only when a tip window exists.
void ShowTip(const std::string& key, float fadeSeconds);
