// Names of tools, items, effects and executers that a scene file asks for and the game lacks: each
// is written to the log the first time only, so a file that asks every frame fills no log.
#pragma once
#include <string>

// Logs "<what> <name> is unknown" once per kind and name; answers whether it logged now.
bool NoteUnknownName(const std::string& what, const std::string& name);
// Forgets what was logged, so a test starts clean.
void ForgetUnknownNames();
