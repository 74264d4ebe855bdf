// The page's local storage for WebPrefStore.cpp. Every call reports storage that the browser
// refuses (private browsing, blocked site data) or that is full, instead of throwing.
mergeInto(LibraryManager.library, {
  $DeadlineStorage: {
    area: function () {
      try {
        var s = window.localStorage;
        var probe = '__deadline_probe__';
        s.setItem(probe, '1');
        s.removeItem(probe);
        return s;
      } catch (e) {
        return null;
      }
    },
  },

  // The value stored at `key` (the caller frees it), or 0 when there is none. *status: 0 the
  // storage answered, 1 the browser refuses the page any storage.
  deadline_storage_get__deps: ['$DeadlineStorage'],
  deadline_storage_get: function (key, status) {
    var s = DeadlineStorage.area();
    HEAP32[status >> 2] = s ? 0 : 1;
    if (!s) return 0;
    var v = s.getItem(UTF8ToString(key));
    if (v === null) return 0;
    var size = lengthBytesUTF8(v) + 1;
    var p = _malloc(size);
    stringToUTF8(v, p, size);
    return p;
  },

  // Writes one value in one step (the browser applies a setItem whole or not at all).
  // 0: written; 1: no storage; 2: the storage is full (the old value stays).
  deadline_storage_set__deps: ['$DeadlineStorage'],
  deadline_storage_set: function (key, value) {
    var s = DeadlineStorage.area();
    if (!s) return 1;
    try {
      s.setItem(UTF8ToString(key), UTF8ToString(value));
      return 0;
    } catch (e) {
      return 2;
    }
  },

  deadline_storage_remove__deps: ['$DeadlineStorage'],
  deadline_storage_remove: function (key) {
    var s = DeadlineStorage.area();
    if (s) s.removeItem(UTF8ToString(key));
  },
});
