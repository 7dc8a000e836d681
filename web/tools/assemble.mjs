// Assembles the page into one file that works from a folder, file:// included: the style sheet,
// the page's ES modules (bundled into one script, since a browser loads no module from file://),
// the engine's script with its WebAssembly and the worker around it (a text the page starts its
// worker from), and the measurements shipped with example 1.
//
// node web/tools/assemble.mjs SRC ENGINE.js MEASUREMENTS.csv OUT/index.html

import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join, normalize } from 'node:path';

const [srcDir, enginePath, measurementsPath, outPath] = process.argv.slice(2);
if (!outPath) {
  console.error('usage: assemble.mjs SRC ENGINE.js MEASUREMENTS.csv OUT/index.html');
  process.exit(2);
}

// Inside a <script> element nothing may close it early.
const scriptText = (text) => text.replace(/<\/script/gi, '<\\/script');

// The modules from `entry` on, each after those it imports, as one script: every module a
// function scope that takes its imports by name and returns its exports.
function bundle(entry) {
  const order = [];
  const seen = new Set();
  const visit = (path) => {
    if (seen.has(path)) return;
    seen.add(path);
    const source = readFileSync(path, 'utf8');
    const imports = [];
    const body = source.replace(
      /^import\s*\{([^}]*)\}\s*from\s*['"](\.[^'"]+)['"];?\s*$/gm,
      (_, names, from) => {
        imports.push({ names, path: normalize(join(dirname(path), from)) });
        return '';
      }
    );
    if (/^\s*import\s/m.test(body)) throw new Error(`${path}: only "import { ... } from './x.js'" is bundled`);
    for (const i of imports) visit(i.path);
    const exports = [];
    let code = body.replace(/^export\s+((?:async\s+)?function\*?|class|const|let)\s+([A-Za-z_$][\w$]*)/gm, (_, kind, name) => {
      exports.push(name);
      return `${kind} ${name}`;
    });
    code = code.replace(/^export\s*\{([^}]*)\};?\s*$/gm, (_, names) => {
      exports.push(...names.split(',').map((n) => n.trim()).filter(Boolean));
      return '';
    });
    if (/^export\s/m.test(code)) throw new Error(`${path}: an export the bundler does not know`);
    order.push({ path, imports, code, exports });
  };
  visit(entry);
  const id = (path) => `module_${path.replace(/[^\w]/g, '_')}`;
  const parts = ['"use strict";'];
  for (const m of order) {
    const taken = m.imports
      .map((i) => `const {${i.names.replace(/\bas\b/g, ':')}} = ${id(i.path)};`)
      .join('\n');
    parts.push(`const ${id(m.path)} = (() => {\n${taken}\n${m.code}\nreturn { ${m.exports.join(', ')} };\n})();`);
  }
  return parts.join('\n');
}

let html = readFileSync(join(srcDir, 'index.html'), 'utf8');
const replace = (pattern, text) => {
  if (!pattern.test(html)) throw new Error(`index.html has no ${pattern}`);
  html = html.replace(pattern, () => text);
};
replace(/<link rel="stylesheet" href="style.css">/, `<style>\n${readFileSync(join(srcDir, 'style.css'), 'utf8')}</style>`);
const engine = readFileSync(enginePath, 'utf8') + '\n' + readFileSync(join(srcDir, 'worker.js'), 'utf8');
replace(
  /<script type="text\/plain" id="engine-source"[^>]*><\/script>/,
  `<script type="text/plain" id="engine-source">${scriptText(engine)}</script>\n` +
    `<script type="text/plain" id="example-measurements-csv">${scriptText(readFileSync(measurementsPath, 'utf8'))}</script>`
);
replace(/<script type="module" src="main.js"><\/script>/, `<script>\n${scriptText(bundle(join(srcDir, 'main.js')))}\n</script>`);
writeFileSync(outPath, html);
console.log(`${outPath}: ${(html.length / 1024 / 1024).toFixed(1)} MiB`);
