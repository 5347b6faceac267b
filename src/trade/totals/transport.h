#pragma once

#include <QString>

class TGnlFat;

// Rebuilds the transport cost and transport support of a sales invoice or waybill from the orders of its
// lines.
void NakliyeDestegi(TGnlFat& engine);

// The days that a line's goods travel to the customer, and the delivery period that applies (G: any day).
double NakliyeSuresi(TGnlFat& engine, QString& teslimatTipi, int& teslimatGunu, QString& extraInfo,
                     const QString& kalemCariKodu, const QString& StokKodu);
