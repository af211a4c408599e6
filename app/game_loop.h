// The main loops. Both run Application::Tick. Headless runs use the fixed frame time and never
// wait, and with --drive they advance only when a command asks for frames. Window runs use the
// measured frame time (vsync paces them) and keep running while the driver has nothing to say,
// unless --lockstep holds them to the driver's commands and the fixed frame time, as headless.
#pragma once
#include <chrono>

#include "app/options.h"

class Application;
class Renderer;

int RunHeadless(Application& app, const Options& options);
// --autoplay: the bot plays --levels levels as fast as the machine allows, then one JSON line of
// figures goes to stdout. Returns 1 when the bot stalled.
int RunAutoplay(Application& app, const Options& options);
// Returns the exit status: 1 when the --screenshot file could not be written.
int RunWindowed(Application& app, Renderer& renderer, const Options& options, std::chrono::steady_clock::time_point started);
