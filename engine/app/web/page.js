// The page's half of WebPage.cpp: messages, the hidden text field that brings up a
// phone's keyboard, and the test hook that relays the input script (window.deadline.pilot).
mergeInto(LibraryManager.library, {
  $DeadlinePage: {
    field: null,
    // The hidden field: focused while the game shows its keyboard. Characters, Backspace and
    // Enter typed into it go to the game; it never keeps any text itself.
    keyboardField: function () {
      if (DeadlinePage.field) return DeadlinePage.field;
      var f = document.createElement('input');
      f.type = 'text';
      f.id = 'deadline-keyboard';
      f.autocomplete = 'off';
      f.autocapitalize = 'off';
      f.spellcheck = false;
      f.setAttribute('autocorrect', 'off');
      f.setAttribute('aria-label', 'keyboard');
      f.style.cssText = 'position:fixed;left:0;bottom:0;width:1px;height:1px;opacity:0;border:0;padding:0;' +
        'font-size:16px;pointer-events:none;';
      var text = function (s) {
        var size = lengthBytesUTF8(s) + 1, p = _malloc(size);
        stringToUTF8(s, p, size);
        _deadline_web_text(p);
        _free(p);
      };
      f.addEventListener('beforeinput', function (e) {
        e.preventDefault();
        if (e.inputType === 'deleteContentBackward') _deadline_web_backspace();
        else if (e.inputType === 'insertLineBreak' || e.inputType === 'insertParagraph') _deadline_web_submit();
        else if (e.data) Array.from(e.data).forEach(text);
      });
      f.addEventListener('input', function () {  // browsers without beforeinput
        if (f.value) { Array.from(f.value).forEach(text); f.value = ''; }
      });
      f.addEventListener('keydown', function (e) {
        if (e.key === 'Enter') { e.preventDefault(); _deadline_web_submit(); }
        else if (e.key === 'Backspace' && !f.value) { e.preventDefault(); _deadline_web_backspace(); }
      });
      // A desktop keyboard while the field is not focused.
      window.addEventListener('keydown', function (e) {
        if (e.target === f || e.ctrlKey || e.metaKey || e.altKey) return;
        if (e.key === 'Enter') _deadline_web_submit();
        else if (e.key === 'Backspace') _deadline_web_backspace();
        else if (e.key.length > 0 && Array.from(e.key).length === 1) text(e.key);
        else return;
        e.preventDefault();
      });
      document.body.appendChild(f);
      DeadlinePage.field = f;
      return f;
    },
    pilot: function () {
      window.deadline = window.deadline || {};
      if (!window.deadline.pilot) {
        var pilot = { queue: [], outstanding: 0 };
        // The test takes the queued events (each then outstanding) and performs them...
        pilot.take = function () { var q = pilot.queue; pilot.queue = []; pilot.outstanding += q.length; return q; };
        // ...and says how many it has performed.
        pilot.done = function (n) { pilot.outstanding = Math.max(0, pilot.outstanding - n); };
        window.deadline.pilot = pilot;
      }
      return window.deadline.pilot;
    },
  },

  // The page's message box belongs to its loader (tools/web/page/loader.js); without one, the
  // console.
  deadline_page_message: function (text) {
    var s = UTF8ToString(text);
    if (typeof window !== 'undefined' && window.deadline && window.deadline.showMessage) window.deadline.showMessage(s);
    else console.error(s);
  },

  deadline_page_keyboard__deps: ['$DeadlinePage'],
  deadline_page_keyboard: function (show) {
    var f = DeadlinePage.keyboardField();
    if (show) f.focus({ preventScroll: true });
    else f.blur();
  },

  deadline_page_canvas_origin: function (selector, left, top) {
    var c = document.querySelector(UTF8ToString(selector));
    var r = c ? c.getBoundingClientRect() : { left: 0, top: 0 };
    HEAPF64[left >> 3] = r.left;
    HEAPF64[top >> 3] = r.top;
  },

  deadline_pilot_send__deps: ['$DeadlinePage'],
  deadline_pilot_send: function (kind, x, y, text) {
    var kinds = ['down', 'move', 'up', 'text', 'backspace', 'submit'];
    DeadlinePage.pilot().queue.push({ kind: kinds[kind], x: x, y: y, text: UTF8ToString(text) });
  },

  deadline_pilot_busy__deps: ['$DeadlinePage'],
  deadline_pilot_busy: function () {
    var p = DeadlinePage.pilot();
    return p.queue.length + p.outstanding > 0 ? 1 : 0;
  },
});
