#pragma once
// Quit signals: SIGTERM (the system or a supervisor stopping the game) and SIGINT (Ctrl-C) ask a
// front end to quit its world cleanly rather than die with the session's last changes unsaved.
//
// InstallQuitSignals() sets handlers that do nothing but record the signal in an async-signal-safe
// flag. Every front-end loop (headless autoplay, play and shot, the window) checks QuitSignal()
// once per frame, between world steps; when it is set the loop calls World::Quit() (which saves the
// preference store, see engine/prefs/PlayerPrefs.h) and ends. The handlers are one-shot: a second
// SIGTERM or SIGINT, while the first one is still being honoured, ends the process at once.
//
// A front end that stops on a quit signal exits with QuitExitCode(): 128 + the signal number
// (143 for SIGTERM, 130 for SIGINT), as a shell reports a program ended by that signal.
namespace engine::app {

void InstallQuitSignals();
// The signal that asked to quit (SIGTERM or SIGINT), or 0.
int QuitSignal();
int QuitExitCode();
// Forgets a received signal (tests).
void ClearQuitSignal();

}  // namespace engine::app
