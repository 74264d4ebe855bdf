/*
 * Answers a small HTTP API on the loopback address, turning requests into calls on a BackendStore
 * and the results into JSON. The constructor sets the limits and socket options and registers the
 * routes; then Bind() takes the port and Serve() handles requests until Stop(). A posted session
 * passes size, nesting, syntax and field checks, in that order, before it becomes a SessionRow, so
 * a refused document does not reach the store. Handlers may run on several threads at once; they
 * share the store and the _turn counter.
 */
#include "tools/backend/BackendServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "tools/backend/BackendStore.h"

namespace deadline::backend {

namespace {

using nlohmann::json;

constexpr const char* kJson = "application/json";

// The replace handler turns bytes that are not valid UTF-8 into the replacement character; by
// default dump() would throw on them.
void Reply(httplib::Response& res, int status, const json& body) {
  res.status = status;
  res.set_content(body.dump(-1, ' ', false, json::error_handler_t::replace), kJson);
}

void Refuse(httplib::Response& res, int status, const std::string& why) { Reply(res, status, json{{"error", why}}); }

// Deeper nesting than `limit` (arrays and objects, outside strings) in a JSON text.
bool NestedDeeperThan(const std::string& text, int limit) {
  // Counts brackets in the raw text, before a parser has built anything from it. With a limit of
  // 2, [[[ is reported at its third bracket, while the same three inside a quoted string count
  // nothing. Malformed text may drive the depth below zero; that is left to the parser, which
  // rejects it.
  int depth = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

// A whole decimal number (optionally signed) that fits in 64 bits, and nothing else.
std::optional<int64_t> WholeNumber(const std::string& text) {
  // Twenty characters is the length of the smallest 64-bit value, -9223372036854775808. An absent
  // query parameter arrives as an empty string and so gives no number.
  if (text.empty() || text.size() > 20) return std::nullopt;
  char* end = nullptr;
  // strtoll sets errno on overflow but does not clear it on success, so an older value would look
  // like a failure.
  errno = 0;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  if (errno != 0 || end != text.c_str() + text.size() || text.front() == ' ' || text.front() == '+')
    return std::nullopt;
  return static_cast<int64_t>(value);
}

std::string StringMember(const json& object, const char* name) {
  auto it = object.find(name);
  return it != object.end() && it->is_string() ? it->get<std::string>() : "";
}

std::vector<SessionGame> GamesOf(const json& session) {
  std::vector<SessionGame> games;
  auto list = session.find("games");
  if (list == session.end() || !list->is_array()) return games;
  for (const json& g : *list) {
    // Entries that are not objects are dropped, and a member of the wrong type stays unset rather
    // than failing the session: {"level": 3.5, "score": 10} keeps the score alone.
    if (!g.is_object()) continue;
    SessionGame game;
    if (auto v = g.find("level"); v != g.end() && v->is_number_integer()) game.level = v->get<int64_t>();
    if (auto v = g.find("score"); v != g.end() && v->is_number()) game.score = v->get<double>();
    if (auto v = g.find("status"); v != g.end() && v->is_string()) game.status = v->get<std::string>();
    if (auto v = g.find("playtime"); v != g.end() && v->is_number_integer()) game.playtime = v->get<int64_t>();
    games.push_back(std::move(game));
  }
  return games;
}

int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

// The server keeps a reference to the store, which must outlive it.
BackendServer::BackendServer(BackendStore& store) : _store(store), _server(std::make_unique<httplib::Server>()) {
  _server->set_payload_max_length(kDrainLimit);  // the session route applies kMaxBody itself
  // SO_REUSEADDR only: a restart binds its port again at once (past connections in TIME_WAIT),
  // while a second backend on a port in use is refused. (The library's default, SO_REUSEPORT,
  // would let two backends share the port and split the requests between them.)
  // A reply's header and body leave in separate writes: without TCP_NODELAY the body waits on
  // the client's delayed acknowledgement (tens of milliseconds a request).
  _server->set_tcp_nodelay(true);
  _server->set_socket_options([](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  Route();
}

BackendServer::~BackendServer() { Stop(); }

int BackendServer::Bind(int port) {
  if (port == 0) return _server->bind_to_any_port("127.0.0.1");
  return _server->bind_to_port("127.0.0.1", port) ? port : -1;
}

bool BackendServer::Serve() { return _server->listen_after_bind(); }

void BackendServer::Stop() { _server->stop(); }

void BackendServer::Route() {
  httplib::Server& s = *_server;

  s.Get("/health", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });

  s.Post("/v6/analytics/session",
         [this](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& read) {
           // A body over kMaxBody is refused (413) without being kept: one announced that large
           // by its Content-Length is refused before it is read; one without a length is counted
           // as it arrives. Up to kDrainLimit bytes are read past the limit and dropped, so the
           // client reads its answer on a clean connection; beyond that the connection is closed.
           const auto tooLarge = [&res](bool drained) {
             if (!drained) res.set_header("Connection", "close");
             Refuse(res, 413, "the body is larger than " + std::to_string(kMaxBody) + " bytes");
           };
           if (req.has_header("Content-Length")) {
             const std::optional<int64_t> length = WholeNumber(req.get_header_value("Content-Length"));
             if (!length || *length < 0) {
               res.set_header("Connection", "close");
               return Refuse(res, 400, "the Content-Length is not a length");
             }
             // With the limits at 1048576 and 4194304 bytes, an announced length of 2000000 is
             // read and dropped before the 413, while 5000000 is refused unread.
             if (static_cast<uint64_t>(*length) > kMaxBody) {
               if (static_cast<uint64_t>(*length) > kDrainLimit) return tooLarge(false);
               return tooLarge(read([](const char*, size_t) { return true; }));
             }
           }
           std::string body;
           size_t received = 0;
           // Once the total passes kMaxBody nothing more is appended, and the chunk that crosses
           // it is left out whole. The cut body is never parsed, because the received count is
           // tested first below.
           const bool whole = read([&](const char* data, size_t length) {
             received += length;
             if (received > kDrainLimit) return false;
             if (received <= kMaxBody) body.append(data, length);
             return true;
           });
           // Tested before `whole`: a body past kDrainLimit also stops the read, and it must get
           // the 413, not the 400.
           if (received > kMaxBody) return tooLarge(whole);
           if (!whole) {
             res.set_header("Connection", "close");
             return Refuse(res, 400, "the body could not be read");
           }
           if (NestedDeeperThan(body, kMaxDepth)) return Refuse(res, 400, "the document is nested too deeply");
           const json doc = json::parse(body, nullptr, false);
           if (doc.is_discarded()) return Refuse(res, 400, "the body is not JSON");
           if (!doc.is_object()) return Refuse(res, 400, "the document is not an object");
           auto session = doc.find("session");
           if (session == doc.end() || !session->is_object()) return Refuse(res, 400, "the document has no session");
           auto key = session->find("key");
           if (key == session->end() || !key->is_string()) return Refuse(res, 400, "the session has no key");
           SessionRow row;
           row.key = key->get<std::string>();
           if (row.key.empty() || row.key.size() > kMaxKeyLength) return Refuse(res, 400, "the session key is invalid");
           row.device_key = StringMember(doc, "device_key");
           row.game_key = StringMember(doc, "game_key");
           row.received_ms = NowMs();
           // The text is stored as received. It can be moved here because doc holds its own copies
           // and the checks on the text are done.
           row.json = std::move(body);
           row.games = GamesOf(*session);
           switch (_store.AddSession(row)) {
             case BackendStore::AddResult::Stored:
               return Reply(res, 200, json{{"stored", true}});
             // A repeat is a success to the client, so a session sent again after a lost reply is
             // settled with a 200.
             case BackendStore::AddResult::Repeat:
               return Reply(res, 200, json{{"stored", false}});
             case BackendStore::AddResult::Failed:
               break;
           }
           Refuse(res, 500, "the session could not be stored");
         });

  s.Get("/v6/ads/request", [this](const httplib::Request& req, httplib::Response& res) {
    const std::string gameKey = req.get_param_value("game_key");
    const std::optional<int64_t> held = WholeNumber(req.get_param_value("ads_game_id"));
    std::vector<PromoRecord> others, fresh;
    for (PromoRecord& r : _store.Promos()) {
      if (!gameKey.empty() && r.game_key == gameKey) continue;
      // `others` takes a copy before `fresh` may move the record away; the reverse order would
      // leave `others` with a moved-from record.
      others.push_back(r);
      if (!held || r.game_id != *held) fresh.push_back(std::move(r));
    }
    const std::vector<PromoRecord>& pool = fresh.empty() ? others : fresh;
    if (pool.empty()) return Refuse(res, 404, "no promotion to offer");
    // One counter serves all clients, and fetch_add gives concurrent requests different turns.
    // With games 101, 102 and 103 on offer and 102 held, the pool is 101 and 103, and turn 5 picks
    // index 1, game 103.
    const PromoRecord& r = pool[_turn.fetch_add(1) % pool.size()];
    // Reached only when there is a promotion to offer, so a request that ends in that 404 adds no
    // device.
    int64_t deviceId = 0;
    const std::string deviceKey = req.get_param_value("device_key");
    if (!deviceKey.empty()) {
      std::optional<int64_t> id = _store.DeviceId(deviceKey);
      if (!id) return Refuse(res, 500, "the device could not be stored");
      deviceId = *id;
    }
    Reply(res, 200,
          json{{"data",
                {{"game_key", r.game_key},
                 {"game_id", r.game_id},
                 {"video_id", r.video_id},
                 {"device_id", deviceId},
                 {"link", r.link},
                 {"video", r.video},
                 {"name", r.name}}}});
  });

  auto counter = [this](bool click) {
    // The handler copies `this` and `click`, since it outlives this call of Route().
    return [this, click](const httplib::Request& req, httplib::Response& res) {
      const std::optional<int64_t> gameId = WholeNumber(req.get_param_value("ads_game_id"));
      const std::optional<int64_t> videoId = WholeNumber(req.get_param_value("ads_video_id"));
      if (!gameId || !videoId) return Refuse(res, 400, "ads_game_id and ads_video_id must be whole numbers");
      const bool counted = click ? _store.CountClick(*gameId, *videoId) : _store.CountDisplay(*gameId, *videoId);
      if (!counted) return Refuse(res, 500, "the count could not be stored");
      Reply(res, 200, json::object());
    };
  };
  s.Get("/v6/ads/display", counter(false));
  s.Get("/v6/ads/click", counter(true));

  s.set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
    // A handler that refused has already written its own JSON; this fills in errors the library
    // raises without a body, such as an unknown path.
    if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
    Refuse(res, res.status, res.status == 404 ? "not found" : "HTTP " + std::to_string(res.status));
    return httplib::Server::HandlerResponse::Handled;
  }));
  s.set_exception_handler(
      [](const httplib::Request&, httplib::Response& res, std::exception_ptr) { Refuse(res, 500, "internal error"); });
}

}  // namespace deadline::backend
