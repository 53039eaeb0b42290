/*
 * Ties a listener's registrations to its lifetime and releases messages it does not handle.
 */
#include "app/TMyMessageListener.h"

#include "app/TMyMessage.h"
#include "app/TMyMessageManager.h"

TMyMessageListener::~TMyMessageListener()
{
    // Without a manager there is nothing to leave.
    if (TMyMessageManager* manager = TMyMessageManager::Existing()) manager->Unregister(this);
}

void TMyMessageListener::OnMessage(TMyMessage* message)
{
    if (message) ReleaseMessage(message);
}
