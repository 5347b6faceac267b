#pragma once

#include "controls/lookups/lookup_request.h"

// Opening the lookup library's windows from code; an edit gets its button from lookup_button.h.
//
//   if (const auto choice = OpenLookup(kCurrencyLookup)) SetCurrency(choice.Key(), choice[1]);

// The value that this thread's last lookup gave: the key, or the keys of a multiple choice as a list text
// (controls/edits/restriction_text.h). Empty after a cancelled one.
QString& LastLookupValue();

LookupChoice OpenLookup(const LookupRequest& request);
// The same, telling the library who asks.
LookupChoice OpenLookupFor(const QString& caller, const LookupRequest& request);
// The same without a limit on the restriction's length.
LookupChoice OpenLookupDirect(const LookupRequest& request);

// The users, and the suite's modules: a number and a name.
LookupChoice OpenUserLookup(const LookupCaption& caption, const LookupCaption& number_title,
                            const LookupCaption& name_title, const QString& restriction = {});
LookupChoice OpenModulLookup(const LookupCaption& caption, const LookupCaption& number_title,
                             const LookupCaption& name_title, const QString& restriction = {});

// Shows a definition's markup (lookup_definition.h) and returns the chosen values, one a line.
QString OpenNewLookup(const QString& markup);

struct ReturnTypedAnswer {
  bool multiple = false;
  QString lines;
};
ReturnTypedAnswer OpenReturnTypedLookup(const QString& markup);

// Names the control for which the next lookup opens; never throws.
void SetLookupControlName(const QString& name);

// The chosen exchange rate as text; empty when none was chosen, or 0.
QString OpenCurrencyLookup();

// Lets the user choose the reference under which integration records are made, and keeps it.
void SelectEntegReferans();
QString SelectedEntegReferans();

// Which of the amount, the rate and the currency amount is recalculated for this user; 1 by default.
int QueryCurrencyChangedField(int user, int module, int program);

// The print history of a document.
void ShowBasimListesi(const QString& design_kind, const QString& design_key);

// "code;name;..." gives the two, trimmed.
std::pair<QString, QString> SplitBySemicolon(const QString& text);
