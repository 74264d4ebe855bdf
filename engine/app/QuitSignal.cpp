#include "engine/app/QuitSignal.h"

#include <signal.h>

namespace engine::app {

namespace {
volatile sig_atomic_t g_signal = 0;

void OnQuitSignal(int signal) { g_signal = signal; }
}  // namespace

void InstallQuitSignals() {
  struct sigaction action = {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;  // the second signal takes the default action: the process ends
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

int QuitSignal() { return g_signal; }
int QuitExitCode() { return g_signal != 0 ? 128 + g_signal : 0; }
void ClearQuitSignal() { g_signal = 0; }

}  // namespace engine::app
