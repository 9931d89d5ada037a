// The page's side of the game, run before the game starts: the options from the address, the
// save kept in IndexedDB, one saving tab at a time, sound after the first touch, the phone's back
// button, and what the page shows when the game quits.
//
// The save is written only by the page that keeps it (a Web Lock, or a heartbeat in localStorage
// where the browser has no locks), and only once that page has read it. A page that cannot read
// it plays on a memory copy, says so, and reloads once it can. A second tab shows the saved game
// read-only and takes the save over when the keeping tab goes. A page put away (the back/forward
// cache, a frozen tab) closes its databases and lets go of the save, and makes sure nobody saved
// meanwhile before it writes again.
(function () {
  'use strict';
  var SAVE_DIR = '/save';
  var SAVE_FILE = SAVE_DIR + '/prefs.sqlite3';
  // The drawn art the game keeps between launches, in IndexedDB too (emscripten's IDBFS): a
  // second visit decodes its pictures instead of drawing them again before the first frame.
  var CACHE_DIR = '/cache';
  // The save's database as IDBFS laid it out for earlier pages: one record a file, by path.
  var DB_VERSION = 21;
  var FILES = 'FILE_DATA';
  var KEEPER = 'glimmerdeep-save';
  // Left in the tab's sessionStorage by a keeping page as it goes: the tab's next page waits for
  // it to let go of the save instead of taking itself for a second tab.
  var HANDOVER = 'glimmerdeep-handover';
  var HANDOVER_FRESH_MS = 10000;
  var HANDOVER_WAIT_MS = 3000;
  var READ_RETRIES_MS = [100, 400]; // before the game starts on a memory copy
  var REREAD_MS = 1000; // then, until the save can be read
  // IndexedDB has not answered by then (a browser holding a transaction of a page it put away):
  // a read is taken as failed, a copy is said to be late.
  var ANSWER_MS = 2000;

  var page = {
    // What the player is told about the save (see the game's side, app/web/web_page.cpp):
    // '' nothing, 'keepsNow' this tab took the save over, 'readAgain' the save could be read
    // after all, 'otherTab' another tab keeps it, 'unread' it could not be read, 'takenOver'
    // another tab took it from this one.
    say: '',
    keeps: false, // this page writes the save
    started: false,
    suspended: false, // put away: in the back/forward cache, or frozen
    firstFrameAt: 0, // ms after navigation
    storedStamp: '', // the save file's stamp as IndexedDB holds it
    triedStamp: '', // the stamp of the latest copy begun
    syncing: false,
    again: false,
    waiting: [],
    copiedAt: 0, // ms after navigation, when the latest copy was stored
    quitShown: false,
    backArmed: false,
    saveFailed: false,
    retry: 0,
    rereading: 0,
    handoverSay: '',
    noticeSerial: 0,
  };
  Module.gdPage = page;

  // ?seed=N&scene=NAME&replay=CODE: the game's own command line options; ?density=N caps canvas pixels.
  var params = new URLSearchParams(location.search);
  var args = [];
  if (params.get('seed')) args.push('--seed', params.get('seed'));
  if (params.get('scene')) args.push('--scene', params.get('scene'));
  // ?replay=CODE opens the replay of a shared game.
  if (params.get('replay')) args.push('--replay', params.get('replay'));
  page.densityCap = Number(params.get('density')) || 2;
  askForLessMotion(args);
  Module.arguments = args;
  Module.canvas = document.getElementById('canvas');

  // The loading cover: the download's progress, then what the start waits for.
  var cover = {
    bar: document.getElementById('progress'),
    status: document.getElementById('status'),
  };
  function showStatus(text, fraction) {
    if (cover.status && cover.status.textContent !== text) cover.status.textContent = text;
    if (cover.bar && fraction !== undefined) cover.bar.value = fraction;
  }
  page.downloaded = 0; // bytes of the game's wasm received so far
  function downloading(bytes) {
    page.downloaded += bytes;
    var total = window.gdWasmBytes || 0;
    var fraction = total ? Math.min(1, page.downloaded / total) : 0;
    showStatus('Downloading the game: ' + (page.downloaded / 1048576).toFixed(1) + ' of ' +
               (total / 1048576).toFixed(1) + ' MB', fraction);
  }
  // The wasm file through a counting stream: compiled while it downloads, as the browser would,
  // with its bytes counted on the way. Without streams it is counted as it is read, then compiled.
  Module.instantiateWasm = function (imports, received) {
    function ready(result) {
      showStatus('Opening your saved game\u2026', 1);
      received(result.instance, result.module);
    }
    function whole(response) {
      var reader = response.body && response.body.getReader();
      if (!reader) return response.arrayBuffer();
      var parts = [], size = 0;
      return (function next() {
        return reader.read().then(function (r) {
          if (r.done) {
            var bytes = new Uint8Array(size), at = 0;
            parts.forEach(function (p) { bytes.set(p, at); at += p.byteLength; });
            return bytes;
          }
          parts.push(r.value);
          size += r.value.byteLength;
          downloading(r.value.byteLength);
          return next();
        });
      })();
    }
    fetch('glimmerdeep.wasm', { credentials: 'same-origin' }).then(function (response) {
      if (!response.ok) throw new Error('the game\'s file answered ' + response.status);
      if (typeof TransformStream == 'function' && WebAssembly.instantiateStreaming && response.body) {
        var counted = response.body.pipeThrough(new TransformStream({
          transform: function (chunk, out) {
            downloading(chunk.byteLength);
            out.enqueue(chunk);
          },
        }));
        return WebAssembly.instantiateStreaming(
          new Response(counted, { headers: { 'Content-Type': 'application/wasm' } }), imports);
      }
      return whole(response).then(function (bytes) { return WebAssembly.instantiate(bytes, imports); });
    }).then(ready, function (e) {
      log('the game could not be loaded (' + e + ')');
      showStatus('The game could not be loaded. Check the connection and reload the page.');
    });
    return {};
  };

  // The safe area inside a phone's notch, rounded corners and home bar, as shares of the
  // canvas (top, right, bottom, left): the padding the page's style gives #safe from
  // env(safe-area-inset-*). Read again after the viewport changes (a turn of the phone).
  page.safe = null;
  page.safeShare = function (side) {
    if (!page.safe) {
      var probe = document.getElementById('safe');
      var box = Module.canvas.getBoundingClientRect();
      var w = box.width || 1, h = box.height || 1;
      var st = probe ? getComputedStyle(probe) : null;
      var inset = function (name) { return st ? parseFloat(st[name]) || 0 : 0; };
      page.safe = [inset('paddingTop') / h, inset('paddingRight') / w,
                   inset('paddingBottom') / h, inset('paddingLeft') / w];
    }
    return page.safe[side];
  };
  window.addEventListener('resize', function () { page.safe = null; });

  // What the game says to a screen reader (app/web/page_announcer.cpp), in the page's polite live
  // region; the same words twice in a row are told apart, or the reader would not say them again.
  page.said = [];
  page.announce = function (text) {
    page.said.push(text);
    if (page.said.length > 20) page.said.shift();
    var region = document.getElementById('said');
    if (region) region.textContent = region.textContent === text ? text + '\u00a0' : text;
  };
  // The Save screen's files (app/web/page_save_folder.cpp): an exported save is handed over as a
  // download; Import opens a hidden file input (the tap that asked for it still counts as the
  // player's own), and the chosen file, cut at the game's limit plus a byte, goes into the
  // game's memory file system for the game to check.
  page.downloads = [];
  page.download = function (path, name) {
    var url = URL.createObjectURL(new Blob([FS.readFile(path)], { type: 'application/json' }));
    FS.unlink(path);
    var link = document.createElement('a');
    link.href = url;
    link.download = name;
    link.hidden = true;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
    page.downloads.push(name);
  };
  page.upload = function (limit) {
    var input = document.getElementById('saveUpload');
    if (!input) {
      input = document.createElement('input');
      input.type = 'file';
      input.id = 'saveUpload';
      input.accept = '.json,application/json';
      input.hidden = true;
      input.setAttribute('aria-label', 'Save file to import');
      document.body.appendChild(input);
    }
    input.value = '';
    input.onchange = function () {
      var file = input.files && input.files[0];
      if (!file) return;
      file.slice(0, limit + 1).arrayBuffer().then(function (bytes) {
        FS.writeFile('/tmp/glimmerdeep-upload', new Uint8Array(bytes));
        Module.ccall('gd_page_uploaded', null, ['string', 'number'], [file.name, 1]);
      }, function (e) {
        log('save file: ' + file.name + ' could not be read (' + e + ')');
        Module.ccall('gd_page_uploaded', null, ['string', 'number'], [file.name, 0]);
      });
    };
    input.click();
  };
  Module.print = function (text) { console.log(text); };
  Module.printErr = function (text) { console.log(text); };

  function log(text) { console.log(text); }

  // The right to write the save, held by one page at a time.
  //   request(ifAvailable, granted): granted(true) once held; with ifAvailable, granted(false) at
  //     once when another page holds it.
  //   release(): lets go of it and leaves the line.   holds(): held right now.
  //   onLost: called when another page took it (only the heartbeat can lose it).
  function lockKeeper() {
    var letGo = null, queued = null, generation = 0;
    var keeper = { onLost: null };
    keeper.request = function (ifAvailable, granted) {
      var gen = generation;
      var abort = ifAvailable ? null : new AbortController();
      if (abort) queued = abort;
      navigator.locks.request(KEEPER, abort ? { signal: abort.signal } : { ifAvailable: true },
                              function (lock) {
        if (abort && queued === abort) queued = null;
        if (gen !== generation) return undefined;
        if (!lock) return granted(false);
        return new Promise(function (resolve) {
          letGo = resolve;
          granted(true);
        });
      }).catch(function (e) {
        if (e.name === 'AbortError') return;
        log('save: the browser would not say which tab keeps the save (' + e + ')');
        if (ifAvailable && gen === generation) granted(false);
      });
    };
    keeper.release = function () {
      generation++;
      if (queued) queued.abort();
      queued = null;
      if (letGo) letGo();
      letGo = null;
    };
    keeper.holds = function () { return !!letGo; };
    return keeper;
  }

  // Without Web Locks: the keeping page's id and the time of its last beat in localStorage. A
  // page takes a record that is missing or stale, and holds it if it is still its own once the
  // other tabs have had time to see it (two pages that took it at once then agree on the later).
  function beatKeeper() {
    var BEAT_MS = 1000, STALE_MS = 5000, SETTLE_MS = 300;
    var me = Date.now().toString(36) + Math.random().toString(36).slice(2);
    var beating = 0, generation = 0, refused = false;
    var keeper = { onLost: null };
    function live() {
      try {
        var r = JSON.parse(localStorage.getItem(KEEPER));
        return r && typeof r == 'object' ? r : null;
      } catch (e) {
        return null;
      }
    }
    function beat() {
      try {
        localStorage.setItem(KEEPER, JSON.stringify({ id: me, at: Date.now() }));
        return true;
      } catch (e) {
        if (!refused) log('save: this browser keeps no record of which tab saves (' + e + ')');
        refused = true;
        return false;
      }
    }
    function free() {
      var r = live();
      return !r || r.id === me || !(Date.now() - r.at < STALE_MS);
    }
    function hold() {
      clearInterval(beating);
      beating = setInterval(function () {
        var r = live();
        if (r && r.id === me) return beat();
        clearInterval(beating);
        beating = 0;
        if (keeper.onLost) keeper.onLost();
      }, BEAT_MS);
    }
    keeper.request = function (ifAvailable, granted) {
      var gen = generation;
      function attempt() {
        if (!free() || !beat()) return next(false);
        setTimeout(function () {
          var r = live();
          next(gen === generation && !!r && r.id === me);
        }, SETTLE_MS);
      }
      function next(held) {
        if (gen !== generation) return;
        if (held) hold();
        if (held || ifAvailable) granted(held);
        else setTimeout(attempt, BEAT_MS);
      }
      attempt();
    };
    keeper.release = function () {
      generation++;
      if (!beating) return;
      clearInterval(beating);
      beating = 0;
      var r = live();
      try {
        if (r && r.id === me) localStorage.removeItem(KEEPER);
      } catch (e) {}
    };
    keeper.holds = function () {
      var r = beating && live();
      return !!r && r.id === me;
    };
    return keeper;
  }

  var keeper = navigator.locks ? lockKeeper() : beatKeeper();
  keeper.onLost = function () {
    if (!page.keeps) return;
    page.keeps = false;
    log('save: another tab has taken the save over; this one stops saving');
    tell('takenOver');
    flush();
    keeper.request(false, gotTheSave);
  };

  function leaveHandover(say) {
    try {
      sessionStorage.setItem(HANDOVER, JSON.stringify({ at: Date.now(), say: say }));
    } catch (e) {}
  }
  function takeHandover() {
    try {
      var h = JSON.parse(sessionStorage.getItem(HANDOVER));
      sessionStorage.removeItem(HANDOVER);
      return h && Date.now() - h.at < HANDOVER_FRESH_MS ? h : null;
    } catch (e) {
      return null;
    }
  }

  // Asks for the save: `decided(held)` as soon as that is known. Where another page keeps it,
  // that is at once, and this page waits in line (`gotTheSave` when its turn comes); where this
  // tab's last page is still letting go of it, it is once it has (or a few seconds at most).
  function claim(handover, decided) {
    var told = false;
    function decide(held) {
      if (told) return;
      told = true;
      decided(held);
    }
    if (handover) {
      var guard = setTimeout(function () { decide(false); }, HANDOVER_WAIT_MS);
      keeper.request(false, function () {
        clearTimeout(guard);
        if (told) gotTheSave();
        else decide(true);
      });
      return;
    }
    keeper.request(true, function (held) {
      if (!held) keeper.request(false, gotTheSave);
      decide(held);
    });
  }

  // The save's database, opened when first needed and closed when the page is put away: a page
  // in the back/forward cache holds no connection or transaction that the next page could wait
  // on. (IDBFS keeps its connections in IDBFS.dbs for good, and reports some failures as
  // success, so the save does not go through it.)
  var saveDb = null, opening = null;
  function openSave(done) {
    if (saveDb) return done(null, saveDb);
    if (opening) return opening.push(done);
    opening = [done];
    function answer(err, db) {
      var callers = opening;
      opening = null;
      callers.forEach(function (f) { f(err, db); });
      // Whatever the callers began is under way; a page put away meanwhile holds nothing more.
      if (page.suspended) closeSave();
    }
    var req;
    try {
      req = indexedDB.open(SAVE_DIR, DB_VERSION);
    } catch (e) {
      return answer(e);
    }
    req.onupgradeneeded = function () {
      var db = req.result;
      var files = db.objectStoreNames.contains(FILES) ? req.transaction.objectStore(FILES)
                                                      : db.createObjectStore(FILES);
      if (!files.indexNames.contains('timestamp')) {
        files.createIndex('timestamp', 'timestamp', { unique: false });
      }
    };
    req.onsuccess = function () {
      var db = req.result;
      db.onversionchange = function () {
        db.close();
        if (saveDb === db) saveDb = null;
      };
      db.onclose = function () {
        if (saveDb === db) saveDb = null;
      };
      saveDb = db;
      answer(null, db);
    };
    req.onerror = function (e) {
      e.preventDefault();
      answer(req.error || new Error('IndexedDB would not open the save'));
    };
  }
  function closeSave() {
    if (saveDb) saveDb.close();
    saveDb = null;
  }
  // Runs `f` once no open of the save's database is under way.
  function whenOpened(f) {
    if (opening) opening.push(function () { f(); });
    else f();
  }

  // The stored save folder: done(err, files), a record by path; files[SAVE_FILE] is undefined
  // when the database holds no save.
  function readSave(done) {
    openSave(function (err, db) {
      if (err) return done(err);
      var files = {}, req;
      try {
        req = db.transaction([FILES], 'readonly').objectStore(FILES)
          .openCursor(IDBKeyRange.bound(SAVE_DIR + '/', SAVE_DIR + '/\uffff'));
      } catch (e) {
        return done(e);
      }
      req.onsuccess = function () {
        var cursor = req.result;
        if (cursor) {
          if (isFile(cursor.value) && kept(String(cursor.key))) files[cursor.key] = cursor.value;
          else if (cursor.key === SAVE_FILE) return done(new Error('the stored save is not a file'));
          return cursor.continue();
        }
        done(null, files);
      };
      req.onerror = function (e) {
        e.preventDefault();
        done(req.error || new Error('IndexedDB would not read the save'));
      };
    });
  }
  function bytesOf(entry) {
    var c = entry && entry.contents;
    if (ArrayBuffer.isView(c)) return new Uint8Array(c.buffer, c.byteOffset, c.byteLength);
    if (c instanceof ArrayBuffer) return new Uint8Array(c);
    return null;
  }
  function isFile(entry) { return !!bytesOf(entry) && entry.timestamp instanceof Date; }
  function entryStamp(entry) {
    return entry ? entry.timestamp.getTime() + ':' + bytesOf(entry).byteLength : '';
  }
  // The save and whatever the game keeps beside it (a damaged save it put aside); not SQLite's
  // journal, which is there only inside a commit.
  function kept(path) { return !/-(journal|wal|shm)$/.test(path); }

  // Stores the files of the save folder that changed since they were stored, in one transaction
  // committed at once.
  var storedFiles = {}; // path -> stamp
  function writeSave(done) {
    openSave(function (err, db) {
      if (err) return done(err);
      var finished = false, copied = {};
      function end(e) {
        if (finished) return;
        finished = true;
        if (!e) Object.keys(copied).forEach(function (p) { storedFiles[p] = copied[p]; });
        done(e);
      }
      var tx = null;
      try {
        tx = db.transaction([FILES], 'readwrite');
        tx.oncomplete = function () { end(null); };
        tx.onabort = function () { end(tx.error || new Error('the copy was abandoned')); };
        var files = tx.objectStore(FILES);
        FS.readdir(SAVE_DIR).forEach(function (name) {
          var path = SAVE_DIR + '/' + name, s = FS.stat(path);
          if (!FS.isFile(s.mode) || !kept(path) || storedFiles[path] === stampOf(s)) return;
          files.put({ timestamp: s.mtime, mode: s.mode, contents: FS.readFile(path) }, path);
          copied[path] = stampOf(s);
        });
        if (tx.commit) tx.commit();
      } catch (e) {
        if (tx) {
          try {
            tx.abort();
          } catch (ignored) {}
        }
        end(e);
      }
    });
  }

  // The save file's time and size: they change with every committed frame.
  function stamp() {
    try {
      return stampOf(FS.stat(SAVE_FILE));
    } catch (e) {
      return '';
    }
  }
  function stampOf(s) { return s.mtime.getTime() + ':' + s.size; }

  // The first read: tried again twice at once, then taken as failed, as it is when IndexedDB has
  // not answered in a while (a browser holding a transaction of a page it put away).
  function readFirst(done) {
    var tries = 0, finished = false;
    function finish(result) {
      if (finished) return;
      finished = true;
      clearTimeout(guard);
      done(result);
    }
    var guard = setTimeout(function () {
      finish({ error: new Error('IndexedDB has not answered') });
    }, ANSWER_MS);
    (function attempt() {
      readSave(function (err, files) {
        if (!err) return finish({ files: files });
        log('save: the saved game could not be read from this browser (' + err + ')');
        if (tries < READ_RETRIES_MS.length) setTimeout(attempt, READ_RETRIES_MS[tries++]);
        else finish({ error: err });
      });
    })();
  }

  // Until the save can be read, the game plays on a memory copy; once it can, the page reloads
  // and plays the saved game.
  function rereadLater() {
    if (page.rereading || page.suspended) return;
    page.rereading = setTimeout(function () {
      readSave(function (err) {
        page.rereading = 0;
        if (page.suspended) return;
        if (err) return rereadLater();
        log('save: the saved game can be read now; reloading to play it');
        reloadHandingOver('readAgain');
      });
    }, REREAD_MS);
  }

  function reloadHandingOver(say) {
    page.handoverSay = say;
    location.reload();
  }

  // The page that kept the save has gone and this one holds it now: it reloads to show the save
  // as that page left it, and keeps it from then on.
  function gotTheSave() {
    if (!page.started) {
      start.held = true;
      return begin();
    }
    if (page.suspended) return keeper.release();
    // Reading is what a page on a memory copy waits for; it hands the save to its reload.
    if (page.say === 'unread') return;
    log('save: the tab that kept the save has gone; reloading to keep it here');
    reloadHandingOver('keepsNow');
  }

  // The start: the save is asked for and read while the game downloads; the game starts once
  // both are known, and the art cache is read.
  var start = { held: null, read: null, art: false, ready: false };
  var handover = takeHandover();
  claim(handover, function (held) {
    start.held = held;
    begin();
  });
  readFirst(function (result) {
    start.read = result;
    begin();
  });

  Module.preRun = [function () {
    addRunDependency('gd-save');
    FS.mkdir(SAVE_DIR);
    loadArt(function () {
      start.art = true;
      begin();
    });
    start.ready = true;
    begin();
    if (navigator.storage && navigator.storage.persist) {
      navigator.storage.persist().then(function (granted) { page.persisted = granted; },
                                       function () {});
    }
  }];

  function begin() {
    if (page.started || !start.ready) return;
    if (!start.art || !start.read || start.held === null) {
      return showStatus('Opening your saved game\u2026');
    }
    var files = start.read.files || {};
    try {
      Object.keys(files).forEach(function (path) {
        var entry = files[path], at = entry.timestamp.getTime();
        FS.writeFile(path, bytesOf(entry));
        if (typeof entry.mode == 'number') FS.chmod(path, entry.mode);
        FS.utime(path, at, at);
        storedFiles[path] = entryStamp(entry);
      });
    } catch (e) {
      start.read = { error: e };
      log('save: the saved game could not be restored (' + e + ')');
    }
    if (start.read.error) {
      page.say = 'unread';
      args.push('--prefs', '');
      log('save: playing on a memory copy; nothing is saved until the saved game can be read');
      rereadLater();
    } else if (start.held) {
      page.keeps = true;
      page.say = handover ? handover.say || '' : '';
      args.push('--prefs', SAVE_FILE);
      log('save: this tab keeps the save (' +
          (files[SAVE_FILE] ? 'loaded ' + stamp() : 'none yet') + ')');
    } else {
      page.say = 'otherTab';
      args.push('--read-only', '--prefs', SAVE_FILE);
      log('save: another tab keeps the save; this one shows it read-only');
    }
    page.storedStamp = page.triedStamp = stamp();
    page.started = true;
    showStatus('Starting\u2026');
    afterCoverPainted(function () { removeRunDependency('gd-save'); });
  }

  // The cover is the page's largest contentful paint. The game's start holds the page's thread
  // until its first frame, which takes the cover away: a paint the browser had not yet recorded
  // by then would be lost, and the page would have none. So the start waits until the browser
  // has recorded it: a moment at most, and only where the browser records such paints and the
  // page is in view (a hidden page records none).
  var coverPaint = { seen: false, then: null };
  (function watchCoverPaint() {
    var types = (window.PerformanceObserver && PerformanceObserver.supportedEntryTypes) || [];
    if (types.indexOf('largest-contentful-paint') < 0) return (coverPaint.seen = true);
    new PerformanceObserver(function (list, observer) {
      observer.disconnect();
      coverPainted();
    }).observe({ type: 'largest-contentful-paint', buffered: true });
  })();
  function coverPainted() {
    coverPaint.seen = true;
    var then = coverPaint.then;
    coverPaint.then = null;
    if (then) then();
  }
  function afterCoverPainted(then) {
    if (coverPaint.seen || document.visibilityState === 'hidden') return then();
    coverPaint.then = then;
    setTimeout(coverPainted, 300);
  }

  // Tells the game what the player is to be told about the save.
  function tell(say) {
    page.say = say;
    if (page.started) Module.ccall('gd_page_says', null, [], []);
  }
  // Being told that this tab keeps the save (again) lasts until the player's next touch.
  function heard() {
    if (page.say === 'keepsNow' || page.say === 'readAgain') tell('');
  }
  document.addEventListener('pointerdown', heard, true);
  document.addEventListener('keydown', heard, true);

  // Copies the save file to IndexedDB; one copy at a time, and one more if the file changed
  // while it ran. `done` is called once the latest state is stored.
  function save(done) {
    if (done) page.waiting.push(done);
    if (!page.keeps || page.suspended) return flush();
    if (page.syncing) {
      page.again = true;
      return;
    }
    var now = stamp();
    if (now === page.storedStamp) return flush();
    if (!keeper.holds()) return keeper.onLost();
    page.syncing = true;
    page.triedStamp = now;
    var late = setTimeout(function () {
      savingStopped('this browser has not stored it for a while');
    }, ANSWER_MS);
    writeSave(function (err) {
      clearTimeout(late);
      page.syncing = false;
      if (err) {
        savingStopped('this browser refused to store it (' + err + ')');
        // Tried again once a second until a copy goes through, as the desktop retries.
        if (!page.retry) {
          page.retry = setTimeout(function () {
            page.retry = 0;
            save();
          }, 1000);
        }
      } else {
        page.storedStamp = now;
        page.copiedAt = performance.now();
        if (page.saveFailed) saveWorksAgain();
      }
      if (page.again || (!err && stamp() !== page.storedStamp)) {
        page.again = false;
        save();
      } else {
        flush();
      }
    });
  }
  function savingStopped(why) {
    page.saveFailed = true;
    page.noticeSerial++;
    Module.ccall('gd_page_save_failed', null, ['string'], [why]);
  }
  // After a refused copy, the first one that goes through is said for a few seconds.
  function saveWorksAgain() {
    page.saveFailed = false;
    var serial = ++page.noticeSerial;
    Module.ccall('gd_page_save_works', null, ['number'], [1]);
    setTimeout(function () {
      if (serial === page.noticeSerial) Module.ccall('gd_page_save_works', null, ['number'], [0]);
    }, 4000);
  }

  function flush() {
    var waiting = page.waiting;
    page.waiting = [];
    waiting.forEach(function (f) { f(); });
  }
  page.save = save;
  // True when the save file as it stands is in IndexedDB (or this page does not keep it).
  page.settled = function () {
    return !page.keeps ||
           (!page.syncing && page.waiting.length === 0 && stamp() === page.storedStamp);
  };
  page.saveFile = SAVE_FILE;

  // The art cache: read at the start, then copied a while after the first frame, now and then,
  // and when the tab is hidden. Its connection is closed after each copy, so an idle page holds
  // none. A cache that could not be read is not written either, nor one of a tab that does not
  // keep the save: the copy would take out what is not in this page's folder.
  var artSyncing = false, artKept = true;
  function syncArt(populate, done) {
    artSyncing = true;
    function finish(err) {
      artSyncing = false;
      var db = IDBFS.dbs[CACHE_DIR];
      delete IDBFS.dbs[CACHE_DIR];
      if (db) db.close();
      done(err);
    }
    try {
      IDBFS.syncfs(FS.lookupPath(CACHE_DIR).node.mount, populate, finish);
    } catch (e) {
      finish(e);
    }
  }
  function loadArt(done) {
    FS.mkdir(CACHE_DIR);
    FS.mount(IDBFS, {}, CACHE_DIR);
    ENV.XDG_CACHE_HOME = CACHE_DIR;
    var answered = false;
    function answer(why) {
      if (answered) return;
      answered = true;
      clearTimeout(guard);
      if (why) {
        artKept = false;
        log('art cache: ' + why + '; the art is drawn afresh and not kept');
      }
      done();
    }
    var guard = setTimeout(function () { answer('IndexedDB has not answered'); }, ANSWER_MS);
    syncArt(true, function (err) { answer(err ? 'not read (' + err + ')' : ''); });
  }
  function saveArt() {
    if (artSyncing || !artKept || !page.keeps || page.suspended) return;
    syncArt(false, function (err) {
      if (err) log('art cache: not kept (' + err + ')');
    });
  }

  page.afterFrame = function (drawn) {
    if (drawn && !page.firstFrameAt) {
      page.firstFrameAt = performance.now();
      var loading = document.getElementById('loading');
      if (loading) loading.remove();
      setTimeout(saveArt, 5000);
      setInterval(saveArt, 30000);
    }
    if (page.keeps && stamp() !== page.triedStamp) save();
  };

  // Put away (the back/forward cache, a frozen tab, or gone for good): the last changes are
  // stored in one transaction begun now, the databases are closed once that is under way, and
  // the save is let go, with a word to the tab's next page that it is coming.
  function putAway() {
    if (page.suspended) return;
    page.suspended = true;
    clearTimeout(page.retry);
    clearTimeout(page.rereading);
    page.retry = page.rereading = 0;
    if (page.keeps && stamp() !== page.triedStamp) {
      var now = stamp();
      page.triedStamp = now;
      writeSave(function (err) {
        if (!err) page.storedStamp = now;
      });
    }
    if (keeper.holds()) leaveHandover(page.handoverSay);
    whenOpened(function () {
      closeSave();
      keeper.release();
    });
  }

  // Back from being put away: a keeping page takes the save again and goes on only if nobody
  // saved meanwhile; otherwise it reloads to show the save as it is. A page that did not keep it
  // reloads if the save moved on, and waits in line again.
  function wake() {
    if (!page.suspended) return;
    page.suspended = false;
    if (!page.started || page.say === 'unread') return location.reload();
    var h = takeHandover();
    var kept = page.keeps;
    page.keeps = false;
    function sameSave(then) {
      readSave(function (err, files) {
        if (err || entryStamp(files[SAVE_FILE]) !== page.storedStamp) {
          log('save: the save moved on while this page was away; reloading to show it');
          return kept ? reloadHandingOver('') : location.reload();
        }
        then();
      });
    }
    if (!kept) return sameSave(function () { keeper.request(false, gotTheSave); });
    claim(h, function (held) {
      if (!held) {
        log('save: another page keeps the save now; reloading to show it');
        return location.reload();
      }
      sameSave(function () {
        page.keeps = true;
        save();
      });
    });
  }

  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState !== 'hidden' || page.suspended) return;
    save();
    saveArt();
  });
  window.addEventListener('pagehide', putAway);
  document.addEventListener('freeze', putAway);
  window.addEventListener('pageshow', function (e) {
    if (e.persisted) wake();
  });
  document.addEventListener('resume', wake);

  // Browsers start sound only from a gesture; a touch's end, a click or a key is one.
  function resumeSound() {
    var ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state === 'suspended') ctx.resume();
  }
  ['touchend', 'pointerup', 'click', 'keydown'].forEach(function (type) {
    document.addEventListener(type, resumeSound, true);
  });
  page.soundState = function () {
    var ctx = Module.SDL2 && Module.SDL2.audioContext;
    return ctx ? ctx.state : 'none';
  };

  // The back button: one history entry of the game's own, taken again after each press the game
  // used. On the last screen the press leaves the page. The entry is made after the first touch,
  // as browsers skip entries a page made without one.
  function armBack() {
    if (page.backArmed || page.quitShown) return;
    page.backArmed = true;
    history.pushState({ glimmerdeep: true }, '');
  }
  // A reload keeps the entry the page made before: it is taken again, not piled on.
  function backEntryKept() {
    page.backArmed = !!(history.state && history.state.glimmerdeep);
  }
  backEntryKept();
  document.addEventListener('pointerdown', armBack, true);
  document.addEventListener('keydown', armBack, true);
  window.addEventListener('popstate', function () {
    if (!page.backArmed) return;
    page.backArmed = false;
    if (page.quitShown) return;
    if (Module._gd_page_back()) {
      armBack();
    } else {
      history.back();
    }
  });
  document.addEventListener('contextmenu', function (e) { e.preventDefault(); });

  // The browser's wish for less motion; the game follows it on its first run only, and the
  // player's own choice on the Settings screen after that.
  function askForLessMotion(args) {
    if (window.matchMedia && matchMedia('(prefers-reduced-motion: reduce)').matches) {
      args.push('--reduced-motion');
    }
  }

  // The game closed itself (its Quit screen): the save is stored, the page says so.
  page.quit = function () {
    page.quitShown = true;
    save(function () {
      var quit = document.getElementById('quit');
      if (!quit) return;
      var text = quit.querySelector('div');
      if (text && page.say === 'unread') {
        text.textContent = 'This browser would not read your saved game; nothing from this tab ' +
                           'was saved.';
      } else if (text && !page.keeps) {
        text.textContent = 'This tab did not save; your game is kept by the tab that saves it.';
      } else if (text && page.saveFailed) {
        text.textContent = 'This browser would not keep your last turns.';
      }
      quit.hidden = false;
    });
  };

  // The page's tests ask the game questions and run its automation commands (JSON answers).
  page.query = function (line) {
    return JSON.parse(Module.ccall('gd_page_query', 'string', ['string'], [line]));
  };
})();
