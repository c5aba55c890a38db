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
  const tipGrens = 8;      // findings told in one tooltip

  const tip = document.createElement('div');
  tip.id = 'beeldtip';
  tip.setAttribute('role', 'tooltip');
  tip.hidden = true;
  document.body.appendChild(tip);

  let lezing = 0;          // the reading whose picture is shown
  let bevindingen = [];    // its findings, as the worker gave them
  // Those that are conflicts: their indices, and their places on the
  // picture, four numbers each (left, top, right, bottom).
  let markeringen = [];
  let vakken = new Float64Array(0);
  let tonen = false;       // every mark shown
  let keuze = null;        // {bevinding (its index or -1), lijnen: [[x1, y1, x2, y2, ...], ...]}
  const metingen = [];     // per hover: {wijsMs, totTipMs}

  // ------------------------------------------------------------ the worker

  const { vraag, antwoord } = tw.vraagpost();
  tw.bijWijzen = antwoord;

  tw.bijBeeld = (b) => {
    lezing = b.volgnummer;
    // A worker started again meanwhile answers nothing it was asked before.
    wijsBezig = false;
    bevindingen = [];
    markeringen = [];
    vakken = new Float64Array(0);
    keuze = null;
    verbergTip();
    teken();
  };

  tw.bijBevindingen = (lijst) => {
    bevindingen = lijst || [];
    markeringen = [];
    bevindingen.forEach((f, index) => {
      if (f.vak)
        markeringen.push(index);
    });
    vakken = new Float64Array(markeringen.length * 4);
    markeringen.forEach((index, i) => vakken.set(bevindingen[index].vak, i * 4));
    teken();
  };

  // ------------------------------------------------------------ drawing

  // How the picture lies on the layer now. Beyond the margins (where the
  // layer lies) the picture is only scaled and moved, so one point of it
  // fixes the rest: a picture point (x, y) lies at the layer's pixel
  // (x0 + x * kx, y0 + y * ky).
  function omrekening() {
    const laag = beeld.laag;
    const r = laag.getBoundingClientRect();
    const sx = r.width ? laag.width / r.width : 1;
    const sy = r.height ? laag.height / r.height : 1;
    const schaal = beeld.schaal;
    const q = beeld.naarPlaatje(r.left, r.top);
    const p = beeld.naarScherm(q.x, q.y);
    const kx = schaal * sx;
    const ky = schaal * sy;
    const x0 = (p.x - r.left) * sx - q.x * kx;
    const y0 = (p.y - r.top) * sy - q.y * ky;
    return { r, sx, sy, kx, ky, x0, y0 };
  }

  // The rectangle of the mark `i` of `vakken` on the layer, in whole
  // pixels: [l, r) x [t, o), grown to the smallest size about its middle;
  // into `uit`.
  function markeringsvak(vakken, i, om, uit) {
    let l = Math.floor(om.x0 + vakken[i] * om.kx);
    let t = Math.floor(om.y0 + vakken[i + 1] * om.ky);
    let r = Math.ceil(om.x0 + vakken[i + 2] * om.kx);
    let o = Math.ceil(om.y0 + vakken[i + 3] * om.ky);
    if (r - l < kleinsteMaat) {
      l -= Math.floor((kleinsteMaat - (r - l)) / 2);
      r = l + kleinsteMaat;
    }
    if (o - t < kleinsteMaat) {
      t -= Math.floor((kleinsteMaat - (o - t)) / 2);
      o = t + kleinsteMaat;
    }
    uit.l = l;
    uit.t = t;
    uit.r = r;
    uit.o = o;
  }

  // The marks shown: every one, or else that of the finding chosen.
  function zichtbareVakken() {
    if (tonen)
      return vakken;
    const i = keuze ? markeringen.indexOf(keuze.bevinding) : -1;
    return i >= 0 ? vakken.subarray(i * 4, i * 4 + 4) : new Float64Array(0);
  }

  // The marks are put together pixel by pixel, as a file may hold very
  // many: each outlined two pixels wide inside its rectangle, as the
  // renderer marks conflicts, over a faint red; an outline stays over
  // another mark's inside.
  const merkdoek = document.createElement('canvas');
  let merkpunten = null;
  const randKleur = new Uint32Array(new Uint8Array([255, 0, 0, 255]).buffer)[0];
  const vulKleur = new Uint32Array(new Uint8Array([255, 0, 0, 40]).buffer)[0];

  function tekenMarkeringen(ctx, vakken, om) {
    if (!vakken.length)
      return;
    const breedte = ctx.canvas.width;
    const hoogte = ctx.canvas.height;
    if (!merkpunten || merkpunten.width !== breedte || merkpunten.height !== hoogte) {
      merkdoek.width = breedte;
      merkdoek.height = hoogte;
      merkpunten = new ImageData(breedte, hoogte);
    }
    const punten = new Uint32Array(merkpunten.data.buffer);
    punten.fill(0);
    const vak = { l: 0, t: 0, r: 0, o: 0 };
    let getekend = false;
    for (let i = 0; i < vakken.length; i += 4) {
      markeringsvak(vakken, i, om, vak);
      const { l, t, r, o } = vak;
      if (r <= 0 || o <= 0 || l >= breedte || t >= hoogte)
        continue;
      getekend = true;
      const links = Math.max(l, 0);
      const rechts = Math.min(r, breedte);
      const binnenLinks = Math.max(l + 2, links);
      const binnenRechts = Math.min(r - 2, rechts);
      for (let y = Math.max(t, 0); y < Math.min(o, hoogte); ++y) {
        const rij = y * breedte;
        if (y < t + 2 || y >= o - 2) {
          for (let x = links; x < rechts; ++x)
            punten[rij + x] = randKleur;
          continue;
        }
        for (let x = links; x < binnenLinks; ++x)
          punten[rij + x] = randKleur;
        for (let x = binnenLinks; x < binnenRechts; ++x)
          if (punten[rij + x] !== randKleur)
            punten[rij + x] = vulKleur;
        for (let x = Math.max(r - 2, links); x < rechts; ++x)
          punten[rij + x] = randKleur;
      }
    }
    if (!getekend)
      return;
    merkdoek.getContext('2d').putImageData(merkpunten, 0, 0);
    ctx.drawImage(merkdoek, 0, 0);
  }

  function teken() {
    const laag = beeld.laag;
    const ctx = laag.getContext('2d');
    ctx.clearRect(0, 0, laag.width, laag.height);
    if (!laag.width || !laag.height)
      return;
    const om = omrekening();
    if (keuze && keuze.lijnen.length) {
      ctx.save();
      ctx.strokeStyle = 'rgba(0, 110, 255, 0.59)';
      ctx.lineWidth = 3;
      ctx.lineCap = 'round';
      ctx.lineJoin = 'round';
      ctx.beginPath();
      for (const lijnen of keuze.lijnen)
        for (let i = 0; i + 3 < lijnen.length; i += 4) {
          ctx.moveTo(om.x0 + (lijnen[i] + 0.5) * om.kx, om.y0 + (lijnen[i + 1] + 0.5) * om.ky);
          ctx.lineTo(om.x0 + (lijnen[i + 2] + 0.5) * om.kx, om.y0 + (lijnen[i + 3] + 0.5) * om.ky);
        }
      ctx.stroke();
      ctx.restore();
    }
    tekenMarkeringen(ctx, zichtbareVakken(), om);
  }

  // The tooltip belongs to the place it was shown at.
  beeld.opVerandering(() => {
    verbergTip();
    teken();
  });

  // ------------------------------------------------------------ the pointer

  // The pointer's screen pixel: its centre on the layer, and in the picture.
  function plekVan(e) {
    const cx = Math.floor(e.clientX) + 0.5;
    const cy = Math.floor(e.clientY) + 0.5;
    const { r, sx, sy } = omrekening();
    const binnen = cx >= r.left && cx < r.right && cy >= r.top && cy < r.bottom;
    return { binnen, laag: { x: (cx - r.left) * sx, y: (cy - r.top) * sy }, plaatje: beeld.naarPlaatje(cx, cy) };
  }

  // The findings whose marks lie under a point of the layer, within the
  // pointer's margin.
  function markeringenBij(laagpunt) {
    if (!tonen)
      return [];
    const om = omrekening();
    const vak = { l: 0, t: 0, r: 0, o: 0 };
    const uit = [];
    for (let i = 0; i < vakken.length; i += 4) {
      markeringsvak(vakken, i, om, vak);
      if (laagpunt.x >= vak.l - aanwijsMarge && laagpunt.x < vak.r + aanwijsMarge &&
          laagpunt.y >= vak.t - aanwijsMarge && laagpunt.y < vak.o + aanwijsMarge)
        uit.push(markeringen[i / 4]);
    }
    return uit;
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
        if (metingen.length >= 10000)
          metingen.splice(0, 5000);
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
      // Where very many lie on top of each other, the first ones, as the list shows them.
      const teksten = over.slice(0, tipGrens).map((index) => tw.alsTekst(bevindingen[index].tekst));
      if (over.length > tipGrens)
        teksten.push(`… en nog ${over.length - tipGrens}`);
      toonTip(teksten.join('\n\n'), e.clientX, e.clientY);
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
      kiesBevinding(over[0], false);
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
    if (vanLijst) {
      // The picture's pane itself comes into view too, when the list was
      // scrolled away from it.
      vlak.scrollIntoView({ block: 'nearest', inline: 'nearest' });
      beeld.toon(f.vak[0], f.vak[1], f.vak[2], f.vak[3]);
    }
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
