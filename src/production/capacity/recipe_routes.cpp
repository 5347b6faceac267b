/*
 * Loads production routes from database procedures into routes_ and answers look-ups from that
 * map. PrepareRoutesForCapacity queues the products and fills the map in one load; RotaGetir reads
 * it and, when the plan's source is kpkRecete, calls LoadRoutes for a key it lacks. LoadRoutes
 * turns rows into operations through MakeOperation and groups them into steps by operation number.
 * An empty route marks a key whose load gave no operations, so that it is not loaded again.
 */
#include <QElapsedTimer>
#include <QTreeWidget>

#include "core/baselib/sql_dialect.h"
#include "core/baselib/texts.h"
#include "database/dataset/xquery.h"
#include "production/capacity/capacity_engine.h"
#include "production/capacity/recipe_fetch.h"
#include "production/capacity/recipe_query.h"
#include "production/utilities/production_parameters.h"
#include "production/utilities/production_routines.h"

// The production routes that the recipe fetch holds: for each product its steps, and for each step the
// machines that can run it.

namespace {

constexpr double kSecondsADay = 86'400;
constexpr double kMillisecondsADay = 86'400'000;
// Route rows of this kind or above name a machine; 4 with no machine names the station itself.
constexpr int kStationValue = 4;

QChar FirstOr(const QString& text, QChar fallback) {
  const QString trimmed = text.trimmed();
  return trimmed.isEmpty() ? fallback : trimmed[0];
}

QString Quoted(const QString& text) { return SQLQuotedStr(text); }
QString Date(TDateTime date) { return SQLQuotedStr(DateToSQLStr(date)); }

}  // namespace

// The capacity procedures get no product as an argument, so the queue has to be filled and written
// before LoadRoutes runs. The empty strings and the 0 are not read on this path.
void TCapacityReceteGetirEngine::PrepareRoutesForCapacity() {
  QElapsedTimer timer;
  timer.start();
  queue_.clear();
  queued_keys_.clear();
  for (const QString& product : products_) {
    const auto [stock, variant] = AnahtarAyir(product);
    Enqueue({.stock = stock, .variant = variant});
  }
  WriteQueue();
  LoadRoutes(false, {}, {}, {}, {}, 0);
  RotaGetirInitializeMilisec = double(timer.elapsed());
  RotaGetirInitializeTime = RotaGetirInitializeMilisec / kMillisecondsADay;
}

// Adds to routes_ without clearing it. A key that already holds a route gets further operations
// appended, so loading the same rows twice would double them.
void TCapacityReceteGetirEngine::LoadRoutes(bool for_mrp, const QString& stock, const QString& variant,
                                            const QString& work_order, const QString& revision,
                                            int alternative) {
  const TCapacityOptions& o = options_;
  TXQuery rows;
  if (!for_mrp) {
    if (IsOracle()) {
      rows.Execute("BEGIN KSP_ROTABILGISI_HAZIRLIK; END;");
      rows.Execute("BEGIN KSP_ROTABILGISI_FOR_KAPASITE ( 0 ); END;");
      rows.RecSQL("SELECT * FROM TMPROTAFORKAPASITE ");
    } else {
      rows.Execute(" EXEC KSP_ROTABILGISI_HAZIRLIK ");
      rows.RecSQL("--Select\n EXEC KSP_ROTABILGISI_FOR_KAPASITE ");
    }
  } else if (IsOracle()) {
    const QStringList arguments{BosKodSQLDegeri(o.ISEMDAHIL1),
                                BosKodSQLDegeri(o.ISEMDAHIL2),
                                BosKodSQLDegeri(o.ISEMHARIC1),
                                BosKodSQLDegeri(o.ISEMHARIC2),
                                Date(o.BASTAR),
                                Date(o.BITTAR),
                                Quoted(o.IsemriRecKontrol),
                                BosKodSQLDegeri(o.FABRIKA_KODU),
                                BosKodSQLDegeri(stock),
                                BosKodSQLDegeri(variant),
                                BosKodSQLDegeri(revision),
                                QString::number(alternative),
                                BosKodSQLDegeri(work_order)};
    rows.Execute("BEGIN KSP_ROTABILGISI_FOR_MRP ( " + arguments.join(", ") + " ); END;");
    rows.RecSQL("SELECT * FROM TMPROTAFORMRP ");
  } else {
    // The arguments are positional and the dialects differ: here FABRIKA_KODU comes before
    // IsemriRecKontrol, on Oracle after it.
    const QStringList arguments{
        Quoted(o.ISEMDAHIL1), Quoted(o.ISEMDAHIL2), Quoted(o.ISEMHARIC1),   Quoted(o.ISEMHARIC2),
        Date(o.BASTAR),       Date(o.BITTAR),       Quoted(o.FABRIKA_KODU), Quoted(o.IsemriRecKontrol),
        Quoted(stock),        Quoted(variant),      Quoted(revision),       QString::number(alternative),
        Quoted(work_order)};
    rows.RecSQL("--Select\n EXEC KSP_ROTABILGISI_FOR_MRP  " + arguments.join(", "));
  }
  // Rows of one operation number must follow each other within a key, because a row is compared
  // only with the last step of its route.
  for (; !rows.Eof(); rows.Next()) {
    const QString code = rows["STOK_KODU"].AsString().trimmed(), kind = rows["YAPKOD"].AsString().trimmed();
    const QString number = rows["OPNO"].AsString();
    // A count of 0 still makes one pass. A count of 3 makes copies 1 to 3, which share an
    // operation number and so land in one step.
    const int machines = std::max(1, rows["MAKINESAYISI"].AsInteger());
    const QString order = for_mrp ? rows["ISEMRINO"].AsString().trimmed() : QString();
    const int alt = for_mrp ? rows["ALTERNATIF_KODU"].AsInteger() : 0;
    const QString set = for_mrp ? rows["REVNO"].AsString().trimmed() : QString();
    const QString key = RotaAnahtari(code, kind, order, alt, set);
    const int value_kind = rows["MAK_DEGER_TIPI"].AsInteger();
    for (int copy = 1; copy <= machines; ++copy) {
      auto found = routes_.find(key);
      if (found == routes_.end()) {
        TRoute route;
        // A row with a MAK_DEGER_TIPI below 1 gives no operation but still creates the key, with
        // an empty route.
        if (value_kind > 0) route.emplace_back().push_back(MakeOperation(rows, for_mrp, machines, copy));
        routes_.emplace(key, std::move(route));
        // The new route already holds this copy, and found is the end iterator, so the code below
        // must not run.
        continue;
      }
      if (value_kind < 1) continue;
      TRoute& route = found->second;
      auto operation = MakeOperation(rows, for_mrp, machines, copy);
      if (!route.empty() && !route.back().empty() && route.back().front()->OpKoduRecordRef &&
          route.back().front()->OpKoduRecordRef->OpNo == number)
        route.back().push_back(std::move(operation));
      else
        route.emplace_back().push_back(std::move(operation));
    }
  }
  // Products for which no row came get an empty route, so RotaGetir finds their standard key and
  // starts no MRP load for it.
  for (const QString& product : products_) {
    const auto [code, kind] = AnahtarAyir(product);
    const QString key = RotaAnahtari(code, kind, {}, 0, {});
    if (!routes_.contains(key)) routes_.emplace(key, TRoute());
  }
  queue_.clear();
  queued_keys_.clear();
}

// Builds the operation of one machine copy from the current row. capacity_engine_ must be set, as
// it is used here without a test.
std::unique_ptr<TCapacityRotaOperation> TCapacityReceteGetirEngine::MakeOperation(TXQuery& row, bool for_mrp,
                                                                                  int machines, int copy) {
  TCapacityEngine& engine = *capacity_engine_;
  const QString code = row["STOK_KODU"].AsString().trimmed(), kind = row["YAPKOD"].AsString().trimmed();
  engine.StockRecord(code, kind, row["OLCU_BR1"].AsString());
  auto operation = std::make_unique<TCapacityRotaOperation>();
  const QString op_code = row["OPKODU"].AsString().trimmed(), op_number = row["OPNO"].AsString().trimmed();
  const QString op_key = op_code + "#" + op_number;
  // Operations with the same code and number share one record: code K1 with number 0010 is keyed
  // K1#0010. operation_code_records_ owns the record, so it must live as long as the operations
  // that point to it.
  TOpKoduRecord* op = operation_codes_.value(op_key);
  if (!op) {
    auto made = std::make_unique<TOpKoduRecord>();
    made->OperationRecRef = engine.OperationRecord(op_code);
    made->OpNo = strings_.getStringRecord(op_number);
    op = made.get();
    operation_codes_.insert(op_key, op);
    operation_code_records_.push_back(std::move(made));
  }
  operation->OpKoduRecordRef = op;
  operation->ProductionTimeTotal = row["URETSURE"].AsFloat();
  operation->ProductionQuantity = row["URETMIK"].AsFloat();
  // A total of 3,600 for 60 pieces gives 60 a piece; a quantity of 0 gives 0 instead of a division
  // by zero.
  operation->ProductionTimeUnit =
      operation->ProductionQuantity > 0 ? operation->ProductionTimeTotal / operation->ProductionQuantity : 0;
  operation->ProductionTimeType =
      strings_.getStringRecord(QString(FirstOr(row["URETSURETIPI"].AsString(), u'S')));
  operation->SetupTime = row["HAZIRLIKSURE"].AsFloat();
  operation->SetupTimeType =
      strings_.getStringRecord(QString(FirstOr(row["HAZIRLIKSURETIPI"].AsString(), u'S')));
  operation->Mak_Deger_Tipi = quint8(row["MAK_DEGER_TIPI"].AsInteger());
  operation->CycleTime = row["CEVRIMSURE"].AsFloat();
  if (for_mrp) {
    operation->IsemriRecNoRecord = engine.WorkOrderRecord(row["ISEMRINO"].AsString().trimmed());
    operation->AltrecNo = quint16(row["ALTERNATIF_KODU"].AsInteger());
    operation->RevNo = strings_.getStringRecord(row["REVNO"].AsString().trimmed());
  }
  QString machine = row["MAK_INCKEYNO"].AsString().trimmed();
  TCapacityContainerType type = cctMachine;
  // Each copy needs a centre of its own, so its number goes into the key; a single machine keeps
  // its plain key.
  if (machines > 1) machine = MachineCopyKey(machine, copy);
  if (operation->Mak_Deger_Tipi == kStationValue && machine.isEmpty()) {
    machine = row["ISTKODU"].AsString().trimmed();
    type = cctStation;
  }
  // For a subcontractor the unit time computed above is replaced, which has to wait for the centre
  // found here. With CapacitatedFason and 200 pieces it becomes 86,400 / 200 = 432 seconds.
  operation->CapacityCenter = engine.Machine(GetKeyFromCenterNameAndType(machine, type));
  // A subcontractor with a capacity takes a day for what it makes a day; one without takes a second a piece.
  if (operation->CapacityCenter && operation->CapacityCenter->MachineType == emtSubcontractor)
    operation->ProductionTimeUnit = !operation->CapacityCenter->CapacitatedFason ? 1
                                    : operation->ProductionQuantity > 0
                                        ? kSecondsADay / operation->ProductionQuantity
                                        : 0;
  return operation;
}

// Tries the full key, then the variant's standard route, then the stock's route without a variant.
// The pointer refers into routes_, which keeps ownership. Callers must handle both nullptr and a
// route without steps.
const TCapacityReceteGetirEngine::TRoute* TCapacityReceteGetirEngine::RotaGetir(const QString& stock,
                                                                                const QString& variant,
                                                                                const QString& work_order,
                                                                                const QString& revision,
                                                                                int alternative) {
  const QString key = RotaAnahtari(stock, variant, work_order, alternative, revision);
  if (!routes_.contains(key) && capacity_engine_ &&
      capacity_engine_->Options().KapasitePlanKaynakVeri == kpkRecete) {
    LoadRoutes(true, stock, variant, work_order, revision, alternative);
    // The load may bring no row for this key; the empty entry then spares the next look-up another
    // database call.
    if (!routes_.contains(key)) routes_.emplace(key, TRoute());
  }
  if (const auto found = routes_.find(key); found != routes_.end() && !found->second.empty())
    return &found->second;
  // Unlike the full key above, an empty route is returned here as it stands, so the variantless
  // route is reached only when the variant has no standard entry.
  if (const auto standard = routes_.find(RotaAnahtari(stock, variant, {}, 0, {})); standard != routes_.end())
    return &standard->second;
  if (const auto own = routes_.find(RotaAnahtari(stock, {}, {}, 0, {})); own != routes_.end())
    return &own->second;
  return nullptr;
}

void TCapacityReceteGetirEngine::RotaGetirEkr(const QString& stock, const QString& variant,
                                              QTreeWidget& view) {
  // The routes are held under their route keys; the two-part product key finds none.
  const auto found = routes_.find(AnahtarBirlestir(stock, variant));
  // Without a top-level item there is nothing to hang the steps under, and the index below would
  // be -1.
  if (found == routes_.end() || view.topLevelItemCount() == 0) return;
  QTreeWidgetItem* last = view.topLevelItem(view.topLevelItemCount() - 1);
  for (const auto& step : found->second) {
    QString text;
    for (const auto& operation : step)
      text +=
          "(" +
          (operation->OpKoduRecordRef->OperationRecRef ? operation->OpKoduRecordRef->OperationRecRef->OpKodu
                                                       : QString()) +
          "," + operation->OpKoduRecordRef->OpNo + "," +
          (operation->CapacityCenter ? operation->CapacityCenter->ItemName : QString()) + ") ";
    new QTreeWidgetItem(last, QStringList{text});
  }
}
