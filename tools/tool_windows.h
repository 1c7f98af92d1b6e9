// The tool windows reach the main windows only through the hooks of app_hooks.h: the program plugs them in
// once at start, so the main windows never depend on the tools.
#pragma once

namespace dunel {

// Plugs every tool window into its hook (menus, tray menu and face commands lead there).
void PlugToolWindows();

}  // namespace dunel
