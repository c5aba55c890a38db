// Which train this is, and where the plan breaks. The service under the
// pointer is told in a tooltip; a click highlights the whole service (every
// pass of a repeated one) and Esc lets it go; F6 (or the "Conflicten"
// button) outlines every conflict the checker finds, and the marks and the
// findings list lead to each other. The core finds the service and tells
// its text; this draws on the layer over the picture and handles the
// pointer.
'use strict';

(() => {
  const tw = window.tijdweg;
  const beeld = window.beeld;
  const vlak = document.getElementById('beeldvlak');
  const lijst = document.getElementById('bevindingen');

  const aanwijsMarge = 3;  // screen pixels from a line or a mark
  const kleinsteMaat = 6;  // screen pixels: a short conflict is still seen

  const tip = document.createElement('div');
  tip.id = 'beeldtip';
  tip.setAttribute('role', 'tooltip');
  tip.hidden = true;
  document.body.appendChild(tip);

  let lezing = 0;          // the reading whose picture is shown
  let bevindingen = [];    // its findings, as the worker gave them
  let markeringen = [];    // {index, vak: [left, top, right, bottom]} of those that are conflicts
  let tonen = false;       // every mark shown
  let keuze = null;        // {bevinding (its index or -1), lijnen: [[x1, y1, x2, y2, ...], ...]}
  const metingen = [];     // per hover: {wijsMs, totTipMs}

  // ------------------------------------------------------------ the worker

  let volgnummer = 0;
  const wachtend = new Map();
  tw.bijWijzen = (b) => {
    const klaar = wachtend.get(b.volgnummer);
    wachtend.delete(b.volgnummer);
    if (klaar)
      klaar(b);
  };
  function vraag(bericht) {
    bericht.volgnummer = ++volgnummer;
    return new Promise((klaar) => {
      wachtend.set(bericht.volgnummer, klaar);
      tw.stuurNaarWerker(bericht);
    });
  }

  tw.bijBeeld = (b) => {
    lezing = b.volgnummer;
    bevindingen = [];
    markeringen = [];
    keuze = null;
    verbergTip();
    teken();
  };

  tw.bijBevindingen = (lijst) => {
    bevindingen = lijst || [];
    markeringen = [];
    bevindingen.forEach((f, index) => {
      if (f.vak)
        markeringen.push({ index, vak: f.vak });
    });
    teken();
  };

  // ------------------------------------------------------------ drawing

  // The layer's pixels of a point of the picture.
  function omrekening() {
    const laag = beeld.laag;
    const r = laag.getBoundingClientRect();
    const sx = r.width ? laag.width / r.width : 1;
    const sy = r.height ? laag.height / r.height : 1;
    return {
      r, sx, sy,
      naarLaag: (x, y) => {
        const p = beeld.naarScherm(x, y);
        return { x: (p.x - r.left) * sx, y: (p.y - r.top) * sy };
      },
    };
  }

  // A mark's rectangle on the layer, in whole pixels: [left, top, right,
  // bottom), grown to the smallest size about its middle.
  function markeringsvak(m, naarLaag) {
    const a = naarLaag(m.vak[0], m.vak[1]);
    const b = naarLaag(m.vak[2], m.vak[3]);
    let l = Math.floor(a.x);
    let t = Math.floor(a.y);
    let r = Math.ceil(b.x);
    let o = Math.ceil(b.y);
    if (r - l < kleinsteMaat) {
      l -= Math.floor((kleinsteMaat - (r - l)) / 2);
      r = l + kleinsteMaat;
    }
    if (o - t < kleinsteMaat) {
      t -= Math.floor((kleinsteMaat - (o - t)) / 2);
      o = t + kleinsteMaat;
    }
    return { l, t, r, o };
  }

  function zichtbareMarkeringen() {
    if (tonen)
      return markeringen;
    // A finding chosen in the list shows its own mark.
    return keuze ? markeringen.filter((m) => m.index === keuze.bevinding) : [];
  }

  function teken() {
    const laag = beeld.laag;
    const ctx = laag.getContext('2d');
    ctx.clearRect(0, 0, laag.width, laag.height);
    if (!laag.width || !laag.height)
      return;
    const { naarLaag } = omrekening();
    if (keuze && keuze.lijnen.length) {
      ctx.save();
      ctx.strokeStyle = 'rgba(0, 110, 255, 0.59)';
      ctx.lineWidth = 3;
      ctx.lineCap = 'round';
      ctx.lineJoin = 'round';
      ctx.beginPath();
      for (const lijnen of keuze.lijnen)
        for (let i = 0; i + 3 < lijnen.length; i += 4) {
          const a = naarLaag(lijnen[i] + 0.5, lijnen[i + 1] + 0.5);
          const b = naarLaag(lijnen[i + 2] + 0.5, lijnen[i + 3] + 0.5);
          ctx.moveTo(a.x, a.y);
          ctx.lineTo(b.x, b.y);
        }
      ctx.stroke();
      ctx.restore();
    }
    // Outlined two pixels wide inside the rectangle, as the renderer marks
    // conflicts, over a faint red.
    for (const m of zichtbareMarkeringen()) {
      const { l, t, r, o } = markeringsvak(m, naarLaag);
      if (r <= 0 || o <= 0 || l >= laag.width || t >= laag.height)
        continue;
      ctx.fillStyle = `rgba(255, 0, 0, ${40 / 255})`;
      ctx.fillRect(l + 2, t + 2, r - l - 4, o - t - 4);
      ctx.fillStyle = 'rgb(255, 0, 0)';
      ctx.fillRect(l, t, r - l, 2);
      ctx.fillRect(l, o - 2, r - l, 2);
      ctx.fillRect(l, t + 2, 2, o - t - 4);
      ctx.fillRect(r - 2, t + 2, 2, o - t - 4);
    }
    vlak.dataset.getekendeLaag = String(Number(vlak.dataset.getekendeLaag || 0) + 1);
  }

  beeld.opVerandering(teken);

  // ------------------------------------------------------------ the pointer

  // The pointer's screen pixel: its centre on the layer, and in the picture.
  function plekVan(e) {
    const cx = Math.floor(e.clientX) + 0.5;
    const cy = Math.floor(e.clientY) + 0.5;
    const { r, sx, sy } = omrekening();
    const binnen = cx >= r.left && cx < r.right && cy >= r.top && cy < r.bottom;
    return { binnen, laag: { x: (cx - r.left) * sx, y: (cy - r.top) * sy }, plaatje: beeld.naarPlaatje(cx, cy) };
  }

  // The marks under a point of the layer, within the pointer's margin.
  function markeringenBij(laagpunt) {
    if (!tonen)
      return [];
    const { naarLaag } = omrekening();
    return markeringen.filter((m) => {
      const { l, t, r, o } = markeringsvak(m, naarLaag);
      return laagpunt.x >= l - aanwijsMarge && laagpunt.x < r + aanwijsMarge &&
        laagpunt.y >= t - aanwijsMarge && laagpunt.y < o + aanwijsMarge;
    });
  }

  function toonTip(tekst, clientX, clientY) {
    if (!tekst) {
      verbergTip();
      return;
    }
    tip.textContent = tekst;
    tip.hidden = false;
    // Measured where it has the whole width to wrap in.
    tip.style.left = '0px';
    tip.style.top = '0px';
    // Below and right of the pointer, kept within the window.
    const breedte = tip.offsetWidth;
    const hoogte = tip.offsetHeight;
    let x = clientX + 12;
    let y = clientY + 18;
    if (x + breedte > window.innerWidth)
      x = Math.max(0, window.innerWidth - breedte);
    if (y + hoogte > window.innerHeight)
      y = Math.max(0, clientY - hoogte - 6);
    tip.style.left = x + 'px';
    tip.style.top = y + 'px';
  }

  function verbergTip() {
    tip.hidden = true;
    tip.textContent = '';
  }

  // One lookup at a time: the pointer's newest place waits for the one
  // under way.
  let wijzer = null;       // {clientX, clientY, plaatje} of the last move over the picture
  let wijsBezig = false;

  function wijs() {
    if (wijsBezig || !wijzer)
      return;
    const nu = wijzer;
    wijsBezig = true;
    const t0 = performance.now();
    vraag({ soort: 'wijs', x: nu.plaatje.x, y: nu.plaatje.y, marge: aanwijsMarge / beeld.schaal }).then((a) => {
      wijsBezig = false;
      if (wijzer === nu) {
        wijzer = null;
        if (a.lezing === lezing)
          toonTip(a.treffer ? tw.alsTekst(a.treffer.tekst) : '', nu.clientX, nu.clientY);
        else
          verbergTip();
        metingen.push({ wijsMs: a.wijsMs, totTipMs: performance.now() - t0 });
        vlak.dataset.gewezen = String(Number(vlak.dataset.gewezen || 0) + 1);
      }
      wijs();
    });
  }

  vlak.addEventListener('pointermove', (e) => {
    // A button held is a drag or a pan: no tooltip meanwhile.
    if (e.buttons || !lezing) {
      wijzer = null;
      verbergTip();
      return;
    }
    const p = plekVan(e);
    if (!p.binnen) {
      wijzer = null;
      verbergTip();
      return;
    }
    const over = markeringenBij(p.laag);
    if (over.length) {
      wijzer = null;
      toonTip(over.map((m) => tw.alsTekst(bevindingen[m.index].tekst)).join('\n\n'), e.clientX, e.clientY);
      vlak.dataset.gewezen = String(Number(vlak.dataset.gewezen || 0) + 1);
      return;
    }
    wijzer = { clientX: e.clientX, clientY: e.clientY, plaatje: p.plaatje };
    wijs();
  });

  vlak.addEventListener('pointerleave', () => {
    wijzer = null;
    verbergTip();
  });

  // A click is a press and release of the left button in one place: one
  // that ended a drag or a pan is none.
  let druk = null;
  vlak.addEventListener('pointerdown', (e) => {
    druk = e.button === 0 ? { x: e.clientX, y: e.clientY, bewogen: false } : null;
    wijzer = null;
    verbergTip();
  });
  window.addEventListener('pointermove', (e) => {
    if (druk && Math.abs(e.clientX - druk.x) + Math.abs(e.clientY - druk.y) > 2)
      druk.bewogen = true;
  }, true);

  vlak.addEventListener('click', (e) => {
    const was = druk;
    druk = null;
    if (!was || was.bewogen || e.button !== 0 || e.shiftKey || e.altKey || e.ctrlKey || e.metaKey || !lezing)
      return;
    if (Math.abs(e.clientX - was.x) + Math.abs(e.clientY - was.y) > 2)
      return;
    const p = plekVan(e);
    if (!p.binnen)
      return;
    const over = markeringenBij(p.laag);
    if (over.length) {
      kiesBevinding(over[0].index, false);
      return;
    }
    kies({ soort: 'diensten', x: p.plaatje.x, y: p.plaatje.y, marge: aanwijsMarge / beeld.schaal }, -1);
  });

  async function kies(bericht, bevinding) {
    const voor = lezing;
    const a = await vraag(bericht);
    if (a.lezing !== lezing || voor !== lezing)
      return;
    keuze = a.lijnen.length || bevinding >= 0 ? { bevinding, lijnen: a.lijnen } : null;
    teken();
    vlak.dataset.gekozen = String(Number(vlak.dataset.gekozen || 0) + 1);
  }

  function laatLos() {
    keuze = null;
    for (const li of lijst.querySelectorAll('li.gekozen'))
      li.classList.remove('gekozen');
    teken();
  }

  // ------------------------------------------------------------ findings

  // A finding chosen, in the list or at its mark: selected in the list, its
  // trains highlighted; from the list the picture goes to its mark, from
  // the mark the editor goes to its line.
  function kiesBevinding(index, vanLijst) {
    const f = bevindingen[index];
    if (!f)
      return;
    for (const li of lijst.querySelectorAll('li.gekozen'))
      li.classList.remove('gekozen');
    const li = lijst.querySelector(`li[data-index="${index}"]`);
    if (li) {
      li.classList.add('gekozen');
      if (!vanLijst)
        li.scrollIntoView({ block: 'nearest' });
    }
    if (!vanLijst)
      tw.gaNaar(f.regel, f.kolom, f.tekenkolommen);
    if (!f.vak) {
      keuze = null;
      teken();
      return;
    }
    if (vanLijst)
      beeld.toon(f.vak[0], f.vak[1], f.vak[2], f.vak[3]);
    kies({ soort: 'diensten', bevinding: index }, index);
  }

  lijst.addEventListener('click', (e) => {
    const li = e.target.closest('li[data-index]');
    if (li)
      kiesBevinding(Number(li.dataset.index), true);
  });

  // ------------------------------------------------------------ keys

  function wissel() {
    tonen = !tonen;
    document.body.dataset.conflicten = tonen ? 'aan' : 'uit';
    verbergTip();
    teken();
    return tonen;
  }

  window.addEventListener('keydown', (e) => {
    if (e.key === 'F6' && !e.ctrlKey && !e.altKey && !e.metaKey && !e.shiftKey) {
      e.preventDefault();
      wissel();
    } else if (e.key === 'Escape' && !e.defaultPrevented && keuze) {
      // Escape while dragging is the drag's own: it cancels that.
      laatLos();
    }
  });

  window.markeringen = {
    wissel,
    get getoond() { return tonen; },
    metingen,
  };
})();
