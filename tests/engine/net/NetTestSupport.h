#pragma once
// Shared helpers of the HTTP client tests: a cpp-httplib server on an ephemeral 127.0.0.1 port,
// a raw-socket server that runs a scripted behaviour per connection (for replies httplib will
// not produce), a port that refuses connections, and frame pumping against the wall clock.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/World.h"
#include "engine/net/Http.h"

namespace net_test {

using Clock = std::chrono::steady_clock;

inline double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

inline std::string LocalUrl(int port, const std::string& path) {
  return "http://127.0.0.1:" + std::to_string(port) + path;
}

// A latch that handler threads wait on; opened by the test (or by the server's teardown).
class Gate {
 public:
  void Open() {
    std::lock_guard<std::mutex> lock(mutex_);
    open_ = true;
    cv_.notify_all();
  }
  // True when opened within `seconds`.
  bool Wait(double seconds) {
    std::unique_lock<std::mutex> lock(mutex_);
    return cv_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return open_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  bool open_ = false;
};

// cpp-httplib on 127.0.0.1:<ephemeral>. Register routes on server(), then Start(). Handlers that
// wait should wait on teardown() so the server stops promptly at the end of a test.
class TestServer {
 public:
  ~TestServer() {
    teardown_.Open();
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }
  httplib::Server& server() { return server_; }
  Gate& teardown() { return teardown_; }
  void Start() {
    port_ = server_.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0) << "the test server could not bind";
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() is a no-op until the server runs, so teardown must not come before that.
    auto start = Clock::now();
    while (!server_.is_running() && SecondsSince(start) < 10) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(server_.is_running());
  }
  std::string Url(const std::string& path) const { return LocalUrl(port_, path); }

 private:
  httplib::Server server_;
  Gate teardown_;
  std::thread thread_;
  int port_ = 0;
};

// A listening socket on 127.0.0.1:<ephemeral> whose accept thread runs `behaviour` on each
// connection in turn (then closes it). Behaviours must return soon after `stop` turns true.
class RawServer {
 public:
  using Behaviour = std::function<void(int client, const std::atomic<bool>& stop)>;

  explicit RawServer(Behaviour behaviour) : behaviour_(std::move(behaviour)) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd_, 8) != 0 ||
        getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
      ADD_FAILURE() << "the raw server could not listen";
      return;
    }
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { AcceptLoop(); });
  }
  ~RawServer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (fd_ >= 0) close(fd_);
  }
  std::string Url(const std::string& path) const { return LocalUrl(port_, path); }
  int accepted() const { return accepted_; }

 private:
  void AcceptLoop() {
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, 20) <= 0) continue;
      int client = accept(fd_, nullptr, nullptr);
      if (client < 0) continue;
      ++accepted_;
      behaviour_(client, stop_);
      close(client);
    }
  }

  Behaviour behaviour_;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> accepted_{0};
  std::thread thread_;
};

// Reads from `fd` until the end of a request head ("\r\n\r\n"), the peer closes, or `stop`.
inline std::string ReadRequestHead(int fd, const std::atomic<bool>& stop) {
  std::string head;
  char buf[4096];
  while (!stop && head.find("\r\n\r\n") == std::string::npos) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 20) <= 0) continue;
    ssize_t n = recv(fd, buf, sizeof buf, 0);
    if (n <= 0) break;
    head.append(buf, static_cast<size_t>(n));
  }
  return head;
}

// Keeps the connection open without a byte of reply until the peer closes or `stop`.
inline void HoldSilently(int fd, const std::atomic<bool>& stop) {
  char buf[4096];
  while (!stop) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 20) <= 0) continue;
    if (recv(fd, buf, sizeof buf, 0) <= 0) return;
  }
}

// Sends all of `data`; false when the peer has gone.
inline bool SendAll(int fd, const std::string& data) {
  size_t sent = 0;
  while (sent < data.size()) {
    ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
  }
  return true;
}

// A port on 127.0.0.1 that is bound but not listening: connections to it are refused.
class RefusingPort {
 public:
  RefusingPort() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
      ADD_FAILURE() << "could not bind a port";
    port_ = ntohs(addr.sin_port);
  }
  ~RefusingPort() {
    if (fd_ >= 0) close(fd_);
  }
  std::string Url(const std::string& path) const { return LocalUrl(port_, path); }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// Steps frames, with a little wall time between them, until `done` or `seconds` of wall time.
inline bool PumpUntil(engine::World& world, const std::function<bool()>& done, double seconds = 15.0) {
  auto start = Clock::now();
  while (!done()) {
    if (SecondsSince(start) > seconds) return false;
    world.StepFrames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

inline bool PumpUntilDone(engine::World& world, const std::shared_ptr<const engine::HttpCall>& call,
                          double seconds = 15.0) {
  return PumpUntil(
      world, [&] { return call->done(); }, seconds);
}

}  // namespace net_test
