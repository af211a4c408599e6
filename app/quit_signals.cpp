#include "app/quit_signals.h"

#include <csignal>

namespace {
volatile std::sig_atomic_t s_quit = 0;
void OnSignal(int) { s_quit = 1; }
}  // namespace

void InstallQuitSignals() {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;   // no SA_RESTART: a driver blocked on stdin wakes up to quit
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool QuitSignalled() { return s_quit != 0; }
