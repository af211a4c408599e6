// A replay in a page (the link's "#replay=", see web/shell.js): the page owns the frame clock, so
// the playback goes one animation frame at a time rather than loop as --replay does on the
// desktop. The frames before the battle are played undrawn, a slice of them per animation frame
// so the page stays responsive; the battle itself is drawn one recorded frame per animation
// frame. At the end it prints the same JSON line as --headless --replay and hands it to the page
// (Module.sfReplayEnded), which offers to play it again.
#pragma once

#include "app/replay/replay.h"

class Application;
class GlRenderer;
class ReplayPlayer;

[[noreturn]] void PlayReplayInBrowser(Application& app, ReplayPlayer& player, const Replay& replay, GlRenderer& window);
