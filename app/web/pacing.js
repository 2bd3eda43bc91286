// The game runs one pass at a time (twentyninePass): at the next animation frame while
// something moves, else after the wait the pass names or at the next input, whichever comes
// first. Nothing runs, and nothing is drawn, while the table waits for the player.
(function () {
  var frame = null;
  var timer = null;

  function pass() {
    frame = null;
    timer = null;
    var started = performance.now();
    var wait = Module._twentyninePass();
    Module.storedFolderChanged();
    // Measurements ask for each pass's script time (and whether a frame ran) this way.
    if (Module.passTimes) Module.passTimes.push([performance.now() - started, wait === 0]);
    if (wait >= 0) schedule(wait);
  }

  function schedule(ms) {
    if (ms === 0) {
      if (frame === null) frame = requestAnimationFrame(pass);
    } else if (frame === null && timer === null) {
      timer = setTimeout(pass, ms);
    }
  }

  function wake(event) {
    if (frame !== null || !Module.twentynineRunning) return;
    // A pointer moving with no button down moves nothing in the game.
    if (event.type === 'pointermove' && !event.buttons) return;
    if (timer !== null) { clearTimeout(timer); timer = null; }
    frame = requestAnimationFrame(pass);
  }

  ['pointerdown', 'pointermove', 'pointerup', 'pointercancel', 'touchstart', 'touchmove',
   'touchend', 'touchcancel', 'keydown', 'keyup', 'resize', 'focus', 'fullscreenchange',
   'visibilitychange'].forEach(function (type) {
    window.addEventListener(type, wake, { capture: true, passive: true });
  });

  Module.twentynineStarted = function () {
    Module.twentynineRunning = true;
    schedule(0);
  };
})();
