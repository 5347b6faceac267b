#pragma once

#include <QStringList>

class Company;

// What is wrong with the company's books, a line each; empty when they hold:
// - every place with movements has its rows of totals, and each row equals the sums of the movements that
//   feed it (its warehouse or all, its variant or none);
// - every serial row that names a movement has that movement, and every line detail its line;
// - every current account's debit and credit totals equal the sums of its movements;
// - the database file passes SQLite's integrity check.
QStringList LedgerProblems(Company& company);
