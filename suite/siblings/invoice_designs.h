#pragma once

#include <QStringList>

// Supplies DIZAYN.DLL, the design library of trade documents: its pages are the standard mail page of the
// document, its PDFs that page as a PDF file, and its print goes to the default printer. The calls that only
// set up a print are noted, in order, in InvoiceDesignCalls.
void RegisterInvoiceDesignLibrary();
QStringList& InvoiceDesignCalls();
