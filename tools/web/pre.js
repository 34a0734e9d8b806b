// Runs inside the game's module before main. The private folder (/gatebreak)
// lives in memory while the game runs and is kept in IndexedDB:
//
// - Only one tab writes. It holds the "gatebreak-writer" Web Lock (a tab
//   that finds it taken asks the page to offer a takeover) and a generation
//   number in the database that every write checks, so a tab that was taken
//   over, or a browser without Web Locks, never writes over a newer tab's
//   saves.
// - After a frame that saved, what changed goes to the database in one
//   transaction, whose end and error the game's storage reads (the
//   save-failure banner); a failed write is retried every few seconds.
// - Until the database confirms a write, the changed files also sit in a
//   small journal in localStorage, which is written at once: a reload right
//   after a purchase, or a database that is full, loses nothing.
// - No IndexedDB, or one that will not open: the game plays from memory and
//   says that nothing will be kept.
Module.preRun = Module.preRun || [];
Module.gbStore = (function () {
  var ROOT = "/gatebreak";
  var DB_NAME = "gatebreak";
  var FILES = "files";
  var META = "meta";
  var LOCK = "gatebreak-writer";
  var JOURNAL = "gatebreak.journal";
  var RETRY_MS = 3000;

  var store = {
    // "starting", "indexeddb" (kept), "memory" (nothing is kept), "replaced"
    // (another tab took over; this one writes no more).
    mode: "starting",
    problem: "",
    // The error of the failing write, "" while writes work.
    failure: "",
    busy: false,
    again: false,
    stored: 0,
    failures: 0,
    generation: 0,
  };
  var db = null;
  // What the database holds, as far as this tab knows: path -> bytes.
  var kept = new Map();
  var scheduled = false;
  var retryTimer = null;
  var channel = typeof BroadcastChannel !== "undefined" ? new BroadcastChannel("gatebreak") : null;

  function log(text) { console.log("gatebreak: " + text); }
  function warn(text) { console.warn("gatebreak: " + text); }
  function describe(error) {
    if (!error) return "unknown error";
    return (error.name ? error.name + ": " : "") + (error.message || String(error));
  }

  // --- the folder in memory ---------------------------------------------------

  function listFiles() {
    var out = new Map();
    (function walk(dir, prefix) {
      FS.readdir(dir).forEach(function (name) {
        if (name === "." || name === "..") return;
        var path = dir + "/" + name;
        var mode = FS.stat(path).mode;
        if (FS.isDir(mode)) walk(path, prefix + name + "/");
        else if (FS.isFile(mode)) out.set(prefix + name, FS.readFile(path, { encoding: "binary" }));
      });
    })(ROOT, "");
    return out;
  }

  function put(rel, bytes) {
    var parts = rel.split("/");
    var dir = ROOT;
    for (var i = 0; i < parts.length - 1; i++) {
      dir += "/" + parts[i];
      try { FS.mkdir(dir); } catch (e) { /* already there */ }
    }
    FS.writeFile(ROOT + "/" + rel, bytes);
  }

  function same(a, b) {
    if (!a || !b || a.length !== b.length) return false;
    for (var i = 0; i < a.length; i++) if (a[i] !== b[i]) return false;
    return true;
  }

  // The files that differ from what the database holds: path -> bytes, or
  // null for a file that is gone.
  function changes() {
    var now = listFiles();
    var out = new Map();
    now.forEach(function (bytes, rel) { if (!same(bytes, kept.get(rel))) out.set(rel, bytes); });
    kept.forEach(function (bytes, rel) { if (!now.has(rel)) out.set(rel, null); });
    return out;
  }

  // --- the journal in localStorage -------------------------------------------

  function toText(bytes) {
    var s = "";
    for (var i = 0; i < bytes.length; i += 8192) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
    return s;
  }
  function fromText(text) {
    var bytes = new Uint8Array(text.length);
    for (var i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
    return bytes;
  }

  function writeJournal(pending) {
    var files = {};
    pending.forEach(function (bytes, rel) { files[rel] = bytes ? toText(bytes) : null; });
    try {
      localStorage.setItem(JOURNAL, JSON.stringify({ generation: store.generation, files: files }));
    } catch (e) {
      // Full, or not allowed: the database write still goes ahead.
    }
  }
  function dropJournal() {
    try { localStorage.removeItem(JOURNAL); } catch (e) { /* not allowed */ }
  }
  // Writes a journal left by a page that went away before its database write
  // ended over what the database gave; the next write stores it.
  function replayJournal() {
    var text = null;
    try { text = localStorage.getItem(JOURNAL); } catch (e) { return 0; }
    if (!text) return 0;
    var count = 0;
    try {
      var files = JSON.parse(text).files || {};
      Object.keys(files).forEach(function (rel) {
        if (files[rel] === null) {
          try { FS.unlink(ROOT + "/" + rel); } catch (e) { /* already gone */ }
        } else {
          put(rel, fromText(files[rel]));
        }
        count++;
      });
    } catch (e) {
      warn("the save journal could not be read (" + describe(e) + "); it is ignored");
    }
    return count;
  }

  // --- the database -----------------------------------------------------------

  function request(r) {
    return new Promise(function (resolve, reject) {
      r.onsuccess = function () { resolve(r.result); };
      r.onerror = function () { reject(r.error); };
    });
  }

  function openDatabase() {
    return new Promise(function (resolve, reject) {
      if (typeof indexedDB === "undefined" || !indexedDB) {
        reject(new Error("this browser has no IndexedDB"));
        return;
      }
      var r;
      try {
        r = indexedDB.open(DB_NAME, 1);
      } catch (e) {
        reject(e);
        return;
      }
      r.onupgradeneeded = function () {
        var d = r.result;
        if (!d.objectStoreNames.contains(FILES)) d.createObjectStore(FILES);
        if (!d.objectStoreNames.contains(META)) d.createObjectStore(META);
      };
      r.onsuccess = function () { resolve(r.result); };
      r.onerror = function () { reject(r.error || new Error("IndexedDB would not open")); };
      r.onblocked = function () { reject(new Error("IndexedDB is blocked by another tab")); };
    });
  }

  // Takes the next generation: writes of older tabs stop at it. A database
  // too full to note it still lets this tab read; its first write notes it.
  function claim(d) {
    return new Promise(function (resolve, reject) {
      var tx = d.transaction([META], "readwrite");
      var meta = tx.objectStore(META);
      var got = meta.get("writer");
      got.onsuccess = function () {
        store.generation = ((got.result && got.result.generation) || 0) + 1;
        try {
          meta.put({ generation: store.generation, since: Date.now() }, "writer");
        } catch (e) {
          warn("could not note this tab as the writer (" + describe(e) + ")");
        }
      };
      tx.oncomplete = function () { resolve(); };
      tx.onabort = tx.onerror = function () {
        if (store.generation) resolve();
        else reject(tx.error);
      };
    });
  }

  function load(d) {
    return new Promise(function (resolve, reject) {
      var tx = d.transaction([FILES], "readonly");
      var cursor = tx.objectStore(FILES).openCursor();
      cursor.onsuccess = function () {
        var c = cursor.result;
        if (!c) return;
        var bytes = c.value instanceof Uint8Array ? c.value : new Uint8Array(c.value);
        put(String(c.key), bytes);
        kept.set(String(c.key), bytes);
        c.continue();
      };
      tx.oncomplete = function () { resolve(); };
      tx.onabort = tx.onerror = function () { reject(tx.error); };
    });
  }

  function failed(error) {
    store.busy = false;
    store.failures++;
    var text = describe(error);
    if (!store.failure) warn("could not keep the saves in IndexedDB (" + text + "); trying again");
    store.failure = text;
    if (!retryTimer) {
      retryTimer = setTimeout(function () {
        retryTimer = null;
        store.flush();
      }, RETRY_MS);
    }
  }

  // Writes what changed now, in one transaction that first checks this tab
  // is still the writer.
  store.flush = function () {
    scheduled = false;
    if (store.mode !== "indexeddb") return;
    if (store.busy) {
      store.again = true;
      return;
    }
    var pending;
    try {
      pending = changes();
    } catch (e) {
      failed(e);
      return;
    }
    if (pending.size === 0) {
      if (store.failure) { store.failure = ""; log("the saves are kept again"); }
      dropJournal();
      return;
    }
    writeJournal(pending);
    store.busy = true;
    store.again = false;
    var tx;
    try {
      tx = db.transaction([FILES, META], "readwrite");
    } catch (e) {
      failed(e);
      return;
    }
    var files = tx.objectStore(FILES);
    var refused = null;
    var writer = tx.objectStore(META).get("writer");
    writer.onsuccess = function () {
      var generation = (writer.result && writer.result.generation) || 0;
      if (generation > store.generation) {
        tx.abort();
        store.replaced("a newer tab writes the saves now (generation " + generation + ")");
        return;
      }
      try {
        if (generation < store.generation) tx.objectStore(META).put({ generation: store.generation, since: Date.now() }, "writer");
        pending.forEach(function (bytes, rel) {
          if (bytes) files.put(bytes, rel);
          else files.delete(rel);
        });
      } catch (e) {
        // Refused at once (a full disk can be): the same as a failed write.
        refused = e;
        tx.abort();
        return;
      }
      if (tx.commit) tx.commit();
    };
    tx.oncomplete = function () {
      store.busy = false;
      store.stored++;
      pending.forEach(function (bytes, rel) {
        if (bytes) kept.set(rel, bytes);
        else kept.delete(rel);
      });
      if (store.failure) {
        store.failure = "";
        log("the saves are kept again");
      }
      if (store.again) store.flush();
      else dropJournal();
    };
    tx.onabort = function () {
      if (store.mode === "replaced") {
        store.busy = false;
        return;
      }
      failed(refused || tx.error || new Error("the write was aborted"));
    };
  };

  // The game saved: write after the frame, so a group of saves goes whole.
  store.changed = function () {
    if (store.mode !== "indexeddb" || scheduled) return;
    scheduled = true;
    Promise.resolve().then(store.flush);
  };

  // Another tab took over: write nothing more, and let the page say so.
  store.replaced = function (why) {
    if (store.mode === "replaced") return;
    store.mode = "replaced";
    warn("this tab no longer saves: " + why);
    if (Module.onStorageReplaced) Module.onStorageReplaced();
  };

  function useMemory(why) {
    store.mode = "memory";
    store.problem = why;
    warn("progress will not be kept: " + why);
  }

  // --- one writer -------------------------------------------------------------

  // Resolves once this tab may write (or has no database to write to).
  function becomeWriter() {
    return new Promise(function (resolve) {
      var locks = typeof navigator !== "undefined" && navigator.locks;
      if (!locks || !locks.request) {
        resolve();
        return;
      }
      // Held for as long as the page lives, unless another tab steals it.
      var holding = function () {
        resolve();
        return new Promise(function () {});
      };
      var lost = function (e) {
        if (e && e.name === "AbortError") store.replaced("the game was opened in another tab");
      };
      locks.request(LOCK, { ifAvailable: true }, function (lock) {
        if (lock) return holding();
        // Another tab plays: the page offers to play here instead.
        var takeOver = function () {
          locks.request(LOCK, { steal: true }, holding).catch(lost);
        };
        if (Module.onOtherTab) Module.onOtherTab(takeOver);
        else takeOver();
        return null;
      }).catch(lost);
    });
  }

  if (channel) {
    channel.onmessage = function (e) {
      if (e.data && e.data.claimed > store.generation && store.mode === "indexeddb")
        store.replaced("the game was opened in another tab");
    };
  }

  store.start = function () {
    return becomeWriter()
      .then(openDatabase)
      .then(function (d) {
        db = d;
        // Another tab that upgrades the database closes ours: it writes now.
        db.onversionchange = function () { db.close(); store.replaced("the database was changed by another tab"); };
        return claim(d).then(function () { return load(d); });
      })
      .then(function () {
        store.mode = "indexeddb";
        if (channel) channel.postMessage({ claimed: store.generation });
        var replayed = replayJournal();
        if (replayed) {
          log(replayed + " save(s) from the journal");
          store.changed();
        }
      })
      .catch(function (e) {
        if (store.mode === "replaced") return;
        useMemory(describe(e));
      });
  };

  // The page is going away or out of sight: the writes start now.
  ["pagehide", "freeze"].forEach(function (name) { window.addEventListener(name, function () { store.flush(); }); });
  document.addEventListener("visibilitychange", function () { if (document.hidden) store.flush(); });
  return store;
})();

// What the game asks each frame: whether the page was hidden since it last
// asked (its frames stop meanwhile, so it may be visible again by then).
Module.gbVisibility = { hiddenSince: document.hidden };
document.addEventListener("visibilitychange", function () { if (document.hidden) Module.gbVisibility.hiddenSince = true; });
["pagehide", "freeze"].forEach(function (name) {
  window.addEventListener(name, function () { Module.gbVisibility.hiddenSince = true; });
});

Module.preRun.push(function () {
  FS.mkdir("/gatebreak");
  addRunDependency("gatebreak-saves");
  Module.gbStore.start().then(function () { removeRunDependency("gatebreak-saves"); });
});
