// The game's application object. It adds nothing to its base; it exists so that the game has one
// object of its own type, as every screen expects to find in gGameApp.
#pragma once
#include "app/TGameAppBase.h"

class TGameApp : public TGameAppBase {};
