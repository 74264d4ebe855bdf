// The browser's half of FetchTransport.cpp: each request is one fetch() with an abort
// controller for its timeout; a finished transfer waits in a queue until the next Poll takes it.
// Reply bodies are read as a stream and stopped as soon as they pass their limit.
mergeInto(LibraryManager.library, {
  $DeadlineFetch: {
    pending: {},  // id -> AbortController
    done: [],     // finished transfers, oldest first
    finish: function (id, outcome) {
      if (!(id in DeadlineFetch.pending)) return;  // cancelled meanwhile
      delete DeadlineFetch.pending[id];
      outcome.id = id;
      DeadlineFetch.done.push(outcome);
    },
  },

  deadline_fetch_start__deps: ['$DeadlineFetch'],
  deadline_fetch_start: function (id, method, url, headersJson, body, bodyLength, timeoutMs, maxBytes) {
    var address = UTF8ToString(url);
    var headers = JSON.parse(UTF8ToString(headersJson));
    var payload = bodyLength > 0 ? HEAPU8.slice(body, body + bodyLength) : null;
    var controller = typeof AbortController !== 'undefined' ? new AbortController() : null;
    DeadlineFetch.pending[id] = controller || true;
    var timedOut = false;
    var timer = setTimeout(function () {
      timedOut = true;
      if (controller) controller.abort();
      DeadlineFetch.finish(id, { networkError: true, status: 0, error: 'timed out after ' + timeoutMs + ' ms' });
    }, timeoutMs);
    var fail = function (why) {
      clearTimeout(timer);
      if (!timedOut) DeadlineFetch.finish(id, { networkError: true, status: 0, error: String(why) });
    };
    if (typeof fetch !== 'function') {
      setTimeout(function () { fail('this browser has no fetch'); }, 0);
      return;
    }
    var init = { method: UTF8ToString(method), headers: headers, redirect: 'follow' };
    if (payload && init.method !== 'GET') init.body = payload;
    if (controller) init.signal = controller.signal;
    fetch(address, init).then(function (response) {
      var announced = Number(response.headers.get('content-length') || 0);
      if (announced > maxBytes) {
        if (controller) controller.abort();
        fail('the reply is longer than ' + maxBytes + ' bytes');
        return;
      }
      var replyHeaders = [];
      response.headers.forEach(function (value, name) { replyHeaders.push([name, value]); });
      var chunks = [], total = 0;
      var complete = function () {
        clearTimeout(timer);
        if (timedOut) return;
        var all = new Uint8Array(total), at = 0;
        chunks.forEach(function (c) { all.set(c, at); at += c.length; });
        DeadlineFetch.finish(id, { networkError: false, status: response.status, body: all, headers: replyHeaders, error: '' });
      };
      if (!response.body || !response.body.getReader) {
        return response.arrayBuffer().then(function (b) {
          if (b.byteLength > maxBytes) { fail('the reply is longer than ' + maxBytes + ' bytes'); return; }
          chunks.push(new Uint8Array(b)); total = b.byteLength; complete();
        });
      }
      var reader = response.body.getReader();
      var pump = function () {
        return reader.read().then(function (part) {
          if (part.done) { complete(); return; }
          total += part.value.length;
          if (total > maxBytes) {
            if (controller) controller.abort();
            fail('the reply is longer than ' + maxBytes + ' bytes');
            return;
          }
          chunks.push(part.value);
          return pump();
        });
      };
      return pump();
    }).catch(function (e) { fail(e && e.message ? e.message : e); });
  },

  deadline_fetch_cancel__deps: ['$DeadlineFetch'],
  deadline_fetch_cancel: function (id) {
    var controller = DeadlineFetch.pending[id];
    delete DeadlineFetch.pending[id];
    if (controller && controller !== true) controller.abort();
  },

  // The next finished transfer as JSON (without its body), or 0 when none is waiting; its body
  // is then taken with deadline_fetch_take_body. Both buffers are the caller's to free.
  deadline_fetch_take__deps: ['$DeadlineFetch'],
  deadline_fetch_take: function (bodyOut, bodyLengthOut) {
    var o = DeadlineFetch.done.shift();
    if (!o) return 0;
    var body = o.body || new Uint8Array(0);
    var ptr = _malloc(body.length + 1);
    HEAPU8.set(body, ptr);
    HEAPU8[ptr + body.length] = 0;
    HEAPU32[bodyOut >> 2] = ptr;
    HEAPU32[bodyLengthOut >> 2] = body.length;
    var meta = JSON.stringify({ id: o.id, networkError: o.networkError, status: o.status, error: o.error || '', headers: o.headers || [] });
    var size = lengthBytesUTF8(meta) + 1;
    var metaPtr = _malloc(size);
    stringToUTF8(meta, metaPtr, size);
    return metaPtr;
  },
});
