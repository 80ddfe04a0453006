// The replays the game keeps in the browser's storage (beside the record; storage.js keeps
// the folder's files): "?replay=NAME" plays one, "?replays" lists them with a link to
// play each and a button that downloads it as a file.
'use strict';
(function () {
  const FOLDER = '/libsdl/poopisland/replays';  // beside the record SDL_GetPrefPath gives
  const params = new URLSearchParams(location.search);

  // A kept replay's file name: a bare name of the folder, nothing that climbs out of it.
  function cleanName(name) {
    const base = String(name).split(/[\\/]/).pop();
    return base === '' || base === '.' || base === '..' ? 'none.pireplay' : base;
  }

  // The command line for the address's replay options, or null when there are none.
  function commandLine() {
    if (params.has('replays')) return ['replays'];
    if (params.has('replay')) return ['--replay', FOLDER + '/' + cleanName(params.get('replay')), '--check'];
    return null;
  }

  function names() {
    try {
      return FS.readdir(FOLDER).filter((n) => n.endsWith('.pireplay')).sort();
    } catch (e) {
      return [];  // no game finished yet
    }
  }

  // Offers the replay as a download (the browser's own "save file").
  function download(name) {
    const data = FS.readFile(FOLDER + '/' + cleanName(name));
    const url = URL.createObjectURL(new Blob([data], { type: 'application/octet-stream' }));
    const a = document.createElement('a');
    a.href = url;
    a.download = cleanName(name);
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  }

  // The list page: every kept replay, newest first, to play or to download.
  function showList() {
    const panel = document.createElement('div');
    panel.id = 'replays';
    panel.style.cssText = 'position:absolute;inset:0;z-index:10;overflow:auto;background:#2a8fbd;color:#fff;' +
      'font:18px sans-serif;padding:24px;box-sizing:border-box';
    const title = document.createElement('h2');
    title.textContent = '다시 보기 (Replays)';
    panel.appendChild(title);
    const kept = names().reverse();
    if (kept.length === 0) panel.appendChild(document.createTextNode('아직 없어요 (No replays yet)'));
    for (const name of kept) {
      const row = document.createElement('div');
      row.className = 'replay';
      row.style.cssText = 'display:flex;gap:12px;align-items:center;margin:8px 0';
      const label = document.createElement('span');
      label.textContent = name;
      label.style.flex = '1';
      const play = document.createElement('a');
      play.textContent = '▶ 보기 (Play)';
      play.href = '?replay=' + encodeURIComponent(name);
      play.style.color = '#ffd23f';
      const save = document.createElement('button');
      save.textContent = '⬇ 받기 (Download)';
      save.addEventListener('click', () => download(name));
      row.append(label, play, save);
      panel.appendChild(row);
    }
    document.body.appendChild(panel);
  }

  // The list shows once the kept replays have been read from the browser's storage.
  window.addEventListener('poopisland-storage-ready', () => {
    if (params.has('replays')) showList();
  });

  window.poopislandReplays = { commandLine, names, download, FOLDER };
})();
