#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class Company;
class TGnlFat;

// Adds a line of `quantity` of `stock` at 50.00 with 18 % VAT from warehouse 1, in the document's branch and
// kind.
void AddLine(TGnlFat& fat, const QString& stock, double quantity);

// Sales of A and B from warehouse 1 to the customers C001 to C008, open or paid into box K01; the sales
// invoices go to accounting. Series A is in use.
void SalesTrade(Company& company);

// Posts a sales invoice as the sales screen saves it: 2 of A and 1 of B at 50.00 with 18 % VAT to the
// customer, open or paid in cash. The number proposed is made unique in its series. Gives the number stored,
// or an empty text when the posting was refused, with what it listed, and the error that it raised, in
// `errors`.
QString PostSalesInvoice(const QString& number, const QString& account, bool cash,
                         QStringList* errors = nullptr);
// The number that the sales screen proposes next in series A.
QString ProposedInvoiceNumber();

// What is wrong with the sales invoices, a line each: every header has its two lines, its current-account
// rows, its cash receipt when paid in cash, and its voucher; no line, current-account row, cash row or
// voucher lacks its header; every box's receipts equal the cash payments of the current accounts.
QStringList InvoiceProblems(Company& company);

// `count` exit bordros B00000000000001 and on, each sending two cheques of 120.001 (1,000.00 and 2,500.00) to
// supplier 320.001, not completed yet; the papers go to accounting.
void OpenExitBordros(Company& company, int count);
QString ExitBordroNumber(int bordro);
// Completes the exit bordro with its postings, as the completion form does; the error shown, or empty.
// `before` runs just before the completion, once all it reads is at hand.
QString CompleteExitBordro(const QString& bordro, const std::function<void()>& before = {});
// What is wrong with the exit bordros: a completed one has its papers stamped, the supplier's movement of
// each paper and its voucher; an open one has none of them.
QStringList BordroProblems(Company& company);
