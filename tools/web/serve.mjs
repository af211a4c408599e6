// Serves build/web/site: node serve.mjs [--host ADDRESS] [--port N] [--root DIR]. Files go out
// gzipped to a browser that takes it (the transfer a phone sees), wasm with its own type so the
// browser compiles it while it downloads. Prints the address once listening.
import { createServer } from 'node:http';
import { readdir, readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.json': 'application/json',
};

function option(name, fallback) {
  const i = process.argv.indexOf(name);
  if (i < 0) return fallback;
  const value = process.argv[i + 1];
  if (value === undefined || value.startsWith('--')) {
    console.error(`serve: error: ${name} needs a value`);
    process.exit(2);
  }
  return value;
}

const root = resolve(option('--root', new URL('../../build/web/site', import.meta.url).pathname));
const host = option('--host', '127.0.0.1');
const port = Number(option('--port', '8080'));
if (!Number.isInteger(port) || port < 0 || port > 65535) {
  console.error(`serve: error: --port: expected a number from 0 to 65535, found "${option('--port')}"`);
  process.exit(2);
}
const zipped = new Map();   // path -> { mtime, body }

async function serve(request, response) {
  const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
  let file = normalize(join(root, path));
  if (!file.startsWith(root)) { response.writeHead(403).end(); return; }
  let info = await stat(file).catch(() => null);
  if (info && info.isDirectory()) { file = join(file, 'index.html'); info = await stat(file).catch(() => null); }
  if (!info || !info.isFile()) { response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n'); return; }
  const headers = { 'Content-Type': TYPES[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' };
  let body;
  if (/\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
    let entry = zipped.get(file);
    if (!entry || entry.mtime !== info.mtimeMs) {
      entry = { mtime: info.mtimeMs, body: gzipSync(await readFile(file), { level: 9 }) };
      zipped.set(file, entry);
    }
    body = entry.body;
    headers['Content-Encoding'] = 'gzip';
  } else {
    body = await readFile(file);
  }
  headers['Content-Length'] = body.length;
  response.writeHead(200, headers);
  response.end(request.method === 'HEAD' ? undefined : body);
}

// Everything is compressed before the first visitor comes, so no page load waits for it.
async function compressAll(dir) {
  for (const name of await readdir(dir, { withFileTypes: true })) {
    const file = join(dir, name.name);
    if (name.isDirectory()) await compressAll(file);
    else zipped.set(file, { mtime: (await stat(file)).mtimeMs, body: gzipSync(await readFile(file), { level: 9 }) });
  }
}
await compressAll(root).catch((e) => { console.error(`serve: error: cannot read ${root}: ${e.message}`); process.exit(1); });

const server = createServer((request, response) => {
  serve(request, response).catch((e) => { response.writeHead(500).end(String(e)); });
});
server.on('error', (e) => { console.error(`serve: error: cannot listen on ${host}:${port}: ${e.message}`); process.exit(1); });
server.listen(port, host, () => {
  const shown = host.includes(':') ? `[${host}]` : host;
  console.log(`Strokeforge is served at http://${shown}:${server.address().port}/ (Ctrl+C stops it)`);
});
