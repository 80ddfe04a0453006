// A phone held sideways would show the game shrunk to a strip in the middle of the
// screen: the page asks for it to be turned upright instead, and the game pauses until
// it is (the game's own pause then waits for the player, as after a hidden tab). Only a
// touch screen is asked: a desktop window wider than tall is no phone on its side.
'use strict';
(function () {
  const notice = document.createElement('div');
  notice.id = 'turn-upright';
  notice.innerHTML = '화면을 세로로 돌려 주세요<br>(Please turn your phone upright)';
  notice.style.cssText = 'position:absolute;inset:0;display:none;align-items:center;justify-content:center;' +
    'text-align:center;line-height:1.6;padding:24px;color:#fff;background:#2a8fbd;font:20px sans-serif;z-index:10';
  document.body.appendChild(notice);

  const touch = matchMedia('(pointer: coarse)');
  // The screen's own orientation where the browser tells it: an on-screen keyboard that
  // shortens the page does not turn the phone.
  const sideways = () => touch.matches &&
    (screen.orientation ? screen.orientation.type.startsWith('landscape') : innerWidth > innerHeight);

  let shown = false, told = false, gameListens = false;
  function update() {
    shown = sideways();
    notice.style.display = shown ? 'flex' : 'none';
    if (window.poopisland) window.poopisland.sideways = shown;
    if (gameListens && shown !== told) {
      told = shown;
      Module.ccall('pi_web_page_turned', null, ['number'], [shown ? 1 : 0]);
    }
  }
  // The game says when it listens (platform/web/page_turn.cpp); loaded after shell.js.
  Module.pageTurnReady = () => { gameListens = true; update(); };
  screen.orientation?.addEventListener('change', update);
  window.addEventListener('resize', update);
  update();
})();
