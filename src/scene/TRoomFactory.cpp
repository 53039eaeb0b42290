/*
 * Creates rooms out of line, so the header need only forward-declare TRoom.
 */
#include "scene/TRoomFactory.h"

#include "scene/TRoom.h"

TRoom* TRoomFactory::Create()
{
    return new TRoom();
}
