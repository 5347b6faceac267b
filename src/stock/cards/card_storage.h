#pragma once

#include <QString>

class TDataSet;
class TXQuery;

// The rows of a stock card, and those that go with it.

// Makes the query one of whole cards, by code: STSABIT with STSABITEK.
void SetCardTables(TXQuery& cards);
// The highest code that begins with the text; empty when there is none.
QString LastCodeBeginningWith(const QString& beginning);

QString ReadCardNote(const QString& code);
void SaveCardNote(const QString& code, const QString& note);

// For a card that was filled from `source`: that one's attachments, and its customer and planning rows.
void EvraklariKopyala(const QString& source, const QString& code);
void CopyPlanningRows(const QString& source, const TDataSet& card);

// Removes what a later card of the same code would otherwise inherit.
void DeleteCardRows(const QString& code);
// Removes the stock from the variant tables, each as far as the user has the right.
void EsnekBaglantilariniSil(const QString& code);
