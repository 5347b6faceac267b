#pragma once

#include <QStringList>

// Supplies CSDIZAYN.DLL, the design library of cheques, notes and their bordros: each print writes a plain
// page (the heading, the table of papers and their total) to a PDF file in the temporary folder, and its
// mails answer with that page, or with the path of its PDF. Every call is noted with its arguments in
// PaperDesignCalls.
void RegisterPaperDesignLibrary();
QStringList& PaperDesignCalls();
