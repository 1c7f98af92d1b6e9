// The program's wiring: every hook that leads out of a library or a window is plugged in here, and here
// the windows that show times are made to follow the times-changed notice. main() wires the program
// before the first window loads; each test's program does the same.
#pragma once

#include "app/app_hooks.h"

namespace dunel {

// Plugs every hook and follower in; a second call starts again from nothing.
void WireProgram();
// Empties every hook and forgets every follower.
void UnwireProgram();

// The AppHooks as WireProgram plugs them (a test takes single hooks back from here).
AppHooks ProgramAppHooks();
// Plugs only the tool windows (the menus' tools and the picker's distance mode) into the program's hooks,
// leaving the other hooks as they are.
void PlugToolWindows();

}  // namespace dunel
