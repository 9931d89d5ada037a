// The page's side of the game, run before the game starts: the options from the address, the
// save folder kept in IndexedDB, one saving tab at a time, sound after the first touch, the
// phone's back button, and what the page shows when the game quits.
(function () {
  'use strict';
  var SAVE_DIR = '/save';
  var SAVE_FILE = SAVE_DIR + '/prefs.sqlite3';
  // The drawn art the game keeps between launches, in IndexedDB too: a second visit decodes its
  // pictures instead of drawing them again before the first frame.
  var CACHE_DIR = '/cache';
  var page = {
    ownsSave: false,
    firstFrameAt: 0, // ms after navigation
    syncs: 0,
    syncing: false,
    again: false,
    waiting: [],
    lastStamp: '',
    quitShown: false,
    backArmed: false,
    saveFailed: false,
    retry: 0,
    noticeSerial: 0,
  };
  Module.gdPage = page;

  // ?seed=N&scene=NAME: the game's own command line options; ?density=N caps canvas pixels.
  var params = new URLSearchParams(location.search);
  var args = [];
  if (params.get('seed')) args.push('--seed', params.get('seed'));
  if (params.get('scene')) args.push('--scene', params.get('scene'));
  page.densityCap = Number(params.get('density')) || 2;
  Module.arguments = args;
  Module.canvas = document.getElementById('canvas');
  Module.print = function (text) { console.log(text); };
  Module.printErr = function (text) { console.log(text); };

  // One tab saves; any other runs on a memory store and says so (see the game's notice). A page
  // being reloaded lets go of the save a moment after the new one starts: wait that long.
  function takeLock() {
    if (!navigator.locks) return Promise.resolve(true);
    return new Promise(function (resolve) {
      var abort = typeof AbortController == 'function' ? new AbortController() : null;
      var timer = setTimeout(function () {
        if (abort) abort.abort();
        resolve(false);
      }, 3000);
      navigator.locks.request('glimmerdeep-save', abort ? { signal: abort.signal } : {},
                              function () {
        clearTimeout(timer);
        resolve(true);
        return new Promise(function () {}); // held while the page lives
      }).catch(function () {});
    });
  }

  Module.preRun = [function () {
    addRunDependency('gd-save');
    takeLock().then(function (owns) {
      page.ownsSave = owns;
      console.log(owns ? 'save: this tab keeps the save' : 'save: another tab keeps the save');
      FS.mkdir(SAVE_DIR);
      FS.mkdir(CACHE_DIR);
      FS.mount(IDBFS, {}, CACHE_DIR);
      ENV.XDG_CACHE_HOME = CACHE_DIR;
      if (owns) {
        args.push('--prefs', SAVE_FILE);
        FS.mount(IDBFS, {}, SAVE_DIR);
      } else {
        args.push('--prefs', '');
      }
      // Loads every mount: the save (when this tab keeps it) and the art.
      FS.syncfs(true, function (err) {
        if (err) console.log('save: the saved game could not be read from this browser: ' + err);
        else console.log('save: loaded from IndexedDB (' + stamp() + ')');
        page.lastStamp = stamp();
        removeRunDependency('gd-save');
      });
    });
    if (navigator.storage && navigator.storage.persist) {
      navigator.storage.persist().then(function (granted) { page.persisted = granted; },
                                       function () {});
    }
  }];

  // The save file's time and size: they change with every committed frame.
  function stamp() {
    try {
      var s = FS.stat(SAVE_FILE);
      return s.mtime.getTime() + ':' + s.size;
    } catch (e) {
      return '';
    }
  }

  // Copies the save folder to IndexedDB; one copy at a time, and one more if the file changed
  // while it ran. `done` is called once the latest state is stored.
  function save(done) {
    if (done) page.waiting.push(done);
    if (!page.ownsSave) return flush();
    if (page.syncing) {
      page.again = true;
      return;
    }
    page.syncing = true;
    page.lastStamp = stamp();
    syncMount(SAVE_DIR, function (err) {
      page.syncing = false;
      if (err) {
        page.saveFailed = true;
        page.noticeSerial++;
        Module.ccall('gd_page_save_failed', null, ['string'],
                     ['this browser refused to store it (' + err + ')']);
        // Tried again once a second until a copy goes through, as the desktop retries.
        if (!page.retry) {
          page.retry = setTimeout(function () {
            page.retry = 0;
            save();
          }, 1000);
        }
      } else {
        page.syncs++;
        if (page.saveFailed) saveWorksAgain();
      }
      if (page.again || stamp() !== page.lastStamp) {
        page.again = false;
        save();
      } else {
        flush();
      }
    });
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
  // Copies one mounted folder to IndexedDB (FS.syncfs would copy every mount each time).
  function syncMount(dir, done) {
    try {
      IDBFS.syncfs(FS.lookupPath(dir).node.mount, false, done);
    } catch (e) {
      done(e);
    }
  }

  // The art cache: a while after the first frame, then now and then, and when the page goes.
  var cacheSyncing = false;
  function saveArt() {
    if (cacheSyncing) return;
    cacheSyncing = true;
    syncMount(CACHE_DIR, function (err) {
      cacheSyncing = false;
      if (err) console.log('art cache: not kept (' + err + ')');
    });
  }

  function flush() {
    var waiting = page.waiting;
    page.waiting = [];
    waiting.forEach(function (f) { f(); });
  }
  page.save = save;
  // True when the save file as it stands is in IndexedDB.
  page.settled = function () {
    return !page.ownsSave || (!page.syncing && page.waiting.length === 0 &&
                              stamp() === page.lastStamp && page.syncs > 0);
  };
  page.saveFile = SAVE_FILE;

  page.afterFrame = function (drawn) {
    if (drawn && !page.firstFrameAt) {
      page.firstFrameAt = performance.now();
      var loading = document.getElementById('loading');
      if (loading) loading.remove();
      setTimeout(saveArt, 5000);
      setInterval(saveArt, 30000);
    }
    if (page.ownsSave && stamp() !== page.lastStamp) save();
  };
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState !== 'hidden') return;
    save();
    saveArt();
  });
  window.addEventListener('pagehide', function () {
    save();
    saveArt();
  });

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

  // The game closed itself (its Quit screen): the save is stored, the page says so.
  page.quit = function () {
    page.quitShown = true;
    save(function () {
      var quit = document.getElementById('quit');
      if (!quit) return;
      var text = quit.querySelector('div');
      if (text && !page.ownsSave) {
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
