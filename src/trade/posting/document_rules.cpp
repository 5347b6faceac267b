/*
 * Works out facts and values about one document from its header, lines and parameters, and turns
 * some of them into table rows or SQL text. The functions keep no state between calls and mostly
 * stand alone: what they share is the document passed in, and the kind in its header often decides
 * the table, the event or an early answer. Most only read it, but the warehouse check may load the
 * document's lines, and the agreement check answers by throwing.
 */
#include "trade/posting/document_rules.h"

#include <cmath>

#include "core/baselib/messages.h"
#include "core/baselib/not_available.h"
#include "core/baselib/numbers.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/xquery.h"
#include "trade/agreements/agreement_checks.h"
#include "trade/engine/document.h"
#include "trade/engine/header_rows.h"
#include "trade/library/document_switches.h"
#include "trade/lines/document_lines.h"
#include "trade/totals/due_rows.h"

namespace {

// A save notice for a kind that has none of its own.
constexpr int kGeneralEvent = 25;

struct KindEvents {
  TAltFat kind;
  int deleted, added, changed;
};
// A kind with a cancel notice but none for saving carries 25, the value of kGeneralEvent, in the
// other two places.
constexpr KindEvents kEvents[] = {
    {afSFat, 94, 92, 93},     {afAFat, 7, 90, 91},        {afSIrs, 100, 98, 99},   {afAIrs, 97, 95, 96},
    {afDepo, 101, 25, 25},    {afLokalDepo, 101, 25, 25}, {afASip, 86, 87, 88},    {afSSip, 89, 84, 85},
    {afAmbarG, 102, 25, 25},  {afAmbarC, 103, 25, 25},    {afAlTalep, 14, 25, 25}, {afSatTalep, 14, 25, 25},
    {afAlTeklif, 15, 25, 25}, {afSatTeklif, 15, 25, 25},
};

// Requests and offers are tested as a range, so this relies on afAlTalep to afSatTeklif standing
// together in TAltFat.
QString MasterTableOf(TAltFat kind) {
  if (kind == afASip || kind == afSSip) return "TblSipaMas";
  if (kind >= afAlTalep && kind <= afSatTeklif) return "TblTeklifMas";
  if (kind == afSProforma || kind == afAProforma || kind == afAKProforma) return "TblProformaMas";
  return "TblFatuIrs";
}

}  // namespace

bool IsKasayaIslemeFlagSet(const TGnlFat& fat) { return fat.Flagler.Has(fgKasayaIsleme); }

bool GetKoliIslendi(const TGnlFat& fat) { return fat.Flagler.Has(fgInMemory); }

// A null code 2 is ruled out before the comparison, so a document without the code never counts as
// detailed.
bool SatisKDVDetayli(const TGnlFat& fat) {
  if (fat.GetDepoBelgesiMi() || !GetPrgParamBool("FATURA", "SATISKDVDETAY")) return false;
  const QString value = ReadPrgParam("FATURA", "SATISKDVDETAY");
  return !fat.Ust.Kod2.isNull() && value == QString(fat.Ust.Kod2);
}

// The condition 1 = 2 never holds, so the select brings the columns without reading a header. The
// row takes the number of lines held in memory at the time of the call.
std::unique_ptr<TXQuery> BosTabloSorgusu(TGnlFat& fat) {
  auto query = std::make_unique<TXQuery>();
  query->RecSQL(TXQuery::SQLWithNoLock("SELECT * FROM " + MasterTableOf(fat.Ust.FtIrSip) + "\nWHERE 1 = 2"));
  query->Insert();
  UstBilgileriSatiraYaz(*query, fat.Ust, fat.Flagler, fat.Kalemler().KalemAdedi());
  return query;
}

// The kind is tested first, then the stored movements, and the lines are loaded last, so that most
// documents are answered without reading their lines.
bool BelgeyeBagliDepoKaydiVar(TGnlFat& fat) {
  const TAltFat kind = fat.Ust.FtIrSip;
  if (kind >= afASip && kind != afAmbarG && kind != afAmbarC) return false;
  TXQuery cells(TXQuery::SQLWithNoLock("Select StharInc From TblDepHar Where\nDepoHarFisNo = $0"),
                QString(fat.Ust.FatIrs_No));
  if (!cells.Found()) return false;
  TGnlKalemler& lines = fat.Kalemler();
  if (lines.KalemAdedi() == 0) {
    // The handler is held aside while the stored lines are read and put back afterwards; the lines
    // stay loaded in the document.
    auto event = std::move(lines.OnKalemEkleDuzelt);
    fat.KalemleriGetir(false);
    lines.OnKalemEkleDuzelt = std::move(event);
  }
  // Both kinds of transfer keep their receiving side under the second key.
  const bool transfer = kind == afDepo || kind == afLokalDepo;
  for (const auto& cell : cells) {
    const int key = cell["StharInc"].AsInteger();
    for (const auto& line : lines.KlmList())
      if (line->IncKeyNo == key || (transfer && line->IncKeyNo2 == key)) return true;
  }
  return false;
}

// Deleting goes before the new-or-changed question: afSFat gives 94 when cancelled, 92 when new
// and 93 when changed. A kind missing from the table gives 25.
int BildirimOlayKodu(const TGnlFat& fat, bool deleting) {
  for (const KindEvents& events : kEvents)
    if (events.kind == fat.Ust.FtIrSip)
      return deleting ? events.deleted : fat.Yeni() ? events.added : events.changed;
  return kGeneralEvent;
}

double PuanToplami(const TGnlFat& fat, bool gift) {
  double total = 0;
  for (const auto& line : fat.Kalemler().KlmList()) {
    const double points = gift ? line->PuanDeger : line->BirimPuan;
    // Negative points are skipped, not subtracted: quantities 3 and 2 with points 5 and -1 give
    // 15.
    if (points > 0) total += line->STra_GCMIK * points;
  }
  return total;
}

void BaglantiKontrol(TGnlFat& fat) {
  constexpr int kAgreementExceeded = 1997;      // of module 1
  constexpr int kAgreementNotChecked = -92814;  // the agreement %s could not be checked: %s
  double left = 0;
  try {
    left = BaglantiTeslimTutariVer(AltFatInfo(fat.Ust.FtIrSip).direction, fat.Ust.BaglantiNo, &fat, true,
                                   AgreementTables::kAll, EncodeDate(1900, 1, 1));
  } catch (const Exception& error) {
    // A check that could not run is no permission to pass.
    throw EKavrelWarning(
        GetMessageText(kAgreementNotChecked, QString::number(fat.Ust.BaglantiNo), error.Message()));
  }
  // An agreement used up exactly, with 0 left, still passes.
  if (left < 0)
    throw EKavrelWarning(GetModulMessageText(kAgreementExceeded, 1) + "\r\n" +
                         SayiFormatiOlustur(0, fat.KDSOndalikTipi == notTamGoster, false, left));
}

// With two price decimals 12.346 becomes 12.35, while 12 is returned before any rounding.
double FiyatYuvarla(const TGnlFat& fat, double value) {
  if (fat.Prm.Tl_Yuvarlansin != u'E' || value == 0 || value == std::trunc(value) ||
      GV().Karma_Koli_Uygulamasi)
    return value;
  return RoundDecimal(fat.KDSVal[kdstFiyat], value);
}

std::vector<TFatuVade> DueRowsOf(const TGnlFat& fat) {
  const TUstBilgiler& ust = fat.Ust;
  const double total = ust.GenelToplam;
  const int places = fat.KDSVal[kdstTutar];
  const int currency_places = fat.KDSVal[kdstDovTutar];
  std::vector<TFatuVade> rows;
  // Rows from the tree are numbered without gaps and keep their amounts as they are, even where
  // these do not add up to the total.
  if (!fat.VadeTop.IsEmpty()) {
    int index = 0;
    for (const auto& node : fat.VadeTop) {
      const TVadeProje& due = node.Data;
      rows.push_back({.SiraNo = ++index,
                      .OdemeGun = due.VadeGunu,
                      .Oran = total > 0 ? due.Tutar / total : 0,
                      .Tutar = due.Tutar,
                      .RaporKod = due.RaporKodu,
                      .PrjKod = due.ProjeKodu});
    }
  } else {
    const double sum = BolorToplam(ust);
    for (int at = 0; at < kInstalmentCount; ++at) {
      const double share = ust.Bolor[at];
      if (share == 0) continue;
      // The number is the instalment's place, so shares in places 1 and 3 give rows 1 and 3.
      // Shares that already sum to the total are taken as amounts, fractions included.
      rows.push_back({.SiraNo = at + 1,
                      .OdemeGun = ust.Gunler[at],
                      .Oran = share / sum,
                      .Tutar = sum == total ? share : std::trunc(share / sum * total),
                      .RaporKod = QString(ust.RaporKodu[at]),
                      .PrjKod = ust.VProjeKodu[at]});
    }
    // Shares 1, 1, 1 of a total of 100 are each cut to 33; the first then becomes 100 - 66 = 34.
    if (!rows.empty() && sum != total) {
      double others = 0;
      for (size_t at = 1; at < rows.size(); ++at) others += rows[at].Tutar;
      rows.front().Tutar = RoundDecimal(places, total - others);
    }
  }
  // A zero total leaves here, before it would divide the currency amounts below.
  if (std::abs(total) * ust.DovizTut == 0 || rows.empty()) return rows;
  double others = 0;
  for (size_t at = 0; at < rows.size(); ++at) {
    rows[at].DovTutar = RoundDecimal(currency_places, ust.DovizTut * (rows[at].Tutar / std::abs(total)));
    if (at > 0) others += rows[at].DovTutar;
  }
  double amounts = 0;
  for (const TFatuVade& row : rows) amounts += row.Tutar;
  // The first row takes the currency remainder only when the rows cover the whole total; otherwise
  // it would also be given the uncovered part. For 50.01 over 34, 33 and 33, the others get 16.50
  // each and the first 17.01.
  if (RoundDecimal(places, amounts) == RoundDecimal(places, total))
    rows.front().DovTutar = RoundDecimal(currency_places, ust.DovizTut - others);
  return rows;
}

PARAM SalesParameters() {
  PARAM sales{};
  SatisFaturaParametreleri(sales, kSessionBranch);
  return sales;
}

// No values means no condition at all, so the caller's statement is then not narrowed. 1500 values
// make lists of 1000 and 500, and the outer parentheses keep their Or from loosening the
// conditions before it.
QString InListCondition(const QString& column, const QStringList& values) {
  constexpr int kMostInList = 1000;
  if (values.isEmpty()) return {};
  QStringList groups;
  for (int at = 0; at < values.size(); at += kMostInList) {
    QStringList quoted;
    for (const QString& value : values.mid(at, kMostInList)) quoted << SQLQuotedStr(value);
    groups << column + " In (" + quoted.join(',') + ")";
  }
  return "\nAnd (" + groups.join(" Or ") + ")";
}
