// Starts the game's own download once the service worker can keep it: on a first visit
// the worker's install downloads what the menu needs into its copy and the page then
// loads it from there, so nothing comes down twice. A page the worker already controls,
// a browser without service workers and a worker that fails all start at once.
'use strict';
(function () {
  const bar = document.querySelector('#bar div');
  let started = false;
  function startGame() {
    if (started) return;
    started = true;
    const script = document.createElement('script');
    script.src = 'poopisland.js';
    document.body.appendChild(script);
  }

  if (!('serviceWorker' in navigator) || location.protocol === 'file:') return startGame();
  const sw = navigator.serviceWorker;
  if (sw.controller) startGame();
  sw.addEventListener('message', (e) => {
    if (!started && e.data?.poopislandCopy) bar.style.width = (100 * e.data.poopislandCopy / e.data.of).toFixed(1) + '%';
  });
  sw.addEventListener('controllerchange', startGame);
  sw.register('sw.js').then((registration) => {
    const installing = registration.installing;
    // Active but not in control (a reload that bypassed it): nothing to wait for.
    if (!installing) return startGame();
    installing.addEventListener('statechange', () => { if (installing.state === 'redundant') startGame(); });
  }, (e) => {
    console.log('poopisland: no offline copy', e.message);
    startGame();
  });
})();
