#pragma once
// The page's HTTP check (?http-check=ADDRESS, for the browser test): the engine's HTTP client
// over the browser's fetch, against the page's own server. It sends a GET of ADDRESS, a GET of
// a missing file next to it, a POST to ADDRESS, a GET of ADDRESS with a 64-byte body limit and
// a GET of an address that is not http, and prints one line per reply, in that order:
//   http-check: <what> network_error=<0|1> status=<n> bytes=<n> error=<text>
// then window.deadline.httpCheck holds the lines.
#include <string>

namespace web {

int RunHttpCheck(const std::string& address);

}  // namespace web
