// A small static server for the web build's site: the right types for the module and the
// manifest, gzip for browsers that take it, nothing outside the site's folder.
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

// Starts serving `root`; resolves to the listening server.
export function serve({ root, host = '127.0.0.1', port = 8080 }) {
  const zipped = new Map();  // file → { mtime, body }: each file is compressed once per change
  const server = createServer(async (req, res) => {
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    const file = fileFor(root, req.url || '/');
    let info;
    try {
      info = file && (await stat(file));
    } catch (e) {
      info = null;
    }
    if (!info || !info.isFile()) {
      res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
      return;
    }
    const type = TYPES[extname(file)] || 'application/octet-stream';
    let body = await readFile(file);
    const headers = { 'Content-Type': type, 'Cache-Control': 'no-cache', 'X-Content-Type-Options': 'nosniff' };
    if (/\bgzip\b/.test(req.headers['accept-encoding'] || '') && type !== 'image/png') {
      const cached = zipped.get(file);
      if (cached && cached.mtime === info.mtimeMs) {
        body = cached.body;
      } else {
        body = gzipSync(body, { level: 9 });
        zipped.set(file, { mtime: info.mtimeMs, body });
      }
      headers['Content-Encoding'] = 'gzip';
      headers.Vary = 'Accept-Encoding';
    }
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers);
    res.end(req.method === 'HEAD' ? undefined : body);
  });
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
