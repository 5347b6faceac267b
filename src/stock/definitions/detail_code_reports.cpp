/*
 * Produces two printed lists from STMUHDETAY: the detail codes themselves, and the stock cards
 * with the code each one carries. A form's button starts a thread, which sets its columns, writes
 * the headings and then writes one line per record until the query ends or the thread is told to
 * stop. Headings and values are both built by walking the same account table, which keeps them in
 * line with each other. Cells that hold a code or an account carry a link made from the same text.
 */
#include "stock/definitions/detail_code_reports.h"

#include <QHash>

#include "controls/edits/check_box.h"
#include "core/baselib/messages.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "reporting/prequery/report_thread.h"
#include "stock/reports/stock_report_thread.h"

// The cell's value is a number while its link keeps the text of the code: "12" shows as 12 and
// links to "12". Text that is no number, the empty one included, would become 0, so a caller with
// a missing code must not come here.
ReportValue DetailCodeCell(const QString& code) {
  ReportValue cell(code.toDouble());
  cell.link = CellLink{ActMuhDetayKod, code};
  return cell;
}

namespace {

namespace msg {
constexpr int kCode = 769;
constexpr int kName = 1403;
constexpr int kPrintNames = -92547;
constexpr int kGeneralRestrictions = -97600;
constexpr int kStockCode = 506;
constexpr int kStockName = 507;
}  // namespace msg

// The accounts that the lists show, in their order, with their captions.
constexpr std::array<std::pair<const char*, int>, 7> kListedAccounts{{{"ALIS_HESABI", 770},
                                                                      {"SATISTAN_IADE", 771},
                                                                      {"SATIS_HESABI", 772},
                                                                      {"ALISTAN_IADE", 773},
                                                                      {"SATIS_DIGER_1", 774},
                                                                      {"SATIS_DIGER_2", 775},
                                                                      {"SATIS_DIGER_3", 776}}};

ReportValue Account(const QString& code) { return ReportValue(code, CellLink{ActMuplan, code}); }

class CodeListThread : public TRaporThread {
 public:
  using TRaporThread::TRaporThread;

 private:
  void KavrelExecute() override {
    // Two columns and then the seven accounts make nine; the values of a line below must follow
    // the same order.
    std::vector<ReportColumn> columns{{msg::kCode, ActMuhDetayKod}, {msg::kName}};
    for (const auto& [column, caption] : kListedAccounts) columns.push_back({caption, ActMuplan});
    SetColumns(columns);
    WriteHeadings();
    TXQuery codes;
    OpenReportQuery(codes, {.select = " SELECT * FROM STMUHDETAY", .condition = Session().WhereXValue()});
    for (; !codes.Eof() && !GetTerminated(); codes.Next()) {
      const QString code = codes["MUH_DETAYKOD"].AsString();
      ShowProgress(GetMessageText(815) + code, &codes);
      // S_YEDEK1 is the column that holds the description of the code.
      ReportValues values{DetailCodeCell(code), codes["S_YEDEK1"].AsString()};
      for (const auto& [column, caption] : kListedAccounts)
        values.push_back(Account(codes[column].AsString()));
      WriteLine(codes, values);
    }
  }
};

class StockListThread : public StockReportThread {
 public:
  // The choice arrives as a plain bool taken when the report is started, so the thread never has
  // to read the check box.
  StockListThread(TRaporForm& form, bool names) : StockReportThread(form), names_(names) {}

 private:
  void KavrelExecute() override {
    // With names, each account takes two columns, its code and its name: 4 + 7 * 2 = 18 columns in
    // all, against 4 + 7 = 11 without.
    const int step = names_ ? 2 : 1;
    QHash<QString, QString> account_names;
    // The names are read in one go, because a query per account would mean up to seven more for
    // every stock card.
    if (names_)
      for (const auto& row : TXQuery("SELECT HESAP_KODU, HS_ADI FROM MUPLAN"))
        account_names.insert(row.Field(0).AsString(), row.Field(1).AsString());
    std::vector<ReportColumn> columns{
        {msg::kStockCode, ActStsabit}, {msg::kStockName}, {msg::kCode, ActMuhDetayKod}, {msg::kName}};
    for (const auto& [column, caption] : kListedAccounts) {
      columns.push_back({caption, ActMuplan});
      // The name column has an empty heading and must directly follow its account, as the name
      // follows the code in the values.
      if (names_) columns.push_back({""});
    }
    SetColumns(columns);
    WriteHeadings();
    TXQuery stocks;
    // The inner brackets matter: AND binds tighter than OR, so without them a card with no
    // sube_kodu would get past the Depo_kodu condition.
    OpenStocks(stocks, " SELECT STOKANA.* FROM " + StockViewName(false),
               "(" + Session().WhereXValue() +
                   " or (sube_kodu is null)) and ((Depo_kodu = 0) or (Depo_kodu is null))");
    TXQuery code;
    for (; !stocks.Eof() && !GetTerminated(); stocks.Next()) {
      const QString stock = stocks["STOK_KODU"].AsString();
      ShowStockProgress(stock, stocks);
      const int detail = stocks["MUH_DETAYKODU"].AsInteger();
      // Read anew for each card. When no code is found the card still gets its line, with the
      // code, the description and the accounts left empty.
      code.RecSQL(TXQuery::SQLWithNoLock(" select * from STMUHDETAY Where muh_detaykod = " +
                                         QString::number(detail) + " and " + Session().WhereXValue()));
      ReportValues values{ReportValue(stock, CellLink{ActStsabit, stock}), stocks["STOK_ADI"].AsString()};
      const QString detail_text = code.Found() ? code["MUH_DETAYKOD"].AsString() : QString();
      // DetailCodeCell would turn an empty text into 0, so a card without a code gets an empty
      // cell instead.
      values.push_back(detail_text.isEmpty() ? ReportValue() : DetailCodeCell(detail_text));
      values.push_back(code.Found() ? code["S_YEDEK1"].AsString() : QString());
      for (const auto& [column, caption] : kListedAccounts) {
        const QString account = code.Found() ? code[column].AsString() : QString();
        values.push_back(Account(account));
        // An account that is not in the hash yields an empty string, so the line keeps its full
        // number of cells.
        if (step == 2) values.push_back(account_names.value(account));
      }
      WriteLine(stocks, values);
    }
  }

  const bool names_;
};

}  // namespace

TMuhasebeKodListesi::TMuhasebeKodListesi(const FormOrigin& origin) : TOnSorguForm(origin) {
  QStringList captions;
  // These eight captions stand in the order of the eight columns selected below; a change to one
  // list needs the same change in the other. ALIS_HESABI, caption 770, is in neither, though the
  // report prints it.
  for (const int caption : {769, 1403, 771, 772, 773, 774, 775, 776})
    captions.append(GetMessageText(caption));
  SetFieldSource("STMUHDETAY", captions);
  // The condition 1=2 is never true, so this query supplies columns and no rows; the report thread
  // runs a query of its own.
  stquery.SetSQL(
      "SELECT MUH_DETAYKOD, S_YEDEK1, SATISTAN_IADE, SATIS_HESABI, ALISTAN_IADE, SATIS_DIGER_1, "
      "SATIS_DIGER_2, "
      "SATIS_DIGER_3 FROM STMUHDETAY WHERE 1=2");
}

void TMuhasebeKodListesi::RaporBtn1Click() { RunReport<CodeListThread>(); }

Node TStokMuhDetayListesi::GeneralPage() {
  return Column{Check("HesapAd", msg::kPrintNames).As(HesapAd), Spacer()};
}

int TStokMuhDetayListesi::GeneralPageCaption() const { return msg::kGeneralRestrictions; }

void TStokMuhDetayListesi::RaporBtn1Click() { RunReport<StockListThread>(HesapAd->Checked()); }
