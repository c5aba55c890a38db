// Editing in the picture: drag a service left or right to move it by whole
// minutes, Shift-drag a corner or a stop to move that one time, Alt-drag to
// copy the service; its context menu repeats it. The core finds what lies
// under the pointer and writes the edit into the text; this only handles
// the pointer, the preview and the editor. Points come through the view
// (window.beeld), so that editing works at every zoom and scroll.
'use strict';

(() => {
  const tw = window.tijdweg;
  const canvas = document.getElementById('diagram');
  const vlak = document.getElementById('beeldvlak');

  // The moved service is drawn on a layer of its own over the view, in
  // screen pixels, so that the picture itself stays the core's pixels.
  const laag = document.createElement('canvas');
  laag.id = 'sleeplaag';
  laag.hidden = true;
  vlak.appendChild(laag);

  const sleepMetingen = [];   // ms per preview frame
  const loslaatMetingen = []; // ms from release to the new picture
  tw.sleepMetingen = sleepMetingen;
  tw.loslaatMetingen = loslaatMetingen;

  const { vraag, antwoord } = tw.vraagpost();
  tw.bijBewerking = antwoord;

  // A point of the pointer in the bitmap's pixels, whatever the zoom and scroll.
  function punt(e) {
    const p = window.beeld.naarPlaatje(e.clientX, e.clientY);
    return { x: p.x, y: p.y, cx: e.clientX, cy: e.clientY };
  }

  // Whether a client point lies on the view's picture, not on its scroll bars.
  function opBeeld(e) {
    const r = vlak.getBoundingClientRect();
    const x = e.clientX - r.left - vlak.clientLeft;
    const y = e.clientY - r.top - vlak.clientTop;
    return x >= 0 && y >= 0 && x < vlak.clientWidth && y < vlak.clientHeight;
  }

  async function greepOp(e) {
    const waarom = tw.bewerkbaar();
    if (waarom) {
      tw.zetToestand(waarom);
      return null;
    }
    const p = punt(e);
    const marge = window.beeld.grijpMarge();
    const antwoord = await vraag({ soort: 'greep', x: Math.floor(p.x), y: Math.floor(p.y), marge });
    return antwoord.treffer;
  }

  // ------------------------------------------------------------ dragging

  // beginX, x: the pointer's client x; the minutes are its movement at the
  // zoom of the press.
  let sleep = null;  // {treffer, soort, beginX, x, cx, cy, schaal, minuten, pointerId}
  let beeldAanvraag = 0;

  vlak.addEventListener('pointerdown', async (e) => {
    if (e.button !== 0 || sleep || !canvas.width || !opBeeld(e))
      return;
    const soort = e.shiftKey ? 'tijd' : e.altKey ? 'kopie' : 'dienst';
    const pointerId = e.pointerId;
    vlak.setPointerCapture(pointerId);
    const nu = { soort, beginX: e.clientX, x: e.clientX, cx: e.clientX, cy: e.clientY, schaal: window.beeld.schaal,
      minuten: 0, pointerId, wacht: true, los: false };
    sleep = nu;
    e.preventDefault();
    const treffer = await greepOp(e);
    if (sleep !== nu)
      return;
    if (!treffer) {
      stop();
      return;
    }
    if (soort === 'tijd' && !treffer.treinRegel) {
      tw.zetToestand('Houd Shift bij een hoek of een stop van de dienst om één tijd te verschuiven.');
      stop();
      return;
    }
    if (!treffer.pixelsPerMinuut) {
      tw.zetToestand('Bij minder dan 60 beeldpunten per uur kan een dienst niet worden versleept.');
      stop();
      return;
    }
    nu.treffer = treffer;
    nu.wacht = false;
    legLaag();
    canvas.classList.add('slepend');
    vlak.classList.add('slepend');
    if (nu.los)
      laatLos();
    else
      vraagBeeld();
  });

  function volg(e) {
    sleep.x = e.clientX;
    sleep.cx = e.clientX;
    sleep.cy = e.clientY;
  }

  vlak.addEventListener('pointermove', (e) => {
    if (!sleep || e.pointerId !== sleep.pointerId)
      return;
    volg(e);
    if (!sleep.wacht)
      vraagBeeld();
  });

  vlak.addEventListener('pointerup', (e) => {
    if (!sleep || e.pointerId !== sleep.pointerId)
      return;
    volg(e);
    sleep.los = true;
    if (!sleep.wacht)
      laatLos();
  });

  vlak.addEventListener('pointercancel', () => stop());

  // The view moved or zoomed under the drag: the preview follows it.
  window.beeld.opVerandering(() => {
    if (sleep && !sleep.wacht)
      vraagBeeld();
  });

  window.addEventListener('keydown', (e) => {
    if (e.key === 'Escape' && sleep) {
      e.preventDefault();
      stop();
      tw.zetToestand('Slepen afgebroken; er is niets veranderd.');
    }
  });

  function minutenVan(s) {
    return Math.round((s.x - s.beginX) / s.schaal / s.treffer.pixelsPerMinuut);
  }

  function vraagBeeld() {
    if (!beeldAanvraag)
      beeldAanvraag = requestAnimationFrame(() => {
        beeldAanvraag = 0;
        if (sleep && !sleep.wacht)
          tekenSleep();
      });
  }

  // The layer covers the view where the marks' layer does: the picture in
  // view, not the margins pinned over it. `plek` is where it was laid.
  let plek = null;
  function legLaag() {
    const m = window.beeld.laag;
    const links = vlak.scrollLeft + (parseFloat(m.style.left) || 0);
    const boven = vlak.scrollTop + (parseFloat(m.style.top) || 0);
    if (laag.width !== m.width || laag.height !== m.height) {
      laag.width = m.width;
      laag.height = m.height;
    }
    laag.style.left = links + 'px';
    laag.style.top = boven + 'px';
    laag.style.width = m.width + 'px';
    laag.style.height = m.height + 'px';
    laag.getContext('2d').clearRect(0, 0, laag.width, laag.height);
    vorigVak = null;
    plek = { links, boven, breedte: m.width, hoogte: m.height };
  }

  let vorigVak = null;

  function tekenSleep() {
    const t0 = performance.now();
    const s = sleep;
    s.minuten = minutenVan(s);
    const m = window.beeld.laag;
    if (!plek || plek.links !== vlak.scrollLeft + (parseFloat(m.style.left) || 0) ||
        plek.boven !== vlak.scrollTop + (parseFloat(m.style.top) || 0) || plek.breedte !== m.width ||
        plek.hoogte !== m.height)
      legLaag();
    // Bitmap pixels to the layer's: the view's mapping is linear beyond the margins.
    const r = laag.getBoundingClientRect();
    const o = window.beeld.naarScherm(0, 0);
    const schaal = window.beeld.schaal;
    const lx = (x) => o.x - r.left + x * schaal;
    const ly = (y) => o.y - r.top + y * schaal;
    laag.hidden = false;
    const ctx = laag.getContext('2d');
    // Only where the last frame drew: a whole large picture costs a frame.
    if (vorigVak)
      ctx.clearRect(vorigVak.x0 - 2, vorigVak.y0 - 2, vorigVak.x1 - vorigVak.x0 + 4, vorigVak.y1 - vorigVak.y0 + 4);
    const vak = { x0: Infinity, y0: Infinity, x1: -Infinity, y1: -Infinity };
    const neem = (x, y) => {
      vak.x0 = Math.min(vak.x0, x);
      vak.y0 = Math.min(vak.y0, y);
      vak.x1 = Math.max(vak.x1, x);
      vak.y1 = Math.max(vak.y1, y);
    };
    const dx = s.minuten * s.treffer.pixelsPerMinuut;
    const lijnen = s.treffer.lijnen;
    const heel = s.soort !== 'tijd';
    ctx.beginPath();
    for (let i = 0; i < lijnen.length; i += 5) {
      const eind = heel ? 3 : lijnen[i + 4];
      const x1 = lx(lijnen[i] + (eind & 1 ? dx : 0) + 0.5);
      const y1 = ly(lijnen[i + 1] + 0.5);
      const x2 = lx(lijnen[i + 2] + (eind & 2 ? dx : 0) + 0.5);
      const y2 = ly(lijnen[i + 3] + 0.5);
      ctx.moveTo(x1, y1);
      ctx.lineTo(x2, y2);
      neem(x1, y1);
      neem(x2, y2);
    }
    ctx.lineWidth = 2;
    ctx.strokeStyle = '#' + s.treffer.kleur.toString(16).padStart(6, '0');
    ctx.stroke();
    // The minutes beside the pointer.
    const tekst = (s.minuten > 0 ? '+' : s.minuten < 0 ? '−' : '±') + Math.abs(s.minuten) + ' min' +
      (s.soort === 'kopie' ? ' (kopie)' : '');
    ctx.font = '12px system-ui, sans-serif';
    const breedte = ctx.measureText(tekst).width + 8;
    const x = Math.min(Math.max(s.cx - r.left + 10, 0), laag.width - breedte);
    const y = Math.max(s.cy - r.top - 22, 0);
    ctx.fillStyle = 'rgba(255, 255, 224, 0.95)';
    ctx.fillRect(x, y, breedte, 17);
    ctx.strokeStyle = '#888';
    ctx.lineWidth = 1;
    ctx.strokeRect(x + 0.5, y + 0.5, breedte - 1, 16);
    ctx.fillStyle = '#111';
    ctx.fillText(tekst, x + 4, y + 13);
    neem(x, y);
    neem(x + breedte, y + 17);
    vorigVak = vak;
    sleepMetingen.push(performance.now() - t0);
  }

  // `laagBlijft`: the moved service stays drawn over the picture until the
  // edit's picture replaces it (or the edit is refused), so that nothing
  // changes on the page before then.
  function stop(laagBlijft = false) {
    if (sleep) {
      try {
        vlak.releasePointerCapture(sleep.pointerId);
      } catch (e) {
        // Already released.
      }
    }
    sleep = null;
    if (!laagBlijft)
      verbergLaag();
  }
  function verbergLaag() {
    if (sleep)
      return;
    canvas.classList.remove('slepend');
    vlak.classList.remove('slepend');
    laag.hidden = true;
  }

  async function laatLos() {
    const s = sleep;
    const minuten = minutenVan(s);
    const t0 = performance.now();
    if (minuten === 0 && s.soort !== 'kopie') {
      stop();
      return;
    }
    stop(true);
    try {
      await bewerk({ soort: s.soort, kopRegel: s.treffer.kopRegel, kolom: s.treffer.kolom,
        treinRegel: s.treffer.treinRegel, minuten }, t0);
    } finally {
      verbergLaag();
    }
  }

  // Resolves once the edit's picture is drawn, or the edit refused.
  async function bewerk(bewerking, t0) {
    const waarom = tw.bewerkbaar();
    if (waarom) {
      tw.zetToestand(waarom);
      return;
    }
    const antwoord = await vraag({ soort: 'bewerk', bewerking });
    if (!antwoord.gelukt) {
      tw.zetToestand(antwoord.melding);
      document.body.dataset.bewerking = 'geweigerd';
      return;
    }
    const lezing = tw.vervangBytes(antwoord.bytes);
    await tw.wachtOpBeeld(lezing);
    loslaatMetingen.push(performance.now() - t0);
    document.body.dataset.bewerking = String(lezing);
  }

  // ------------------------------------------------------------ context menu

  const menu = document.createElement('div');
  menu.id = 'dienstmenu';
  menu.hidden = true;
  menu.setAttribute('role', 'menu');
  const herhaalKnop = document.createElement('button');
  herhaalKnop.type = 'button';
  herhaalKnop.setAttribute('role', 'menuitem');
  herhaalKnop.textContent = 'Repeat every … minutes, … times';
  menu.appendChild(herhaalKnop);
  document.body.appendChild(menu);

  const dialoog = document.createElement('dialog');
  dialoog.id = 'herhaaldialoog';
  dialoog.innerHTML = '<form method="dialog">' +
    '<label>Repeat every <input id="herhaalMinuten" type="number" min="1" max="1440" value="60" required> minutes,</label> ' +
    '<label><input id="herhaalKeer" type="number" min="1" max="1000" value="1" required> times</label>' +
    '<p><button id="herhaalOk" value="ok">OK</button> <button value="annuleer" formnovalidate>Cancel</button></p></form>';
  document.body.appendChild(dialoog);

  let menuTreffer = null;
  vlak.addEventListener('contextmenu', async (e) => {
    if (!canvas.width || !opBeeld(e))
      return;
    e.preventDefault();
    sluitMenu();
    const treffer = await greepOp(e);
    if (!treffer)
      return;
    menuTreffer = treffer;
    menu.style.left = e.clientX + 'px';
    menu.style.top = e.clientY + 'px';
    menu.hidden = false;
    herhaalKnop.focus();
  });
  function sluitMenu() {
    menu.hidden = true;
  }
  document.addEventListener('pointerdown', (e) => {
    if (!menu.contains(e.target))
      sluitMenu();
  });
  menu.addEventListener('keydown', (e) => {
    if (e.key === 'Escape')
      sluitMenu();
  });
  herhaalKnop.addEventListener('click', () => {
    sluitMenu();
    dialoog.showModal();
    document.getElementById('herhaalMinuten').select();
  });
  dialoog.addEventListener('close', () => {
    if (dialoog.returnValue !== 'ok' || !menuTreffer)
      return;
    const minuten = Number(document.getElementById('herhaalMinuten').value);
    const aantal = Number(document.getElementById('herhaalKeer').value);
    const t = menuTreffer;
    menuTreffer = null;
    bewerk({ soort: 'herhaal', kopRegel: t.kopRegel, kolom: t.kolom, minuten, aantal }, performance.now());
  });
})();
