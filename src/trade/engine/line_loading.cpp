#include <algorithm>
#include <optional>
#include <vector>

#include "controls/dialogs/error_list.h"
#include "core/baselib/messages.h"
#include "core/baselib/switches.h"
#include "core/modules/module_object.h"
#include "core/support/profiler.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/xquery.h"
#include "platform/base/scope_exit.h"
#include "trade/engine/document.h"
#include "trade/library/document_kinds.h"
#include "trade/library/line_query.h"
#include "trade/lines/document_lines.h"
#include "trade/lines/line_rows.h"
#include "trade/posting/document_predicates.h"
#include "trade/totals/detail_rows.h"

namespace {

constexpr int kDocumentModule = 1;
constexpr int kTransferLineMissing = 1728;
constexpr int kLinesNotRead = 1474;
constexpr int kStockMissing = 1729;
// In this module a sales invoice's or proforma's line details bring their further certificate numbers.
constexpr int kCertificatesModule = 48;

// The kinds whose lines may carry note rows.
bool HasNotes(TAltFat kind) {
  return KindIn(kind, {afSFat, afAFat, afSIrs, afAIrs, afASip, afSSip, afAlTalep, afAlTeklif, afSatTalep,
                       afSatTeklif, afSProforma, afAProforma, afSBirIrs, afAKProforma});
}

QStringList ColumnNames(const TXQuery& query) {
  QStringList names;
  for (const TField* field : query.Fields()) names << field->FieldName();
  return names;
}

// How many lines the document has in its table, with a card or without.
int StoredLineCount(const TUstBilgiler& header, std::optional<int> branch) {
  const QString sql = KalemSorgusuOlustur({.columns = "COUNT(*)",
                                           .kind = header.FtIrSip,
                                           .mark = header.Yedek,
                                           .customer = header.Cari.Kod,
                                           .number = header.FatIrs_No,
                                           .branch = branch,
                                           .plain = true});
  return TXQuery(TXQuery::SQLWithNoLock(sql)).Field(0).AsInteger();
}

// Whether the lines can be read with the detail rows that the engine holds back taken from where they are
// held: not where a hook reads the row as it came, nor where a held row has a value in a column that the
// stock card has too, which the line's read of its card then finds in the detail row.
bool ReadsHeldDetails(const TGnlFat& engine) {
  if (engine.Kalemler().OnKalemEkleDuzelt) return false;
  return std::ranges::none_of(engine.HeldDetails, [](const auto& held) {
    const TGnlKalemDetay& detail = held.second.Detay;
    return !QString(detail.FIYATKODU).isEmpty() || !QString(detail.MENSEI).isEmpty();
  });
}

}  // namespace

bool TGnlFat::ReportLinesWithoutCard(bool all_branches) const {
  const TAltFat kind = Ust.FtIrSip;
  const QString table = AltFatInfo(kind).lines_table;
  const QString sql =
      KalemSorgusuOlustur({.columns = "STOK_KODU",
                           .kind = kind,
                           .mark = Ust.Yedek,
                           .customer = Ust.Cari.Kod,
                           .number = Ust.FatIrs_No,
                           .branch = all_branches ? std::nullopt : std::optional<int>(FSube_Kodu),
                           .plain = true}) +
      "And NOT EXISTS (SELECT 1 FROM FATURASTSABIT WHERE FATURASTSABIT.STOK_KODU = " + table + ".STOK_KODU)";
  bool any = false;
  for (const auto& row : TXQuery(TXQuery::SQLWithNoLock(sql))) {
    any = true;
    if (FHata)
      FHata->Ekle(htHata, GetModulMessageText(kStockMissing, kDocumentModule, row.Field(0).AsString()));
  }
  return any;
}

bool TGnlFat::KalemleriGetir(bool SubeKontrol) {
  const ProfileScope timing("TGnlFat.KalemleriGetir");
  const TAltFat kind = Ust.FtIrSip;
  const bool order = kind == afASip || kind == afSSip;

  QStringList extra_columns;
  if (order && !Flagler.Has(fgKavOpen)) {
    FQuery3->RecSQL("Select * FROM " + QString(AltFatInfo(kind).extra_lines) + " Where 1=2");
    extra_columns = ColumnNames(*FQuery3);
  }
  const bool with_extra = extra_columns.size() > 1;
  const bool all_branches = SubeKontrol || SubeFiltresizMi(Ust);
  const bool central_update = Ust.SipIrsFatFlag == u'P' && GetSiparisMerkez(Yeni(), Ust) &&
                              GetPrgParamBool("FATURA", "FARKLISUBE_SIPARIS_GUNCELLE");
  const bool base_table = central_update || EkrGoster;
  const bool central =
      Ust.SipIrsFatFlag == u'P' && KindIn(kind, {afSFat, afAFat, afASip, afSSip, afAlTeklif, afSatTeklif});

  FQuery->SetMasterFields({});
  FQuery->TableName.clear();
  QString sql = KalemSorgusuOlustur(
      {.kind = kind,
       .mark = Ust.Yedek,
       .customer = Ust.Cari.Kod,
       .number = Ust.FatIrs_No,
       .branch = all_branches ? std::nullopt : std::optional<int>(FSube_Kodu),
       .with_invoice_stock = true,
       .all_branches_for_shared = central,
       .base_table = base_table,
       .with_stock_card = GetPrgParamBool("FATURA", "TABLOGETIR") && Flagler.Has(fgTopluFat),
       .with_line_details = true,
       .with_extra_fields = with_extra,
       // The note rows are read only where the setting keeps them. An order's extra fields come after them
       // and find their columns by name, so those documents join them as before.
       .with_notes = Prm.c_yedek3 == u'E' || with_extra});
  if (!HeldDetails.empty() && !ReadsHeldDetails(*this)) WriteHeldKalemDetaylari(*this);
  const TAltFatInfo& info = AltFatInfo(kind);
  sql += "Order By " + QString(base_table ? info.lines_table : info.lines) + ".Sira";
  // A document without lines, or only with lines whose cards are gone, keeps the lines the engine holds.
  if (!FQuery->RecSQL(TXQuery::SQLWithNoLock(sql))) {
    ReportLinesWithoutCard(all_branches);
    return false;
  }

  FQuery4->TableName = "KALEMDETAY";
  FQuery4->SetMasterFields({"Sube_Kodu", "TabloTipi", "REFINCKEYNO"});
  FQuery4->RecSQL("Select * FROM KALEMDETAY Where 1=2");

  std::unique_ptr<TXQuery> receipts;
  if (kind == afDepo || kind == afLokalDepo) {
    receipts = std::make_unique<TXQuery>();
    receipts->RightChecking = false;
    receipts->DefaultDBValues = {"Sube_Kodu=" +
                                 QString::number(kind == afLokalDepo ? FSube_Kodu : Ust.GirisCikisKod.Giris)};
  }
  FGnlKalemler->KalemleriSil();

  const bool with_certificates =
      (kind == afSFat || kind == afSProforma) && Session().Kavrel_Modul == kCertificatesModule;
  const int detail_type = KindTabloTipi(kind);
  // The added line is read from its row again, since the hook may have changed it; without a hook, and
  // without the parcel and variant readings that depend on what the line already holds, that gives what
  // the line has.
  const bool read_again =
      static_cast<bool>(FGnlKalemler->OnKalemEkleDuzelt) || GV().Karma_Koli_Uygulamasi || GV().EsnekYapVarMi;
  bool complete = true;
  const TField* key_field = FQuery->FindField("INCKEYNO");
  std::vector<int> keys;
  for (FQuery->First(); !FQuery->Eof(); FQuery->Next()) {
    if (key_field) keys.push_back(key_field->AsInteger());
    TGnlKalem line;
    const QString stock = FQuery->FieldByName("STOK_KODU").AsString();
    if (!FGnlKalemler->KalemBulVeGetir(stock, Satismi(), 1, false, line, Hediye, nullptr, FQuery.get())) {
      // A line whose card is gone cannot be saved, cancelled or converted as it was.
      if (FHata) FHata->Ekle(htHata, GetModulMessageText(kStockMissing, kDocumentModule, stock));
      complete = false;
      continue;
    }
    if (receipts) {
      const TUstBilgiler other = KarsiUst();
      line.IncKeyNo2 = IncKeyNoAl(*receipts, afAmbarG, Ust.FatIrs_No, other.Cari.Kod, Ust.Yedek,
                                  FQuery->FieldByName("SIRA").AsInteger());
      if (line.IncKeyNo2 < 1) {
        if (FHata)
          FHata->Ekle(htHata, GetModulMessageText(kTransferLineMissing, kDocumentModule) + " " + stock +
                                  "\n" + GetModulMessageText(kLinesNotRead, kDocumentModule));
        FGnlKalemler->KalemleriSil();
        return false;
      }
    }
    line.KalemFlag += kfOkunuyor;
    StHarKalemGetir(*FQuery, line, false);
    if (HasNotes(kind) && Prm.c_yedek3 == u'E') SatirAcOku(*FQuery, line.KalemSatirAc);
    if (!ReadHeldKalemDetay(*this, detail_type, line.IncKeyNo, line.KalemDetay, with_certificates))
      KalemDetayOku(*FQuery, line.KalemDetay, true, with_certificates);
    if (with_extra) KulTanimSahaOku(*FQuery, line, extra_columns);
    if (line.Olcubr > 1 && line.Olcubr <= 5 && line.CEVRIM > 0) line.BrCevrim[line.Olcubr - 2] = line.CEVRIM;
    if (!GV().Karma_Koli_Uygulamasi) line.KoliStok = false;
    const int before = FGnlKalemler->KalemAdedi();
    if (FGnlKalemler->KalemEkleDuzelt(line, FQuery.get(), true) && FGnlKalemler->KalemAdedi() > before &&
        read_again)
      StHarKalemGetir(*FQuery, FGnlKalemler->SonKalem(), false);
    if (FGnlKalemler->KalemAdedi() > 0) FGnlKalemler->SonKalem().KalemFlag -= kfOkunuyor;
  }
  if (!complete) return false;
  // Every line read has its card, so when they are all of the document's lines none is without one. The
  // lines of other branches that a central document reads are not counted, and those are asked as before.
  std::ranges::sort(keys);
  const auto distinct = std::distance(keys.begin(), std::ranges::unique(keys).begin());
  const bool every_line_read =
      !central && key_field &&
      distinct == StoredLineCount(Ust, all_branches ? std::nullopt : std::optional<int>(FSube_Kodu));
  if (!every_line_read && ReportLinesWithoutCard(all_branches)) return false;

  if ((kind == afAmbarG || kind == afAmbarC) && FGnlKalemler->KalemAdedi() > 0)
    Ust.TempUzunKod = QString(FGnlKalemler->IlkKalem().STra_ACIK).trimmed();
  for (const auto& line : FGnlKalemler->KlmList()) {
    if (order || KindIn(kind, {afAlTalep, afAlTeklif, afSatTalep, afSatTeklif})) {
      line->TesMik = line->Firmadovtut;
      line->TesMFMik = line->Firmadovmal;
    }
    if (Ust.HalFaturasi != ftEirsaliye) {
      line->KalemDetay.MalSahibi = QString();
      line->KalemDetay.MalSahibiTCKNO = QString();
      if (Ust.HalFaturasi == ftHalBos) line->KalemDetay.KunyeNo = QString();
    }
  }
  return true;
}
