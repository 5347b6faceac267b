#pragma once

#include <QString>
#include <QStringList>

#include "platform/base/date_time.h"

// What the status bars show of an entry bordro.
struct BordroSummary {
  int count = 0;
  double amount = 0;
  int currency = 0;  // the first foreign currency among the papers
  double currency_amount = 0;
  int average_days = 0;  // to the due dates, from the integration record date, weighted by the amounts
  TDateTime average_due = 0;
};
BordroSummary ReadBordroSummary(int kind, const QString& bordro);

// The date a new paper is taken in on: the integration record date under account integration, else today.
TDateTime DefaultEntryDate();

// A paper change reopens its bordro unless the paper is a customer note whose movements its collection
// writes.
bool BordroTamamIsaretlenirMi(int kind, const QString& yedek5);
// Marks the entry bordro completed or not; a failure leaves the paper operation alone.
void BordroDurumYaz(int kind, const QString& bordro, bool completed);

// Papers of the bordro number entered on the other bordro entry.
bool BordroEnteredElsewhere(int kind, const QString& bordro);
bool BordroHasPapers(int kind, const QString& bordro);
// A paper that a collection took in cannot be changed here.
bool LinkedToCollection(int kind, const QString& paper);

// The numbers a new paper takes, drawn inside the caller's transaction under the number table's lock, with
// the warning for the user when they differ from what was typed.
struct DrawnNumbers {
  QString paper;
  QString bordro;
  QString warning;
};
DrawnNumbers DrawNumbers(int kind, const QString& typed_paper, const QString& typed_bordro,
                         bool first_of_bordro, const QString& proposed_bordro);

// The descriptions of the current-account movements of a bordro's papers, as its detailed completion wrote
// them: "paper number=text".
QStringList ReadMovementDescriptions(int kind, const QString& bordro);
bool HasMovementDescription(const QStringList& descriptions, const QString& paper);
// The text kept for the paper, or the empty text.
QString MovementDescription(const QStringList& descriptions, const QString& paper);
// Keeps the text for the paper in place of the one it had.
void SetMovementDescription(QStringList& descriptions, const QString& paper, const QString& text);

// Prints a customer note on its printed form through the design library; the user is told when the library
// cannot be loaded.
void PrintNoteForm(const QString& paper);
