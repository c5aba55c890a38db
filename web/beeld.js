// Finding one's way in the picture: the station labels and the time axis
// stay at the edges when it is scrolled, Ctrl+wheel and Ctrl+plus/minus
// zoom about the pointer (Ctrl+9 fits the whole diagram, Ctrl+0 is the
// bitmap again), the wheel scrolls, and dragging with the middle button (or
// the left one away from a train) pans. At 1:1 the canvas is the bitmap
// itself and the pinned margins are its own pixels; at any other zoom the
// core draws the part in view from the picture's recording, at the view's
// size, in the worker.
//
// What the rest of the page may use:
//   window.beeld.schaal                 screen pixels per picture pixel beyond the margins
//   window.beeld.naarPlaatje(cx, cy)    client point -> {x, y} in the bitmap's pixels
//   window.beeld.naarScherm(x, y)       bitmap point -> {x, y} client point
//   window.beeld.toon(x0, y0, x1, y1)   scroll this part of the bitmap to the middle of the view
//   window.beeld.opVerandering(fn)      fn() after every pan, zoom or new picture, once drawn
//   window.beeld.laag                   a transparent canvas over the diagram in view, for marks
'use strict';

(() => {
  const tw = window.tijdweg;
  const vlak = document.getElementById('beeldvlak');
  const canvas = document.getElementById('diagram');

  const grootsteSchaal = 8;
  const zoomStap = 1.25;

  // Layers that stay over the view while the picture scrolls under them: the
  // zoomed view, the pinned margins at 1:1, and the marks of others.
  const lagen = document.createElement('div');
  lagen.id = 'beeldlagen';
  const zichtDoek = document.createElement('canvas');
  zichtDoek.id = 'zicht';
  zichtDoek.hidden = true;
  const assenDoek = document.createElement('canvas');
  assenDoek.id = 'assen';
  assenDoek.hidden = true;
  const laag = document.createElement('canvas');
  laag.id = 'markeerlaag';
  laag.width = 0;
  laag.height = 0;
  lagen.append(zichtDoek, assenDoek, laag);
  vlak.prepend(lagen);
  // What gives the view its scrolling room when zoomed.
  const ruimte = document.createElement('div');
  ruimte.id = 'beeldmaat';
  canvas.after(ruimte);

  // The zoomed views come from a worker of their own, which holds the map of
  // the text last drawn: reading it and drawing views never hold up the
  // readings, the edits or the saving the page's worker does.
  let zichtwerker = null;
  let kaartNummer = 0;
  function startZichtwerker() {
    zichtwerker = new Worker('werker.js');
    zichtwerker.onmessage = (e) => bijWerker(e.data);
    zichtwerker.onerror = (e) => {
      e.preventDefault();
      // Without its worker the view stays at 1:1; a new picture starts another.
      zichtwerker.terminate();
      zichtwerker = null;
      zichtBezig = null;
    };
  }

  // The picture shown: its size and margins, as the core gave them.
  const beeld = { breedte: 0, hoogte: 0, ml: 0, mb: 0, halveTijdlabel: 0 };
  let schaal = 1;

  const naarX = (x) => beeld.ml + (x - beeld.ml) * schaal;
  const naarY = (y) => beeld.mb + (y - beeld.mb) * schaal;
  const vanX = (x) => beeld.ml + (x - beeld.ml) / schaal;
  const vanY = (y) => beeld.mb + (y - beeld.mb) / schaal;
  // The zoomed picture's size: the margins keep theirs.
  const zoomBreedte = (s) => Math.max(1, Math.ceil(beeld.ml + (beeld.breedte - beeld.ml) * s));
  const zoomHoogte = (s) => Math.max(1, Math.ceil(beeld.mb + (beeld.hoogte - beeld.mb) * s));

  // A client point in the view's own pixels (0, 0 at its top-left corner).
  function inZicht(clientX, clientY) {
    const r = vlak.getBoundingClientRect();
    return { x: clientX - r.left - vlak.clientLeft, y: clientY - r.top - vlak.clientTop };
  }

  function naarPlaatje(clientX, clientY) {
    const p = inZicht(clientX, clientY);
    // Over a pinned margin the point is that margin's: one to one across it.
    const vastLinks = p.x < beeld.ml && (vlak.scrollLeft > 0 || schaal !== 1);
    const vastBoven = p.y < beeld.mb && (vlak.scrollTop > 0 || schaal !== 1);
    return { x: vastLinks ? p.x : vanX(vlak.scrollLeft + p.x), y: vastBoven ? p.y : vanY(vlak.scrollTop + p.y) };
  }

  function naarScherm(x, y) {
    const r = vlak.getBoundingClientRect();
    return { x: r.left + vlak.clientLeft + naarX(x) - vlak.scrollLeft,
      y: r.top + vlak.clientTop + naarY(y) - vlak.scrollTop };
  }

  // ------------------------------------------------------------ drawing

  const luisteraars = [];
  function meld() {
    for (const fn of luisteraars) {
      try {
        fn();
      } catch (e) {
        console.error(e);
      }
    }
  }

  // The marks' layer covers the picture in view, but not the margins pinned
  // over it: at rest it covers the whole view.
  function legLaag() {
    const links = vlak.scrollLeft > 0 || schaal !== 1 ? beeld.ml : 0;
    const boven = vlak.scrollTop > 0 || schaal !== 1 ? beeld.mb : 0;
    const b = beeld.breedte ? Math.max(0, Math.min(vlak.clientWidth, zoomBreedte(schaal) - vlak.scrollLeft) - links) : 0;
    const h = beeld.breedte ? Math.max(0, Math.min(vlak.clientHeight, zoomHoogte(schaal) - vlak.scrollTop) - boven) : 0;
    laag.style.left = links + 'px';
    laag.style.top = boven + 'px';
    if (laag.width !== b || laag.height !== h) {
      laag.width = b;
      laag.height = h;
    }
  }

  // At 1:1, scrolled: the bitmap's own margins at the edges of the view. The
  // time axis along the top; the station labels along the left, below it;
  // where they meet the picture's corner, without the first time label.
  function tekenMarges() {
    const sx = vlak.scrollLeft;
    const sy = vlak.scrollTop;
    const vb = vlak.clientWidth;
    const vh = vlak.clientHeight;
    if (schaal !== 1 || (!sx && !sy) || !canvas.width) {
      assenDoek.hidden = true;
      return;
    }
    if (assenDoek.width !== vb || assenDoek.height !== vh) {
      assenDoek.width = vb;
      assenDoek.height = vh;
    }
    const ctx = assenDoek.getContext('2d');
    ctx.clearRect(0, 0, vb, vh);
    const b = canvas.width;
    const h = canvas.height;
    const ml = Math.min(Math.max(beeld.ml, 0), b);
    const mb = Math.min(Math.max(beeld.mb, 0), h);
    const snij = (p, q) => ({ l: Math.max(p.l, q.l), t: Math.max(p.t, q.t), r: Math.min(p.r, q.r), o: Math.min(p.o, q.o) });
    const deel = { l: sx, t: sy, r: sx + vb, o: sy + vh };
    const alles = { l: 0, t: 0, r: b, o: h };
    // The part `bron` of the bitmap shown with its top-left at (nx, ny) of the picture, within `binnen`.
    const toon = (bron, nx, ny, binnen) => {
      bron = snij(bron, alles);
      const z = snij(snij({ l: nx, t: ny, r: nx + bron.r - bron.l, o: ny + bron.o - bron.t }, deel), binnen);
      if (z.l >= z.r || z.t >= z.o)
        return;
      ctx.drawImage(canvas, z.l + bron.l - nx, z.t + bron.t - ny, z.r - z.l, z.o - z.t, z.l - sx, z.t - sy,
        z.r - z.l, z.o - z.t);
    };
    if (sy > 0)
      toon({ l: deel.l, t: 0, r: deel.r, o: mb }, deel.l, sy, alles);
    if (sx > 0) {
      const vanaf = sy > 0 ? sy + mb : 0;
      toon({ l: 0, t: deel.t, r: ml, o: deel.o }, sx, deel.t, { l: 0, t: vanaf, r: b, o: vanaf + h });
      toon({ l: 0, t: 0, r: ml, o: mb }, sx, sy, alles);
      const hoek = snij(snij({ l: sx + ml - beeld.halveTijdlabel, t: sy, r: sx + ml, o: sy + mb }, deel), alles);
      if (hoek.l < hoek.r && hoek.t < hoek.o) {
        ctx.fillStyle = '#fff';
        ctx.fillRect(hoek.l - sx, hoek.t - sy, hoek.r - hoek.l, hoek.o - hoek.t);
      }
    }
    assenDoek.hidden = false;
  }

  // Zoomed: the worker draws the view; one request at a time, the newest
  // position asked for once the last one is in.
  let zichtNummer = 0;
  let zichtBezig = null;  // {nummer, verzonden}
  let getoond = null;     // {schaal, x, y, breedte, hoogte} of the view on the canvas
  const zichtMetingen = [];  // {ms, kernMs}: from the request to the view on the canvas
  const margeMetingen = [];  // ms: the pinned margins drawn at 1:1

  function vraagZicht() {
    if (zichtBezig)
      return;
    const bericht = { soort: 'zicht', nummer: ++zichtNummer, schaal, x: vlak.scrollLeft, y: vlak.scrollTop,
      breedte: vlak.clientWidth, hoogte: vlak.clientHeight };
    if (bericht.breedte < 1 || bericht.hoogte < 1)
      return;
    if (!zichtwerker)
      return;
    zichtBezig = { nummer: bericht.nummer, verzonden: performance.now() };
    zichtwerker.postMessage(bericht);
  }

  function actueel(z) {
    return z && z.schaal === schaal && z.x === vlak.scrollLeft && z.y === vlak.scrollTop &&
      z.breedte === vlak.clientWidth && z.hoogte === vlak.clientHeight;
  }

  function bijZicht(b) {
    if (!zichtBezig || b.nummer !== zichtBezig.nummer)
      return;
    const verzonden = zichtBezig.verzonden;
    zichtBezig = null;
    if (schaal === 1)
      return;
    if (b.rgba && b.schaal === schaal) {
      if (zichtDoek.width !== b.breedte || zichtDoek.height !== b.hoogte) {
        zichtDoek.width = b.breedte;
        zichtDoek.height = b.hoogte;
      }
      zichtDoek.getContext('2d').putImageData(new ImageData(b.rgba, b.breedte, b.hoogte), 0, 0);
      getoond = { schaal: b.schaal, x: b.x, y: b.y, breedte: b.breedte, hoogte: b.hoogte };
      zichtDoek.hidden = false;
      volgScroll();
      zichtMetingen.push({ ms: performance.now() - verzonden, kernMs: b.ms });
    }
    if (!actueel(getoond))
      vraagZicht();
    else
      meld();
  }

  // Until the view asked for comes in, the one shown moves with the picture.
  function volgScroll() {
    if (!getoond || getoond.schaal !== schaal)
      return;
    const dx = getoond.x - vlak.scrollLeft;
    const dy = getoond.y - vlak.scrollTop;
    zichtDoek.style.transform = dx || dy ? `translate(${dx}px, ${dy}px)` : '';
  }

  function ververs() {
    legLaag();
    if (schaal === 1) {
      const t0 = performance.now();
      tekenMarges();
      margeMetingen.push(performance.now() - t0);
      meld();
    } else {
      volgScroll();
      if (!actueel(getoond))
        vraagZicht();
      else
        meld();
    }
  }

  // The view's room for the picture at the zoom.
  function legUit() {
    const gezoomd = schaal !== 1;
    vlak.classList.toggle('gezoomd', gezoomd);
    if (gezoomd) {
      ruimte.style.width = zoomBreedte(schaal) + 'px';
      ruimte.style.height = zoomHoogte(schaal) + 'px';
    } else {
      zichtDoek.hidden = true;
      getoond = null;
    }
    assenDoek.hidden = true;
  }

  // ------------------------------------------------------------ zoom

  // The largest room the view can take, as the page is laid out now.
  function beschikbaar() {
    const ouder = vlak.parentElement;
    const stijl = getComputedStyle(ouder);
    const rand = vlak.offsetWidth - vlak.clientWidth;
    const breedte = ouder.clientWidth - parseFloat(stijl.paddingLeft) - parseFloat(stijl.paddingRight) - rand;
    const maxHoogte = parseFloat(getComputedStyle(vlak).maxHeight);
    const hoogte = (Number.isFinite(maxHoogte) ? maxHoogte : window.innerHeight) - (vlak.offsetHeight - vlak.clientHeight);
    return { breedte: Math.max(1, Math.floor(breedte)), hoogte: Math.max(1, Math.floor(hoogte)) };
  }

  // The zoom at which the whole diagram fits the view.
  function passendeSchaal() {
    const ruim = beschikbaar();
    const b = beeld.breedte - beeld.ml;
    const h = beeld.hoogte - beeld.mb;
    let s = grootsteSchaal;
    if (b > 0)
      s = Math.min(s, (ruim.breedte - beeld.ml - 0.01) / b);
    if (h > 0)
      s = Math.min(s, (ruim.hoogte - beeld.mb - 0.01) / h);
    return Math.max(s, 1e-3);
  }

  let wijzer = null;  // the pointer's client point while it is over the view

  // Zooms to `nieuw` keeping the picture's point under the client point (or
  // the view's middle) where it is.
  function zoomNaar(nieuw, clientX, clientY) {
    if (!beeld.breedte)
      return;
    nieuw = Math.min(Math.max(nieuw, Math.min(1, passendeSchaal())), grootsteSchaal);
    if (Math.abs(nieuw - 1) < 1e-9)
      nieuw = 1;
    if (nieuw === schaal)
      return;
    let p;
    if (clientX === undefined) {
      p = wijzer ? inZicht(wijzer.x, wijzer.y) : { x: vlak.clientWidth / 2, y: vlak.clientHeight / 2 };
    } else {
      p = inZicht(clientX, clientY);
    }
    const x = vanX(vlak.scrollLeft + p.x);
    const y = vanY(vlak.scrollTop + p.y);
    schaal = nieuw;
    legUit();
    vlak.scrollLeft = Math.round(naarX(x) - p.x);
    vlak.scrollTop = Math.round(naarY(y) - p.y);
    ververs();
  }

  const zoomIn = () => zoomNaar(schaal * zoomStap);
  const zoomUit = () => zoomNaar(schaal / zoomStap);
  const eenOpEen = () => zoomNaar(1);
  function passend() {
    zoomNaar(passendeSchaal(), vlak.getBoundingClientRect().left, vlak.getBoundingClientRect().top);
    vlak.scrollLeft = 0;
    vlak.scrollTop = 0;
    ververs();
  }

  function toon(x0, y0, x1, y1) {
    const b = vlak.clientWidth;
    const h = vlak.clientHeight;
    vlak.scrollLeft = Math.round((naarX(x0) + naarX(x1)) / 2 - (beeld.ml + (b - beeld.ml) / 2));
    vlak.scrollTop = Math.round((naarY(y0) + naarY(y1)) / 2 - (beeld.mb + (h - beeld.mb) / 2));
  }

  // ------------------------------------------------------------ the wheel and the keys

  vlak.addEventListener('wheel', (e) => {
    if (!beeld.breedte)
      return;
    const eenheid = e.deltaMode === 1 ? 40 : e.deltaMode === 2 ? vlak.clientHeight : 1;
    const draai = (e.deltaY !== 0 ? e.deltaY : e.deltaX) * eenheid;
    if (e.ctrlKey || e.metaKey) {
      e.preventDefault();
      zoomNaar(schaal * Math.pow(zoomStap, -draai / 100), e.clientX, e.clientY);
      return;
    }
    // Shift turns the wheel sideways, and so does a picture that is only too wide.
    const alleenBreed = vlak.scrollHeight <= vlak.clientHeight && vlak.scrollWidth > vlak.clientWidth;
    if (e.shiftKey || alleenBreed) {
      e.preventDefault();
      vlak.scrollLeft += draai;
    }
  }, { passive: false });

  vlak.addEventListener('pointermove', (e) => {
    wijzer = { x: e.clientX, y: e.clientY };
  });
  vlak.addEventListener('pointerleave', () => {
    wijzer = null;
  });

  document.addEventListener('keydown', (e) => {
    if (!(e.ctrlKey || e.metaKey) || e.altKey || !beeld.breedte)
      return;
    const werk = { '+': zoomIn, '=': zoomIn, '-': zoomUit, '0': eenOpEen, '9': passend }[e.key] ||
      { NumpadAdd: zoomIn, NumpadSubtract: zoomUit, Equal: zoomIn, Minus: zoomUit, Digit0: eenOpEen, Numpad0: eenOpEen,
        Digit9: passend, Numpad9: passend }[e.code];
    if (!werk)
      return;
    e.preventDefault();
    werk();
  });

  // ------------------------------------------------------------ panning

  let pan = null;  // {id, x, y, links, boven, wacht, bewogen}
  let greepNummer = 0;

  // Whether a client point lies on the view's picture, not on its scroll bars.
  function opBeeld(e) {
    const p = inZicht(e.clientX, e.clientY);
    return p.x >= 0 && p.y >= 0 && p.x < vlak.clientWidth && p.y < vlak.clientHeight;
  }

  vlak.addEventListener('pointerdown', (e) => {
    if (!beeld.breedte || pan || !opBeeld(e) || (e.button !== 0 && e.button !== 1))
      return;
    pan = { id: e.pointerId, x: e.clientX, y: e.clientY, links: vlak.scrollLeft, boven: vlak.scrollTop,
      wacht: e.button === 0, bewogen: false, nummer: 0 };
    if (e.button === 1) {
      // No autoscroll: the middle button pans here.
      e.preventDefault();
      vlak.classList.add('pannend');
      return;
    }
    // A left press on a train's line is editing's: the core says whether one lies there.
    const p = naarPlaatje(e.clientX, e.clientY);
    pan.nummer = ++greepNummer;
    tw.stuurNaarWerker({ soort: 'greep', van: 'beeld', volgnummer: pan.nummer, x: Math.floor(p.x),
      y: Math.floor(p.y), marge: grijpMarge() });
  });

  function bijGreep(b) {
    if (!pan || !pan.wacht || b.volgnummer !== pan.nummer)
      return;
    if (b.treffer) {
      pan = null;
      return;
    }
    pan.wacht = false;
    vlak.classList.add('pannend');
    schuif(pan.laatste);
  }

  function schuif(punt) {
    if (!punt || !pan)
      return;
    const dx = punt.x - pan.x;
    const dy = punt.y - pan.y;
    if (Math.abs(dx) + Math.abs(dy) > 2)
      pan.bewogen = true;
    vlak.scrollLeft = pan.links - dx;
    vlak.scrollTop = pan.boven - dy;
  }

  window.addEventListener('pointermove', (e) => {
    if (!pan || e.pointerId !== pan.id)
      return;
    pan.laatste = { x: e.clientX, y: e.clientY };
    if (!pan.wacht)
      schuif(pan.laatste);
  });

  function eindePan(e) {
    if (!pan || e.pointerId !== pan.id)
      return;
    const bewogen = pan.bewogen;
    pan = null;
    vlak.classList.remove('pannend');
    // A click that ends a pan is no click.
    if (bewogen) {
      const slik = (k) => {
        k.stopPropagation();
        k.preventDefault();
      };
      window.addEventListener('click', slik, { capture: true, once: true });
      setTimeout(() => window.removeEventListener('click', slik, { capture: true }), 0);
    }
  }
  window.addEventListener('pointerup', eindePan);
  window.addEventListener('pointercancel', eindePan);
  // The middle button's press opens no link or paste.
  vlak.addEventListener('auxclick', (e) => {
    if (e.button === 1)
      e.preventDefault();
  });

  vlak.addEventListener('scroll', ververs);
  new ResizeObserver(() => ververs()).observe(vlak);

  // ------------------------------------------------------------ a new picture

  let kaartKlaar = false;

  function nieuwBeeld(b, bytes) {
    beeld.breedte = b.rgba ? b.breedte : 0;
    beeld.hoogte = b.rgba ? b.hoogte : 0;
    beeld.ml = b.margeLinks || 0;
    beeld.mb = b.margeBoven || 0;
    beeld.halveTijdlabel = b.halveTijdlabel || 0;
    // The views are drawn from the map of this text from now on; what was
    // asked of the last one is not waited for.
    // A map still being read is of a text no longer shown: its worker is
    // started afresh rather than waited for.
    if (zichtwerker && kaartNummer && !kaartKlaar) {
      zichtwerker.terminate();
      zichtwerker = null;
    }
    if (!zichtwerker)
      startZichtwerker();
    kaartKlaar = false;
    if (beeld.breedte && bytes)
      zichtwerker.postMessage({ soort: 'kaart', volgnummer: ++kaartNummer, bytes });
    zichtBezig = null;
    getoond = null;
    if (!beeld.breedte) {
      schaal = 1;
    } else if (schaal !== 1) {
      // The zoom stays, within what the new picture allows.
      schaal = Math.min(Math.max(schaal, Math.min(1, passendeSchaal())), grootsteSchaal);
    }
    legUit();
    for (const knop of document.querySelectorAll('#zoomknoppen button'))
      knop.disabled = !beeld.breedte;
    ververs();
  }

  // ------------------------------------------------------------ buttons

  const knoppen = { zoomIn, zoomUit, eenOpEen, passend };
  for (const knop of document.querySelectorAll('#zoomknoppen button[data-werk]'))
    knop.addEventListener('click', () => knoppen[knop.dataset.werk]());
  document.getElementById('conflicten')?.addEventListener('click', () => window.markeringen?.wissel());

  // The core's drawing of any view of the picture, as the worker makes it.
  let losNummer = 0;
  const losWachtend = new Map();
  function tekenZicht(s, x, y, breedte, hoogte) {
    return new Promise((klaar) => {
      const nummer = -(++losNummer);
      losWachtend.set(nummer, klaar);
      zichtwerker.postMessage({ soort: 'zicht', nummer, schaal: s, x, y, breedte, hoogte });
    });
  }
  function bijWerker(b) {
    if (b.soort === 'greep') {
      bijGreep(b);
    } else if (b.soort === 'kaart') {
      kaartKlaar = b.volgnummer === kaartNummer;
    } else if (b.nummer < 0) {
      losWachtend.get(b.nummer)?.(b);
      losWachtend.delete(b.nummer);
    } else {
      bijZicht(b);
    }
  }

  // How near a train's line a left press takes it, in the bitmap's pixels:
  // four screen pixels, and at least three of the bitmap. Editing and panning
  // ask the same, so a press is either one or the other.
  function grijpMarge() {
    return Math.max(3, Math.round(4 / schaal));
  }

  window.beeld = {
    get schaal() {
      return schaal;
    },
    grijpMarge,
    naarPlaatje, naarScherm, toon,
    opVerandering: (fn) => luisteraars.push(fn),
    laag,
    // For the page itself and its tests.
    nieuwBeeld,
    bijWerker, tekenZicht,
    get marges() {
      return { links: beeld.ml, boven: beeld.mb, halveTijdlabel: beeld.halveTijdlabel };
    },
    zoomNaar, passend, eenOpEen, zoomIn, zoomUit,
    zichtMetingen, margeMetingen,
    get getoond() {
      return getoond;
    },
    // Whether the view on the canvas is not yet the one asked for.
    get kaartKlaar() {
      return kaartKlaar;
    },
    get wachtOpZicht() {
      return schaal !== 1 && (zichtBezig !== null || !actueel(getoond));
    },
  };
})();
