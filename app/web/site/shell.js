// The page around the game's module: loading bar, saves in the browser's storage, the page's
// visibility and back gesture as the game's background notice and back key, sound after the first
// touch, the driver for scripts (window.strokeforge.drive), and the offline copy (sw.js).
'use strict';
(function () {
  const SAVE_DIR = '/save';
  const canvas = document.getElementById('canvas');
  const bar = document.querySelector('#loading > div');
  const message = document.getElementById('message');
  const say = (text) => { message.textContent = text; };

  // ?seed=3&lockstep becomes --seed 3 --lockstep: the game's own command line. The page plays
  // from the saves folder with the driver open to scripts; ?headless&bench times the benchmark
  // battle instead (in a folder of its own, and its figures go to the console).
  const query = new URLSearchParams(location.search);
  const args = [];
  if (!query.has('data-dir') && !query.has('bench')) args.push('--data-dir', SAVE_DIR);
  if (!query.has('headless')) args.push('--drive');
  for (const [name, value] of query) {
    args.push('--' + name);
    if (value !== '') args.push(value);
  }

  // Browsers hold sound back until the person touches the page: every audio context the module
  // makes is resumed at the first touch, click or key.
  const audioContexts = [];
  for (const name of ['AudioContext', 'webkitAudioContext']) {
    const Original = window[name];
    if (!Original) continue;
    window[name] = class extends Original {
      constructor(...a) { super(...a); audioContexts.push(this); }
    };
  }
  const resumeAudio = () => { for (const c of audioContexts) if (c.state !== 'running') c.resume(); };
  for (const type of ['pointerdown', 'pointerup', 'touchend', 'keydown']) window.addEventListener(type, resumeAudio, true);

  // Driver answers come back in the order the commands went in.
  const waiting = [];
  let markReady, markFirstFrame;
  const ready = new Promise((resolve) => { markReady = resolve; });
  const firstFrame = new Promise((resolve) => { markFirstFrame = resolve; });

  // Saves: after each save the folder is written into IndexedDB (IDBFS's own records, which it
  // reads back at the start). The writes are all issued at once, inside the call, so that a save
  // made as the page goes away (pagehide) is stored before the page is gone: IDBFS's own sync
  // first reads what is stored, and a closing page does not wait for that.
  function persist() {
    const IDBFS = Module.FS.filesystems.IDBFS;
    const db = IDBFS.dbs[SAVE_DIR];
    const failed = (error) => console.warn('strokeforge: the save could not be stored in the browser:', error);
    if (!db) {   // not opened yet: the start's read has not finished
      Module.FS.syncfs(false, (error) => { if (error) failed(error); });
      return;
    }
    let local = null;
    IDBFS.getLocalSet(Module.FS.lookupPath(SAVE_DIR).node.mount, (error, set) => { if (error) failed(error); else local = set; });
    if (!local) return;
    const transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
    transaction.onerror = (e) => { failed(transaction.error); e.preventDefault(); };
    const store = transaction.objectStore(IDBFS.DB_STORE_NAME);
    for (const path of Object.keys(local.entries).sort()) {
      IDBFS.loadLocalEntry(path, (error, entry) => { if (error) failed(error); else store.put(entry, path); });
    }
    if (transaction.commit) transaction.commit();   // now, not once the page's next task runs
    // What the folder no longer holds (a replaced file's temporary copy) goes from the store too.
    const keys = db.transaction([IDBFS.DB_STORE_NAME], 'readonly').objectStore(IDBFS.DB_STORE_NAME).getAllKeys();
    keys.onsuccess = () => {
      const gone = keys.result.filter((key) => !(key in local.entries));
      if (!gone.length) return;
      const cleanup = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite').objectStore(IDBFS.DB_STORE_NAME);
      for (const key of gone) cleanup.delete(key);
    };
  }

  const Module = window.Module = {
    canvas,
    arguments: args,
    print: (text) => console.log(text),
    // The game's own errors (a bad ?option, say) are shown on the page as well.
    printErr: (text) => {
      console.log(text);
      if (/^strokeforge: /.test(text)) say(text.replace(/^strokeforge: /, ''));
    },
    preRun: [() => {
      Module.FS.mkdir(SAVE_DIR);
      Module.FS.mount(Module.FS.filesystems.IDBFS, {}, SAVE_DIR);
      Module.addRunDependency('saves');
      Module.FS.syncfs(true, (error) => {
        if (error) console.warn('strokeforge: no stored save could be read:', error);
        Module.removeRunDependency('saves');
      });
    }],
    setStatus: (text) => {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
      if (m) bar.style.width = (90 * Number(m[1]) / Number(m[2])).toFixed(1) + '%';
    },
    monitorRunDependencies: (left) => { if (left === 0) bar.style.width = '95%'; },
    onAbort: (what) => say('The game stopped: ' + what),
    sfAnswer: (line) => {
      const next = waiting.shift();
      if (next) next(JSON.parse(line));
    },
    sfReady: () => markReady(),
    sfFirstFrame: () => {
      document.getElementById('loading').remove();
      say('');
      markFirstFrame(performance.now());
    },
    sfPersistSaves: persist,
  };

  // The page's visibility is the game's background and foreground notice: hidden saves, visible
  // again counts the time away.
  const background = (hidden) => { if (Module._sf_background) Module._sf_background(hidden ? 1 : 0); };
  document.addEventListener('visibilitychange', () => background(document.visibilityState === 'hidden'));
  window.addEventListener('pagehide', () => background(true));
  window.addEventListener('pageshow', (e) => { if (e.persisted) background(false); });

  // The browser's back gesture is the game's back key; the page stays.
  history.pushState({ strokeforge: true }, '');
  window.addEventListener('popstate', () => {
    if (Module._sf_back) Module._sf_back();
    history.pushState({ strokeforge: true }, '');
  });
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());

  window.strokeforge = {
    ready,
    firstFrame,
    // One driver command (an object or its JSON text) in, its answer out.
    drive: async (command) => {
      await ready;
      const line = typeof command === 'string' ? command : JSON.stringify(command);
      return new Promise((resolve) => {
        waiting.push(resolve);
        Module.ccall('sf_drive', null, ['string'], [line]);
      });
    },
  };

  window.addEventListener('error', (e) => say('The game stopped: ' + e.message));
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('strokeforge: no offline copy:', e));
  }
})();
