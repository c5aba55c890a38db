// How the picture lies in its pane: at one to one, scrolled in #beeldvlak.
// What the other scripts may ask of it: the scale, the way from the
// pointer to the picture's pixels and back, scrolling a part of the
// picture into view, a call after every change of the view, and a layer
// over the part of the picture in view to draw on.
'use strict';

(() => {
  const vlak = document.getElementById('beeldvlak');
  const canvas = document.getElementById('diagram');

  const laag = document.createElement('canvas');
  laag.id = 'beeldlaag';
  laag.width = 0;
  laag.height = 0;
  canvas.after(laag);

  const wachters = [];
  let aanvraag = 0;

  function leg() {
    const breedte = Math.min(vlak.clientWidth, canvas.width);
    const hoogte = Math.min(vlak.clientHeight, canvas.height);
    if (laag.width !== breedte || laag.height !== hoogte) {
      laag.width = breedte;
      laag.height = hoogte;
      laag.style.width = breedte + 'px';
      laag.style.height = hoogte + 'px';
    }
    laag.style.left = vlak.scrollLeft + 'px';
    laag.style.top = vlak.scrollTop + 'px';
  }

  function veranderd() {
    if (aanvraag)
      return;
    aanvraag = requestAnimationFrame(() => {
      aanvraag = 0;
      leg();
      for (const fn of wachters)
        fn();
    });
  }

  vlak.addEventListener('scroll', veranderd);
  new ResizeObserver(veranderd).observe(canvas);
  new ResizeObserver(veranderd).observe(vlak);

  window.beeld = {
    schaal: 1,
    naarPlaatje(clientX, clientY) {
      const r = canvas.getBoundingClientRect();
      return { x: clientX - r.left, y: clientY - r.top };
    },
    naarScherm(x, y) {
      const r = canvas.getBoundingClientRect();
      return { x: r.left + x, y: r.top + y };
    },
    toon(x0, y0, x1, y1) {
      vlak.scrollLeft = (x0 + x1) / 2 - vlak.clientWidth / 2;
      vlak.scrollTop = (y0 + y1) / 2 - vlak.clientHeight / 2;
      veranderd();
    },
    opVerandering(fn) {
      wachters.push(fn);
    },
    laag,
  };
})();
