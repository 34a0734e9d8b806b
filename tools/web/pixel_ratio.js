// Runs before the game's module starts. The canvas is drawn at the device's
// pixel ratio, capped at 2: a 3x phone spends more than twice the fill of a
// 2x one for text and art that look the same at arm's length. The game takes
// the ratio from devicePixelRatio (SDL's high-DPI canvas), so the cap is put
// there. "?pixelratio=full" draws at the device's whole ratio and
// "?pixelratio=1.5" at any ratio below it; the choice is kept for later
// visits ("?pixelratio=default" goes back to the cap).
(function () {
  var KEY = "gatebreak.pixelratio";
  var DEFAULT_CAP = 2;
  if (typeof window === "undefined") return;
  var wanted = new URLSearchParams(location.search).get("pixelratio");
  try {
    if (wanted === "default") localStorage.removeItem(KEY);
    else if (wanted) localStorage.setItem(KEY, wanted);
    else wanted = localStorage.getItem(KEY);
  } catch (e) { /* no storage: the address alone decides */ }
  var cap = DEFAULT_CAP;
  if (wanted === "full") cap = Infinity;
  else if (wanted && parseFloat(wanted) > 0) cap = parseFloat(wanted);
  var own = Object.getOwnPropertyDescriptor(window, "devicePixelRatio");
  var inherited = Object.getOwnPropertyDescriptor(Object.getPrototypeOf(window), "devicePixelRatio");
  var real = own && own.get ? own.get : inherited && inherited.get ? inherited.get : null;
  if (!real) return;
  try {
    Object.defineProperty(window, "devicePixelRatio", {
      configurable: true,
      get: function () { return Math.min(real.call(window), cap); },
    });
  } catch (e) {
    console.warn("gatebreak: cannot cap the pixel ratio (" + e + "); drawing at the device's");
  }
})();
