// One copy of the game per user folder: the copy that runs holds an advisory lock on the user
// folder itself for its whole run, so a second copy cannot save over the first one's progress.
#pragma once
#include <string>

// True when this process now holds the lock, or when the folder offers no lock at all (logged; the
// game then plays unguarded rather than not at all). False only when another copy holds it.
bool LockUserFolder();
// Once a frame. A folder deleted while the game runs is made again and locked, and so is one that
// was made again meanwhile: a copy started on it is refused as on the old one. Should another copy
// hold the new folder first, this one saves nothing more (logged once).
void KeepUserFolderLocked();
// False once another copy holds the folder at the user folder's path: no save may go there.
bool HoldsUserFolder();
void UnlockUserFolder();  // at the end of the run; nothing when this process holds no lock
// Two copies started together decide which one runs, and the one that runs truncates its log while
// the other adds its refusal to it: both under this hold of the log, so that the refusal comes
// after the truncation. The hold is a descriptor (-1 when the log cannot be held: unguarded).
int HoldLogForStart();
void ReleaseLogHold(int hold);
