/*
 * Sends a fixed set of requests together, then lets the browser's main loop step the World until
 * every reply is in. Each request carries a callback bound to a numbered slot in the shared state.
 * Once all replies are counted, the frame function stops the loop, prints the slots and hands them
 * to the page.
 */
#include "tools/web/HttpCheck.h"

#include <emscripten.h>

#include <iostream>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/net/Http.h"

namespace web {
namespace {

struct Check {
  std::unique_ptr<engine::World> world;
  std::vector<std::string> lines;
  size_t expected = 0;
  size_t done = 0;
};
Check g_check;

void Frame() {
  g_check.world->Step(1.0 / 60);
  // Compares reply counts, not the size of lines, which grows to the highest slot answered: if
  // slot 4 finishes first, lines has five entries while done is 1.
  if (g_check.done < g_check.expected) return;
  emscripten_cancel_main_loop();
  for (const std::string& l : g_check.lines) {
    std::cout << l << std::endl;
    EM_ASM(
        {
          window.deadline = window.deadline || {};
          (window.deadline.httpCheck = window.deadline.httpCheck || []).push(UTF8ToString($0));
        },
        l.c_str());
  }
}

}  // namespace

int RunHttpCheck(const std::string& address) {
  g_check.world = std::make_unique<engine::World>();
  engine::Http& http = g_check.world->System<engine::Http>();
  // Replies are reported in the order the requests were sent, whatever order they finish in.
  auto slot = [](const std::string& what) {
    size_t i = g_check.expected++;
    return [what, i](const engine::HttpCall& c) {
      if (g_check.lines.size() <= i) g_check.lines.resize(i + 1);
      ++g_check.done;
      g_check.lines[i] = engine::Str("http-check: ", what, " network_error=", c.networkError() ? 1 : 0,
                                     " status=", c.status(), " bytes=", c.body().size(), " error=", c.error());
    };
  };
  http.Get(address, {}, slot("get"));
  http.Get(address + ".missing", {}, slot("get-missing"));
  http.Post(address, "{\"check\":1}", {{"Content-Type", "application/json"}}, slot("post"));
  engine::HttpRequest limited;
  limited.url = address;
  limited.maxBodyBytes = 64;
  http.Send(limited, slot("get-limited"));
  http.Get("ftp://127.0.0.1/file", {}, slot("get-ftp"));
  // Returns at once because no endless loop is simulated, so the World has to live in g_check to
  // outlast this call.
  emscripten_set_main_loop(Frame, 0, EM_FALSE);
  return 0;
}

}  // namespace web
