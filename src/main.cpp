// The game's entry point: the whole program is the application shell driving the game's services.
#include "app/Application.h"
#include "screens/TGameShell.h"

int main(int, char**)
{
    TGameShell shell;
    return ApplicationMain(&shell);
}
