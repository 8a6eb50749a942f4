// Granja's page: starts the game once this tab holds the save, keeps the save in IndexedDB,
// shows "Toca para empezar" so that sound may play, pauses while the tab is hidden, turns the
// back gesture into the game's back key, and moves save files in and out. The game's C++ side
// calls window.granjaPage (src/host/backend/web/WebPlatform.cpp).
(function () {
  'use strict';
  const DATA = '/granja';
  const canvas = document.getElementById('canvas');
  const startNotice = document.getElementById('inicio');
  const startText = document.getElementById('inicio-texto');
  const show = (id, text) => {
    const el = document.getElementById(id);
    if (text !== undefined) el.querySelector('p:not(.titulo)').textContent = text;
    el.hidden = false;
  };

  const page = {
    state: 'cargando',          // cargando, listo (waiting for the tap), jugando, ocupada, libre (the other tab closed), fallo
    timings: {},                // milliseconds since navigation: firstFrame, started
    frameTimes: [],             // the last frames' work in milliseconds
    framesDone: 0,
    backPresses: 0,
    syncing: false,
    syncAgain: false,
    syncs: 0,                   // copies of the save finished (tests wait on it)
    pickedFile: null,
    onSynced: [],
    // Whether the browser promised to keep the save: 1 kept, 0 it may clear it (the promise
    // refused, or a private window), -1 not known yet.
    storageKept: -1,
    // Copies of the save refused because the browser's storage is full; 0 again once one fits.
    fullCopies: 0,

    takeBackPresses() { const n = this.backPresses; this.backPresses = 0; return n; },

    // Copies the in-memory files of the data folder into IndexedDB; one copy at a time, and one
    // more when something was saved while a copy ran.
    syncSave() {
      if (typeof FS === 'undefined' || this.state === 'ocupada') return;
      if (this.syncing) { this.syncAgain = true; return; }
      this.syncing = true;
      FS.syncfs(false, (err) => {
        this.syncing = false;
        if (err) {
          console.error('[error] the save could not be copied into the browser storage: ' + err);
          if (isQuotaError(err)) this.fullCopies++;
        } else {
          this.syncs++;
          this.fullCopies = 0;
        }
        if (this.syncAgain) { this.syncAgain = false; this.syncSave(); return; }
        const waiting = this.onSynced; this.onSynced = [];
        waiting.forEach((f) => f());
      });
    },

    frameDone(ms) {
      this.framesDone++;
      this.frameTimes.push(ms);
      if (this.frameTimes.length > 240) this.frameTimes.shift();
    },

    firstFrameDrawn() {
      this.timings.firstFrame = performance.now();
      keepOfflineCopy();
      // The farm waits behind the notice: no game time passes before the player is there.
      Module.pauseMainLoop();
      this.state = 'listo';
      startText.textContent = 'Toca para empezar';
    },

    offerDownload(path, name) {
      try {
        const bytes = FS.readFile(path);
        const url = URL.createObjectURL(new Blob([bytes], { type: 'application/x-sqlite3' }));
        const a = document.createElement('a');
        a.href = url; a.download = name; a.hidden = true;
        document.body.appendChild(a); a.click(); a.remove();
        setTimeout(() => URL.revokeObjectURL(url), 60000);
        return 1;
      } catch (e) {
        console.error('[error] download of ' + path + ' failed: ' + e);
        return 0;
      }
    },

    // The picked file goes into the game's memory file system only when it is no larger than
    // a save can be (`maxBytes`); a larger one is never read, and the game is told its size.
    // The page keeps no hold on it either way: the input is cleared, and the game removes
    // the copy once it is done with it.
    pickFile(folder, maxBytes) {
      const input = document.getElementById('elegir-partida');
      input.value = '';
      input.onchange = async () => {
        const file = input.files && input.files[0];
        input.value = '';
        if (!file) return;
        if (file.size > maxBytes) {
          this.pickedFile = { path: '', bytes: file.size };
          return;
        }
        const path = folder + '/partida-elegida.db';
        FS.writeFile(path, new Uint8Array(await file.arrayBuffer()));
        this.pickedFile = { path, bytes: file.size };
      };
      input.click();
    },
    takePickedFile() { const p = this.pickedFile; this.pickedFile = null; return p; },

    // The game's yes-or-no question; the answer waits in `answer` until the game takes it.
    answer: -1,
    confirm(question) {
      const box = document.getElementById('confirmar');
      document.getElementById('confirmar-texto').textContent = question;
      box.hidden = false;
      const reply = (yes) => { box.hidden = true; this.answer = yes ? 1 : 0; };
      document.getElementById('confirmar-si').onclick = () => reply(true);
      document.getElementById('confirmar-no').onclick = () => reply(false);
    },
    takeAnswer() { const a = this.answer; this.answer = -1; return a; },

    restart() {
      if (this.syncing) { this.onSynced.push(() => location.reload()); return; }
      this.onSynced.push(() => location.reload());
      this.syncSave();
    },
  };
  window.granjaPage = page;

  // IndexedDB says "full" as a QuotaExceededError, WebKit sometimes only in the message.
  function isQuotaError(err) {
    const e = err && (err.error || err.target?.error || err);
    const name = (e && e.name) || '';
    return name === 'QuotaExceededError' || /quota/i.test(String((e && e.message) || e));
  }

  // Asks the browser to keep the save when it runs short of room, after the player's first tap
  // (Firefox asks the player; Chromium and WebKit decide by themselves). A private window's
  // storage goes when it closes whatever the answer: there the answer is no.
  async function askToKeepTheSave() {
    if (!navigator.storage || !navigator.storage.persist) { page.storageKept = 0; return; }
    try {
      const kept = (await navigator.storage.persisted()) || (await navigator.storage.persist());
      page.storageKept = kept ? 1 : 0;
    } catch (e) {
      page.storageKept = 0;
    }
  }

  function begin() {
    if (page.state !== 'listo') return;
    page.state = 'jugando';
    page.timings.started = performance.now();
    startNotice.hidden = true;
    unlockSound();
    askToKeepTheSave();
    // One entry of our own in the history: the back gesture comes back to it as the back key.
    history.pushState({ granja: true }, '');
    canvas.focus();
    Module.resumeMainLoop();
  }
  // WebKit lets a page's sound start only inside the handler of a touch (or a click): every
  // touch until the sound runs resumes the AudioContext there and then.
  function unlockSound() {
    const audio = typeof Module !== 'undefined' && Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state !== 'running' && document.visibilityState !== 'hidden') audio.resume();
  }
  for (const type of ['touchstart', 'touchend', 'pointerup', 'keydown']) {
    document.addEventListener(type, unlockSound, { capture: true, passive: true });
  }

  // On click, the last event of a tap: the notice has taken the whole tap, and none of it
  // reaches the farm beneath.
  startNotice.addEventListener('click', begin);

  window.addEventListener('popstate', () => {
    if (page.state !== 'jugando') return;
    page.backPresses++;
    history.pushState({ granja: true }, '');
  });

  document.addEventListener('visibilitychange', () => {
    const audio = typeof Module !== 'undefined' && Module.SDL2 && Module.SDL2.audioContext;
    if (document.visibilityState === 'hidden') {
      page.syncSave();
      if (page.state === 'jugando') Module.pauseMainLoop();
      if (audio) audio.suspend();
    } else if (page.state === 'jugando') {
      Module.resumeMainLoop();
      if (audio) audio.resume();
    }
  });
  window.addEventListener('pagehide', () => page.syncSave());
  // No long-press menu, pinch zoom or double-tap zoom anywhere on the page.
  document.addEventListener('contextmenu', (e) => e.preventDefault());
  document.addEventListener('gesturestart', (e) => e.preventDefault());
  document.addEventListener('touchmove', (e) => e.preventDefault(), { passive: false });
  document.addEventListener('dblclick', (e) => e.preventDefault());

  // The game writes its log to standard error as "[info] ...", "[warn] ...", "[error] ...":
  // each line goes to the console at its own level. A line said again within two seconds (a
  // cold start's per-plot "Accedido a Parcenla", 143 of them) is written the first time, and
  // then once more at the end of those two seconds with how many times it came again.
  const levels = { '[error]': 'error', '[warn]': 'warn', '[info]': 'info' };
  const REPEAT_WINDOW_MS = 2000;
  let said = new Map();  // text -> { level, again }, for the lines of the current window
  let windowOpen = false;
  function closeWindow() {
    windowOpen = false;
    const lines = said;
    said = new Map();
    for (const [text, { level, again }] of lines) {
      if (again > 0) console[level](text + ' (' + again + (again === 1 ? ' vez más)' : ' veces más)'));
    }
  }
  function consoleLine(text) {
    text = String(text);
    const level = levels[text.split(' ', 1)[0]] || 'warn';
    const seen = said.get(text);
    if (seen) {
      seen.again++;
    } else {
      console[level](text);
      said.set(text, { level, again: 0 });
    }
    if (!windowOpen) { windowOpen = true; setTimeout(closeWindow, REPEAT_WINDOW_MS); }
  }
  page.consoleLine = consoleLine;

  function loadGame() {
    startNotice.hidden = false;
    window.Module = {
      canvas,
      preRun: [() => {
        // The save lives in IndexedDB; it is read into memory before the game starts.
        FS.mkdir(DATA);
        FS.mount(IDBFS, {}, DATA);
        addRunDependency('granja-partida');
        FS.syncfs(true, (err) => {
          if (err) console.error('[error] the save could not be read from the browser storage: ' + err);
          removeRunDependency('granja-partida');
        });
      }],
      print: (t) => console.log(t),
      printErr: (t) => consoleLine(t),
      onAbort: (what) => {
        page.state = 'fallo';
        startNotice.hidden = true;
        show('fallo', String(what));
      },
    };
    const script = document.createElement('script');
    script.src = 'granja.js';
    script.onerror = () => { page.state = 'fallo'; startNotice.hidden = true; show('fallo', 'No se pudo cargar granja.js.'); };
    document.body.appendChild(script);
  }

  // The offline copy (sw.js), once the game's files are in: registered earlier, the worker would
  // fetch every file while the page fetches the same ones. A hoisted function: firstFrameDrawn
  // calls it.
  function keepOfflineCopy() {
    if (!('serviceWorker' in navigator) || location.protocol === 'file:') return;
    // A page that started from an older copy is taken over by the new build's worker once it
    // has the new files (skipWaiting and clients.claim in sw.js): then the player is told, and
    // one tap reloads into the new build, after the save is copied.
    const startedFrom = navigator.serviceWorker.controller;
    const reloadNow = () => (page.state === 'jugando' || page.state === 'listo' ? page.restart() : location.reload());
    navigator.serviceWorker.addEventListener('controllerchange', () => {
      if (!startedFrom) return;  // the first visit's worker: this page is the build it keeps
      page.newVersion = true;
      const notice = document.getElementById('version-nueva');
      notice.hidden = false;
      document.getElementById('actualizar').onclick = reloadNow;
    });
    // Started from an older copy, the page asks at once whether there is a newer build.
    navigator.serviceWorker.register('sw.js')
      .then((registration) => (startedFrom ? registration.update() : undefined))
      .catch((e) => console.warn('[warn] no offline copy: ' + e));
  }

  // One tab at a time holds the save: a second one would write over the first one's farm.
  // A refused tab waits for the lock; when the other tab closes it gets it and offers to play
  // here ("Jugar aquí"): the farm is loaded on that tap, never behind the player's back.
  function holdTheSave() {
    if (!navigator.locks) { loadGame(); return; }
    navigator.locks.request('granja-partida', { ifAvailable: true }, (lock) => {
      if (!lock) {
        page.state = 'ocupada';
        show('ocupada');
        navigator.locks.request('granja-partida', () => {
          document.querySelector('#ocupada .titulo').textContent = 'La granja está libre';
          document.getElementById('ocupada-texto').textContent = 'La otra pestaña se ha cerrado.';
          const takeOver = document.getElementById('jugar-aqui');
          takeOver.hidden = false;
          page.state = 'libre';
          takeOver.onclick = () => {
            document.getElementById('ocupada').hidden = true;
            page.state = 'cargando';
            loadGame();
          };
          return new Promise(() => {});  // held from now on, as the first tab held it
        });
        return undefined;
      }
      loadGame();
      return new Promise(() => {});  // held until the tab goes away
    });
  }

  holdTheSave();
})();
