// The page around the game: letterboxing, the loading bar, the command line from the
// address, typing, full screen and the back button. The record in the browser's storage and
// the one-tab rule are storage.js's; the service worker and the game's download start in
// offline_copy.js, the files that come after the first frame in more_files.js, the sideways
// phone's notice in page_turn.js.
'use strict';
(function () {
  const canvas = document.getElementById('canvas');
  const bar = document.querySelector('#bar div');
  const status = document.getElementById('status');

  // 9:16 inside the screen, in CSS pixels; the canvas itself has the game's 1080 x 1920.
  // Inside the safe area: a notch, a rounded corner or the system bars cover nothing of it.
  const safeArea = document.getElementById('safe-area');
  function fit() {
    const inset = getComputedStyle(safeArea);
    const px = (side) => parseFloat(inset['padding' + side]) || 0;
    const width = window.innerWidth - px('Left') - px('Right');
    const height = window.innerHeight - px('Top') - px('Bottom');
    const w = Math.max(1, Math.min(width, height * 9 / 16));
    document.documentElement.style.setProperty('--game-w', Math.floor(w) + 'px');
    document.documentElement.style.setProperty('--game-h', Math.floor(w * 16 / 9) + 'px');
  }
  window.addEventListener('resize', fit);
  fit();

  // "?bot&seed=7&scene=GameScene" passes --bot --seed 7 --scene GameScene.
  // "?script=TEXT" runs TEXT as a script (the tests' way to read the record back).
  // "?online=URL" names the world score table's server (--online-server URL).
  const SCRIPT = '/tmp/poopisland-script.txt';
  const params = new URLSearchParams(location.search);
  function argumentsFromAddress() {
    const replay = window.poopislandReplays && poopislandReplays.commandLine();  // web/replays.js
    if (replay) return replay;
    const args = ['--platform', 'android'];
    for (const [key, value] of params) {
      if (key === 'script') { args.push('--script', SCRIPT); continue; }
      if (key === 'online') { args.push('--online-server', value); continue; }
      args.push('--' + key);
      if (value !== '') args.push(value);
    }
    return args;
  }

  const state = { started: false, ended: false, waitingForTab: false, frames: 0, frameTimes: [] };
  window.poopisland = state;

  window.Module = {
    canvas,
    arguments: argumentsFromAddress(),
    print: (text) => console.log(text),
    printErr: (text) => console.log(text),
    preRun: [() => {
      if (params.has('script')) FS.writeFile(SCRIPT, params.get('script'));
    }],
    setStatus: (text) => {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
      if (m) bar.style.width = (100 * Number(m[1]) / Number(m[2])).toFixed(1) + '%';
      if (text) status.textContent = text.replace(/\(.*\)/, '').trim() || status.textContent;
    },
    onGameStarted: () => {
      state.started = true;
      state.startedAt = performance.now();
      document.getElementById('loading').style.display = 'none';
      let last = 0;
      // The page's own frame clock, for the frame-time figures.
      const tick = (t) => {
        if (!state.firstFrameAt) state.firstFrameAt = t;  // since the page's navigation began
        if (last) { state.frameTimes.push(t - last); if (state.frameTimes.length > 20000) state.frameTimes.shift(); }
        last = t; state.frames++;
        if (!state.ended) requestAnimationFrame(tick);
      };
      requestAnimationFrame(tick);
      // The rest of the game's files, once the first frame is up.
      if (window.poopislandMoreFiles) requestAnimationFrame(() => requestAnimationFrame(window.poopislandMoreFiles.start));
    },
    onGameEnded: () => {
      state.ended = true;
      const ended = document.getElementById('ended');
      ended.style.display = 'flex';
      ended.addEventListener('pointerdown', () => location.reload(), { once: true });
    },
  };

  // Typing. While the game takes text (the nickname), a hidden field of the page holds the
  // focus, so a phone raises its on-screen keyboard. A physical keyboard still reaches the
  // game through SDL's own key events (SDL cancels the keypress, so the field stays
  // empty); what only the field sees, an on-screen keyboard or an input method composing
  // Korean, is passed on from the field's own events.
  const field = document.getElementById('text-entry');
  const KEEP = ' ';       // the field is never empty, so an on-screen Backspace still shows up
  const MOST_TYPED = 64;  // characters passed on at once (a paste of a whole page is cut)
  let typing = false;
  const game = (name, type, value) => Module.ccall(name, null, [type], [value]);
  function resetField() {
    field.value = KEEP;
    field.setSelectionRange(KEEP.length, KEEP.length);
  }
  function passFieldOn() {
    const value = field.value;
    if (value.length < KEEP.length) game('pi_web_text_key', 'number', 8);  // Backspace
    else {
      const typed = Array.from(value.startsWith(KEEP) ? value.slice(KEEP.length) : value).slice(0, MOST_TYPED).join('');
      if (typed) game('pi_web_text_typed', 'string', typed);
    }
    resetField();
  }
  Module.textEntry = (on) => {
    typing = on;
    if (on) window.poopislandMoreFiles?.fontsFirst();  // the typed name needs every syllable
    if (on) {
      resetField();
      field.focus({ preventScroll: true });
    } else if (document.activeElement === field) field.blur();
  };
  field.addEventListener('compositionupdate', (e) => {
    if (typing) game('pi_web_text_composing', 'string', Array.from(e.data || '').slice(0, MOST_TYPED).join(''));
  });
  field.addEventListener('compositionend', () => {
    if (!typing) return;
    game('pi_web_text_composing', 'string', '');
    passFieldOn();
  });
  field.addEventListener('input', (e) => { if (typing && !e.isComposing) passFieldOn(); });
  // Keys an input method or an on-screen keyboard owns (229) are the field's alone.
  for (const type of ['keydown', 'keyup'])
    field.addEventListener(type, (e) => { if (e.isComposing || e.keyCode === 229) e.stopPropagation(); });
  // The keyboard closed by its own button (the field lost the focus inside the page): the
  // name is done, as with Return.
  field.addEventListener('blur', () => {
    if (typing && document.hasFocus()) game('pi_web_text_key', 'number', 13);
  });
  // While typing, a click on the game leaves the focus in the field, and a touch gives it
  // back (some phones raise the keyboard only from inside a touch).
  canvas.addEventListener('mousedown', (e) => { if (typing) e.preventDefault(); });
  canvas.addEventListener('touchend', () => {
    if (typing && document.activeElement !== field) field.focus({ preventScroll: true });
  });

  // Asks the browser to keep the storage (the record) when space runs short; an installed
  // game is usually granted it.
  if (navigator.storage?.persist)
    navigator.storage.persisted()
      .then((kept) => kept || navigator.storage.persist())
      .then((kept) => { state.storageKept = kept; if (!kept) console.log('poopisland: the browser may clear the saved progress when space runs short'); })
      .catch(() => {});

  // Full screen and portrait on the first touch, where the browser allows it.
  window.addEventListener('pointerdown', () => {
    const el = document.documentElement;
    if (!document.fullscreenElement && el.requestFullscreen)
      el.requestFullscreen({ navigationUI: 'hide' }).then(() => screen.orientation?.lock?.('portrait')).catch(() => {});
  }, { once: true });

  // The browser's back button is the game's back key: a history entry is kept to catch it.
  // The game reads the key as held during a frame, so it is let go two frames later (a
  // press and a release before the same frame would be no press at all).
  function sendEscape(type) {
    const e = new KeyboardEvent(type, { key: 'Escape', code: 'Escape', bubbles: true });
    Object.defineProperty(e, 'keyCode', { get: () => 27 });
    Object.defineProperty(e, 'which', { get: () => 27 });
    window.dispatchEvent(e);
  }
  function backKey() {
    sendEscape('keydown');
    requestAnimationFrame(() => requestAnimationFrame(() => sendEscape('keyup')));
  }
  history.pushState({ poopisland: true }, '');
  window.addEventListener('popstate', () => {
    if (state.started && !state.ended) backKey();
    history.pushState({ poopisland: true }, '');
  });

  // The service worker and the game's own download start in offline_copy.js.
})();
