// What the menu does not need to draw comes after its first frame: the tunes and the body
// faces with every Hangul syllable. Each file is fetched once, in the order the game needs
// them, and written into the game's file system, where the game picks it up (a tune asked
// for before its file came starts when it comes; the nickname's faces are swapped in, and
// when the player starts typing the name before they came, they come next).
// The service worker keeps them for offline play as they pass (web/sw.js). The build
// writes the list in.
'use strict';
(function () {
  const FILES = [@MORE_FILES@];  // [address, path in the game's file system or null: only kept offline]
  const RETRY_MS = 5000;
  const progress = { total: FILES.length, arrived: 0, finished: false };

  function write(path, bytes) {
    FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
    // Written aside and renamed: the game never sees half a file (nor an old one's end).
    FS.writeFile(path + '.part', bytes);
    FS.rename(path + '.part', path);
    Module.ccall('pi_web_file_arrived', null, ['string'], [path]);
  }

  const queue = FILES.slice();  // the first one is on its way
  async function fetchAll() {
    while (queue.length) {
      const [address, path] = queue[0];
      const response = await fetch(address);
      if (!response.ok) throw new Error(`${address}: ${response.status}`);
      const bytes = new Uint8Array(await response.arrayBuffer());
      if (path) write(path, bytes);
      queue.shift();
      progress.arrived++;
    }
  }

  // The player is typing (the nickname): the full faces come next, before any tune.
  function fontsFirst() {
    const fonts = queue.slice(1).filter(([address]) => address.endsWith('.ttf'));
    const rest = queue.slice(1).filter(([address]) => !address.endsWith('.ttf'));
    queue.splice(1, queue.length - 1, ...fonts, ...rest);
  }

  // With no network (and no offline copy yet) the game plays on without them; the rest
  // is fetched when the network is back.
  function run() {
    fetchAll().then(() => { progress.finished = true; }, (e) => {
      console.log('poopisland: a file of the game could not be fetched, trying again:', e.message);
      const again = () => { window.removeEventListener('online', again); clearTimeout(timer); run(); };
      const timer = setTimeout(again, RETRY_MS);
      window.addEventListener('online', again);
    });
  }

  window.poopislandMoreFiles = { progress, start: run, fontsFirst };
})();
