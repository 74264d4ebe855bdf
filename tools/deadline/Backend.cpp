// deadline backend: the development backend (tools/backend/BackendServer.h) on 127.0.0.1. Prints
// "backend: listening on http://127.0.0.1:P" once it accepts connections (P is the bound port,
// also when --port 0 let the system choose one). SIGTERM or SIGINT stops it: the server stops
// taking requests, the requests in progress finish, the database is closed, and the exit status
// is 128 + the signal (engine/app/QuitSignal.h). Every stored session was committed before its
// reply was sent, so a kill loses none of them. --seed FILE replaces the promotion records with
// the file's (a JSON array) before listening; a file that cannot be read or used ends the command
// with one line and exit status 2.
#include <signal.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/app/QuitSignal.h"
#include "tools/backend/BackendServer.h"
#include "tools/backend/BackendStore.h"
#include "tools/deadline/Options.h"
#include "tools/deadline/QuitOnSignal.h"

namespace deadline {

namespace {

// Blocks the quit signals in the calling thread while it lives, so threads started meanwhile
// (the server's) inherit the block and the signals reach the main thread only.
class QuitSignalsBlocked {
 public:
  QuitSignalsBlocked() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &set, &_previous);
  }
  ~QuitSignalsBlocked() { pthread_sigmask(SIG_SETMASK, &_previous, nullptr); }
  QuitSignalsBlocked(const QuitSignalsBlocked&) = delete;
  QuitSignalsBlocked& operator=(const QuitSignalsBlocked&) = delete;

 private:
  sigset_t _previous;
};

}  // namespace

std::string DefaultBackendDb() { return (std::filesystem::path(DefaultDataDir()) / "backend.sqlite").string(); }

int RunBackend(int port, const std::string& dbPath, const std::string& seedPath) {
  engine::app::InstallQuitSignals();
  std::error_code ec;
  const std::filesystem::path parent = std::filesystem::path(dbPath).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  std::string error;
  std::unique_ptr<backend::BackendStore> store = backend::BackendStore::Open(dbPath, error);
  if (!store) {
    std::cerr << "backend: cannot open the database '" << dbPath << "': " << error << "\n";
    return 2;
  }
  if (!seedPath.empty()) {
    std::ifstream in(seedPath, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<backend::PromoRecord> records;
    if (!in) error = "cannot be read";
    if (!in || !backend::BackendStore::ParsePromos(text.str(), records, error) ||
        !store->ReplacePromos(records, error)) {
      std::cerr << "backend: the seed file '" << seedPath << "': " << error << "\n";
      return 2;
    }
  }
  backend::BackendServer server(*store);
  const int bound = server.Bind(port);
  if (bound < 0) {
    std::cerr << "backend: cannot listen on 127.0.0.1:" << port << " (is the port in use?)\n";
    return 2;
  }
  std::atomic<bool> serving{true};
  std::thread serverThread;
  {
    QuitSignalsBlocked blocked;
    serverThread = std::thread([&] {
      server.Serve();
      serving = false;
    });
  }
  std::cout << "backend: listening on http://127.0.0.1:" << bound << std::endl;
  while (engine::app::QuitSignal() == 0 && serving) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  server.Stop();
  serverThread.join();
  store.reset();
  if (engine::app::QuitSignal() != 0) {
    std::cout << "backend: stopped by " << SignalName(engine::app::QuitSignal()) << std::endl;
    return engine::app::QuitExitCode();
  }
  std::cerr << "backend: the server stopped on an error\n";
  return 1;
}

}  // namespace deadline
