/*
 * Holds the installed screens in one file-local pointer; nothing here deletes it.
 */
#include "puzzle/TBoardScreens.h"

namespace {
TBoardScreens* gBoardScreens = nullptr;
}

TBoardScreens* GetBoardScreens() { return gBoardScreens; }

void SetBoardScreens(TBoardScreens* screens) { gBoardScreens = screens; }
