#pragma once

#include <QPointer>

#include "forms/child_form.h"
#include "reporting/output/report_form.h"
#include "stock/maps/regional_sql.h"

class TRaporForm;
class TTRHarita;

// The map of the regional report: one figure summed by province and drawn on the province map. A
// double-click on a province lists the movements behind its figure.
class TfrmTRHarita : public TFormChild {
 public:
  // The field and the direction ("G" or "C") choose the figure; the restrictions narrow its movements.
  TfrmTRHarita(const BolgeselKisitlar& kisit, int saha, const QString& gc);

  // A province was chosen on the map.
  void IlGoster(const QString& il, const QString& bolge, int kod);

  TTRHarita& Harita() const { return *harita_; }
  // The report of the last province that was chosen.
  TRaporForm* IlRaporu() const { return il_raporu_; }
  QString HaritaBasligi() const;

 protected:
  void BuildScreen() override;

 private:
  void HaritaVerisiniOku();

  const BolgeselKisitlar kisit_;
  const int saha_;
  const QString gc_;
  TTRHarita* harita_ = nullptr;
  QPointer<TRaporForm> il_raporu_;
};
