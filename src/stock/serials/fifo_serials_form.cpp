/*
 * Gives the serials of received goods to issues that still lack them, oldest lot first, by
 * inserting rows into SERITRA. The form turns its fields into Options and runs a FifoAssignment to
 * its end within the button press. That reads the lots once, then takes the front one again and
 * again, asks the database what is left of it and spreads this over the open issues. An issue that
 * is a transfer also gives the serial to its receipt, and the lot joins the list again under the
 * receiving warehouse, from where it can be given out further.
 */
#include "stock/serials/fifo_serials_form.h"

#include <QStatusBar>
#include <algorithm>
#include <vector>

#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"
#include "platform/base/date_time.h"
#include "stock/local/warehouse_range.h"
#include "stock/reports/report_controls.h"

namespace {

namespace msg {
constexpr int kDone = 1440;
}  // namespace msg

// A date of 0 leaves that end of the range open. The two warehouse limits count only if
// by_warehouse is set.
struct Options {
  QString stocks;  // a query of the chosen stock codes
  TDateTime first = 0;
  TDateTime last = 0;
  bool by_warehouse = false;
  int first_warehouse = 0;
  int last_warehouse = 0;
  QString excluded_first;  // special code 2
  QString excluded_second;
};

// A serial lot waiting to be given out: its date, serial, stock and warehouse in a key that sorts by date
// first, and the quantity that came in.
struct Lot {
  TDateTime date = 0;
  QString serial;
  QString stock;
  int warehouse = 0;

  QString Key() const {
    // Each part is padded on the left to a fixed width so that comparing texts compares part by
    // part. Warehouse 7 becomes "    7" and sorts before "   12", as a blank comes before a digit;
    // unpadded, "12" would come before "7".
    return ToQDate(date).toString("yyyyMMdd") + serial.rightJustified(50) + stock.rightJustified(35) +
           QString::number(warehouse).rightJustified(5);
  }
};

class FifoAssignment {
 public:
  explicit FifoAssignment(const Options& options, QStatusBar& status) : options_(options), status_(status) {}

  // The lots in the order of the query, oldest first; a transfer that carries a serial on sorts them again.
  void Run() {
    ReadLots();
    while (!lots_.empty()) {
      // A copy, not a reference: CarryOn may append to the list while this lot is served, and a
      // vector that grows can move its entries.
      const Lot lot = lots_.front().lot;
      resort_ = false;
      // Asked when the lot's turn comes and not taken from the list, because the rows written for
      // earlier lots change it.
      double left = Remaining(lot);
      if (left > 0) Serve(lot, left);
      // The lot leaves the list before the sort; afterwards the front could be a different one.
      lots_.erase(lots_.begin());
      if (resort_)
        std::ranges::stable_sort(lots_, [](const Entry& a, const Entry& b) { return a.Text() < b.Text(); });
    }
  }

 private:
  struct Entry {
    Lot lot;
    // Takes part in the sorting only; how much is given out comes from Remaining.
    double quantity = 0;
    // As the list sorts it: the key, then the quantity.
    QString Text() const { return lot.Key().toUpper() + "=" + QString::number(quantity).rightJustified(20); }
  };

  QString WarehouseRange(const QString& column) const {
    return options_.by_warehouse ? FormatSQL(" And " + column + " Between #0 and #1",
                                             options_.first_warehouse, options_.last_warehouse)
                                 : QString();
  }

  // Either end can be missing, and with both missing no condition is added.
  QString DateRange(const QString& column) const {
    QString range;
    if (options_.first > 0) range += FormatSQL(" And " + column + ">=$0", SqlDate(options_.first));
    if (options_.last > 0) range += FormatSQL(" And " + column + "<=$0", SqlDate(options_.last));
    return range;
  }

  // Receipts of one serial on the same day, for the same stock and warehouse, make one lot: 5 and
  // 3 give a single lot of 8. The query for the chosen stocks is set inside this one as a
  // subquery.
  void ReadLots() {
    const QString sql =
        "SELECT SUM(GIRIS.MIKTAR) miktar,GIRIS.TARIH,GIRIS.SERI_NO,GIRIS.STOK_KODU,Depokod\n"
        "FROM SERITRA GIRIS\n" +
        FormatSQL("WHERE GIRIS.GCKOD=$0\nAnd giris.stok_kodu in(", QString("G")) + options_.stocks + ")\n" +
        FormatSQL("And giris.sube_kodu=#0", GV().Kavrel_Sube()) + WarehouseRange("DEPOKOD") +
        DateRange("giris.Tarih") +
        "\nGROUP BY GIRIS.TARIH,GIRIS.SERI_NO,GIRIS.STOK_KODU,Depokod\nORDER BY GIRIS.TARIH,GIRIS.SERI_NO";
    for (const auto& row : TXQuery(sql)) {
      const Lot lot{row["TARIH"].AsDateTime(), row["SERI_NO"].AsString(), row["STOK_KODU"].AsString(),
                    row["DEPOKOD"].AsInteger()};
      lots_.push_back({lot, row["MIKTAR"].AsFloat()});
    }
  }

  // What is left of the serial in its warehouse.
  double Remaining(const Lot& lot) const {
    // Receipts count up and other rows down: 10 in and 4 out leave 6. The lot's date plays no
    // part, so two lots of one serial in the same warehouse share this figure, and the later one
    // gets just what the earlier has left.
    return TXQuery(
               FormatSQL("SELECT sum(CASE WHEN GCKOD=$0 THEN MIKTAR ELSE -MIKTAR END) miktar FROM SERITRA "
                         "WHERE STOK_KODU=$1 AND SERI_NO=$2 AND SUBE_KODU=#3 and depokod=#4",
                         QString("G"), lot.stock, lot.serial, GV().Kavrel_Sube(), lot.warehouse) +
               WarehouseRange("DEPOKOD"))
        .Field(0)
        .AsFloat();
  }

  QString ExcludedSpecialCodes() const {
    const QString& first = options_.excluded_first;
    const QString& second = options_.excluded_second;
    // Two codes exclude everything from the first to the second, both included; a single code
    // excludes itself alone.
    if (!first.isEmpty() && !second.isEmpty())
      return FormatSQL(" And (sthar_kod2 not between $0 and $1  or (sthar_kod2 is null))", first, second);
    QString condition;
    for (const QString& value : {first, second})
      if (!value.isEmpty()) condition += FormatSQL(" And sthar_kod2<>$0", value);
    return condition;
  }

  // The issues of the lot's stock and warehouse that lack serials for some of their quantity, oldest first.
  void Serve(const Lot& lot, double& left) {
    // The quantity of an issue that already has serials, found through STRA_INC, which Write fills
    // with the movement's INCKEYNO. It is 0 and not null where there is none, as subtracting a
    // null would make the open quantity null and lose the issue.
    const QString served =
        "(SELECT " + SQLIsNull("SUM(MIKTAR)", ftFloat) +
        "FROM SERITRA WHERE  STRA_INC=INCKEYNO AND STHAR.STOK_KODU=SERITRA.STOK_KODU  AND " +
        FormatSQL("GCKOD=$0 AND SERITRA.SUBE_KODU=STHAR.SUBE_KODU and depokod=#1", QString("C"),
                  lot.warehouse) +
        WarehouseRange("DEPOKOD") + ")";
    // The open quantity comes back under the name of the column it is worked out from: an issue of
    // 10 with 4 served reads as 6 in the loop. Issues with nothing open are left out by the last
    // condition.
    const QString sql =
        "SELECT "
        "INCKEYNO,STHAR_TARIH,FISNO,STHAR_HTUR,STHAR_ACIKLAMA,DEPO_KODU,STHAR_SIPNUM,C_YEDEK6,I_YEDEK8,\n"
        "STHAR_GCMIK-" +
        served + " STHAR_GCMIK\nFROM STHAR\n" +
        FormatSQL("WHERE STHAR.STOK_KODU=$0\nAND STHAR_GCKOD=$1\nAnd STHAR.sube_kodu=#2 and depo_kodu=#3",
                  lot.stock, QString("C"), GV().Kavrel_Sube(), lot.warehouse) +
        WarehouseRange("Depo_kodu") + ExcludedSpecialCodes() + DateRange("STHAR_TARIH") +
        "\nAND STHAR_GCMIK-" + served + ">0\nORDER BY DEPO_KODU,STHAR_TARIH";
    for (const auto& issue : TXQuery(sql)) {
      if (left <= 0) break;
      const double open = issue["STHAR_GCMIK"].AsFloat();
      // With 5 left and 3 open, 3 are taken and 2 remain for the next issue. With 5 left and 8
      // open, 5 are taken, left drops to -3 and the loop ends.
      const double taken = std::min(open, left);
      // A partly served issue ends the lot.
      left -= open;
      // These two marks together make the issue the sending side of a transfer.
      if (issue["STHAR_HTUR"].AsString() == "B" && issue["C_YEDEK6"].AsString() == "D")
        CarryOn(lot, issue, taken, left);
      Write(lot, issue, "C", taken);
    }
  }

  // The receipt of a transfer gets the serial, which is then in stock in the receiving warehouse.
  void CarryOn(const Lot& lot, const TDataSet& issue, double taken, double& left) {
    // The receiving side has the same document number, date and stock, and lies in the warehouse
    // that the issue names in I_YEDEK8.
    const TXQuery receipt(FormatSQL(
        "SELECT * FROM STHAR" + NoLockHint() +
            "WHERE STHAR_HTUR=$0 AND STHAR_GCKOD=$1 AND C_YEDEK6=$2 AND STOK_KODU=$3 and fisno=$4 AND "
            "DEPO_KODU=#5 And sthar_tarih=$6",
        QString("B"), QString("G"), QString("D"), lot.stock, issue["FISNO"].AsString(),
        issue["I_YEDEK8"].AsInteger(), SqlDate(issue["STHAR_TARIH"].AsDateTime())));
    // Without a receipt the serial is not carried on; Serve still writes it for the issue.
    if (!receipt.Found()) return;
    Write(lot, receipt, "G", taken);
    const Lot received{receipt["STHAR_TARIH"].AsDateTime(), lot.serial, lot.stock,
                       receipt["DEPO_KODU"].AsInteger()};
    const QString key = received.Key();
    resort_ = true;
    // Compared without regard to case, as the list's sort text is in upper case too.
    const auto listed = std::ranges::find_if(
        lots_, [&key](const Entry& entry) { return entry.lot.Key().compare(key, Qt::CaseInsensitive) == 0; });
    // The front entry is the lot being served at this moment. It is erased when Serve returns, so
    // a quantity added to the entry would be lost; it goes back into left instead.
    if (listed == lots_.begin()) {
      left += taken;
    } else if (listed != lots_.end()) {
      // The receiving warehouse already has this lot waiting, so no second entry is made for it.
      listed->quantity += taken;
    } else {
      // Appended at the end; resort_ has Run move it to its place by date before the next lot is
      // taken.
      lots_.push_back({received, taken});
    }
  }

  // Records the serial against one movement. A "C" row lowers what Remaining finds and also closes
  // part of the issue; a "G" row adds stock in the receiving warehouse. The two groups of values
  // together must follow the column list of the INSERT below.
  void Write(const Lot& lot, const TDataSet& movement, const char* direction, double quantity) {
    status_.showMessage(movement["INCKEYNO"].AsString());
    const QString values =
        FormatSQL("$0,$1,$2,#3,$4,$5,#6,", QString("A"), lot.serial, lot.stock,
                  movement["INCKEYNO"].AsInteger(), SqlDate(movement["STHAR_TARIH"].AsDateTime()),
                  QString(direction), FloatToSQLStr(quantity)) +
        FormatSQL("$0,$1,$2,#3,#4,$5", movement["FISNO"].AsString(), movement["STHAR_HTUR"].AsString(),
                  movement["STHAR_ACIKLAMA"].AsString(), GV().Kavrel_Sube(),
                  movement["DEPO_KODU"].AsInteger(), movement["STHAR_SIPNUM"].AsString());
    ExecuteSQL(
        "INSERT INTO  SERITRA (KAYIT_TIPI,SERI_NO,STOK_KODU,STRA_INC,TARIH,GCKOD, "
        "MIKTAR,BELGENO,BELGETIP,HARACIK,"
        "SUBE_KODU,DEPOKOD, SIPNO) VALUES(" +
        values + ")");
  }

  const Options options_;
  QStatusBar& status_;
  std::vector<Entry> lots_;
  bool resort_ = false;
};

}  // namespace

// The run assigns serials to movements: it is offered only as the press of its button.
TFrmSeriTraEkle::TFrmSeriTraEkle(const FormOrigin& origin) : TStokRap_OnSorguForm(origin) {
  OfferOnlyTheRun();
}

Node TFrmSeriTraEkle::GeneralPage() {
  return Column{
      Fields({
          DateRange(-97855, "tar__1", "tar__2", tar__1, tar__2),
          WarehouseRange("depo__1", "depo__2", depo__1, depo__2, GV().Local_Depo),
          {Label(-97859), FromTo(Edit("OzelKod2__1").Width(4).As(OzelKod2__1),
                                 Edit("OzelKod2__2").Width(4).As(OzelKod2__2))},
      }),
      Spacer(),
  };
}

void TFrmSeriTraEkle::RaporBtn1Click() {
  // This query is not run here: once the form's conditions are added, its text goes into Options
  // and becomes the subquery in ReadLots.
  TXQuery stocks;
  stocks.SetSQL("Select stok_kodu from stokana" + NoLockHint());
  SetWhereClause_NoSheet(stocks);
  // The special codes are trimmed, so a field holding only blanks counts as empty and excludes
  // nothing.
  const Options options{.stocks = stocks.SQL(),
                        .first = tar__1->AsDate(),
                        .last = tar__2->AsDate(),
                        .by_warehouse = GV().Local_Depo,
                        .first_warehouse = WarehouseCodeOf(*depo__1),
                        .last_warehouse = WarehouseCodeOf(*depo__2),
                        .excluded_first = OzelKod2__1->Text().trimmed(),
                        .excluded_second = OzelKod2__2->Text().trimmed()};
  // Shown for the length of the run, during which Write puts the key of the current movement in
  // it.
  StatusBarInfo->show();
  FifoAssignment(options, *StatusBarInfo).Run();
  StatusBarInfo->clearMessage();
  StatusBarInfo->hide();
  ShowMesaj(GetMessageText(msg::kDone), mkError);
  Close();
}
