// Lighthouse's scores of the built page as its phone sees it (a slowed CPU and a mobile network,
// simulated): performance, accessibility, best practices and SEO, with each audit that fell short.
//   node score.mjs SITE_DIR
import * as chromeLauncher from 'chrome-launcher';
import lighthouse from 'lighthouse';
import { startServer } from '../engine_steps.mjs';

const { server, url } = await startServer(process.argv[2]);
const flags = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
  '--disable-background-networking', '--no-first-run'];
if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
const chrome = await chromeLauncher.launch({ chromePath: process.env.CHROMIUM || '/usr/bin/chromium',
                                             chromeFlags: flags });
let failed = false;
try {
  const { lhr } = await lighthouse(url, {
    port: chrome.port, output: 'json', logLevel: 'error',
    onlyCategories: ['performance', 'accessibility', 'best-practices', 'seo'] });
  for (const category of Object.values(lhr.categories)) {
    const score = category.score === null ? 'not scored' : category.score.toFixed(2);
    console.log(`${category.title}: ${score}`);
    for (const ref of category.auditRefs) {
      const audit = lhr.audits[ref.id];
      if (ref.weight > 0 && audit.score !== null && audit.score < 1) {
        console.log(`  ${audit.id}: ${audit.score}${audit.displayValue ? ` (${audit.displayValue})` : ''}`);
      }
    }
  }
  if (lhr.runtimeError) {
    console.log(`Lighthouse: ${lhr.runtimeError.code} ${lhr.runtimeError.message}`);
    failed = true;
  }
} finally {
  await chrome.kill();
  server.kill();
}
process.exit(failed ? 1 : 0);
