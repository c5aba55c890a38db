// The divider between the editor and the diagram: dragged with the pointer,
// or moved with the arrow keys (Shift for larger steps, Home and End to the
// ends) once it has the focus; a double click puts it back. Where it stands
// is kept for the next visit.
'use strict';

(() => {
  const scheiding = document.getElementById('scheiding');
  const bewerker = document.getElementById('bewerker');
  const ouder = scheiding.parentElement;
  const sleutel = 'tijdweg.scheiding';
  const standaard = 42;  // percent of the width, as the style sheet has it
  const kleinst = 15;
  const grootst = 85;

  let deel = standaard;

  function zet(procent, bewaar) {
    deel = Math.min(Math.max(Math.round(procent * 10) / 10, kleinst), grootst);
    bewerker.style.flexBasis = deel + '%';
    scheiding.setAttribute('aria-valuenow', String(Math.round(deel)));
    scheiding.setAttribute('aria-valuetext', `${Math.round(deel)}% voor de tekst`);
    // The editor shows the lines in view and the picture its view: both follow the new widths.
    window.dispatchEvent(new Event('resize'));
    if (bewaar) {
      try {
        localStorage.setItem(sleutel, String(deel));
      } catch (e) {
        // Storage refused: the divider stays where it is for this visit.
      }
    }
  }

  scheiding.setAttribute('aria-valuemin', String(kleinst));
  scheiding.setAttribute('aria-valuemax', String(grootst));
  let bewaard = NaN;
  try {
    bewaard = parseFloat(localStorage.getItem(sleutel));
  } catch (e) {
    bewaard = NaN;
  }
  if (Number.isFinite(bewaard))
    zet(bewaard, false);
  else
    scheiding.setAttribute('aria-valuenow', String(standaard));

  let sleep = null;  // {id}
  scheiding.addEventListener('pointerdown', (e) => {
    if (e.button !== 0)
      return;
    e.preventDefault();
    scheiding.setPointerCapture(e.pointerId);
    scheiding.classList.add('slepend');
    sleep = { id: e.pointerId };
    scheiding.focus({ preventScroll: true });
  });
  scheiding.addEventListener('pointermove', (e) => {
    if (!sleep || e.pointerId !== sleep.id)
      return;
    const r = ouder.getBoundingClientRect();
    zet(((e.clientX - r.left) / r.width) * 100, false);
  });
  const einde = (e) => {
    if (!sleep || e.pointerId !== sleep.id)
      return;
    sleep = null;
    scheiding.classList.remove('slepend');
    zet(deel, true);
  };
  scheiding.addEventListener('pointerup', einde);
  scheiding.addEventListener('pointercancel', einde);
  scheiding.addEventListener('dblclick', () => zet(standaard, true));
  scheiding.addEventListener('keydown', (e) => {
    const stap = e.shiftKey ? 10 : 2;
    const nieuw = { ArrowLeft: deel - stap, ArrowRight: deel + stap, Home: kleinst, End: grootst }[e.key];
    if (nieuw === undefined)
      return;
    e.preventDefault();
    zet(nieuw, true);
  });
})();
