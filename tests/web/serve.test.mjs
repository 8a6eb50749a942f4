// The page's server (scripts/web/serve.mjs): what a browser needs from it, and nothing outside
// the folder it serves.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, mkdirSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { gunzipSync } from 'node:zlib';
import { pageServer } from '../../scripts/web/serve.mjs';

const root = mkdtempSync(join(tmpdir(), 'granja-serve-'));
const page = join(root, 'page');
let server, port;

before(async () => {
  mkdirSync(page);
  writeFileSync(join(page, 'index.html'), '<!doctype html><title>Granja</title>');
  writeFileSync(join(page, 'granja.wasm'), Buffer.from([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]));
  writeFileSync(join(root, 'secreto.txt'), 'fuera de la página');
  ({ server } = pageServer(page));
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  port = server.address().port;
});
after(() => server.close());

function get(path, headers = {}) {
  return new Promise((ok, fail) => {
    const req = request({ host: '127.0.0.1', port, path, headers }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => ok({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    });
    req.on('error', fail);
    req.end();
  });
}

test('the page and the wasm go out with the types a browser needs, gzipped when asked', async () => {
  const index = await get('/');
  assert.equal(index.status, 200);
  assert.match(index.headers['content-type'], /^text\/html/);
  assert.match(index.body.toString(), /Granja/);
  const wasm = await get('/granja.wasm', { 'accept-encoding': 'gzip, br' });
  assert.equal(wasm.headers['content-type'], 'application/wasm');
  assert.equal(wasm.headers['content-encoding'], 'gzip');
  assert.deepEqual([...gunzipSync(wasm.body)], [0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]);
});

const outside = [
  ['a missing file', '/no-existe.js'],
  ['a climb out of the folder', '/../secreto.txt'],
  ['an encoded climb', '/%2e%2e/secreto.txt'],
  ['an encoded slash climb', '/..%2fsecreto.txt'],
  ['an encoded backslash climb', '/..%5csecreto.txt'],
];
for (const [what, path] of outside) {
  test(`nothing outside the page: ${what}`, async () => {
    const res = await get(path);
    assert.ok(res.status === 403 || res.status === 404, `status ${res.status}`);
    assert.doesNotMatch(res.body.toString(), /fuera de la página/);
  });
}
