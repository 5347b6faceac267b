#pragma once

#include <QString>
#include <optional>

class TDataSet;

// A stock's further units, the rows of STBIRIM. A card may choose two of them as its units 4 and 5.

inline constexpr const char* kSelectableUnitFields[] = {"STSABITEK.I_YEDEK1", "STSABITEK.L_YEDEK1"};

struct UnitRow {
  int key = 0;
  QString name;
  QString description;
};

// What follows WHERE to select the stock's rows.
QString UnitRowsCondition(const QString& code);
std::optional<UnitRow> FindUnitRow(const QString& code, const QString& name);
std::optional<UnitRow> FindUnitRow(int key);

// Writes the card's three fixed units as rows, all or none. False when there was nothing to write.
bool WriteFixedUnits(const TDataSet& card);
// Gives the card those of the source's rows that it lacks, and points its units 4 and 5 at its own rows.
void OlcuBirimleriniKopyala(const QString& source, TDataSet& card);
// Marks the card as changed.
void BirimDegisiklikDamgasi(const QString& code);
