// A small static server for the web build's site: the right types for the module and the
// manifest, the site's precompressed copies (X.br, X.gz beside X) sent as brotli to browsers that
// take it, else gzip, nothing outside the site's folder.
//   node frontend/web/serve.mjs [--root build/web/site] [--host 127.0.0.1] [--port 8080]
// Also imported by the browser test, which serves the site on a free loopback port.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.css': 'text/css; charset=utf-8',
};

// The file of `root` a request path names, or null when it names none (or something outside).
export function fileFor(root, urlPath) {
  let path;
  try {
    path = decodeURIComponent(urlPath.split('?')[0].split('#')[0]);
  } catch (e) {
    return null;
  }
  if (path.includes('\0')) return null;
  if (path.endsWith('/')) path += 'index.html';
  const full = resolve(root, '.' + normalize('/' + path));
  const base = resolve(root);
  return full === base || full.startsWith(base + sep) ? full : null;
}

// The content codings a request's Accept-Encoding takes ("br;q=1.0, gzip;q=0.5": both; "q=0" refuses).
export function acceptedEncodings(header) {
  const taken = new Set();
  for (const part of (header || '').split(',')) {
    const [name, ...params] = part.toLowerCase().split(';').map((p) => p.trim());
    const q = params.find((p) => p.startsWith('q='));
    if (name && !(q && Number(q.slice(2)) === 0)) taken.add(name);
  }
  return taken;
}

async function fileInfo(file) {
  try {
    const info = await stat(file);
    return info.isFile() ? info : null;
  } catch (e) {
    return null;
  }
}

// Starts serving `root`; resolves to the listening server. `server.served` lists each response
// ({ path, encoding, bytes }) and `server.wireBytes()` counts every byte written to the sockets,
// headers included: what a visit cost on the wire.
export function serve({ root, host = '127.0.0.1', port = 8080 }) {
  const zipped = new Map();  // file → { mtime, body }: a file with no .gz beside it, compressed once per change
  const sockets = new Set();
  let closedBytes = 0;
  const served = [];
  const server = createServer(async (req, res) => {
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    const file = fileFor(root, req.url || '/');
    const info = file && (await fileInfo(file));
    if (!info) {
      res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
      return;
    }
    const type = TYPES[extname(file)] || 'application/octet-stream';
    const headers = { 'Content-Type': type, 'Cache-Control': 'no-cache', 'X-Content-Type-Options': 'nosniff' };
    const compressible = type !== 'image/png' && type !== 'application/octet-stream';
    let body = null, encoding = '';
    if (compressible) {
      headers.Vary = 'Accept-Encoding';
      const taken = acceptedEncodings(req.headers['accept-encoding']);
      for (const [coding, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
        // The build writes both copies with every file (frontend/web/tools/make_site.mjs).
        if (taken.has(coding) && (await fileInfo(file + suffix))) {
          body = await readFile(file + suffix);
          encoding = coding;
          break;
        }
      }
      if (!body && taken.has('gzip')) {
        const cached = zipped.get(file);
        if (cached && cached.mtime === info.mtimeMs) {
          body = cached.body;
        } else {
          body = gzipSync(await readFile(file), { level: 9 });
          zipped.set(file, { mtime: info.mtimeMs, body });
        }
        encoding = 'gzip';
      }
    }
    if (!body) body = await readFile(file);
    if (encoding) headers['Content-Encoding'] = encoding;
    // A revalidation of an unchanged file costs its headers only.
    const tag = `"${info.size.toString(36)}-${Math.floor(info.mtimeMs).toString(36)}${encoding ? '-' + encoding : ''}"`;
    headers.ETag = tag;
    const path = (req.url || '/').split('?')[0];
    if (req.headers['if-none-match'] === tag) {
      res.writeHead(304, headers).end();
      served.push({ path, encoding, bytes: 0, status: 304 });
      return;
    }
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers);
    res.end(req.method === 'HEAD' ? undefined : body);
    served.push({ path, encoding, bytes: req.method === 'HEAD' ? 0 : body.length, status: 200 });
  });
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => {
      closedBytes += socket.bytesWritten;
      sockets.delete(socket);
    });
  });
  server.served = served;
  server.wireBytes = () => closedBytes + [...sockets].reduce((n, s) => n + s.bytesWritten, 0);
  return new Promise((ok, fail) => {
    server.once('error', fail);
    server.listen(port, host, () => ok(server));
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const arg = (name, fallback) => {
    const i = process.argv.indexOf('--' + name);
    return i >= 0 && i + 1 < process.argv.length ? process.argv[i + 1] : fallback;
  };
  const here = fileURLToPath(new URL('.', import.meta.url));
  const root = resolve(arg('root', join(here, '..', '..', 'build', 'web', 'site')));
  const host = arg('host', '127.0.0.1');
  const port = Number(arg('port', '8080'));
  if (!Number.isInteger(port) || port < 0 || port > 65535) {
    console.error('serve: --port takes a number from 0 to 65535');
    process.exit(2);
  }
  serve({ root, host, port }).then((server) => {
    const where = host === '0.0.0.0' || host === '::' ? 'this machine\'s address on your network' : host;
    console.log(`Serving ${root}`);
    console.log(`Open http://${host.includes(':') ? '[' + host + ']' : host}:${server.address().port}/` +
                (where !== host ? ` (from a phone: http://<${where}>:${server.address().port}/)` : ''));
  }, (err) => {
    console.error(`serve: cannot listen on ${host}:${port} (${err.message})`);
    process.exit(1);
  });
}
