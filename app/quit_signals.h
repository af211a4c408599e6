// SIGINT and SIGTERM ask the game to quit the way closing the window does: the quit notice runs
// and everything is saved. The handler only sets a flag; the main loop acts on it between frames.
#pragma once

void InstallQuitSignals();
bool QuitSignalled();
