#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include "dashboards/engine/proje360_engine.h"

// The services around a 360 dashboard page: which widgets a user shows, and the windows that open from it.

// The parts of the text between the delimiters; blanks do not split.
QStringList Proje360ListeyeBol(QChar delimiter, const QString& text);
// "0,1,2,5"; empty for a kind and screen without a default.
QString Proje360VarsayilanWidgetlar(TFrm360Tip tip, bool detay);
QString Proje360RegistryAnahtari(TFrm360Tip tip, bool detay);
// The user's saved choice, or empty.
QString Proje360SecimOku(TFrm360Tip tip, bool detay);
void Proje360SecimYaz(TFrm360Tip tip, bool detay, const QString& choice);

// The widget titles of a kind and screen in index order; for the sustainability dashboard also their
// descriptions, and the active indicators appended to the list.
void Proje360WidgetListesiDoldur(QStringList& titles, TFrm360Tip tip, bool detay, QStringList* descriptions,
                                 TCustomGrafList* indicators);
// The user ticks the widgets; the current choice when he cancels.
QStringList Proje360WidgetSecimi(TFrm360Tip tip, bool detay, const QStringList& titles,
                                 const QString& current, const QStringList& descriptions);
// A widget's table in a grid window.
void Proje360VeriTablosuGoster(const TGridData_Rec& table);
// Opens the cheque or note behind a clicked row of the account dashboard's table of papers.
void Proje360DetayTikla(TFrm360Tip tip, bool detay, int index, const TGridData_Rec& table,
                        const QString& code);

// The picture of a "data:image/png;base64," text, or its Base64 part; throws when it is no PNG.
QImage Proje360ResimCoz(const QString& base64);
// Asks for a file and saves the chart's picture there; false when the user cancelled.
bool Proje360ResimKaydet(const QString& data_address);
