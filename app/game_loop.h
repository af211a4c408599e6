// The main loops. Both run Application::Tick; headless runs use the fixed frame time and never
// wait, and with --drive they advance only when a command asks for frames.
#pragma once
#include "app/options.h"

class Application;

int RunHeadless(Application& app, const Options& options);
