#pragma once

#include <QStringList>

// Supplies BankaDzn.DLL, the design library of bank transfers: its print writes the transfer, or the batch
// of one receipt number or day, as a plain page to a PDF file in the temporary folder; its mails answer with
// a short page, or with the path of that PDF for a visual design. Every call is noted with its arguments in
// BankDesignCalls.
void RegisterBankDesignLibrary();
QStringList& BankDesignCalls();
