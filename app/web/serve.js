// Serves the phone build's folder over HTTP, compressed where the browser
// accepts it, for scripts/web and the browser test. Nothing but files inside
// the folder is served.
//   node app/web/serve.js <folder> [host] [port]   (port 0: any free port)
//   node app/web/serve.js --sizes <folder>         what a phone downloads
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
};

// The bytes a phone downloads for a file: brotli, gzip or as it is.
function encodings(bytes) {
  return {
    br: zlib.brotliCompressSync(bytes, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }),
    gzip: zlib.gzipSync(bytes, { level: 9 }),
    identity: bytes,
  };
}

function serve(folder, host, port) {
  const root = path.resolve(folder);
  const cache = new Map();
  const server = http.createServer((request, response) => {
    let name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    if (name.endsWith('/')) name += 'index.html';
    const file = path.resolve(root, '.' + name);
    if (!file.startsWith(root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    fs.stat(file, (error, stat) => {
      if (error || !stat.isFile()) {
        response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
        return;
      }
      const key = file + ':' + stat.mtimeMs + ':' + stat.size;
      if (!cache.has(key)) cache.set(key, encodings(fs.readFileSync(file)));
      const bodies = cache.get(key);
      const accepted = String(request.headers['accept-encoding'] || '');
      const encoding = /\bbr\b/.test(accepted) ? 'br' : /\bgzip\b/.test(accepted) ? 'gzip' : 'identity';
      const headers = {
        'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
        Vary: 'Accept-Encoding',
      };
      if (encoding !== 'identity') headers['Content-Encoding'] = encoding;
      response.writeHead(200, headers);
      response.end(request.method === 'HEAD' ? undefined : bodies[encoding]);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}

// The page and every file it loads, as sent compressed.
function printSizes(folder) {
  const files = ['index.html', 'volley.js', 'volley.wasm', 'volley.data'];
  const total = { identity: 0, gzip: 0, br: 0 };
  const kb = (n) => (n / 1024).toFixed(0).padStart(6) + ' KB';
  console.log('file           as built     gzip   brotli');
  for (const name of files) {
    const bodies = encodings(fs.readFileSync(path.join(folder, name)));
    for (const e of Object.keys(total)) total[e] += bodies[e].length;
    console.log(name.padEnd(12) + kb(bodies.identity.length) + kb(bodies.gzip.length) + kb(bodies.br.length));
  }
  console.log('download    ' + kb(total.identity) + kb(total.gzip) + kb(total.br));
}

module.exports = { serve, encodings };

if (require.main === module) {
  if (process.argv[2] === '--sizes') {
    printSizes(process.argv[3]);
    process.exit(0);
  }
  const [folder, host = '127.0.0.1', port = '0'] = process.argv.slice(2);
  if (!folder || !fs.existsSync(path.join(folder, 'index.html'))) {
    console.error('serve.js: ' + (folder || '(no folder)') + ' holds no index.html; build it with scripts/web --build');
    process.exit(2);
  }
  serve(folder, host, Number(port)).then(
    (server) => {
      const address = server.address();
      console.log('Volley is served at http://' + (host === '0.0.0.0' ? '<this machine>' : host) + ':' + address.port + '/');
      if (host === '0.0.0.0') console.log('Open it on a phone on the same network, with this machine\'s address.');
      console.log('Stop with Ctrl+C.');
    },
    (error) => {
      console.error('serve.js: cannot serve on ' + host + ':' + port + ' (' + error.message + ')');
      process.exit(1);
    });
}
