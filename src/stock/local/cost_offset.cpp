/*
 * Values the stock of each warehouse up to a boundary date and posts it as a voucher of paired
 * account lines. Accumulate nets the movements to one quantity for each stock and warehouse,
 * Accumulator turns that into an amount in the work table HESTEMP, and PostVoucher reads the rows
 * back and passes them to the accounting provider. The steps share the run key, which marks this
 * run's rows, and the findings list. Findings gather during accumulation and are tested before the
 * provider is touched, so the two steps can't change places.
 */
#include "stock/local/cost_offset.h"

#include <QFile>
#include <QTextStream>
#include <QUuid>

#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/baselib/warning.h"
#include "core/modules/integration_record.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "core/support/module_numbers.h"
#include "database/dataset/xquery.h"
#include "database/driver/internal_log.h"
#include "finance/accounting/provider_factory.h"
#include "platform/base/exception.h"

namespace {

namespace msg {
constexpr int kLogTitle = -1;
constexpr int kWorking = -166;
constexpr int kFinished = 1029;
constexpr int kFindingsIn = 2199;
constexpr int kFindingsFile = 2200;
}  // namespace msg

constexpr char kFindingsFileName[] = "LOKDEMAH.ERR";

// Raised with the context of the step that failed.
class OffsetFailure : public Exception {
 public:
  using Exception::Exception;
};

// The text goes into the SQL without quotes, so it has to be a valid SQL literal as it stands.
QString Branch() { return Session().GetValue(); }

// Adds a stock's value in a warehouse to its run's row of the account pair and project.
class Accumulator {
 public:
  // Keeps a reference to the caller's list, so that list has to outlive the accumulator.
  Accumulator(const QString& run, QStringList& findings) : run_(run), findings_(findings) {}

  // Expects the net quantity of one stock in one warehouse and adds cost times quantity to the
  // matching HESTEMP row. Stocks that share warehouse, accounts and project meet in one row: 10
  // pieces at 2.5 and then 4 pieces at 1 leave a TUTAR of 29.
  void Add(const QString& stock, int warehouse, double quantity) {
    const QString tail = " Depo:" + QString::number(warehouse);
    TXQuery accounts;
    try {
      accounts.RecSQL(TXQuery::SQLWithNoLock(
          "Select stmuhdetay.alis_hesabi,casabit.m_kod,stsabitek.birim_maliyet,casabit.Rapor_kodu1 "
          "from stsabit,tblstmuhdetay stmuhdetay,stsabitek,stokdp,casabit where stsabit.stok_kodu = " +
          SQLQuotedStr(stock) +
          " and stsabit.muh_detaykodu = stmuhdetay.muh_detaykod and stmuhdetay.sube_kodu = " + Branch() +
          " and stokdp.depo_kodu = " + QString::number(warehouse) + " and stokdp.sube_kodu = " + Branch() +
          " and casabit.cari_kod = stokdp.cari_kodu and stsabit.stok_kodu = stsabitek.stok_kodu"));
    } catch (const std::exception& error) {
      throw OffsetFailure("Open Hata.Stok Kod:" + stock + tail + "\n" + ExceptionText(error));
    }
    // The joins are inner: without a matching account detail, cost record or warehouse account
    // there is no row, and the stock adds neither an amount nor a finding.
    if (!accounts.Found()) return;
    const QString purchase = accounts.Field(0).AsString().trimmed();
    const QString counter = accounts.Field(1).AsString().trimmed();
    const double cost = accounts.Field(2).AsFloat();
    const QString project = accounts.Field(3).AsString().trimmed();
    // Each missing item gets its own finding before the return, so one run can report several gaps
    // of the same stock. Nothing is stored for it, which keeps empty accounts out of HESTEMP.
    if (purchase.isEmpty() || counter.isEmpty() || cost == 0) {
      if (purchase.isEmpty()) findings_.append("STOK DETAYDA ALIS HESABI TANIMLI DEGIL.STOK KODU:" + stock);
      if (counter.isEmpty())
        findings_.append("DEPO CARI KARTINDA MUHASEBE KODU TANIMLI DEGIL.DEPO KODU:" +
                         QString::number(warehouse));
      if (cost == 0) findings_.append("STOKEKTE BIRIM MALIYET = 0. STOK KODU:" + stock);
      return;
    }
    // The project is demanded only when projects are in use; otherwise an empty one is accepted
    // and becomes part of the row key like any other value.
    if (Session().Proje_Uygulamasi && project.isEmpty()) {
      findings_.append("DEPO CARI KARTINDA RAPOR KODU1 SAHASINA PROJE KODU TANIMLI DEGIL.DEPO KODU:" +
                       QString::number(warehouse));
      return;
    }
    // Used for error text only. It begins with the warehouse part, which the handler below cuts
    // off with mid() because it has already printed the number.
    const QString pair = tail + " B.Hes:" + purchase + " A.Hes:" + counter + " Proje:" + project;
    TXQuery row;
    const QString key = "RUNKEY = " + SQLQuotedStr(run_) + " AND DEPO = " + QString::number(warehouse) +
                        " AND BORCHESAP = " + SQLQuotedStr(purchase) +
                        " AND ALACHESAP = " + SQLQuotedStr(counter) +
                        " AND PROJE_KODU = " + SQLQuotedStr(project);
    // Decides between update and insert. RUNKEY is part of the condition, so rows of another run
    // are neither found nor changed.
    const bool found = row.RecSQL("SELECT TUTAR FROM HESTEMP WHERE " + key);
    try {
      if (found)
        row.Execute("UPDATE HESTEMP SET TUTAR = TUTAR + " + FloatToSQLStr(cost * quantity) + " WHERE " + key);
      else
        row.Execute("INSERT INTO HESTEMP (RUNKEY, DEPO, BORCHESAP, ALACHESAP, PROJE_KODU, TUTAR) VALUES (" +
                    SQLQuotedStr(run_) + ", " + QString::number(warehouse) + ", " + SQLQuotedStr(purchase) +
                    ", " + SQLQuotedStr(counter) + ", " + SQLQuotedStr(project) + ", " +
                    FloatToSQLStr(cost * quantity) + ")");
    } catch (const std::exception& error) {
      throw OffsetFailure((found ? "Hestemp düzeltmede Hata.Depo:" : "Hestemp insertte Hata.Depo:") +
                          QString::number(warehouse) + pair.mid(tail.size()) + "\n" + ExceptionText(error));
    }
  }

 private:
  const QString run_;
  QStringList& findings_;
};

// Walks rows sorted by stock, warehouse and direction, and calls Add once for each stock and
// warehouse pair. The ORDER BY is essential: if the rows of a pair were scattered, the pair would
// be handed over in pieces.
void Accumulate(const QString& run, TDateTime boundary, const QString& group, QStringList& findings,
                const std::function<void(const QString&)>& progress) {
  // Movements of the boundary date itself count. Stock codes beginning with HIZ and stocks without
  // a positive unit cost are left out here, before any account is looked up.
  QString sql =
      "Select Sthar.stok_kodu,Sthar.depo_kodu,sthar.Sthar_GcKod,Sum(sthar.Sthar_gcmik) From Sthar,Stsabit,"
      "StSabitEk Where (Sthar.stok_kodu = Stsabit.stok_kodu) and (sthar.stok_kodu = Stsabitek.stok_kodu) and "
      "(sthar.stok_kodu not like " +
      SQLQuotedStr("HIZ%") + ") and (stsabitek.birim_maliyet > 0) and (sthar.sthar_tarih <= " +
      SQLQuotedStr(DateToSQLStr(boundary)) + ") and (sthar.sube_kodu = " + Branch() + ")";
  if (GetPrgParamBool("STOK", "LOKALDEPOMAHSUP255HARIC")) sql += " and (sthar.depo_kodu <> 255)";
  if (!group.isEmpty()) sql += " and (stsabit.grup_kodu = " + SQLQuotedStr(group) + ")";
  sql +=
      " Group by sthar.stok_kodu,Sthar.depo_kodu,sthar.Sthar_GcKod"
      " Order by sthar.stok_kodu,Sthar.depo_kodu,sthar.Sthar_GcKod";
  Accumulator accumulator(run, findings);
  QString stock;
  int warehouse = 0;
  double quantity = 0;
  // Tells the first row from a change of pair; without it the initial empty stock and warehouse 0
  // would be handed to Add.
  bool started = false;
  for (const auto& row : TXQuery(TXQuery::SQLWithNoLock(sql))) {
    const QString row_stock = row.Field(0).AsString();
    const int row_warehouse = row.Field(1).AsInteger();
    if (progress) progress(TimeToStr(Now()) + " " + row_stock + "/" + QString::number(row_warehouse));
    // The finished pair has to be handed over before the variables below take the values of the
    // new one.
    if (started && (row_stock != stock || row_warehouse != warehouse)) {
      accumulator.Add(stock, warehouse, quantity);
      quantity = 0;
    }
    stock = row_stock;
    warehouse = row_warehouse;
    started = true;
    const double sum = row.Field(3).AsFloat();
    // Direction "G" adds and any other code subtracts: a "G" sum of 10 and another sum of 4 leave
    // 6.
    quantity += row.Field(2).AsString() == "G" ? sum : -sum;
  }
  // The last pair has no following row to trigger its hand-over; with no rows at all there is
  // nothing to add.
  if (started) accumulator.Add(stock, warehouse, quantity);
}

// Drives the provider in a fixed order: ProcessOldRecord for the key, AddToAccList for each line,
// then ProcessNewRecord. One finding is enough to stop the whole voucher before any of these
// calls.
void PostVoucher(const QString& run, TDateTime boundary, const QStringList& findings,
                 const std::function<void(const QString&)>& progress) {
  if (!findings.isEmpty())
    throw OffsetFailure(GetModulMessageText(msg::kFindingsIn, kStockModule) + Session().Prog_Dir +
                        GetModulMessageText(msg::kFindingsFile, kStockModule));
  TXQuery rows;
  // Without rows the function returns before a provider exists, so no call is made for the key.
  if (!rows.RecSQL("Select DEPO,BORCHESAP,ALACHESAP,TUTAR,PROJE_KODU from Hestemp where RUNKEY = " +
                   SQLQuotedStr(run) + " order by depo,borchesap,alachesap,proje_kodu"))
    return;
  const auto provider = TTicariProviderFactory::createARProvider(false, true, true, false);
  const QString key = CostOffsetKey(boundary);
  try {
    provider->ProcessOldRecord(key);
  } catch (const std::exception& error) {
    throw OffsetFailure("entegrasyon eski kayıtları hata.enrefkey:" + key + "\n" + ExceptionText(error));
  }
  // One record serves all lines: the fields set here stay the same through the loop, which changes
  // only text, project, account and amount.
  Enteg_rec line = InitApiRecord();
  line.MGecDK = QString("DD");
  line.Ks_Kod = QString("00");
  line.Tarih = boundary;
  line.Miktar = 0;
  line.EntegrefKey = key;
  line.Kull_Id = Session().Kavrel_User;
  // Depends on the result of ProcessOldRecord, so it can't be set before that call.
  line.KayitTipi = provider->GetOldRecFound() ? 2 : 1;
  MarkApiRecordE(line);
  for (; !rows.Eof(); rows.Next()) {
    const QString warehouse = rows["DEPO"].AsString();
    if (progress)
      progress(TimeToStr(Now()) + " " + warehouse + " " + rows["BORCHESAP"].AsString() + " " +
               rows["ALACHESAP"].AsString() + " " + rows["PROJE_KODU"].AsString());
    line.Aciklama = "LOKAL DEPO MALİYETİ D.KODU:" + warehouse;
    if (Session().Proje_Uygulamasi) line.proje_kodu = rows["PROJE_KODU"].AsString();
    const double amount = rows["TUTAR"].AsFloat();
    // Each row gives two lines of opposite sign, so the pair sums to zero: a TUTAR of 25 posts -25
    // to BORCHESAP and 25 to ALACHESAP.
    for (const auto& [account, signed_amount] :
         {std::pair{rows["BORCHESAP"].AsString(), -amount}, {rows["ALACHESAP"].AsString(), amount}}) {
      line.Kod = account;
      line.Tutar = signed_amount;
      // A row's amount can be zero when its quantities cancel out; such lines are not passed on.
      if (!QString(line.Kod).isEmpty() && line.Tutar != 0) provider->AddToAccList(line);
    }
  }
  provider->ProcessNewRecord(Branch());
  // A provider without the caller's transaction reports its failure here rather than raising it.
  if (!provider->GetLastError().isEmpty()) throw OffsetFailure(provider->GetLastError());
}

// Runs after failures as well as successes. An empty list still truncates the file, so findings of
// an earlier run don't linger. A file that can't be opened is passed over quietly, which leaves an
// error already on its way to the caller intact.
void WriteFindings(const QStringList& findings) {
  // Folder and name are joined without a separator, so Prog_Dir has to end with one.
  QFile file(Session().Prog_Dir + kFindingsFileName);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) return;
  QTextStream out(&file);
  for (const QString& line : findings) out << line << "\r\n";
}

}  // namespace

// Built from the module prefix, the date and a fixed suffix: 31 March 2024 gives the prefix
// followed by 20240331LOK.DEP.MAL.MAH., cut to 50 characters. The stock group is not part of it,
// so runs for different groups on one date share a key. The form uses the same function for its
// lock, which ties lock and posting together.
QString CostOffsetKey(TDateTime boundary) {
  return (ModulNoToPStr() + FormatDateTime("yyyymmdd", boundary) + "LOK.DEP.MAL.MAH.").left(50);
}

void PostLocalCostOffset(TDateTime boundary, const QString& group, QStringList& findings,
                         const std::function<void(const QString&)>& progress) {
  findings.clear();
  // The run's own rows: two runs at once never meet in the work table.
  const QString run = QUuid::createUuid().toString(QUuid::WithoutBraces);
  // Removes the run's work rows on every way out of the function, return or exception. The
  // destructor swallows errors because an exception leaving it would end the program.
  struct RunRows {
    QString run;
    ~RunRows() {
      try {
        TXQuery().Execute("DELETE FROM HESTEMP WHERE RUNKEY = " + SQLQuotedStr(run));
      } catch (...) {
      }
    }
  } run_rows{run};
  try {
    if (Session().Log_Tutulacak)
      WriteInternalLog(GetMessageText(msg::kLogTitle), GetModulMessageText(1149, kStockModule) +
                                                           DateToStr(boundary) + "  " +
                                                           GetModulMessageText(1142, kStockModule) + group);
    if (progress) progress(GetMessageText(msg::kWorking));
    Accumulate(run, boundary, group, findings, progress);
    PostVoucher(run, boundary, findings, progress);
    if (Session().Log_Tutulacak)
      WriteInternalLog(GetMessageText(msg::kLogTitle), GetModulMessageText(msg::kFinished, kStockModule));
  } catch (...) {
    // The file is written before the error travels on, since the message raised for findings sends
    // the user to it. The bare throw keeps the original exception type.
    WriteFindings(findings);
    throw;
  }
  WriteFindings(findings);
}
