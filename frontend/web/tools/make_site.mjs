// Assembles the static site of the web build: the page (stamped with the module's size, for its
// progress bar), the manifest, the service worker stamped with the build's id and the digest of
// every file, the icons (drawn here), the script and module emcc wrote, and beside each large
// file its brotli and gzip copies, for a server to send as they are.
//   node make_site.mjs --source frontend/web/site --module build/web/cricket --out build/web/site
import { createHash } from 'node:crypto';
import { copyFileSync, existsSync, mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { brotliCompressSync, constants as zlibConstants, deflateSync, gzipSync } from 'node:zlib';

const arg = (name) => {
  const i = process.argv.indexOf('--' + name);
  if (i < 0 || i + 1 >= process.argv.length) throw new Error('missing --' + name);
  return process.argv[i + 1];
};
const source = arg('source'), modulePrefix = arg('module'), out = arg('out');
mkdirSync(out, { recursive: true });

// ---- PNG writing (RGBA, no interlace) ----
const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, data) {
  const body = Buffer.concat([Buffer.from(type, 'ascii'), data]);
  const len = Buffer.alloc(4), crc = Buffer.alloc(4);
  len.writeUInt32BE(data.length);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([len, body, crc]);
}
function png(size, rgba) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header[8] = 8;  // bits per channel
  header[9] = 6;  // RGBA
  const rows = Buffer.alloc((size * 4 + 1) * size);
  for (let y = 0; y < size; y++) rgba.copy(rows, y * (size * 4 + 1) + 1, y * size * 4, (y + 1) * size * 4);
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', header),
                        chunk('IDAT', deflateSync(rows, { level: 9 })), chunk('IEND', Buffer.alloc(0))]);
}

// ---- the icon: a red ball with its cream seam on the green of the ground ----
// `inset` is the share of the picture the ball may fill: a maskable icon keeps it inside the
// safe circle and lets the green run to the edges.
function drawIcon(size, maskable) {
  const rgba = Buffer.alloc(size * size * 4);
  const ss = 4;  // samples a pixel side, for smooth edges
  const corner = maskable ? 0 : 0.18;  // rounded corners of the plain icon, share of the side
  const ballR = maskable ? 0.3 : 0.36;
  for (let py = 0; py < size; py++) {
    for (let px = 0; px < size; px++) {
      let r = 0, g = 0, b = 0, a = 0;
      for (let sy = 0; sy < ss; sy++) {
        for (let sx = 0; sx < ss; sx++) {
          const x = (px + (sx + 0.5) / ss) / size, y = (py + (sy + 0.5) / ss) / size;
          // Outside the rounded square: clear.
          const qx = Math.max(Math.abs(x - 0.5) - (0.5 - corner), 0), qy = Math.max(Math.abs(y - 0.5) - (0.5 - corner), 0);
          if (corner > 0 && Math.hypot(qx, qy) > corner) continue;
          // The ground, lighter stripes of a mown outfield.
          let c = Math.floor(y * 6) % 2 ? [22, 92, 44] : [28, 110, 52];
          const dx = x - 0.5, dy = y - 0.5, d = Math.hypot(dx, dy);
          if (d < ballR) {
            // The ball, lit from the top left.
            const shade = 0.75 + 0.35 * Math.max(0, 1 - Math.hypot(dx + ballR * 0.35, dy + ballR * 0.35) / (ballR * 1.4));
            c = [Math.min(255, 178 * shade), 24 * shade, 30 * shade];
            // The seam: two rows of stitches either side of a curved line across the ball.
            const seam = dx * 0.55 + dy - 0.08 * Math.sin((dx / ballR) * Math.PI);
            const along = (dx - dy) / ballR;
            if (Math.abs(seam) < ballR * 0.035) c = [236, 224, 196];
            else if (Math.abs(Math.abs(seam) - ballR * 0.1) < ballR * 0.03 && Math.floor((along + 2) * 9) % 2 === 0)
              c = [236, 224, 196];
          } else if (d < ballR + 0.02) {
            c = [10, 40, 20];  // its shadow rim
          }
          r += c[0]; g += c[1]; b += c[2]; a += 255;
        }
      }
      const n = ss * ss, i = (py * size + px) * 4;
      const cover = a / 255;
      rgba[i] = cover ? r / cover : 0;
      rgba[i + 1] = cover ? g / cover : 0;
      rgba[i + 2] = cover ? b / cover : 0;
      rgba[i + 3] = a / n;
    }
  }
  return png(size, rgba);
}

writeFileSync(join(out, 'icon-192.png'), drawIcon(192, false));
writeFileSync(join(out, 'icon-512.png'), drawIcon(512, false));
writeFileSync(join(out, 'icon-maskable-512.png'), drawIcon(512, true));

// ---- the page, the manifest, the script and the module ----
copyFileSync(join(source, 'manifest.webmanifest'), join(out, 'manifest.webmanifest'));
copyFileSync(join(source, 'about.html'), join(out, 'about.html'));  // the game's own page
copyFileSync(modulePrefix + '.js', join(out, 'cricket.js'));
copyFileSync(modulePrefix + '.wasm', join(out, 'cricket.wasm'));
const moduleBytes = readFileSync(join(out, 'cricket.wasm')).length;
writeFileSync(join(out, 'index.html'),
              readFileSync(join(source, 'index.html'), 'utf8').replace('@CRICKET_MODULE_BYTES@', String(moduleBytes)));

// ---- the worker, stamped with the id of everything it caches and each file's digest ----
const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');
const site = readdirSync(out).filter((f) => !/\.(br|gz)$/.test(f) && f !== 'sw.js').sort();
const digests = Object.fromEntries(site.map((f) => [f, sha256(readFileSync(join(out, f)))]));
const id = sha256(Object.entries(digests).map(([f, d]) => f + ' ' + d).join('\n')).slice(0, 16);
const worker = readFileSync(join(source, 'sw.js'), 'utf8')
  .replace('@CRICKET_BUILD_ID@', id).replace('@CRICKET_DIGESTS@', JSON.stringify(digests));
writeFileSync(join(out, 'sw.js'), worker);

// ---- brotli and gzip copies of the files worth compressing ----
// Pictures are compressed already; a file under 1 KB costs more in headers than it would save.
const COMPRESSIBLE = /\.(html|js|mjs|wasm|webmanifest|json|css|svg)$/;
for (const file of readdirSync(out)) {
  if (/\.(br|gz)$/.test(file)) continue;
  const bytes = readFileSync(join(out, file));
  for (const suffix of ['.br', '.gz']) {
    const copy = join(out, file + suffix);
    if (!COMPRESSIBLE.test(file) || bytes.length < 1024) {
      if (existsSync(copy)) rmSync(copy);
      continue;
    }
    writeFileSync(copy, suffix === '.br'
      ? brotliCompressSync(bytes, { params: { [zlibConstants.BROTLI_PARAM_QUALITY]: 11,
                                              [zlibConstants.BROTLI_PARAM_LGWIN]: 24,
                                              [zlibConstants.BROTLI_PARAM_SIZE_HINT]: bytes.length } })
      : gzipSync(bytes, { level: 9 }));
  }
}
console.log('site written to ' + out);
