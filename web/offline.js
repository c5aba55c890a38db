// The page's service worker: keeps the page's own files and the examples, so
// that the page opens and draws without a network after a first visit.
// Each of those requests goes to the network first, so a new version is
// picked up at once; the kept copy answers only when the network does not.
'use strict';

const opslag = 'tijdweg';
const bestanden = ['./', 'index.html', 'stijl.css', 'tekens1252.js', 'bestanden.js', 'pagina.js', 'beeld.js', 'bewerken.js', 'station.js', 'markeringen.js', 'scheiding.js', 'werker.js', 'kern.js',
  'kern.wasm', 'voorbeelden/lijst.json'];

function isEigen(url) {
  const pad = new URL(url).pathname;
  const basis = new URL('./', self.location).pathname;
  if (!pad.startsWith(basis))
    return false;
  const binnen = pad.slice(basis.length);
  return binnen === '' || bestanden.includes(binnen) || binnen.startsWith('voorbeelden/');
}

// Every example the list names is kept at once, not only those opened: a
// page opened offline offers them all.
async function bewaarAlles() {
  const c = await caches.open(opslag);
  await c.addAll(bestanden);
  const lijst = await (await c.match('voorbeelden/lijst.json')).json();
  await c.addAll(lijst.map((naam) => 'voorbeelden/' + encodeURIComponent(naam)));
}

self.addEventListener('install', (e) => {
  e.waitUntil(bewaarAlles().then(() => self.skipWaiting()));
});

self.addEventListener('activate', (e) => e.waitUntil(self.clients.claim()));

self.addEventListener('fetch', (e) => {
  if (e.request.method !== 'GET' || new URL(e.request.url).origin !== self.location.origin || !isEigen(e.request.url))
    return;
  e.respondWith(fetch(e.request).then((antwoord) => {
    if (antwoord.ok) {
      const kopie = antwoord.clone();
      e.waitUntil(caches.open(opslag).then((c) => c.put(e.request, kopie)));
    }
    return antwoord;
  }).catch(() => caches.match(e.request, { ignoreSearch: true }).then((kept) => kept || Response.error())));
});
