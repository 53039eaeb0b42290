// What the find and interaction executers share: the room of an object, its current find list, and
// taking a found object out of play.
#pragma once

class ItemsList;
class TObject;
class TRoom;

// The object's scene as a room, or null.
TRoom* RoomOf(TObject* object);
// The room's current find list, or null.
ItemsList* CurrentListOf(TRoom* room);
// Clicks exhausted, hidden, and the room's target hint on it dropped.
void TakeOutOfPlay(TObject* object, TRoom* room);
