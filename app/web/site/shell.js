// The page around the game's module: loading bar, saves in the browser's storage, the page's
// visibility and back gesture as the game's background notice and back key, sound after the first
// touch, the driver for scripts (window.strokeforge.drive), and the offline copy (sw.js).
'use strict';
(function () {
  const SAVE_DIR = '/save';
  const REPLAY_FILE = '/link.sfreplay';
  const REPLAYS_DIR = SAVE_DIR + '/replays';
  const canvas = document.getElementById('canvas');
  const bar = document.querySelector('#loading > div');
  const message = document.getElementById('message');
  const say = (text) => { message.textContent = text; };

  // ?seed=3&lockstep becomes --seed 3 --lockstep: the game's own command line. The page plays
  // from the saves folder with the driver open to scripts; ?headless&bench times the benchmark
  // battle instead (in a folder of its own, and its figures go to the console).
  const query = new URLSearchParams(location.search);
  const args = [];
  // #replay=<link> plays that battle (--replay) on a throwaway copy of its saves: the player's own
  // folder is not even opened.
  const replayLink = /^#replay=(.*)$/.exec(location.hash);
  if (replayLink) {
    args.push('--replay', REPLAY_FILE);
    canvas.classList.add('replay');
    // The recording has its own pauses: the page going out of sight or focus must not add any
    // (the window's notices would reach the game before the recorded ones).
    for (const [target, type] of [[window, 'blur'], [window, 'focus'], [document, 'visibilitychange']]) {
      target.addEventListener(type, (e) => e.stopImmediatePropagation(), true);
    }
  } else {
    if (!query.has('data-dir') && !query.has('bench')) args.push('--data-dir', SAVE_DIR);
    if (!query.has('headless')) args.push('--drive');
  }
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
      if (!/^strokeforge: /.test(text)) return;
      say(text.replace(/^strokeforge: /, ''));
      if (/^strokeforge: error: /.test(text)) document.getElementById('loading')?.remove();
    },
    preRun: [() => {
      if (replayLink) {
        const bytes = unpackLink(replayLink[1]);
        if (bytes) Module.FS.writeFile(REPLAY_FILE, bytes);
        return;
      }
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
      document.getElementById('loading')?.remove();
      say('');
      markFirstFrame(performance.now());
    },
    sfPersistSaves: () => { if (!replayLink) persist(); },
    sfReplayEnded: (same) => console.log(`strokeforge: the battle ended ${same ? 'as' : 'unlike what was'} recorded`),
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

  // Links: the replay file's bytes as base64url without padding (app/replay/replay_link.h).
  function packLink(bytes) {
    let binary = '';
    for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }
  // Nothing for text no packing gives: a character outside the alphabet, or one left over.
  function unpackLink(text) {
    if (!/^[A-Za-z0-9_-]*$/.test(text) || text.length % 4 === 1) return null;
    const binary = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
    return Uint8Array.from(binary, (c) => c.charCodeAt(0));
  }
  if (replayLink && !unpackLink(replayLink[1])) {
    Module.noInitialRun = true;
    Module.printErr('strokeforge: error: --replay: the link is refused: damaged (it holds a character no replay link has, or is cut short)');
  }

  // The newest kept battle's link, or nothing before the first battle ends.
  function lastBattleLink() {
    if (!Module.FS || !Module.FS.analyzePath(REPLAYS_DIR).exists) return null;
    const names = Module.FS.readdir(REPLAYS_DIR).filter((n) => /^battle-\d+\.sfreplay$/.test(n)).sort();
    if (!names.length) return null;
    const link = packLink(Module.FS.readFile(REPLAYS_DIR + '/' + names[names.length - 1]));
    return location.origin + location.pathname + '#replay=' + link;
  }

  // The page's own controls, where the game leaves room: in a replay, play it again (the
  // page opens anew, as the battle starts from the recorded start) and back to the game; else,
  // the link of the last battle, copied for a chat message.
  function control(text, where, onClick) {
    const button = document.createElement('button');
    button.className = 'page-control ' + where;
    button.textContent = text;
    button.addEventListener('click', onClick);
    document.body.appendChild(button);
    return button;
  }
  if (replayLink) {
    control('\u21bb Play again', 'left', () => location.reload());
    control('Your game', 'right', () => { location.href = location.pathname + location.search; });
  } else {
    control('Share last battle', 'left', async () => {
      const link = lastBattleLink();
      if (!link) { say('No battle kept yet: play one first.'); return; }
      console.log('strokeforge: the last battle\'s link (' + link.length + ' characters): ' + link);
      try {
        await navigator.clipboard.writeText(link);
        say(`The last battle's link is copied (${link.length} characters).`);
      } catch (e) {
        window.prompt('The last battle\'s link:', link);
      }
    });
  }
  // A new link in the address bar of an open page: open it.
  window.addEventListener('hashchange', () => location.reload());

  window.strokeforge = {
    ready,
    firstFrame,
    lastBattleLink,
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
