// The saved record in the browser's storage. The game's record is an SQLite file in the
// page's memory; this keeps its durable copy: one IndexedDB entry holding the whole file,
// read before the game starts and replaced after every commit in one transaction of its own
// (durability "strict"), the frame's commits folded into one. Until the storage has committed
// a change the page shows "saving"; a storage that is missing, fails or is cleared makes the
// game show its warning strip, and the record is written again as soon as the storage works.
// One tab plays at a time (Web Locks): a second tab's copy would overwrite the first one's.
'use strict';
(function () {
  const DATABASE = 'poopisland';
  const ENTRIES = 'record';
  const RECORD = 'progress.db';
  const FILE = 'file:';               // the key prefix of a kept file, before its path
  const OLD_DATABASE = '/libsdl';      // where earlier builds copied the whole persistent folder
  const OPEN_WAIT_MS = 5000;           // a storage that does not answer counts as missing
  const RETRY_MS = 2000;

  const state = window.poopisland;
  // What the game and the tests read: `files` (what was read at the start, by file-name suffix),
  // `committed` and `saved` (commits sent, and the last one the storage has committed) with
  // their times (performance.now()), and `opens` (how often the database was opened).
  const record = { files: null, rewrite: false, failing: false, problem: '', committed: 0, saved: 0,
                   committedAt: 0, savedAt: 0, opens: 0, save };
  state.record = Module.record = record;
  state.saving = false;

  let db = null;           // the open database, null while there is none
  let writable = false;    // the start read what was stored: writing cannot overwrite a record unread
  let latest = null;       // the record's newest bytes: written again whenever the storage comes back
  let latestSeq = 0;
  let writing = false, queued = false, retry = 0;

  const saving = document.createElement('div');
  saving.id = 'saving';
  saving.textContent = '저장 중… (Saving)';
  // Just above the game where the screen leaves room (the page centres the canvas, var(--game-h)
  // high, in the safe area), else over its top edge.
  saving.style.cssText = 'position:fixed;left:50%;transform:translateX(-50%);' +
    'top:max(calc(env(safe-area-inset-top,0px) + 4px), calc(50% + (env(safe-area-inset-top,0px) - ' +
    'env(safe-area-inset-bottom,0px)) / 2 - var(--game-h,100vh) / 2 - 26px));' +
    'padding:3px 10px;border-radius:10px;background:rgba(0,0,0,.55);color:#fff;font:13px sans-serif;' +
    'pointer-events:none;z-index:5;opacity:0;transition:opacity .3s';
  document.addEventListener('DOMContentLoaded', () => document.body.appendChild(saving));
  function showSaving(on) {
    // It shows at once, with the frame that shows the change, and fades once the change is kept.
    saving.style.transition = on ? 'none' : 'opacity .3s';
    saving.style.opacity = on ? '1' : '0';
    state.saving = on;
  }

  function setFailing(failing, why) {
    if (why) record.problem = String(why);
    if (record.failing === failing) return;
    record.failing = failing;
    if (failing) console.warn('poopisland: progress cannot be saved in the browser\'s storage: ' + record.problem);
    else console.log('poopisland: the browser\'s storage takes the record again');
    if (window.Module && Module.calledRun) Module.ccall('pi_web_record_storage_failing', null, ['number'], [failing ? 1 : 0]);
  }

  const request = (r) => new Promise((ok, fail) => { r.onsuccess = () => ok(r.result); r.onerror = () => fail(r.error); });

  function openDatabase() {
    return new Promise((ok, fail) => {
      let r, done = false;
      const end = (f, value) => { if (!done) { done = true; clearTimeout(timer); f(value); } };
      const timer = setTimeout(() => end(fail, new Error('the storage does not answer')), OPEN_WAIT_MS);
      try {
        r = indexedDB.open(DATABASE, 1);  // throws where there is no indexedDB at all, or it is refused
      } catch (e) { end(fail, e); return; }
      r.onupgradeneeded = () => r.result.createObjectStore(ENTRIES);
      r.onerror = () => end(fail, r.error);
      r.onsuccess = () => {
        const opened = r.result;
        if (done) { opened.close(); return; }  // too late: this run goes on without it
        record.opens++;
        // The browser closes it when the site's storage is cleared: a new one takes the record at once.
        opened.onclose = () => lost(opened, 'the browser closed the storage (cleared?)');
        opened.onversionchange = () => { opened.close(); lost(opened, 'another page upgraded the storage'); };
        end(ok, opened);
      };
    });
  }

  // The record as earlier builds left it: files of the persistent folder in IDBFS's database.
  async function readOldRecord() {
    if (!indexedDB.databases || !(await indexedDB.databases()).some((d) => d.name === OLD_DATABASE)) return null;
    const old = await request(indexedDB.open(OLD_DATABASE));
    try {
      if (!old.objectStoreNames.contains('FILE_DATA')) return null;
      const files = old.transaction('FILE_DATA').objectStore('FILE_DATA');
      const keys = await request(files.getAllKeys());
      const found = {};
      for (const suffix of ['', '-wal']) {
        const key = keys.find((k) => String(k).endsWith('/' + RECORD + suffix));
        if (key !== undefined) found[suffix] = (await request(files.get(key))).contents;
      }
      return found[''] ? found : null;
    } finally { old.close(); }
  }

  async function load() {
    try {
      db = await openDatabase();
    } catch (e) {
      setFailing(true, 'no storage: ' + (e && e.message || e));
      return;
    }
    try {
      await placeKeptFiles();
      const stored = await request(db.transaction(ENTRIES).objectStore(ENTRIES).get(RECORD));
      if (stored) {
        record.files = { '': new Uint8Array(stored) };
        latest = record.files[''];
      } else {
        const old = await readOldRecord();
        if (old) { record.files = old; record.rewrite = true; }
      }
      writable = true;
    } catch (e) {
      setFailing(true, 'the stored record cannot be read: ' + (e && e.message || e));
    }
  }

  // Files the game keeps beside the record (its replays), one entry each under FILE + their
  // path: written back into the game's file system before it starts.
  async function placeKeptFiles() {
    const entries = db.transaction(ENTRIES).objectStore(ENTRIES);
    const keys = (await request(entries.getAllKeys())).filter((k) => String(k).startsWith(FILE));
    for (const key of keys) {
      const path = String(key).slice(FILE.length);
      const bytes = await request(entries.get(key));
      try {
        FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
        FS.writeFile(path, new Uint8Array(bytes));
      } catch (e) {
        console.warn('poopisland: a kept file could not be put back: ' + path, e);
      }
    }
  }

  // Called by the game when it has changed the files of `folder`: the stored copies become
  // the folder's files, those it no longer holds are dropped, in one transaction.
  function keepFolder(folder) {
    if (!writable || !db) return;
    const prefix = FILE + folder.replace(/\/$/, '') + '/';
    let names = [];
    try {
      names = FS.readdir(folder).filter((n) => FS.isFile(FS.stat(folder + '/' + n).mode));
    } catch (e) { /* no folder: nothing kept */ }
    try {
      const t = db.transaction(ENTRIES, 'readwrite', { durability: 'strict' });
      const entries = t.objectStore(ENTRIES);
      for (const name of names) entries.put(FS.readFile(folder + '/' + name), prefix + name);
      entries.getAllKeys().onsuccess = (e) => {
        for (const key of e.target.result) {
          const k = String(key);
          if (k.startsWith(prefix) && !names.includes(k.slice(prefix.length))) entries.delete(key);
        }
      };
      t.onabort = () => console.warn('poopisland: the kept files of ' + folder + ' were not stored: ' + (t.error && t.error.message));
    } catch (e) {
      console.warn('poopisland: the kept files of ' + folder + ' were not stored: ' + (e && e.message || e));
    }
  }
  record.keepFolder = keepFolder;

  // Called by the game after each commit with the whole record.
  function save(bytes) {
    latest = bytes;
    latestSeq = ++record.committed;
    record.committedAt = performance.now();
    if (!writable) return;  // failing already; the warning strip says so
    showSaving(true);
    // Every commit of this frame goes in one transaction, after the frame.
    if (!queued) { queued = true; queueMicrotask(write); }
  }

  function write() {
    queued = false;
    if (writing || !latest || !writable) return;
    if (!db) { reopen(); return; }
    const seq = latestSeq, bytes = latest;
    let t;
    try {
      t = db.transaction(ENTRIES, 'readwrite', { durability: 'strict' });
      t.objectStore(ENTRIES).put(bytes, RECORD);
      if (t.commit) t.commit();
    } catch (e) {  // the database went away under us
      failed(e);
      return;
    }
    writing = true;
    t.oncomplete = () => {
      writing = false;
      record.saved = Math.max(record.saved, seq);
      record.savedAt = performance.now();
      setFailing(false);
      if (latestSeq > seq) write();
      else showSaving(false);
    };
    t.onabort = () => { writing = false; failed(t.error || new Error('the transaction was aborted')); };
  }

  function failed(e) {
    setFailing(true, e && e.name === 'QuotaExceededError' ? 'the storage is full' : (e && e.message) || e);
    showSaving(false);
    if (!retry) retry = setTimeout(() => { retry = 0; write(); }, RETRY_MS);
  }

  function lost(which, why) {
    if (db !== which) return;
    db = null;
    setFailing(true, why);
    reopen();
  }

  let reopening = false;
  function reopen() {
    if (reopening) return;
    reopening = true;
    openDatabase().then((opened) => {
      reopening = false;
      db = opened;
      if (latest) write();
      else setFailing(false);  // nothing was stored to put back
    },
                        (e) => { reopening = false; failed(e); });
  }

  // The lock is held for the page's life; a second tab waits for it, saying so.
  function whenOnlyTab(start) {
    if (!navigator.locks) return start();
    const holdForever = () => new Promise(() => {});
    navigator.locks.request('poopisland-record', { ifAvailable: true }, (lock) => {
      if (lock) { start(); return holdForever(); }
      state.waitingForTab = true;
      document.getElementById('other-tab').style.display = 'flex';
      navigator.locks.request('poopisland-record', () => {
        state.waitingForTab = false;
        document.getElementById('other-tab').style.display = 'none';
        start();
        return holdForever();
      });
      return undefined;
    });
  }

  Module.preRun.push(() => {
    addRunDependency('record');
    whenOnlyTab(() => load().finally(() => {
      removeRunDependency('record');
      window.dispatchEvent(new Event('poopisland-storage-ready'));
    }));
  });
})();
