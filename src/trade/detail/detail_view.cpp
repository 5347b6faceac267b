/*
 * Turns a stored trade document into display texts: the cells of each line, the totals, the type
 * list and its selected entry, a fiscal-device note and the key of its attachments. Columns are
 * joined by position: the column table, the visibility flags and the cells of a row are all
 * indexed by DetailColumn, so the three must stay in step. The functions keep no state between
 * calls, but they are not pure, as some read the session, program switches, message texts or the
 * database. They follow the pointers in DetailDocument without a check, so the caller sets header,
 * parameters and lines first.
 */
#include "trade/detail/detail_view.h"

#include <array>

#include "core/baselib/messages.h"
#include "core/baselib/switches.h"
#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"
#include "platform/base/date_time.h"
#include "platform/base/format.h"
#include "trade/engine/document_kinds.h"
#include "trade/lines/document_lines.h"
#include "trade/posting/document_predicates.h"

namespace {

// Message numbers count within a module, so a title needs both its number and its module to be
// looked up.
constexpr int kDocumentModule = 1;
constexpr int kCommonModule = 255;
// The extra module that brings export invoices.
constexpr int kExportModule = 2;

// Rows are found by position alone, so they must follow the order of DetailColumn. A row too few
// still compiles and leaves the last entry with a null name and title 0.
constexpr std::array<DetailColumnInfo, kDetailColumnCount> kColumns{{
    {"col_stokkodu", 500, kDocumentModule, false},
    {"col_adi", 1575, kDocumentModule, false},
    {"col_yapkod", 3139, kDocumentModule, false},
    {"col_yapacik", 3140, kDocumentModule, false},
    {"col_cevdeg", 1611, kDocumentModule, true},
    {"col_miktar", 501, kDocumentModule, true},
    {"col_malfaz", 2037, kDocumentModule, true},
    {"col_bakiye", 416, kCommonModule, true},
    {"col_kdv", 507, kDocumentModule, true},
    {"col_fiyat", 933, kDocumentModule, true},
    {"col_isk1", 510, kDocumentModule, true},
    {"col_isk2", 512, kDocumentModule, true},
    {"col_isk3", 537, kDocumentModule, true},
    {"col_isk4", 2127, kDocumentModule, true},
    {"col_isk5", 2128, kDocumentModule, true},
    {"col_isk6", 2129, kDocumentModule, true},
    {"col_dovf", 515, kDocumentModule, true},
    {"col_dovtip", 513, kDocumentModule, true},
    {"col_dovtutar", 1691, kCommonModule, true},
    {"col_tutar", 961, kDocumentModule, true},
    {"col_ek", 1918, kDocumentModule, false},
    {"col_sipno", 1052, kDocumentModule, false},
    {"col_vadegunu", 892, kDocumentModule, true},
    {"col_vadetar", 926, kDocumentModule, false},
    {"col_depoko", 508, kDocumentModule, true},
    {"col_kosul", 1907, kDocumentModule, false},
    {"col_testar", 519, kDocumentModule, false},
    {"col_istestar", 3059, kDocumentModule, false},
    {"col_ekalan2", 1368, kDocumentModule, false},
    {"col_muhkodu", 1520, kCommonModule, false},
    {"col_otvalfiy", 3311, kDocumentModule, true},
    {"col_ref", 1344, kDocumentModule, false},
    {"col_refadi", 2762, kDocumentModule, false},
    {"col_satTev", 3933, kDocumentModule, true},
    {"col_satTevPayPayda", 3934, kDocumentModule, true},
    {"col_girdepoko", 666, kDocumentModule, true},
}};

// Parameters keep yes and no as letters; anything but a capital E, an unset letter included,
// counts as no.
bool Yes(QChar letter) { return letter == 'E'; }

bool DeliveryDatesShown(const DetailDocument& document) {
  return (document.kind == afASip || document.kind == afAlTalep) && Yes(document.parameters->SIPHERTES);
}

// The unit a line is shown in, and the factor from the main unit to it.
struct ShownUnit {
  int number = 1;
  double factor = 1;
};

// Without the parameter for differing units every line stays in unit 1 with factor 1. Otherwise
// the line's own unit is taken, where 0 stands for the first.
ShownUnit UnitOf(const DetailDocument& document, const TGnlKalem& line) {
  if (!Yes(document.parameters->FARKLI_BIRIMDEN_GIRI)) return {};
  const int unit = line.Olcubr == 0 ? 1 : line.Olcubr;
  // With the switch on, the factor stays 1 while the unit number is still the line's, so the
  // unit's name changes but quantities and prices do not.
  return {unit, GetPrgParamBool("FATURA", "OTOCEVRIM_ILKBIRIM") ? 1 : TGnlKalemler::KlmCvr(unit, line)};
}

// Runs a query for each call with a code, so a grid costs one per line that has a reference; an
// empty code skips it.
QString ReferenceName(const QString& code) {
  if (code.isEmpty()) return {};
  return QueryString(SQLWithNoLock("SELECT GRUP_ISIM FROM TBLMUHAREF WHERE GRUP_KOD =$0"), code);
}

QString DayText(TDateTime day) { return IsNoDate(day) ? QString() : DateToStr(day); }

}  // namespace

const DetailColumnInfo& DetailColumnOf(DetailColumn column) { return kColumns[column]; }

QString DetailNumber(int decimals, double value) {
  const bool keep_zeros =
      GetDecimalType(Session().Kavrel_User, Session().Kavrel_Modul, Session().Kavrel_Program) == notTamGoster;
  // The units digit comes with the decimals: 2 gives "#,##0.00" when zeros are kept and "#,##0.##"
  // otherwise, while 0 leaves "#,##", which has no forced digit.
  QString mask = "#,##";
  if (decimals > 0) mask += "0." + QString(decimals, keep_zeros ? '0' : '#');
  if (decimals < 0) mask = "#,##0.#########";
  try {
    return FormatFloat(mask, value);
  } catch (const Exception&) {
    // A value that cannot be formatted shows as 0 instead of stopping the whole row from being
    // filled.
    return "0";
  }
}

// Each column starts out shown, and only those assigned below can be hidden; a new optional column
// needs its own line here.
std::vector<bool> VisibleDetailColumns(const DetailDocument& document) {
  const PARAM& prm = *document.parameters;
  std::vector<bool> shown(kDetailColumnCount, true);
  const bool variants = GV().EsnekYapVarMi;
  shown[dcYapKod] = shown[dcYapAcik] = variants;
  shown[dcMalFaz] = Yes(prm.MAL_FAZLASI_ISKONTOSU);
  // Shows as many discount columns as there are steps: with KADEMELI at 3, dcIsk1 to dcIsk3 are
  // shown and the rest hidden. The arithmetic needs the six to be consecutive in the enum.
  for (int n = 1; n <= 6; ++n) shown[dcIsk1 + n - 1] = Yes(prm.MAL_BAZI_ISKONTOSU) && n <= prm.KADEMELI;
  shown[dcDovF] = shown[dcDovTip] = Yes(prm.DOVIZ_TAKIP);
  shown[dcSipNo] = Yes(prm.FAT_SIPARIS_TAKIBI);
  shown[dcVadeGunu] = Yes(prm.vade_gun);
  shown[dcVadeTar] = Yes(prm.vade_tar);
  shown[dcKosul] = Yes(prm.satirbazikosul);
  shown[dcTesTar] = shown[dcIsTesTar] = DeliveryDatesShown(document);
  shown[dcMuhKodu] = Yes(prm.c_yedek1);
  shown[dcOtvAlFiy] = GetPrgParamBool("FATURA", "OTVALISFIYAT") && AltFatInfo(document.kind).direction == 'C';
  shown[dcSatTev] = shown[dcSatTevPayPayda] = GetPrgParamBool("FATURA", "SATIRBAZITEVKIFAT");
  shown[dcGirDepoKo] = document.kind == afDepo || document.kind == afLokalDepo;
  return shown;
}

// Fills cells for hidden columns too, since visibility is decided apart in VisibleDetailColumns. A
// cell left unset stays an empty text.
QStringList DetailCells(const DetailDocument& document, const TGnlKalem& line) {
  const TKDSVal& places = document.decimals;
  const ShownUnit unit = UnitOf(document, line);
  const double parcel = line.KoliStok && line.Koli_Inc == -1 ? line.STra_GCMIK2 : 0;
  // The free quantity is taken out here and shown in its own column in the same unit. With 12 from
  // GCMFMik, no parcel, 2 free and a factor of 0.5, the cells read 5 and 1.
  const double quantity = (TGnlKalemler::GCMFMik(line) + parcel - line.STra_MALFISK) * unit.factor;
  // Prices go the opposite way to quantities, so that quantity times price holds: at a factor of
  // 0.5 a price of 10 becomes 20. A factor of 0 gives 0 and avoids the division.
  const auto divided = [&](double price) { return unit.factor == 0 ? 0 : price / unit.factor; };
  const double withholding = line.KalemDetay.STHAR_TEVKIFAT;

  QStringList cells(kDetailColumnCount);
  cells[dcStokKodu] = (line.Koli_Inc >= 1 ? "-- " : "") + line.STra_KOD;
  cells[dcAdi] = line.MALADI;
  cells[dcYapKod] = line.Yapkod;
  cells[dcYapAcik] = line.YapAcik;
  // Units count from 1 and the name array from 0.
  cells[dcCevDeg] = line.OBR[unit.number - 1];
  cells[dcMiktar] = DetailNumber(places[kdstMiktar], quantity);
  cells[dcMalFaz] = DetailNumber(places[kdstMiktar], line.STra_MALFISK * unit.factor);
  // The balance is a callback that may be unset; the cell is then empty, which differs from a
  // balance of zero.
  if (document.balance) cells[dcBakiye] = DetailNumber(places[kdstMiktar], document.balance(line));
  cells[dcKdv] = DetailNumber(places[kdstOran], line.STra_KDV);
  cells[dcFiyat] = DetailNumber(places[kdstFiyat], divided(line.STra_BF));
  const std::array<double, 6> discounts = {line.STra_SatIsk,  line.STra_SatIsk2, line.STra_SatIsk3,
                                           line.STra_SatIsk4, line.STra_SatIsk5, line.STra_SatIsk6};
  for (int n = 0; n < 6; ++n) cells[dcIsk1 + n] = DetailNumber(places[kdstOran], discounts[n]);
  cells[dcDovF] = DetailNumber(places[kdstDovFiyat], divided(line.STra_DOVFIAT));
  cells[dcDovTip] = QString::number(line.STra_DOVTIP);
  cells[dcDovTutar] =
      DetailNumber(places[kdstDovTutar], TGnlKalemler::KalemDovTutar(line, places[kdstDovTutar]));
  cells[dcTutar] = DetailNumber(places[kdstTutar], document.lines->KalemTutar(line));
  cells[dcEk] = line.Ekalan;
  cells[dcSipNo] = line.STra_SIPNUM;
  cells[dcVadeGunu] = QString::number(line.STra_ODEGUN);
  cells[dcVadeTar] = IsNoDate(line.Vadetar) ? QString() : DateTimeToStr(line.Vadetar);
  cells[dcDepoKo] = QString::number(line.DEPO_KODU);
  cells[dcKosul] = line.Stra_KosulK;
  cells[dcTesTar] = DayText(line.STra_testar);
  cells[dcIsTesTar] = DayText(line.Stra_FiiliTar);
  cells[dcEkalan2] = line.Ekalan1;
  cells[dcMuhKodu] = line.MuhasebeKodu;
  cells[dcOtvAlFiy] = DetailNumber(places[kdstFiyat], line.Stra_OTVFiyat);
  cells[dcRef] = line.ReferansKodu;
  cells[dcRefAdi] = ReferenceName(line.ReferansKodu);
  cells[dcSatTev] = DetailNumber(places[kdstTutar], withholding);
  // Without withholding the cell stays empty; zero parts formatted with no decimals would leave a
  // bare slash. Parts of 5 and 10 read "5/10".
  if (withholding != 0)
    cells[dcSatTevPayPayda] =
        DetailNumber(0, line.KalemDetay.F_YEDEK[0]) + "/" + DetailNumber(0, line.KalemDetay.F_YEDEK[1]);
  cells[dcGirDepoKo] = QString::number(line.Gir_Depo_Kodu);
  return cells;
}

// The first two figures are summed from the lines, while the grand total is the one held in the
// header.
DetailTotals DetailStatus(const DetailDocument& document, QChar quantity_unit) {
  const TKDSVal& places = document.decimals;
  return {DetailNumber(places[kdstMiktar], document.lines->ToplamMiktar(quantity_unit, false)),
          DetailNumber(places[kdstTutar], document.lines->ToplamTutar(false)),
          DetailNumber(places[kdstTutar], document.header->GenelToplam)};
}

QStringList DetailTypeItems(const DetailDocument& document) {
  const auto texts = [](int first, int last) {
    QStringList items;
    for (int number = first; number <= last; ++number)
      items.append(GetModulMessageText(number, kDocumentModule));
    return items;
  };
  // Relies on the order of TAltFat: kinds after afAIrs get the two texts for domestic and abroad.
  if (document.kind > afAIrs) return texts(544, 545);
  // The export text must come last, as DetailTypeIndex finds entries by position.
  QStringList items = texts(538, 542);
  if (Session().Get_EkModulVarMi(kExportModule) && document.kind != afAFat)
    items.append(GetModulMessageText(543, kDocumentModule));
  return items;
}

int DetailTypeIndex(const DetailDocument& document) {
  // Orders, requests and offers are domestic or abroad, the last two types; the others count from closed.
  const int type = static_cast<int>(document.header->Tipi);
  // Type 7 becomes index 0 and type 8 index 1 for orders and offers; elsewhere type 1 becomes 0
  // and type 6 becomes 5, the place of the export text.
  return IsOrderOrOfferKind(document.kind) ? type - 7 : type - 1;
}

QString DetailFiscalDeviceNote(const TUstBilgiler& header, const PARAM& parameters, const TGnlFatEk& extra) {
  const bool sale = header.FtIrSip == afSFat || header.FtIrSip == afSIrs;
  // The stored type: closed, open, sundry, return or retail return; a domestic sale is stored as open.
  const int type = StoredFatTip(header.Tipi);
  // All conditions must hold for a note: OKCBilgi agrees, the flag is not Z, the kind is a sales
  // invoice or waybill, and the stored type lies from 1 to 5.
  if (!OKCBilgi(header, parameters) || header.SipIrsFatFlag == QLatin1Char('Z') || !sale || type < 1 ||
      type > 5)
    return {};
  // The message depends on whether a device serial number was recorded.
  return GetModulMessageText(extra.OKCSeriNo.isEmpty() ? 4515 : 4516, kDocumentModule);
}

TTableType DetailAttachmentType(TAltFat kind) {
  if (kind == afASip || kind == afSSip) return ttSiparis;
  // A range test on the enum, so a kind placed between afAlTalep and afSatTeklif is filed with the
  // offers; kinds matched by neither test go with the invoices.
  if (kind >= afAlTalep && kind <= afSatTeklif) return ttTeklif;
  return ttFatura;
}

QString DetailAttachmentCode(const DetailDocument& document) {
  // The parts are joined with no separator or padding: letter 1, number A001 and account C7 give
  // "1A001C7". Attachments are found by this exact text, so its order and form must not change.
  return KindLetter(document.kind) + document.header->FatIrs_No + document.header->Cari.Kod;
}
