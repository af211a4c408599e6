// The game in a browser page. The page owns the frame clock (requestAnimationFrame), so the game
// hands it one frame at a time rather than loop itself, and main returns into the page with the
// game still running. The page reaches the game through a few exported functions (see
// web/shell.js): the driver takes one JSON command per sf_drive call and answers each, in order,
// through Module.sfAnswer; sf_background passes the page's visibility on as the background and
// foreground notices; sf_back is the back key (the browser's back gesture).
#pragma once
#include <chrono>

#include "app/options.h"

class Application;
class Renderer;

// Never returns: the frames go on until the page is closed. With --lockstep the game advances only
// while a driver command runs, at the fixed frame time, as on the desktop.
[[noreturn]] void RunInBrowser(Application& app, Renderer& renderer, const Options& options,
                               std::chrono::steady_clock::time_point started);
