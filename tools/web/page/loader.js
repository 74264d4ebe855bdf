// Starts the game: reads the address's query, fetches the content package with a progress bar
// (a failed download says so, with a retry, instead of leaving a blank page), then loads the
// program. window.deadline is the page's hook for its test and its figures.
(function () {
  'use strict';
  var deadline = (window.deadline = window.deadline || {});
  deadline.startedAt = performance.now();
  var loading = document.getElementById('loading');
  var progress = document.getElementById('progress');
  var transcript = document.getElementById('transcript');

  function message(text) {
    var box = document.getElementById('deadline-message');
    if (!box) {
      box = document.createElement('div');
      box.id = 'deadline-message';
      document.body.appendChild(box);
    }
    box.textContent = text;
    box.style.display = 'flex';
    deadline.message = text;
  }
  deadline.showMessage = message;

  window.addEventListener('error', function (e) {
    message('Something went wrong while running the game: ' + (e.message || 'unknown error') + '\nReload the page to try again.');
  });
  window.addEventListener('unhandledrejection', function (e) {
    message('Something went wrong while running the game: ' + (e.reason && e.reason.message ? e.reason.message : e.reason) +
      '\nReload the page to try again.');
  });

  // The query, as the program's arguments: ?autoplay=30&seed=3, ?relay=1, ?sdk=key=value, ?lang=de...
  var query = new URLSearchParams(location.search);
  var args = [];
  var autoplay = query.get('autoplay');
  if (autoplay) args.push('--autoplay', autoplay);
  ['seed', 'max-seconds', 'log-level', 'lang'].forEach(function (k) { if (query.get(k)) args.push('--' + k, query.get(k)); });
  if (query.get('relay')) args.push('--relay');
  if (query.get('http-check')) args.push('--http-check', new URL(query.get('http-check'), location.href).href);
  query.getAll('sdk').forEach(function (v) { args.push('--sdk', v); });
  if (autoplay) {
    transcript.style.display = 'block';
    deadline.transcript = [];
  }

  var Module = (window.Module = {
    arguments: args,
    canvas: document.getElementById('canvas'),
    print: function (line) {
      console.log(line);
      if (deadline.transcript) {
        deadline.transcript.push(line);
        transcript.textContent += line + '\n';
      }
    },
    printErr: function (line) { console.warn(line); },
    onRuntimeInitialized: function () { loading.style.display = 'none'; },
    onAbort: function (what) { message('The game stopped: ' + what + '\nReload the page to try again.'); },
    locateFile: function (path) { return path; },
  });

  // The game's state for the page's own figures: when the home menu first shows.
  deadline.status = function () {
    return Module.ccall ? JSON.parse(Module.ccall('deadline_web_status', 'string', [], [])) : { state: 'loading' };
  };
  // The browser test: the relayed bots leave the win or lose menu (next or retry).
  deadline.continueLevel = function () { Module.ccall('deadline_web_continue', null, [], []); };
  function watchHome() {
    if (deadline.ready && deadline.status().state === 'Home') {
      deadline.homeAt = performance.now();
      return;
    }
    requestAnimationFrame(watchHome);
  }
  requestAnimationFrame(watchHome);

  function fetchPackage(name) {
    return fetch(name).then(function (response) {
      if (!response.ok) throw new Error('the server answered ' + response.status + ' for ' + name);
      var total = Number(response.headers.get('content-length')) || 0;
      if (!response.body || !response.body.getReader || !total) return response.arrayBuffer();
      var reader = response.body.getReader(), chunks = [], got = 0;
      function pump() {
        return reader.read().then(function (part) {
          if (part.done) {
            var all = new Uint8Array(got), at = 0;
            chunks.forEach(function (c) { all.set(c, at); at += c.length; });
            return all.buffer;
          }
          chunks.push(part.value);
          got += part.value.length;
          progress.style.width = Math.min(100, (100 * got) / total).toFixed(1) + '%';
          return pump();
        });
      }
      return pump();
    });
  }

  function start() {
    fetchPackage('deadline.data').then(function (data) {
      progress.style.width = '100%';
      Module.getPreloadedPackage = function (name) { return name.endsWith('deadline.data') ? data : null; };
      var script = document.createElement('script');
      script.src = 'deadline.js';
      script.onerror = function () { message('The game could not be downloaded (deadline.js). Check the connection and reload the page.'); };
      document.body.appendChild(script);
    }).catch(function (e) {
      message('The game\'s content could not be downloaded (' + (e && e.message ? e.message : e) + ').\nCheck the connection and tap to try again.');
      var box = document.getElementById('deadline-message');
      box.onclick = function () { box.style.display = 'none'; box.onclick = null; start(); };
    });
  }
  start();
})();
