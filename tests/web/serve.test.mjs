// The page's server (scripts/web/serve.mjs): what a browser needs from it, and nothing outside
// the folder it serves.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, mkdirSync, utimesSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { gunzipSync } from 'node:zlib';
import { pageServer } from '../../scripts/web/serve.mjs';

const root = mkdtempSync(join(tmpdir(), 'granja-serve-'));
const page = join(root, 'page');
let server, port, answers;

before(async () => {
  mkdirSync(page);
  writeFileSync(join(page, 'index.html'), '<!doctype html><title>Granja</title>');
  writeFileSync(join(page, 'granja.wasm'), Buffer.from([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]));
  writeFileSync(join(root, 'secreto.txt'), 'fuera de la página');
  writeFileSync(join(page, 'granja.data'), 'los dibujos y las fuentes');
  ({ server, answers } = pageServer(page));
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

// Asks for `path`, then asks again with what the first answer gave: `ask` picks the headers.
async function askAgain(path, ask, headers = {}) {
  const first = await get(path, headers);
  assert.equal(first.status, 200);
  return { first, again: await get(path, { ...headers, ...ask(first.headers) }) };
}

const revalidations = [
  ['the same ETag', (h) => ({ 'if-none-match': h.etag }), 304],
  ['the ETag among others', (h) => ({ 'if-none-match': `"otra", ${h.etag}` }), 304],
  ['the ETag made weak', (h) => ({ 'if-none-match': 'W/' + h.etag }), 304],
  ['another ETag', () => ({ 'if-none-match': '"otra"' }), 200],
  ['the Last-Modified date', (h) => ({ 'if-modified-since': h['last-modified'] }), 304],
  ['a date before it', (h) => ({ 'if-modified-since': new Date(Date.parse(h['last-modified']) - 60000).toUTCString() }), 200],
  ['a date that is no date', () => ({ 'if-modified-since': 'ayer' }), 200],
  ['an old ETag and a fresh date: the ETag decides', (h) => ({ 'if-none-match': '"otra"', 'if-modified-since': h['last-modified'] }), 200],
];
for (const [what, ask, status] of revalidations) {
  for (const encoding of ['identity', 'gzip']) {
    test(`a second request with ${what} (${encoding}) is answered ${status}`, async () => {
      const { first, again } = await askAgain('/granja.data', ask, { 'accept-encoding': encoding });
      assert.match(first.headers.etag, /^"[^"]+"$/);
      assert.ok(!Number.isNaN(Date.parse(first.headers['last-modified'])));
      assert.equal(again.status, status);
      if (status === 304) {
        assert.equal(again.body.length, 0, 'no body');
        assert.equal(again.headers.etag, first.headers.etag);
      } else {
        assert.deepEqual(again.body, first.body);
      }
    });
  }
}

test('the gzipped and the plain bytes have ETags of their own', async () => {
  const plain = await get('/granja.data');
  const gzipped = await get('/granja.data', { 'accept-encoding': 'gzip' });
  assert.notEqual(plain.headers.etag, gzipped.headers.etag);
  assert.match(gzipped.headers.vary, /accept-encoding/i);
  // A plain copy is not the gzipped bytes: asked with its ETag under gzip, the whole file comes.
  const crossed = await get('/granja.data', { 'accept-encoding': 'gzip', 'if-none-match': plain.headers.etag });
  assert.equal(crossed.status, 200);
});

test('a file changed since is sent whole, with a new ETag', async () => {
  const file = join(page, 'cambia.js');
  writeFileSync(file, 'export const version = 1;');
  const old = new Date(Date.now() - 3600 * 1000);
  utimesSync(file, old, old);
  const first = await get('/cambia.js');
  writeFileSync(file, 'export const version = 2;');
  const again = await get('/cambia.js', { 'if-none-match': first.headers.etag, 'if-modified-since': first.headers['last-modified'] });
  assert.equal(again.status, 200);
  assert.equal(again.body.toString(), 'export const version = 2;');
  assert.notEqual(again.headers.etag, first.headers.etag);
  const counted = answers.get('/cambia.js');
  assert.deepEqual(counted, { full: 2, notModified: 0 });
});
