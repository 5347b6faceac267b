// Refuses the build when a library of the page comes under a licence other than MIT, BSD, ISC or Apache-2.0.
// Usage: node check_licences.js <folder holding node_modules>
'use strict';
const fs = require('fs');
const path = require('path');

const allowed = /^(MIT|ISC|Apache-2\.0|0BSD|BSD(-[234]-Clause)?)$/;
const root = process.argv[2];
const lock = JSON.parse(fs.readFileSync(path.join(root, 'package-lock.json'), 'utf8'));
const refused = [];
for (const [where, entry] of Object.entries(lock.packages)) {
  if (!where) continue;
  const manifest = JSON.parse(fs.readFileSync(path.join(root, where, 'package.json'), 'utf8'));
  const licence = typeof manifest.license === 'string' ? manifest.license : (manifest.license || {}).type;
  if (manifest.version !== entry.version) refused.push(`${where}: ${manifest.version} installed, ${entry.version} locked`);
  else if (!licence || !allowed.test(licence)) refused.push(`${where}: licence ${licence || 'none'}`);
}
if (refused.length) {
  console.error('The dashboard page may only use MIT, BSD, ISC or Apache-2.0 libraries:\n  ' + refused.join('\n  '));
  process.exit(1);
}
