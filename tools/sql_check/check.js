// Hands the statements that the tests logged to a parser that is not ours, since no real server judges them.
// usage: node check.js FOLDER   (the folder holds the *.jsonl files that tests/support/sql_log.h writes)
const fs = require('fs');
const os = require('os');
const path = require('path');
const { Worker, isMainThread, parentPort, workerData } = require('worker_threads');

const LITERAL = /N?'(?:[^']|'')*'|\b\d+(?:\.\d+)?\b/g;
const LONGEST_SHOWN = 600;

// Statements that differ only in their literals are judged once.
function distinctStatements(folder) {
  const byShape = new Map();
  for (const file of fs.readdirSync(folder)) {
    // A worker that a trial kills may leave its last line unfinished: only whole lines count.
    const lines = fs.readFileSync(path.join(folder, file), 'utf8').split('\n');
    lines.pop();
    for (const line of lines.filter(Boolean)) {
      const statement = JSON.parse(line);
      const shape = statement.sql.replace(LITERAL, (literal) => (literal.endsWith("'") ? "''" : '0'));
      byShape.set(statement.dialect + shape, statement);
    }
  }
  return [...byShape.values()];
}

// The driver, not the server, reads ":name" in SQL Server text.
function asTheServerGetsIt({ dialect, sql }) {
  if (dialect === 'oracle') return sql;
  return sql.replace(/'(?:[^']|'')*'|:(\w+)/g, (match, name) => (name ? '@' + name : match));
}

// The parser's first complaint, or nothing.
function judge(statement) {
  const { antlr4tsSQL, SQLDialect } = require('antlr4ts-sql');
  const grammar = new antlr4tsSQL(statement.dialect === 'oracle' ? SQLDialect.PLSQL : SQLDialect.TSQL);
  const complaints = [];
  const listener = { syntaxError: (_r, _s, line, column, text) => complaints.push(`${line}:${column} ${text.slice(0, 160)}`) };
  const tokens = grammar.getTokens(asTheServerGetsIt(statement), [listener]);
  grammar.getParseTree(grammar.getParser(tokens, [listener]));
  const END_OF_INPUT = -1;
  if (tokens.LA(1) !== END_OF_INPUT) complaints.push(`stopped before "${tokens.LT(1).text}"`);
  return complaints[0];
}

function checkTheJudge() {
  for (const dialect of ['mssql', 'oracle']) {
    const accepts = (sql) => !judge({ dialect, sql });
    if (!accepts('SELECT A FROM T') || accepts('SELECT A, FROM T') || accepts('SELECT A FROM T) B'))
      throw new Error(`The ${dialect} parser cannot tell good statements from bad`);
  }
}

function judgeInWorker(statements) {
  return new Promise((resolve, reject) =>
    new Worker(__filename, { workerData: statements, resourceLimits: { maxOldGenerationSizeMb: 2048 } })
      .on('message', resolve)
      .on('error', reject));
}

async function main(folder) {
  checkTheJudge();
  const statements = distinctStatements(folder);
  if (statements.length === 0) throw new Error('No statement was logged');

  const workers = Number(process.env.JOBS) || os.cpus().length;
  const shares = Array.from({ length: workers }, (_, n) => statements.filter((_, i) => i % workers === n));
  const refused = (await Promise.all(shares.map(judgeInWorker))).flat();
  for (const { dialect, test, sql, complaint } of refused)
    console.error(`${test} (${dialect}): ${complaint}\n${sql.slice(0, LONGEST_SHOWN)}\n`);

  const oracle = statements.filter(({ dialect }) => dialect === 'oracle').length;
  console.log(`Parsed ${statements.length - oracle} SQL Server and ${oracle} Oracle statements; ${refused.length} refused.`);
  process.exitCode = refused.length ? 1 : 0;
}

if (isMainThread) {
  main(process.argv[2]);
} else {
  const judged = workerData.map((statement) => ({ ...statement, complaint: judge(statement) }));
  parentPort.postMessage(judged.filter(({ complaint }) => complaint));
}
