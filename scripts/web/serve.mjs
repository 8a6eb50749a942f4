// Serves the game's page: node scripts/web/serve.mjs [DIR] [--host ADDRESS] [--port N]
// DIR defaults to build/web, ADDRESS to 127.0.0.1 (0.0.0.0 lets a phone on the same network in),
// PORT to 8080 (0: any free port). Files go out gzipped to browsers that accept it, with the
// types a browser needs (application/wasm streams the compile). Prints the address.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { gzipSync } from 'node:zlib';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.svg': 'image/svg+xml',
  '.json': 'application/json',
};

/// A server for `root`; `served` counts the bytes sent per path (the browser test reads it).
export function pageServer(root) {
  const base = resolve(root);
  const gzipped = new Map();  // path -> { mtime, body }
  const served = new Map();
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
      const headers = { 'Content-Type': type, 'Cache-Control': 'no-cache' };
      let body;
      if (/\bgzip\b/.test(req.headers['accept-encoding'] || '') && !type.startsWith('image/png')) {
        let entry = gzipped.get(file);
        if (!entry || entry.mtime !== info.mtimeMs) {
          entry = { mtime: info.mtimeMs, body: gzipSync(await readFile(file), { level: 9 }) };
          gzipped.set(file, entry);
        }
        body = entry.body;
        headers['Content-Encoding'] = 'gzip';
      } else {
        body = await readFile(file);
      }
      headers['Content-Length'] = body.length;
      served.set(path, (served.get(path) || 0) + (req.method === 'HEAD' ? 0 : body.length));
      res.writeHead(200, headers);
      res.end(req.method === 'HEAD' ? undefined : body);
    } catch (e) {
      res.writeHead(500).end(String(e));
    }
  });
  return { server, served };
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
