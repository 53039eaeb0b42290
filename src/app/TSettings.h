// The settings object: display choices and the list of players.
#pragma once
#include <string>

class TSettings {
public:
    virtual ~TSettings() = default;
    virtual bool IsFullscreen() const { return mFullscreen; }
    virtual bool IsCustomCursor() const { return mCustomCursor; }
    virtual void UpdateDisplay(bool fullScreen, bool apply);
    virtual bool LoadSettings() { return false; }
    virtual bool SaveSettings() { return false; }
    virtual bool LoadCurrentUser() { return false; }
    virtual void Apply() { UpdateDisplay(mFullscreen, true); }

protected:
    bool mFullscreen = false;
    bool mCustomCursor = false;
};

TSettings* CreateSettings(const std::string& kind);
void DestroySettings();
extern TSettings* gSettings;
