/*
 * Finds one stored header row by kind, number and account, and fills the engine from it and from
 * the tables that hang on it. BulVeGetir builds the search, reads the whole row through HeaderRow,
 * and then lets one reader after another add notes, transport data, market fees, accounts and
 * currency discounts. The readers share the engine's single query and take their keys from the
 * header already loaded, so the header has to be read first. At the end the flags are reset and a
 * snapshot of header and notes is kept as the document's old state.
 */
#include "trade/documents/document_loading.h"

#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/business/current_account.h"
#include "core/modules/server_queries.h"
#include "core/support/profiler.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/xquery.h"
#include "database/driver/statement_text.h"
#include "platform/base/exception.h"
#include "trade/engine/document.h"
#include "trade/engine/header_rows.h"
#include "trade/library/document_kinds.h"
#include "trade/library/posting_support.h"
#include "trade/posting/document_predicates.h"
#include "trade/totals/detail_rows.h"

namespace {

// 1 January 1900, which stands for a date that is not set.
constexpr TDateTime kEmptyDate = 2.0;

bool IsOrder(TAltFat kind) { return kind == afASip || kind == afSSip; }
bool IsRequestOrOffer(TAltFat kind) { return kind >= afAlTalep && kind <= afSatTeklif; }
bool IsWarehouseVoucher(TAltFat kind) { return kind == afAmbarG || kind == afAmbarC; }
bool IsTransfer(TAltFat kind) { return kind == afDepo || kind == afLokalDepo; }
// Two types count as export: the export invoice type and the abroad type that orders, requests and
// offers use.
bool IsExport(TFatTip type) { return type == ftIhracat || type == ftYurtDisi; }

QString Quoted(QChar letter) { return SQLQuotedStr(QString(letter)); }
QString LetterOf(TAltFat kind) { return Quoted(KindLetter(kind)); }

// A search for a plain waybill also finds its sibling kinds, so the kind loaded may differ from
// the kind asked. The alternatives stand in one outer pair of brackets; without it the And that
// follows would bind to the last of them only.
QString KindCondition(TAltFat kind) {
  if (kind == afSIrs)
    return "Where ((FtIrSIp = " + LetterOf(afSIrs) + ") Or \n(FtIrSIp = " + LetterOf(afSSIrs) +
           ") Or (FtIrSip = " + LetterOf(afSPSIrs) + ")  Or (FtIrSip = " + LetterOf(afSBirIrs) + "))  And \n";
  if (kind == afAIrs)
    return "Where ((FtIrSIp = " + LetterOf(afAIrs) + ") Or \n(FtIrSIp = " + LetterOf(afSAIrs) +
           ") Or (FtIrsip = " + LetterOf(afSPAIrs) + ")) And \n";
  return "Where (FtIrSIp = " + LetterOf(kind) + ") And \n";
}

// Transfers and warehouse vouchers are told apart by the mark: a voucher needs "X", a transfer
// needs anything else. The null replacement matters for transfers, because a null compared with
// "<>" would drop the row.
QString MarkCondition(TAltFat kind) {
  const QString mark = SQLIsNull("Yedek", ftString) + ' ';
  if (IsWarehouseVoucher(kind)) return mark + "= " + SQLQuotedStr("X") + " And\n";
  if (IsTransfer(kind)) return mark + "<> " + SQLQuotedStr("X") + " And\n";
  return {};
}

QString SearchSql(const TGnlFat& fat, TAltFat kind, const QString& number, const QString& account,
                  bool mark_check) {
  const TAltFatInfo& info = AltFatInfo(kind);
  // The same condition runs on the table for a screen load and on the other source otherwise, as
  // EkrGoster chooses.
  QString sql = QString("Select * From ") + (fat.EkrGoster ? info.master_table : info.master) + '\n' +
                KindCondition(kind);
  if (mark_check) sql += MarkCondition(kind);
  sql += "(FATIRS_NO = " + SQLQuotedStr(number) + ")\n";
  // An empty account adds no condition, so the number alone decides within the kind.
  if (!account.isEmpty()) sql += "And (CARI_KODU = " + SQLQuotedStr(account) + ")\n";
  // Orders are searched without the branch, so one entered in another branch is found as well.
  if (!IsOrder(kind)) sql += " And sube_Kodu = " + QString::number(fat.SubeKodu()) + '\n';
  if (!fat.Flagler.Has(fgIgnoreWorkPlace)) sql += GetWorkPlaceMarker();
  return sql;
}

// Columns that an older table may lack read as empty.
class HeaderRow {
 public:
  explicit HeaderRow(const TXQuery& query) : query_(query) {}

  QString Text(const char* column) const { return query_[column].AsString(); }
  // The tolerant readers look the field up first and give an empty text or zero when the column is
  // absent; the plain ones index the query directly and are for columns taken to be there.
  QString TolerantText(const char* column) const {
    const TField* field = query_.FindField(column);
    return field ? field->AsString() : QString();
  }
  double Number(const char* column) const { return query_[column].AsFloat(); }
  double TolerantNumber(const char* column) const {
    const TField* field = query_.FindField(column);
    return field ? field->AsFloat() : 0;
  }
  int Integer(const char* column) const { return query_[column].AsInteger(); }
  int TolerantInteger(const char* column) const {
    const TField* field = query_.FindField(column);
    return field ? field->AsInteger() : 0;
  }
  TDateTime Date(const char* column) const { return query_[column].AsDateTime(); }
  // The fallback stands in when the text gives no first character, which lets a caller name the
  // default letter of an empty column.
  QChar Letter(const char* column, QChar fallback = {}) const {
    return FirstCharOr(query_[column].AsString(), fallback);
  }
  bool Has(const char* column) const { return query_.FindField(column) != nullptr; }

 private:
  const TXQuery& query_;
};

// Orders, requests and offers store their type in a code of their own: "2" is home and "6" is
// abroad, while "3" is settled by C_Yedek6, X for home and E for abroad. Any other value, and "3"
// with another letter, falls through to the plain number. A number outside the enumeration, or a
// text that is no number and so converts to 0, never reaches the cast unchecked.
TFatTip StoredType(const HeaderRow& row, TAltFat loaded) {
  const QString stored = row.Text("TIPI");
  if (IsOrder(loaded) || IsRequestOrOffer(loaded)) {
    if (stored == "2") return ftYurtici;
    if (stored == "6") return ftYurtDisi;
    if (stored == "3") {
      const QChar mark = row.Letter("C_Yedek6");
      if (mark == u'X') return ftYurtici;
      if (mark == u'E') return ftYurtDisi;
    }
  }
  const int number = stored.toInt();
  return number >= ftBos && number <= ftYurtDisi ? static_cast<TFatTip>(number) : ftBos;
}

// Expects ust.FtIrSip to be set already, since the meaning of several columns depends on the kind.
void ReadHeader(const HeaderRow& row, TUstBilgiler& ust) {
  const TAltFat kind = ust.FtIrSip;
  ust.FatIrs_No = row.TolerantText("FATIRS_NO");
  ust.Isletme_Kodu = row.TolerantInteger("Isletme_Kodu");
  ust.Sube = row.TolerantInteger("Sube_Kodu");
  ust.Cari.Kod = row.TolerantText("CARI_KODU");
  ust.Tarih = row.Date("TARIH");
  ust.Tipi = StoredType(row, kind);
  ust.Update_Kodu = row.Letter("Update_Kodu");
  ust.BrutTutar = row.TolerantNumber("BRUTTUTAR");
  ust.Sat_IskT = row.TolerantNumber("SAT_ISKT");
  ust.MFaz_IskT = row.TolerantNumber("MFAZ_ISKT");
  static constexpr const char* kDiscounts[3][3] = {{"GEN_ISK1T", "GEN_ISK1O", "GENISK1TIP"},
                                                   {"GEN_ISK2T", "GEN_ISK2O", "GENISK2TIP"},
                                                   {"GEN_ISK3T", "GEN_ISK3O", "GENISK3TIP"}};
  for (int at = 0; at < 3; ++at) {
    ust.Gen_Isk[at].T = row.TolerantNumber(kDiscounts[at][0]);
    ust.Gen_Isk[at].O = row.TolerantNumber(kDiscounts[at][1]);
    ust.Gen_Isk[at].Tip = row.TolerantInteger(kDiscounts[at][2]);
  }
  ust.KDV = row.TolerantNumber("KDV");
  ust.Fat_AltM = {row.TolerantNumber("FAT_ALTM1"), row.TolerantNumber("FAT_ALTM2"),
                  row.TolerantNumber("FAT_ALTM3")};
  ust.Aciklama = row.TolerantText("ACIKLAMA");
  ust.Kod1 = row.Letter("KOD1");
  ust.Kod2 = row.Letter("KOD2");
  // On orders GelSube_Kodu holds an entry code and not a branch, so GelSube and GitSube are not
  // filled from it.
  if (IsOrder(kind)) {
    ust.GirisCikisKod.Giris = row.Integer("GelSube_Kodu");
  } else {
    ust.GelSube = row.Integer("GelSube_Kodu");
    ust.GitSube = row.Integer("GitSube_Kodu");
    ust.GirisCikisKod.Giris = ust.GelSube;
    ust.GirisCikisKod.Cikis = ust.GitSube;
  }
  if (IsRequestOrOffer(kind)) ust.KullaniciNo = row.Integer("I_Yedek8");
  ust.OdemeGunu = row.TolerantInteger("ODEMEGUNU");
  ust.OdemeTarihi = row.Date("ODEMETARIHI");
  // An empty column reads as H, so the prices count as without tax unless the row says E.
  ust.KDV_Dahilmi = row.Letter("KDV_DAHILMI", u'H') == u'E';
  ust.Siparis_Test = row.Date("SIPARIS_TEST");
  ust.Cari_Kod2 = row.TolerantText("CARI_KOD2");
  ust.SiraNo = row.TolerantInteger("SIRANO");
  ust.GenelToplam = row.TolerantNumber("GENELTOPLAM");
  ust.Yuvarlama = row.TolerantNumber("YUVARLAMA");
  ust.KasaKodu = row.TolerantText("KS_KODU");
  ust.Pla_Kodu = row.Text("Pla_kodu");
  ust.Proje_Kodu = row.Text("Proje_kodu");
  ust.DovizTip = row.Integer("DovizTip");
  ust.DovizTut = row.Number("DovizTut");
  ust.Exportrefno = row.Text("Exportrefno");
  ust.ExGumTarih = row.Date("ExGumTarih");
  ust.ExGumrukNo = row.Text("ExGumrukNo");
  ust.ExFiiliTarih = row.Date("ExFiiliTarih");
  ust.KosulKodu = row.Text("KosulKodu");
  ust.KosulTarihi = row.Date("KOSULTARIHI");
  ust.FiyatTarihi = row.Date("FIYATTARIHI");
  ust.FiiliTarih = row.Date("D_Yedek10");
  const TDateTime currency_day = row.Date("DOVBAZTAR");
  // A currency date that is not set gives way to the document's own date: a stored 2.0 or less is
  // replaced by TARIH, which was read above.
  ust.DovBazTar = currency_day > kEmptyDate ? currency_day : ust.Tarih;
  ust.AmbFisNo = row.Text("AMBAR_KBLNO");
  ust.TopDepo = row.Integer("TOPDEPO");
  ust.TopGirDepo = row.Integer("TOPGIRDEPO");
  ust.Sabitlensin = row.Integer("F_yedek4");
  ust.Toplam_Mal_Agirligi = row.Number("TOPLAM_MIK");
  const int export_type = row.TolerantInteger("Exporttype");
  // The number is checked against the ends of the enumeration before the cast, and one outside
  // them becomes ftBosTip.
  ust.Exporttype =
      export_type >= ftBosTip && export_type <= ftDPU ? static_cast<TIhrIthTip>(export_type) : ftBosTip;
  ust.BaglantiNo = row.Integer("Bag_Tutar");
  ust.OTV = row.Number("F_Yedek3");
  ust.OTVTevTutar = row.Number("OTVTEVTUTAR");
  ust.OnayTipi = row.Letter("OnayTipi");
  ust.OnayNum = row.Integer("OnayNum");
  ust.SipIrsFatFlag = row.Letter("Kapatilmis");
  ust.OdeKod = row.Text("OdeKod").trimmed();
  ust.BrMaliyet = row.Number("BrMaliyet");
  ust.KosVadeGunu = row.Integer("KosVadeGunu");
  // The same column was read above as the third general discount's rate; both fields hold the one
  // stored value.
  ust.Bolge_Farki_Isk = row.TolerantNumber("GEN_ISK3O");
  ust.Gib_Fatirs_No = row.TolerantText("GIB_FATIRS_NO");
  ust.EBelgeKont = row.TolerantInteger("EBELGE");
  // Out-of-range numbers are pulled to the nearest end, so a stored 7 becomes 3 and a negative
  // number 0.
  ust.HalFaturasi = static_cast<THalFatTip>(std::clamp(row.TolerantInteger("HALFAT"), 0, 3));
  ust.SarjFaturasi = static_cast<TSarjTip>(std::clamp(row.TolerantInteger("SARJFAT"), 0, 2));
  ust.BForm = row.TolerantText("BFORM");
  ust.TevkifatIade = row.TolerantInteger("TEVKIFATIADE");
  ust.Faturalasmayacak = row.Letter("FATURALASMAYACAK");
  if (kind == afSFat || kind == afAFat) {
    ust.Konaklama = row.TolerantInteger("KONAKLAMA");
    ust.NakTevKod = row.Letter("NAKTEVKODU");
    ust.NakTevTutar = row.Number("NAKTEVTUTAR");
  }
  // The mark is added while the text is read, before EkMaliyetYeniMi looks at ExternalAppId below.
  if (row.Has("EXTERNALAPPID")) ust.ExternalAppId = WithOldExtraCostMark(row.Text("EXTERNALAPPID"));
  if (row.Has("EXTERNALREFID")) ust.ExternalRefId = WithOldExtraCostMark(row.Text("EXTERNALREFID"));
  ust.DisTicEkMalYeni = TGnlFat::EkMaliyetYeniMi(ust.ExternalAppId);
  // C_Yedek6 has two meanings: the place of exit on warehouse vouchers, defaulting to M, and the
  // movement kind on transfers, defaulting to C. The vouchers keep their movement kind in Yedek22.
  if (IsWarehouseVoucher(kind)) {
    ust.CikisYeri = row.Letter("C_Yedek6", u'M');
    ust.AmbHarTur = row.Letter("Yedek22", u'C');
  } else if (IsTransfer(kind)) {
    ust.AmbHarTur = row.Letter("C_Yedek6", u'C');
  }
  ust.S_Yedek1 = row.Text("S_Yedek1");
}

void ReadExtraNotes(TGnlFat& fat) {
  TUstBilgiler& ust = fat.Ust;
  // Emptied before the search, so a document without a notes row does not keep the notes of the
  // one loaded before.
  fat.Ek = {};
  // An order flagged P is looked up in the base table and without the branch condition, because
  // its notes may belong to another branch than the engine's.
  const bool central_order = IsOrder(ust.FtIrSip) && ust.SipIrsFatFlag == u'P';
  const QString table = central_order ? "TblFatuek" : fat.EkrGoster ? "TblFatuEk" : "FatuEk";
  QString sql = "Select * From " + table + "\nWhere FKod = " + LetterOf(ust.FtIrSip) +
                "\n And CKod = " + SQLQuotedStr(ust.Cari.Kod) +
                "\n And FatIrsNo = " + SQLQuotedStr(ust.FatIrs_No);
  if (!central_order) sql += "\n And sube_kodu = " + QString::number(fat.SubeKodu());
  TXQuery& query = fat.Query();
  if (query.RecSQL(sql)) FatEkOku(query, fat.Ek);
}

void ReadWaybillTransport(TGnlFat& fat) {
  TUstBilgiler& ust = fat.Ust;
  static constexpr TAltFat kKinds[] = {afSIrs, afDepo, afLokalDepo, afAmbarC, afSSIrs, afSPSIrs};
  // Only waybill-like kinds marked as electronic documents have transport data; for the rest the
  // query is not run.
  if (!fat.Prm.EIRSALIYE || ust.EBelgeKont != 1 || std::ranges::find(kKinds, ust.FtIrSip) == std::end(kKinds))
    return;
  fat.EIrsEkBilgiler = {};
  TXQuery& query = fat.Query();
  if (query.RecSQL("Select * From TBLEIRSEK\nWhere GIB_FATIRS_NO = " + SQLQuotedStr(ust.Gib_Fatirs_No))) {
    // The row is sought by the electronic number first. Only an export document whose Exportrefno
    // contains "@" gets a second search, by the plain document number.
    EIrsEkBilgileriOku(query, fat.EIrsEkBilgiler);
  } else if (IsExport(ust.Tipi) && ust.Exportrefno.contains(u'@') &&
             query.RecSQL("Select * From TBLEIRSEK\nWhere FATIRS_NO = " + SQLQuotedStr(ust.FatIrs_No))) {
    EIrsEkBilgileriOku(query, fat.EIrsEkBilgiler);
  }
}

// Fees are read for commission invoices of the market hall alone, and only when the parameter is
// on.
void ReadMarketFees(TGnlFat& fat) {
  const TUstBilgiler& ust = fat.Ust;
  if (!fat.Prm.HALFATURASI || ust.HalFaturasi != ftHalKomisyon ||
      (ust.FtIrSip != afSFat && ust.FtIrSip != afAFat))
    return;
  fat.FatHalEkBilgiler = {};
  TXQuery& query = fat.Query();
  if (query.RecSQL("Select * From TBLHALMASRAFEK\n Where FATIRSNO=" + SQLQuotedStr(ust.FatIrs_No) +
                   "\n AND CKOD=" + SQLQuotedStr(ust.Cari.Kod) + "\n AND FKOD=" + LetterOf(ust.FtIrSip)))
    HalEkOku(query, fat.FatHalEkBilgiler);
}

// A normal document cannot load without its main account, and the failed read aborts. The delivery
// account is optional: the result of reading it is not tested.
void ReadAccounts(TGnlFat& fat, bool crm_view) {
  TUstBilgiler& ust = fat.Ust;
  TXQuery& query = fat.Query();
  const TAltFat kind = ust.FtIrSip;
  if (IsWarehouseVoucher(kind)) {
    // The voucher's accounts may be gone; that does not stop the load.
    if (ust.CikisYeri == u'F') {
      CariMasOku(ust.Cari.Kod, ust.Cari, query, {.keep_contents = true, .base_tables = fat.EkrGoster});
    } else {
      ust.TesCari = {};
      CariMasOku(ust.Cari_Kod2, ust.TesCari, query, {.base_tables = fat.EkrGoster});
    }
    return;
  }
  if (!CariMasOku(ust.Cari.Kod, ust.Cari, query, {.base_tables = fat.EkrGoster, .single_company = crm_view}))
    Abort();
  const PARAM& prm = fat.Prm;
  if (prm.FARKLI_TESLIM_YERI == u'E' || prm.TRANSIT_IRS == u'E' || TGnlFat::OzelNakliyeVarmi(prm, kind)) {
    // The delivery account is emptied first, so a blank Cari_Kod2 leaves it empty and not with an
    // earlier document's values.
    ust.TesCari = {};
    if (!ust.Cari_Kod2.isEmpty())
      CariMasOku(ust.Cari_Kod2, ust.TesCari, query, {.base_tables = fat.EkrGoster, .delivery = true});
    // A local transfer may name an ordinary account as its place of delivery, so a failed delivery
    // read is repeated without that restriction.
    if (kind == afLokalDepo && ust.TesCari.Kod.isEmpty())
      CariMasOku(ust.Cari_Kod2, ust.TesCari, query, {.base_tables = fat.EkrGoster});
  } else if (kind == afLokalDepo && ust.EBelgeKont == 1) {
    ust.TesCari = {};
    CariMasOku(ust.Cari_Kod2, ust.TesCari, query, {.base_tables = fat.EkrGoster});
  }
}

// Works in two steps for orders marked S: the order's code leads through a Tip 3 row to the main
// account, and that account leads through a Tip 4 row to the code kept in Siparis. The posting
// code is fetched only when the second step finds a row.
void ReadOrderAccount(TGnlFat& fat) {
  TUstBilgiler& ust = fat.Ust;
  if (ust.Yedek != u'S' || !IsOrder(ust.FtIrSip)) return;
  TXQuery& query = fat.Query();
  if (query.RecSQL("Select Cari_Kod From CariAltKod\nWhere  (CAltkod = " + SQLQuotedStr(ust.Cari.Kod) +
                   ")\nAnd Tip = 3"))
    ust.Siparis.ChKod = query.Field(0).AsString();
  if (query.RecSQL("Select CAltKod From CariAltKod\nWhere  Cari_Kod = " + SQLQuotedStr(ust.Siparis.ChKod) +
                   "\nAnd Tip = 4")) {
    ust.Siparis.ChKod = query.Field(0).AsString();
    ust.Siparis.ChKodMKod = CariMuhasebeKoduGetir(ust.Siparis.ChKod);
  }
}

void ReadCurrencyDiscounts(TGnlFat& fat) {
  TUstBilgiler& ust = fat.Ust;
  const bool voucher = IsWarehouseVoucher(ust.FtIrSip);
  if (!HasFatuIrsDovInfo()) {
    // Without the table there is no long code to read, so a voucher falls back on its account
    // code.
    if (voucher) ust.TempUzunKod = ust.Cari.Kod;
    return;
  }
  if (!IsExport(ust.Tipi) && !voucher) return;
  QString sql = "Select * From FATUIRSDOVINFO\nWhere FTIRSIP = " + LetterOf(ust.FtIrSip);
  // The account narrows the search for export documents only; a voucher is found by kind and
  // number with the X mark added below.
  if (IsExport(ust.Tipi)) sql += "\n And CARI_KODU = " + SQLQuotedStr(ust.Cari.Kod);
  sql += "\n And FATIRS_NO = " + SQLQuotedStr(ust.FatIrs_No);
  if (voucher) sql += "\n And C_YEDEK1=" + SQLQuotedStr("X");
  // Set before the search, so the account code stands when no row is found or its long code is
  // empty.
  ust.TempUzunKod = ust.Cari.Kod;
  TXQuery& query = fat.Query();
  if (!query.RecSQL(sql)) return;
  ust.DovGen_Isk[0].T = query["GEN_ISK1T"].AsFloat();
  ust.DovGen_Isk[1].T = query["GEN_ISK2T"].AsFloat();
  ust.DovGen_Isk[2].T = query["GEN_ISK3T"].AsFloat();
  if (const QString long_code = query["S_YEDEK1"].AsString(); !long_code.isEmpty())
    ust.TempUzunKod = long_code;
}

// Only one flag of the caller's survives the load, besides the correction itself.
TFlagler FlagsAfterLoad(const TGnlFat& fat) {
  const TFlagler& before = fat.Flagler;
  // Starts from the correction flag alone, so flags of an earlier document or task do not leak
  // into this one. The chain below keeps the first match: with both fgIgnoreEPosta and fgKopyalama
  // set before, only fgIgnoreEPosta remains.
  TFlagler after{fgDuzeltme};
  if (before.Has(fgIgnoreEPosta))
    after += fgIgnoreEPosta;
  else if (before.Has(fgKopyalama))
    after += fgKopyalama;
  else if (before.Has(fgSipIrsFat))
    after += fgSipIrsFat;
  // These two flags come from the loaded data, so the notes and the header must be in the engine
  // before this runs.
  if (fat.EkAciklamalar() && !fat.Ek.OKCSeriNo.isEmpty()) after += fgOkcBilgi;
  if (fat.Ust.ExternalRefId.contains("fgKurFarkiFat")) after += fgKurFarkiFat;
  return after;
}

}  // namespace

// Replaces the closing brace, taken to be the last character, by the new member and a brace:
// {"FFatAltMTip":1} becomes {"FFatAltMTip":1 , "fYeni":false }. A text that has the member
// already, or has no extra-cost part, comes back unchanged, so a second call adds nothing.
QString WithOldExtraCostMark(const QString& json) {
  if (!json.contains("FFatAltMTip") || json.contains("fYeni")) return json;
  return json.chopped(1) + " , \"fYeni\":false }";
}

bool BulVeGetir(TGnlFat& fat, TAltFat kind, const QString& number, const QString& account,
                const DocumentSearch& how) {
  const ProfileScope timing("TGnlFat.FaturaGetir");
  // Only ever switches the setting on; the engine keeps it after the load, and the account and
  // notes readers below follow it.
  if (how.Ekr) fat.EkrGoster = true;
  TXQuery& query = fat.Query();
  // Number and account are cut to 15 characters before the search.
  if (!query.RecSQL(
          SQLWithNoLock(SearchSql(fat, kind, number.left(15), account.left(15), how.Yedekkontrol)))) {
    // A failed search does not leave the previous document in the engine; Yenile clears it.
    fat.Yenile();
    return false;
  }

  TUstBilgiler& ust = fat.Ust;
  // HeaderRow only refers to the engine's query, and the next RecSQL replaces the row under it.
  // Everything needed from the header must therefore be read before the collection search and the
  // readers below.
  const HeaderRow row(query);
  ust.Yedek = row.Letter("Yedek");
  // The kind comes from the row's letter and mark and not from the argument, as a waybill search
  // can return a sibling kind.
  ust.FtIrSip = AltFatBul(row.Letter("FTIRSIP"), ust.Yedek, how.Yedekkontrol);
  ReadHeader(row, ust);

  ust.AcikFaturaTahsilat = false;
  // Only an open sales invoice can have this collection; the flag tells whether a row with its
  // reference key exists.
  if (ust.FtIrSip == afSFat && ust.Tipi == ftAcik)
    ust.AcikFaturaTahsilat = query.RecSQL("Select Entegrefkey From Tahsilat Where Entegrefkey=" +
                                          SQLQuotedStr(BelgeEntegrefkey(ust)));

  if (fat.EkAciklamalar()) ReadExtraNotes(fat);
  ReadWaybillTransport(fat);
  ReadMarketFees(fat);
  ReadAccounts(fat, how.CRMCariKontrol);
  ReadOrderAccount(fat);
  ReadCurrencyDiscounts(fat);

  fat.Flagler = FlagsAfterLoad(fat);
  const TAltFat asked = kind;
  // The test uses the kind asked for, not the one found, so a sibling kind loaded through a
  // waybill search is left out as well.
  if (asked != afSIrs && asked != afAIrs && !IsOrder(asked) && !IsRequestOrOffer(asked) &&
      ust.Siparis_Test > kEmptyDate)
    ust.Entegre_Trh = ust.Siparis_Test;

  // Taken after all readers and the posting date, so a later comparison with the old state does
  // not show differences that the load itself made.
  fat.EskiUst = ust;
  fat.EskiEk = fat.Ek;
  KulTanimSahaJsonOku(fat);
  // The callback is optional and runs last, when the engine is fully loaded.
  if (fat.OnBulveGetirComplated) fat.OnBulveGetirComplated(fat);
  return true;
}
