/*
 * Answers the small questions that the document code asks again and again: whether a feature is
 * switched on, what a code or a kind is called, how a number or date is read or shown. Most
 * switches come from program parameters, read by section and key at each call, so nothing is
 * remembered here. Some parameters serve twice, their presence as the switch and their text as the
 * setting. The remaining helpers work on a document, a query field or a control that the caller
 * hands in.
 */
#include "trade/library/document_switches.h"

#include <QLineEdit>
#include <cstring>
#include <vector>

#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/baselib/texts.h"
#include "core/baselib/versions.h"
#include "core/modules/module_object.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/xquery.h"
#include "platform/base/format.h"
#include "trade/engine/document.h"
#include "trade/engine/document_line.h"
#include "trade/lines/document_lines.h"

namespace {

bool Fatura(const char* key) { return GetPrgParamBool("FATURA", key); }

}  // namespace

bool CiroPrimiMalFazlasiVarmi() { return GetPrgParamBool("CIROPRIMI", "MALFAZLASI"); }

QString CiroPrimiMalFazlasiParametresi() {
  return CiroPrimiMalFazlasiVarmi() ? ReadPrgParam("CIROPRIMI", "MALFAZLASI") : QString();
}

bool SatirBaziTevkifatVarmi() { return Fatura("SATIRBAZITEVKIFAT"); }
bool OtvAlisFiyatVarmi() { return Fatura("OTVALISFIYAT"); }
bool GumusTevkifatVarmi() { return Fatura("GUMUSTEVKIFATUYGULAMASI"); }
bool OtvBirimAgirlikVarmi() { return Fatura("OTVBIRIMAGIRLIK"); }
bool EczaUygulamasiVarmi() { return Fatura("ECZAUYGULAMASI"); }
bool KdvOzelMatrahVarmi() { return Fatura("KDVOZELMATRAH"); }
bool StopajTumStoklarVarmi() { return Fatura("STOPAJTUMSTOKLAR"); }
bool RiskLimitOranVarmi() { return Fatura("RISKLIMITORAN"); }

// Gives 0 when the parameter is off or its text is not a number, so callers can calculate with it
// without a check.
double RiskLimitOrani() {
  if (!RiskLimitOranVarmi()) return 0;
  return StrToFloatDef(ReadPrgParam("FATURA", "RISKLIMITORAN").trimmed(), 0);
}

// Either source is enough; the cached series parameters are consulted only when the program
// parameter is off.
bool IadeSeriVarmi() { return Fatura("IADESERI") || GetCachedQuery(PRM_SERI).Letter("IADESERI") == u'E'; }

// The parameter restricts exports alone: any other type is answered with true at once. An export
// needs the parameter and one of the three sales kinds.
bool IrsIhrCariIsleVarmi(TFatTip type, TAltFat kind) {
  if (type != ftIhracat) return true;
  return Fatura("IRS_IHR_CARI_ISLE") && (kind == afSFat || kind == afSIrs || kind == afSBirIrs);
}

// The text "0" means every warehouse; otherwise it is a list separated by semicolons, and either
// warehouse may match. With "3;12", warehouse 12 matches and warehouse 1 does not, because whole
// entries are compared. Entries are not trimmed, so a space after the semicolon prevents a match.
bool DinamikDepoOtomatikIslem(int warehouse, int entry_warehouse) {
  if (!GetPrgParamBool("DINDEPO", "OTOMATIKISLEM")) return false;
  const QString text = ReadPrgParam("DINDEPO", "OTOMATIKISLEM");
  if (text == "0") return true;
  const QStringList entries = text.split(u';');
  // A warehouse of 0 means none was given and must not match an entry.
  return (warehouse != 0 && entries.contains(QString::number(warehouse))) ||
         (entry_warehouse != 0 && entries.contains(QString::number(entry_warehouse)));
}

bool OzelFiyatYok() { return false; }
bool SabitDogru() { return true; }
bool OnayliSurum5012Mi() { return IsVersionAtLeast(5, 0, 12); }
int AktifSirketYili() { return GV().SirketYili; }

TDateTime EntegrasyonKayitTarihi() { return GV().Mh_Hes_Ent ? GV().Ent_Kayit_Tar() : Today(); }

// Two decimals give the mask #,##0.## or, when fixed, #,##0.00; more than 15 are cut to 15. A
// value of -1 shows up to nine decimals as needed. The leading zero flag matters only with no
// decimals, since the other masks already contain the zero.
QString SayiFormatiOlustur(int decimals, bool leading_zero, bool fixed_decimals, double value) {
  QString mask = leading_zero && decimals == 0 ? "#,##0" : "#,##";
  if (decimals > 0)
    mask += "0." + QString(std::min(decimals, 15), fixed_decimals ? u'0' : u'#');
  else if (decimals == -1)
    mask = "#,##0.#########";
  return FormatFloat(mask, value);
}

// An edit mask left blank or filled with zeros counts as no date and gives the default. Other text
// goes to StrToDate, so it must be in a form that function accepts.
TDateTime MaskeliTarihCevir(const QString& text, TDateTime default_date) {
  static const QStringList kEmptyMasks{"  .  .    ", "  /  /    ", "00.00.0000", "00/00/0000"};
  if (text.isEmpty() || kEmptyMasks.contains(text)) return default_date;
  return StrToDate(text);
}

// The description is cleared first, so a false result never leaves an old one behind. An empty
// code, an unknown kind letter and a code without a row all give false.
bool KodAciklamasiGetir(QChar kind, const QString& code, bool with_code, QString& description) {
  description.clear();
  if (code.isEmpty()) return false;
  QString sql, column;
  switch (kind.unicode()) {
    case u'A':
      sql = "Select AnaKod, AnaIsmi From MaliAnag\r\nWhere AnaKod = $0";
      column = "AnaIsmi";
      break;
    case u'G':
      sql = "Select GRUPKOD, Isim From MaliGrup\r\nWhere GrupKod = $0";
      column = "Isim";
      break;
    case u'M':
      sql = "Select MKod, MuhKod , ACIKLAMA From Masraf\r\nWhere MKod = $0";
      column = "MuhKod";
      break;
    case u'S':
      sql = "Select Stok_Kodu, Stok_Adi From StSabit\r\nWhere Stok_Kodu = $0";
      column = "Stok_Adi";
      break;
    // This kind has no table to ask: any code that is not empty is accepted, and its description
    // stays empty unless the code itself is wanted.
    case u'F':
      break;
    default:
      return false;
  }
  if (!sql.isEmpty()) {
    const TXQuery row(SQLWithNoLock(sql), code);
    if (!row.Found()) return false;
    description = row[column].AsString();
    // For this kind the main column is an account code, so the explanation is added behind it:
    // code 10 with account 770 gives "10 :  770 : " and the explanation.
    if (kind == u'M' && with_code) description += " : " + row["ACIKLAMA"].AsString();
  }
  if (with_code) description = code + " :  " + description;
  return true;
}

// A control that is null, disabled or hidden is left alone. Selecting the text works for line
// edits only; other controls just receive the focus.
void OdakVeSec(QWidget* control, bool select_all) {
  if (!control || !control->isEnabled() || !control->isVisible()) return;
  control->setFocus();
  if (auto* edit = qobject_cast<QLineEdit*>(control); edit && select_all) edit->selectAll();
}

// Swaps raw bytes through a buffer. Both blocks must hold at least the given size, must not
// overlap, and may contain only types that can be copied byte by byte.
void BellekTakas(void* first, void* second, size_t size) {
  std::vector<std::byte> buffer(size);
  std::memcpy(buffer.data(), second, size);
  std::memcpy(second, first, size);
  std::memcpy(first, buffer.data(), size);
}

QString SqlEsitlikEkle(const QString& column, QChar value) {
  if (value.isNull()) return column + " = NULL";
  return column + " = " + SQLQuotedStr(QString(value));
}

// Writes only when the value differs, so an unchanged field is not set again.
void SahaDegeriAta(TXQuery& query, const QString& name, const QVariant& value) {
  TField& field = query.FieldByName(name);
  const QVariant current = field.Value();
  // A one-character field that reads as empty already equals a blank, so an empty or blank value
  // is not written over it.
  if (field.DataType() == ftString && field.Size() == 1 && field.AsString().isEmpty() &&
      value.toString() <= QString(u' '))
    return;
  // An extra field also needs a value of exactly its current type; a value of another type is
  // dropped without a message.
  if (TXKavSet::IsExtraField(field)) {
    if (current.metaType() == value.metaType() && current != value) field.SetValue(value);
    return;
  }
  if (current != value) field.SetValue(value);
}

// Counts for customer orders only, and only with the parameter on. The given ratio wins when above
// zero, otherwise the general one applies: an amount of 500 at 40 percent gives 200.
double SiparisRiskTutari(TAltFat kind, double amount, double ratio) {
  if (!RiskLimitOranVarmi() || kind != afSSip) return 0;
  return (ratio > 0 ? ratio : RiskLimitOrani()) * amount / 100;
}

bool SigaraKalemVarmi(const TGnlFat& document) {
  for (const auto& line : document.Kalemler().KlmList())
    if (line->SigaraStok) return true;
  return false;
}

bool SigaraCariKalemVarmi(const TGnlFat& document) {
  return document.Ust.Cari.SigaraCari && SigaraKalemVarmi(document);
}

// All conditions must hold together: the parameter is E, the second extra amount is negative and
// labelled exactly TEVKİFAT, and the document is a sales or purchase invoice that is not a return.
bool TevKdvKodDegisimi(const TGnlFat& document) {
  const TUstBilgiler& header = document.Ust;
  return document.Prm.TEV_KDV_KOD_DEGIS == u'E' && header.Fat_AltM[1] < 0 &&
         document.Prm.FAT_ALTM2_TANIM == QString("TEVKİFAT") &&
         (header.FtIrSip == afSFat || header.FtIrSip == afAFat) && header.Tipi != ftIade &&
         header.Tipi != ftZIade;
}

bool CariStokKilitli(const QString& customer, const QString& stock) {
  if (customer.isEmpty()) return false;
  return QueryString("SELECT KILIT FROM CARISTOK WHERE STOK_KODU=$0 AND CARI_KOD=$1", stock, customer) == "E";
}

// The setting C leaves the decision to the customer's own record; any other letter decides for
// everyone, with E meaning yes. The default answer is used only under C when no customer is given.
bool CariRiskTakibiVarmi(QChar setting, const QString& customer, bool default_answer) {
  if (setting != u'C') return setting == u'E';
  if (customer.isEmpty()) return default_answer;
  return QueryString("SELECT CARIRISK FROM CASABITEK WHERE CARI_KOD=$0", customer) == "E";
}

// Local transfers take the third text. Warehouse vouchers take the second only if their sub-type
// begins with F, and otherwise none; all other kinds take the second.
QString AltFatMetinSec(TAltFat kind, const QString& sub_type, const QString& second, const QString& third) {
  if (kind == afLokalDepo) return third;
  if (kind == afAmbarG || kind == afAmbarC) return sub_type.startsWith(u'F') ? second : QString();
  return second;
}

QString BelgeTipiMetniEkle(TAltFat kind) {
  struct Name {
    int number;
    int module;
  };
  // Each pair is a message number and its module, so {7, 40} is text 7 of module 40. Three sales
  // waybill kinds share one name, and a kind not listed gives an empty text.
  Name name{0, 1};
  switch (kind) {
    case afSFat:
      name = {18, 1};
      break;
    case afAFat:
      name = {20, 1};
      break;
    case afAIrs:
      name = {24, 1};
      break;
    case afDepo:
      name = {34, 1};
      break;
    case afLokalDepo:
      name = {1582, 1};
      break;
    case afASip:
      name = {32, 1};
      break;
    case afSSip:
      name = {30, 1};
      break;
    case afAmbarG:
      name = {36, 1};
      break;
    case afAmbarC:
      name = {50, 1};
      break;
    case afAlTalep:
      name = {7, 40};
      break;
    case afAlTeklif:
      name = {8, 40};
      break;
    case afSatTalep:
      name = {9, 40};
      break;
    case afSatTeklif:
      name = {10, 40};
      break;
    case afSIrs:
    case afSSIrs:
    case afSPSIrs:
      name = {22, 1};
      break;
    default:
      return {};
  }
  return RemoveText("&", GetModulMessageText(name.number, name.module));
}

// The parameter chooses which field of the line holds the code. Empty or 1 means Ekalan, and a
// value outside 1 to 4 gives an empty text.
QString AsortiKoduGetir(const TGnlKalem& line) {
  const QString field = ReadPrgParam("FATURA", "ASORTISAHA").trimmed();
  if (field.isEmpty() || field == "1") return line.Ekalan;
  if (field == "2") return line.Ekalan1;
  if (field == "3") return line.ReferansKodu;
  if (field == "4") return line.S_Yedek2;
  return {};
}
