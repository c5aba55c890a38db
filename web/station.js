// The occupation chart of one station: a click on a station's label in the
// picture opens it below the picture, a click on a stay in it selects the
// stay's service in the editor. The core finds the label and the stay and
// draws the chart, the one tijdweg-render --station draws; this only shows
// it and handles the pointer.
'use strict';

(() => {
  const tw = window.tijdweg;
  const canvas = document.getElementById('diagram');

  const vak = document.createElement('div');
  vak.id = 'bezetting';
  vak.hidden = true;
  const kop = document.createElement('h2');
  const titel = document.createElement('span');
  const sluit = document.createElement('button');
  sluit.type = 'button';
  sluit.textContent = 'Sluiten';
  sluit.title = 'De bezetting van het station sluiten';
  kop.append(titel, sluit);
  const beeldvlak = document.createElement('div');
  beeldvlak.id = 'bezettingvlak';
  const beeld = document.createElement('canvas');
  beeld.id = 'bezettingsbeeld';
  beeld.width = 0;
  beeld.height = 0;
  beeldvlak.appendChild(beeld);
  vak.append(kop, beeldvlak);
  document.getElementById('beeldvlak').after(vak);

  let verblijven = [];
  let wachtOpVerblijf = [];

  tw.bijBezetting = (b) => {
    if (b.soort === 'verblijf') {
      const klaar = wachtOpVerblijf.shift();
      if (klaar)
        klaar(b.index);
      return;
    }
    // No label where the click was: the chart stays as it is.
    if (!b.bezetting)
      return;
    verblijven = b.bezetting.verblijven;
    titel.textContent = 'Bezetting ' + tw.alsTekst(b.bezetting.code);
    const ctx = beeld.getContext('2d');
    beeld.width = b.rgba ? b.breedte : 0;
    beeld.height = b.rgba ? b.hoogte : 0;
    if (b.rgba)
      ctx.putImageData(new ImageData(b.rgba, b.breedte, b.hoogte), 0, 0);
    vak.hidden = false;
    document.body.dataset.bezetting = String(Number(document.body.dataset.bezetting || 0) + 1);
  };

  // A point of the pointer in a canvas's own pixels, whatever size it is shown at.
  function punt(doek, e) {
    const r = doek.getBoundingClientRect();
    return {
      x: Math.floor((e.clientX - r.left) * (doek.width / r.width)),
      y: Math.floor((e.clientY - r.top) * (doek.height / r.height)),
      schaal: doek.width / r.width,
    };
  }

  // The labels stay at the left when the picture is scrolled or zoomed, over
  // the picture: the view tells which point of the bitmap was clicked.
  document.getElementById('beeldvlak').addEventListener('click', (e) => {
    if (e.button !== 0 || !canvas.width || e.shiftKey || e.altKey)
      return;
    const p = window.beeld.naarPlaatje(e.clientX, e.clientY);
    const schaal = window.beeld.schaal;
    tw.stuurNaarWerker({ soort: 'bezetting', x: Math.floor(p.x), y: Math.floor(p.y),
      marge: Math.max(6, Math.ceil(6 / schaal)) });
  });

  sluit.addEventListener('click', () => {
    tw.stuurNaarWerker({ soort: 'bezetting', sluit: true });
    vak.hidden = true;
    verblijven = [];
  });

  beeld.addEventListener('click', async (e) => {
    const p = punt(beeld, e);
    const index = await new Promise((klaar) => {
      wachtOpVerblijf.push(klaar);
      tw.stuurNaarWerker({ soort: 'verblijf', x: p.x, y: p.y });
    });
    const v = verblijven[index];
    if (!v)
      return;
    tw.selecteer(v.regel, v.kolom, tw.alsTekst(v.token));
  });
})();
