#pragma once
// The real development backend (`deadline backend`) for one test: started in a fresh folder of
// its own (database and output) on a free port, ready once it answers GET /health, stopped with
// SIGTERM in the destructor. It can be stopped (or killed) and started again: the same port and
// the same database, so a test can take the backend down and bring it back. (The backend dies
// with the thread that started it: start it from the test's own thread.)
//
// The test's CMake target names the executable and builds it first:
//   target_compile_definitions(<test> PRIVATE DEADLINE_TOOL="$<TARGET_FILE:deadline>")
//   add_dependencies(<test> deadline)
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace testsupport {

class BackendProcess {
 public:
#ifdef DEADLINE_TOOL
  BackendProcess() : BackendProcess(DEADLINE_TOOL) {}
  explicit BackendProcess(std::vector<std::string> extraArgs) : BackendProcess(DEADLINE_TOOL, std::move(extraArgs)) {}
#endif
  // Starts `tool backend` (with `extraArgs` after its port and database, such as --seed FILE) at
  // once; started() tells whether it came up.
  explicit BackendProcess(std::string tool, std::vector<std::string> extraArgs = {})
      : _tool(std::move(tool)), _extraArgs(std::move(extraArgs)) {
    std::string pattern = (std::filesystem::temp_directory_path() / "deadline-backend-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      _error = "no temporary folder";
      return;
    }
    _folder = pattern;
    _db = _folder + "/backend.sqlite";
    _log = _folder + "/output.txt";
    Start();
  }
  ~BackendProcess() {
    Stop();
    std::error_code ec;
    if (!_folder.empty()) std::filesystem::remove_all(_folder, ec);
  }
  BackendProcess(const BackendProcess&) = delete;
  BackendProcess& operator=(const BackendProcess&) = delete;

  // Starts it (again, on the port of the first start) and waits until it answers /health.
  // False, with the reason in error(), when it did not come up within `timeout`.
  bool Start(std::chrono::seconds timeout = std::chrono::seconds(30)) {
    if (_pid > 0) return true;
    if (_folder.empty()) return false;
    const size_t outputBefore = output().size();
    const std::string port = std::to_string(_port);
    std::vector<std::string> args = {_tool, "backend", "--port", port, "--db", _db};
    args.insert(args.end(), _extraArgs.begin(), _extraArgs.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int out = ::open(_log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (out < 0) {
      _error = "cannot write " + _log;
      return false;
    }
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlives a test that crashed
      if (getppid() != parent) _exit(127);
      dup2(out, STDOUT_FILENO);
      dup2(out, STDERR_FILENO);
      execv(argv[0], argv.data());
      _exit(127);
    }
    ::close(out);
    if (pid < 0) {
      _error = "fork failed";
      return false;
    }
    _pid = pid;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    const std::string ready = "backend: listening on http://127.0.0.1:";
    while (std::chrono::steady_clock::now() < deadline) {
      int status = 0;
      if (waitpid(_pid, &status, WNOHANG) == _pid) {
        _pid = -1;
        _lastStatus = status;
        _error = "deadline backend ended before it was ready: " + output().substr(outputBefore);
        return false;
      }
      const std::string said = output().substr(outputBefore);
      const size_t at = said.find(ready);
      const size_t end = at == std::string::npos ? at : said.find('\n', at);
      if (end != std::string::npos) {
        _port = std::stoi(said.substr(at + ready.size(), end - at - ready.size()));
        if (Health()) return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    _error = "deadline backend was not ready in time: " + output().substr(outputBefore);
    Kill();
    return false;
  }
  // SIGTERM, then waits for the exit (SIGKILL after `timeout`). The wait status, or -1 when it
  // was not running.
  int Stop(std::chrono::seconds timeout = std::chrono::seconds(20)) { return End(SIGTERM, timeout); }
  // SIGKILL: ends it at once, as a crash would.
  int Kill() { return End(SIGKILL, std::chrono::seconds(20)); }

  bool started() const { return _pid > 0; }
  int port() const { return _port; }
  // "http://127.0.0.1:PORT".
  std::string url() const { return "http://127.0.0.1:" + std::to_string(_port); }
  const std::string& db() const { return _db; }
  const std::string& error() const { return _error; }
  // The wait status of the last run that ended.
  int lastStatus() const { return _lastStatus; }
  // Everything every run printed, in order.
  std::string output() const {
    std::ifstream in(_log, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  // GET /health answered 200 with the body "ok".
  bool Health() const {
    const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(_port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string reply;
    if (connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
      const std::string request = "GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
      if (send(s, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
        char buffer[512];
        for (ssize_t n; (n = recv(s, buffer, sizeof buffer, 0)) > 0;) reply.append(buffer, static_cast<size_t>(n));
      }
    }
    ::close(s);
    return reply.rfind("HTTP/1.1 200", 0) == 0 && reply.size() >= 6 &&
           reply.compare(reply.size() - 6, 6, "\r\n\r\nok") == 0;
  }

  int End(int signal, std::chrono::seconds timeout) {
    if (_pid <= 0) return -1;
    kill(_pid, signal);
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    while (waitpid(_pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() >= deadline) {
        kill(_pid, SIGKILL);
        waitpid(_pid, &status, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    _pid = -1;
    _lastStatus = status;
    return status;
  }

  std::string _tool;
  std::vector<std::string> _extraArgs;
  std::string _folder;
  std::string _db;
  std::string _log;
  std::string _error;
  pid_t _pid = -1;
  int _port = 0;  // 0 until the first start has bound one
  int _lastStatus = 0;
};

}  // namespace testsupport
