/*
 * Runs capacity planning over the rows of an MRP plan and saves the resulting HTML pages to a
 * folder. The constructor builds a day-based engine for the MRP run's dates and plant, and lends
 * it to that run through a raw pointer. PlanAndWritePages then turns plan rows into requirements,
 * has the engine compute results, and copies out its pages. The MRP options object must outlive
 * this one, since the destructor writes to it.
 */
#include "production/capacity/capacity_run.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "database/dataset/xquery.h"
#include "platform/base/exception.h"
#include "production/mrp/mrp_parameters.h"
#include "production/mrp/mrp_utilities.h"
#include "production/mrp/process_options.h"
#include "production/utilities/plants.h"

TMrpCapacityRun::TMrpCapacityRun(TMRPProcessOptions& mrp) : mrp_(mrp) {
  options_.StartDate = mrp.BasTar;
  options_.EndDate = mrp.Bittar;
  options_.PeriodType = ptDay;
  options_.RaporPeriodType = ptDay;
  options_.KapasiteDengelemePol = kdpGeriDengeYap;
  options_.KapasiteBolmePol = kbpFarkliPeriyodMakine;
  options_.KapasitePlanKaynakVeri = LoadMrpPar().KapasitePlanVerisi == kpvCizelge ? kpkCizelge : kpkRecete;
  options_.FABRIKA_KODU = mrp.PlantCode;
  options_.ReceteyeHammaddeGetir = false;
  engine_ = std::make_unique<TCapacityEngine>(options_, strings_);
  engine_->InitializeOperations();
  engine_->InitializePeriods();
  engine_->InitializeMachines();
  engine_->InitializeContainers();
  engine_->PrepareListOfPeriodList();
  mrp.CapacityEngine = engine_.get();
}

// The body runs before engine_ is destroyed, so the options never hold a dangling pointer.
TMrpCapacityRun::~TMrpCapacityRun() { mrp_.CapacityEngine = nullptr; }

TCapacityRunResult TMrpCapacityRun::PlanAndWritePages(const QString& folder) {
  TCapacityRunResult result;
  const QString sql =
      "SELECT MAMUL_KODU, YAPKOD, MIKTAR, TARIH, SIPNO, SIPKONT FROM MRPPLAN WHERE MIKTAR > 0 AND TARIH >= "
      "$0 "
      "AND TARIH <= $1" +
      PlantFilterSQL(mrp_.PlantCode, {}, {}, false) + " ORDER BY TARIH, INCKEYNO";
  // Numbers follow date order from 1, so after three rows the last id, 3, is also the requirement
  // count.
  int id = 0;
  for (auto& row : TXQuery(sql, SqlDate(mrp_.BasTar), SqlDate(mrp_.Bittar))) {
    auto requirement = std::make_unique<TCapacityRequirementItem>();
    requirement->Id = requirement->SiraNo = ++id;
    requirement->MamKoduRecord =
        engine_->StockRecord(row["MAMUL_KODU"].AsString(), row["YAPKOD"].AsString(), {});
    int year = 0;
    requirement->Period = qint16(PeriodNumberOfDate(ptDay, year, row["TARIH"].AsDateTime()));
    requirement->Year = qint16(year);
    requirement->PeriodType = ptDay;
    requirement->PlanTarih = row["TARIH"].AsDateTime();
    requirement->Miktar = row["MIKTAR"].AsFloat();
    requirement->SipNoSipKontRecordRef =
        engine_->OrderRecord(row["SIPNO"].AsString(), row["SIPKONT"].AsInteger());
    requirement->Secim = true;
    engine_->FCapacityRequirementItemList.push_back(std::move(requirement));
  }
  result.requirements = id;
  // Runs after the loop because it works on the filled list; the error list is read only
  // afterwards.
  engine_->InitializeCapacityReqResults();
  result.unplaced = int(engine_->HataList().size());

  // The files keep their names, so that a detail page's way back finds the page before it.
  QDir().mkpath(folder);
  // Keeps only the file name: a page written as /tmp/a.html with folder /out lands in /out/a.html.
  const auto keep = [&](const QString& written) {
    const QString target = QDir(folder).filePath(QFileInfo(written).fileName());
    // QFile::copy refuses to overwrite, so a page left from an earlier run must go first.
    QFile::remove(target);
    if (!QFile::copy(written, target)) throw Exception("Cannot write " + target);
    result.pages << target;
  };
  keep(engine_->CreateHTMLAndURLForSonuc());
  for (const auto& station : engine_->Stations())
    keep(engine_->CreateHTMLAndURLForIstasyonDetail(station->StationId));
  keep(engine_->CreateHTMLAndURLForSonuc2());
  return result;
}
