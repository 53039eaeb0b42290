// Told when the tip window has been dismissed, with the tip's state name.
#pragma once
#include <string>

class TMyTutorialWindowListener {
public:
    virtual ~TMyTutorialWindowListener() = default;
    virtual void OnTutorialHidden(const std::string& tipState) {}
};
