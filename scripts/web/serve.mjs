// Serves the game's page: node scripts/web/serve.mjs [DIR] [--host ADDRESS] [--port N]
// DIR defaults to build/web, ADDRESS to 127.0.0.1 (0.0.0.0 lets a phone on the same network in),
// PORT to 8080 (0: any free port). Files go out gzipped to browsers that accept it, with the
// types a browser needs (application/wasm streams the compile), and with validators (an ETag
// from the file's bytes, its Last-Modified): a browser that asks again with them is answered
// 304 Not Modified and no body, so a reload, or the service worker copying what the page
// already has, costs a few hundred bytes. Prints the address.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { createHash } from 'node:crypto';
import { gzipSync } from 'node:zlib';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.svg': 'image/svg+xml',
  '.json': 'application/json',
};

// True when the request's validators say its copy is the file as it is now.
function stillFresh(req, etag, mtimeMs) {
  const match = req.headers['if-none-match'];
  if (match !== undefined) {
    // Weak comparison, as for GET: W/"x" and "x" are the same version.
    const bare = (tag) => tag.trim().replace(/^W\//, '');
    return match.trim() === '*' || match.split(',').some((tag) => bare(tag) === bare(etag));
  }
  const since = Date.parse(req.headers['if-modified-since'] || '');
  // Last-Modified has whole seconds.
  return !Number.isNaN(since) && Math.floor(mtimeMs / 1000) * 1000 <= since;
}

/// A server for `root`; `served` counts the bytes sent per path and `answers` the answers per
/// path, as { full, notModified } (the browser test reads both).
export function pageServer(root) {
  const base = resolve(root);
  const files = new Map();  // path -> { mtime, size, body, gzipped, etag }
  const served = new Map();
  const answers = new Map();
  const count = (path, key) => {
    const a = answers.get(path) || { full: 0, notModified: 0 };
    a[key]++;
    answers.set(path, a);
  };
  const server = createServer(async (req, res) => {
    try {
      const url = new URL(req.url, 'http://page');
      let path = decodeURIComponent(url.pathname);
      if (path.endsWith('/')) path += 'index.html';
      const file = normalize(join(base, path));
      if (file !== base && !file.startsWith(base + sep)) { res.writeHead(403).end(); return; }
      const info = await stat(file).catch(() => null);
      if (!info || !info.isFile()) { res.writeHead(404).end('not found'); return; }
      const type = TYPES[extname(file)] || 'application/octet-stream';
      // no-cache: a browser may keep a copy but asks each time whether it is still the file.
      const headers = { 'Content-Type': type, 'Cache-Control': 'no-cache', 'Vary': 'Accept-Encoding' };
      let entry = files.get(file);
      if (!entry || entry.mtime !== info.mtimeMs || entry.size !== info.size) {
        const body = await readFile(file);
        entry = { mtime: info.mtimeMs, size: info.size, body, gzipped: null,
                  etag: '"' + createHash('sha256').update(body).digest('base64url').slice(0, 27) + '"' };
        files.set(file, entry);
      }
      let body = entry.body;
      let etag = entry.etag;
      if (/\bgzip\b/.test(req.headers['accept-encoding'] || '') && !type.startsWith('image/png')) {
        entry.gzipped ||= gzipSync(entry.body, { level: 9 });
        body = entry.gzipped;
        headers['Content-Encoding'] = 'gzip';
        etag = etag.slice(0, -1) + '-gz"';  // another encoding is another set of bytes
      }
      headers['ETag'] = etag;
      headers['Last-Modified'] = new Date(info.mtimeMs).toUTCString();
      if ((req.method === 'GET' || req.method === 'HEAD') && stillFresh(req, etag, info.mtimeMs)) {
        delete headers['Content-Type'];
        count(path, 'notModified');
        res.writeHead(304, headers);
        res.end();
        return;
      }
      count(path, 'full');
      headers['Content-Length'] = body.length;
      served.set(path, (served.get(path) || 0) + (req.method === 'HEAD' ? 0 : body.length));
      res.writeHead(200, headers);
      res.end(req.method === 'HEAD' ? undefined : body);
    } catch (e) {
      res.writeHead(500).end(String(e));
    }
  });
  return { server, served, answers };
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  let dir = 'build/web', host = '127.0.0.1', port = 8080;
  for (let i = 0; i < args.length; ++i) {
    if (args[i] === '--host') host = args[++i];
    else if (args[i] === '--port') port = Number(args[++i]);
    else dir = args[i];
  }
  const { server } = pageServer(dir);
  server.listen(port, host, () => {
    const shown = host === '0.0.0.0' ? '<this machine\'s address>' : host;
    console.log(`Granja: http://${shown}:${server.address().port}/  (Ctrl-C stops)`);
  });
}
