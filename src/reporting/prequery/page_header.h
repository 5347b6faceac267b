#pragma once

class PrintPage;
class QString;
class TBasisRaporForm;

// Gives the report's pages the header and the footer that the user has chosen.
void SetPageHeader(TBasisRaporForm& form, const PrintPage& choices, const QString& title);
