// The browser's half of FileFetch.cpp: each file is one fetch() with an abort controller for
// its timeout; the reply is read as a stream (stopped as soon as it passes its bound) and
// written into the in-memory file system. Its outcome waits, by transfer id, until a poll
// takes it.
mergeInto(LibraryManager.library, {
  $DeadlineFileFetch: {
    results: {},  // id -> {ok, error}
  },

  deadline_file_fetch_start__deps: ['$DeadlineFileFetch', '$FS'],
  deadline_file_fetch_start: function (id, url, destination, maxBytes, timeoutMs) {
    var address = UTF8ToString(url);
    var path = UTF8ToString(destination);
    var settled = false;
    var controller = typeof AbortController !== 'undefined' ? new AbortController() : null;
    var finish = function (ok, error) {
      if (settled) return;
      settled = true;
      clearTimeout(timer);
      DeadlineFileFetch.results[id] = { ok: ok, error: ok ? '' : String(error) };
    };
    var timer = setTimeout(function () {
      if (controller) controller.abort();
      finish(false, 'timed out after ' + timeoutMs + ' ms: ' + address);
    }, timeoutMs);
    var tooLong = function () {
      if (controller) controller.abort();
      finish(false, address + ' is longer than ' + maxBytes + ' bytes');
    };
    var store = function (chunks, total) {
      if (settled) return;
      var all = new Uint8Array(total), at = 0;
      chunks.forEach(function (c) { all.set(c, at); at += c.length; });
      try {
        var slash = path.lastIndexOf('/');
        if (slash > 0) FS.mkdirTree(path.substring(0, slash));
        FS.writeFile(path + '.part', all);
        FS.rename(path + '.part', path);
      } catch (e) {
        finish(false, 'cannot write ' + path + ': ' + (e && e.message ? e.message : e));
        return;
      }
      finish(true, '');
    };
    if (typeof fetch !== 'function') {
      setTimeout(function () { finish(false, 'this browser has no fetch'); }, 0);
      return;
    }
    var init = { redirect: 'follow' };
    if (controller) init.signal = controller.signal;
    fetch(address, init).then(function (response) {
      if (settled) return;
      if (response.status >= 400) {
        finish(false, 'HTTP status ' + response.status + ': ' + address);
        return;
      }
      var announced = Number(response.headers.get('content-length') || 0);
      if (announced > maxBytes) { tooLong(); return; }
      if (!response.body || !response.body.getReader) {
        return response.arrayBuffer().then(function (b) {
          if (b.byteLength > maxBytes) { tooLong(); return; }
          store([new Uint8Array(b)], b.byteLength);
        });
      }
      var reader = response.body.getReader();
      var chunks = [], total = 0;
      var pump = function () {
        return reader.read().then(function (part) {
          if (settled) return;
          if (part.done) { store(chunks, total); return; }
          total += part.value.length;
          if (total > maxBytes) { tooLong(); return; }
          chunks.push(part.value);
          return pump();
        });
      };
      return pump();
    }).catch(function (e) { finish(false, (e && e.message ? e.message : String(e)) + ': ' + address); });
  },

  // The outcome of a finished transfer as JSON ({"ok":..., "error":...}), or 0 while it runs.
  // The buffer is the caller's to free; the outcome is handed out once.
  deadline_file_fetch_result__deps: ['$DeadlineFileFetch', 'malloc'],
  deadline_file_fetch_result: function (id) {
    var r = DeadlineFileFetch.results[id];
    if (!r) return 0;
    delete DeadlineFileFetch.results[id];
    var text = JSON.stringify(r);
    var size = lengthBytesUTF8(text) + 1;
    var ptr = _malloc(size);
    stringToUTF8(text, ptr, size);
    return ptr;
  },
});
