// The browser's half of BrowserDeviceHost.cpp: the page's network state, new tabs, vibration,
// language and the page's own advertising id. No call throws: a browser that lacks a facility
// answers as a device without it.
mergeInto(LibraryManager.library, {
  $DeadlineDevice: {
    // Whether `s` is a version-4 UUID in lower case. (A function: the library's objects are
    // copied into the program as text, which would turn a regular expression literal into {}.)
    isUuid: function (s) {
      return /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/.test(s);
    },
    // A random version-4 UUID in lower case, from the browser's secure random numbers when it
    // has them.
    newUuid: function () {
      var c = typeof crypto !== 'undefined' ? crypto : null;
      if (c && typeof c.randomUUID === 'function') {
        try {
          return c.randomUUID().toLowerCase();
        } catch (e) {
        }
      }
      var b = new Uint8Array(16);
      if (c && typeof c.getRandomValues === 'function') {
        c.getRandomValues(b);
      } else {
        for (var i = 0; i < 16; ++i) b[i] = Math.floor(Math.random() * 256);
      }
      b[6] = (b[6] & 0x0f) | 0x40;  // version 4
      b[8] = (b[8] & 0x3f) | 0x80;  // RFC 4122 variant
      var hex = '';
      for (var j = 0; j < 16; ++j) {
        hex += (b[j] + 0x100).toString(16).substring(1);
        if (j === 3 || j === 5 || j === 7 || j === 9) hex += '-';
      }
      return hex;
    },
    // The text copied to memory the caller frees.
    copy: function (s) {
      var size = lengthBytesUTF8(s) + 1;
      var p = _malloc(size);
      stringToUTF8(s, p, size);
      return p;
    },
  },

  deadline_device_online: function () {
    return typeof navigator !== 'undefined' && navigator.onLine === false ? 0 : 1;
  },

  // A new tab; its page gets no handle on ours. Opened without the "noopener" feature, which
  // would make window.open return null whether or not the tab opened: the handle tells a
  // blocked pop-up apart, and cutting its opener at once keeps the new page away from ours.
  deadline_device_open: function (url) {
    if (typeof window === 'undefined' || typeof window.open !== 'function') return 0;
    var opened = null;
    try {
      opened = window.open(UTF8ToString(url), '_blank');
    } catch (e) {
      return 0;
    }
    if (!opened) return 0;
    try {
      opened.opener = null;
    } catch (e) {
    }
    return 1;
  },

  deadline_device_vibrate: function (pattern, count) {
    if (typeof navigator === 'undefined' || typeof navigator.vibrate !== 'function') return 0;
    var ms = [];
    for (var i = 0; i < count; ++i) ms.push(HEAP32[(pattern >> 2) + i]);
    try {
      return navigator.vibrate(ms) ? 1 : 0;
    } catch (e) {
      return 0;
    }
  },

  // The preferred language's tag, or 0 when the browser tells none.
  deadline_device_language__deps: ['$DeadlineDevice'],
  deadline_device_language: function () {
    if (typeof navigator === 'undefined') return 0;
    var tag = (navigator.languages && navigator.languages[0]) || navigator.language || '';
    return tag ? DeadlineDevice.copy(String(tag)) : 0;
  },

  // The id kept under `key` in local storage, made (and stored) when there is none or it is not
  // a version-4 UUID. *stored: 1 the id is in local storage, 0 the browser refuses the page any
  // storage, or it is full (the id is this session's only).
  deadline_device_advertising_id__deps: ['$DeadlineDevice'],
  deadline_device_advertising_id: function (key, stored) {
    var k = UTF8ToString(key);
    var area = null;
    try {
      area = window.localStorage;
    } catch (e) {
      area = null;
    }
    var id = null, kept = 0;
    if (area) {
      try {
        var old = area.getItem(k);
        if (old !== null && DeadlineDevice.isUuid(old)) {
          id = old;
          kept = 1;
        }
      } catch (e) {
      }
    }
    if (!id) {
      id = DeadlineDevice.newUuid();
      if (area) {
        try {
          area.setItem(k, id);
          kept = 1;
        } catch (e) {
        }
      }
    }
    HEAP32[stored >> 2] = kept;
    return DeadlineDevice.copy(id);
  },
});
