#include "app/TMyMessageManager.h"

TMyMessageManager* TMyMessageManager::Instance()
{
    if (!sInstance) sInstance = new TMyMessageManager();
    return sInstance;
}

void TMyMessageManager::Destroy()
{
    delete sInstance;
    sInstance = nullptr;
}
