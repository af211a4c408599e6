// The foundation's driver commands: step, pointer, draw, press, key, state, save, background,
// foreground, quit, clock and the placeholder screenshot (replaced by a renderer that can draw).
#pragma once

class Application;

void RegisterBuiltInCommands(Application& app);
