/*
 * Gives the price list code its basic rules: what a price type is called in letters, captions,
 * views and conditions, how a new list code is found, how stock keys are put together and taken
 * apart, and which SQL words and table names each database needs. The functions keep no state of
 * their own; the one result left elsewhere is the code chosen in the lookup, which goes to
 * LastLookupValue. The keys build on one another: StokAnahtari normalises stock and variant, the
 * longer keys append to it, and AnahtarAyir splits at the first separator. New codes come from the
 * largest one stored in the same series.
 */
#include "stock/pricing/lists/price_list_library.h"

#include "controls/edits/file_dialogs.h"
#include "controls/grids/grid_export.h"
#include "controls/lookups/lookup.h"
#include "core/baselib/messages.h"
#include "core/baselib/shell.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/baselib/warning.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "platform/base/exception.h"
#include "platform/base/text.h"

namespace {

namespace msg {
constexpr int kPurchase = 510;
constexpr int kSale = 509;
constexpr int kBoth = 1359;
constexpr int kSeriesFull = -92802;
constexpr int kCodeLookup = 2921;
constexpr int kCode = 2826;
constexpr int kDescription = 2830;
constexpr int kPurchasePrice = 540;
constexpr int kSalePrice = 543;
constexpr int kStart = 2364;
constexpr int kEnd = 2014;
constexpr int kGroup = 1472;
constexpr int kOpenFailed = -1482;
}  // namespace msg

constexpr int kStatesModule = 16;

// Makes texts that differ only in outer blanks or in case give the same key.
QString Normalised(const QString& text) { return VTBuyukHarf(text.trimmed()); }

// Adds one to the digits at the end, keeping their width; a code without such digits stays.
QString Increment(const QString& code) {
  // Walks back from the end to the first character that is no digit: AB099 splits into AB and 099
  // and becomes AB100.
  qsizetype start = code.size();
  while (start > 0 && code[start - 1].isDigit()) --start;
  const QString digits = code.mid(start);
  if (digits.isEmpty()) return code;
  QString next = QString::number(digits.toULongLong() + 1);
  // The padding only widens, it never cuts: 099 gives 100, but 999 gives 1000. The code then grows
  // by one character, which YeniFiyatListeKoduVer uses to notice a full series.
  return code.left(start) + next.rightJustified(digits.size(), u'0');
}

}  // namespace

unsigned char TListeFiyatTypeHelper::GetFiyatTipi(QChar letter) {
  // Only the capitals A and S are known; any other letter, a small one too, gives kNoPriceType.
  return letter == u'A' ? lftAlis : letter == u'S' ? lftSatis : kNoPriceType;
}

int TListeFiyatTypeHelper::GetFiyatTipiIndex(QChar letter) {
  return letter == u'A' ? 0 : letter == u'S' ? 1 : -1;
}

QString TListeFiyatTypeHelper::GetFiyatTipiChr(unsigned char type, bool quoted, bool as_list) {
  // Both sides have a text only as a list, such as 'A','S' for an IN condition. Without as_list
  // they give an empty letter, so a caller that needs one letter must settle the side first.
  if (type == lftAlisSatis && as_list) return quoted ? "'A','S'" : "A,S";
  const QString letter = type == lftAlis ? "A" : type == lftSatis ? "S" : "";
  return quoted ? SQLQuotedStr(letter) : letter;
}

QString TListeFiyatTypeHelper::GetFiyatTipiAciklama(unsigned char type) {
  switch (type) {
    case lftAlis:
      return GetMessageText(msg::kPurchase);
    case lftSatis:
      return GetMessageText(msg::kSale);
    case lftAlisSatis:
      return GetMessageText(msg::kBoth);
    default:
      return {};
  }
}

QString TListeFiyatTypeHelper::GetFiyatTipiSQLCalculatedViewName(unsigned char type) {
  // Compared by number, so a type numbered above lftAlisSatis gets an empty name, here and in
  // GetFiyatTipiSQLViewName.
  return type <= lftAlisSatis ? "STOKFIAT" : "";
}

QString TListeFiyatTypeHelper::GetFiyatTipiSQLViewName(unsigned char type) {
  return type <= lftAlisSatis ? "STOKFIATEKR" : "";
}

QString TListeFiyatTypeHelper::GetFiyatTipiSQLViewAliasName(unsigned char type) {
  // Only a single side has an alias; a list of both sides gets an empty text.
  return type == lftAlis ? "ASTOKFIATEKR" : type == lftSatis ? "SSTOKFIATEKR" : "";
}

QString TListeFiyatTypeHelper::GetFiyatTipiSQLRehberRestriction(unsigned char type) {
  // On Oracle the empty flag is NULL, which no comparison finds.
  const QString empty = IsOracle() ? QString(" IS NULL") : " = " + SQLQuotedStr("");
  // The other side's flag must be empty, so a list that holds both prices is not offered for one
  // side: ALISFIYAT = 'A' AND SATISFIYAT = '' for purchases, on a database other than Oracle.
  if (type == lftAlis) return " ALISFIYAT = " + SQLQuotedStr("A") + " AND SATISFIYAT" + empty;
  if (type == lftSatis) return " SATISFIYAT = " + SQLQuotedStr("S") + " AND ALISFIYAT" + empty;
  // No side to restrict by, yet a condition that is true, so the caller can go on with AND.
  if (type == lftAlisSatis) return " 1=1 ";
  return " 1 = 1 ";
}

TListeFiyatDurumu GetListeFiyatDurumu(unsigned char value) {
  // The cast is made only for numbers up to lftDurumEdit; a larger one counts as inactive. A state
  // added after lftDurumEdit has to move this limit.
  return value <= lftDurumEdit ? TListeFiyatDurumu(value) : lftDurumInactive;
}

QString GetListeFiyatDurumAciklama(TListeFiyatDurumu state) {
  switch (state) {
    case lftDurumInactive:
      return GetModulMessageText(699, kStatesModule);
    case lftDurumInsert:
      return GetMessageText(-2714);
    case lftDurumBrowse:
      return GetMessageText(-26);
    case lftDurumEdit:
      return GetMessageText(-92804);
  }
  return {};
}

QString YeniFiyatListeKoduVer(const QString& code_or_series, QString& series) {
  if (code_or_series.size() > kPriceListCodeLength)
    throw Exception(GetMessageText(-98959, QString::number(kPriceListCodeLength)));
  // Handed back as it was given, and only after the length check, so a code refused as too long
  // leaves the caller's series untouched.
  series = code_or_series;
  qsizetype digit = 0;
  while (digit < code_or_series.size() && !code_or_series[digit].isDigit()) ++digit;
  // The part before the first digit names the series, so a full code serves as well as the bare
  // series: AB041 and AB both give AB.
  const QString stem = code_or_series.left(digit);
  // Fills the stem up with zeros and nines. Were the length 5, AB would search from AB000 to
  // AB999, and a largest code of AB041 would lead to AB042.
  const QString lowest = (stem + QString(kPriceListCodeLength, u'0')).left(kPriceListCodeLength);
  const QString highest = (stem + QString(kPriceListCodeLength, u'9')).left(kPriceListCodeLength);
  const TXQuery largest(
      TXQuery::SQLWithNoLock("SELECT MAX(FIYATLISTEKODU) FROM TBLSTOKFIAT WHERE FIYATLISTEKODU >= $0 "
                             "AND FIYATLISTEKODU <= $1"),
      lowest, highest);
  const QString last = largest.Field(0).AsString();
  // An empty series starts from its lowest code, which is then raised, so the first code given is
  // AB001 and not AB000. A shorter stored code is filled with zeros on the left first: 41 becomes
  // 00041.
  const QString base = last.isEmpty() ? lowest : last.rightJustified(kPriceListCodeLength, u'0');
  const QString next = Increment(base);
  // A full series would overflow into a code of another width, which may well be taken.
  if (next.size() > kPriceListCodeLength) throw EKavrelWarning(GetMessageText(msg::kSeriesFull, stem));
  return next;
}

bool FiyatListeKoduVarMi(const QString& code, unsigned char type) {
  // An empty code is answered as existing, without a query.
  if (code.trimmed().isEmpty()) return true;
  // For both sides a row of either side is enough. For one side the letter must match too, so a
  // list with sale rows only is not found as a purchase list.
  if (type == lftAlisSatis)
    return QueryExists(
        TXQuery::SQLWithNoLock("SELECT FIYATLISTEKODU FROM STOKFIAT WHERE FIYATLISTEKODU = $0"), code);
  return QueryExists(
      TXQuery::SQLWithNoLock("SELECT FIYATLISTEKODU FROM STOKFIAT WHERE FIYATLISTEKODU = $0 AND A_S = $1"),
      code, TListeFiyatTypeHelper::GetFiyatTipiChr(type, false, false));
}

int KodKiyasla(const QString& a, const QString& b) { return DBCompareStr(a.trimmed(), b.trimmed()); }

QString VTBuyukHarf(const QString& text) { return DBUpperCase(text); }

QString StokAnahtari(const QString& stock, const QString& variant) {
  // The separator stays also when the variant is empty, so the key can still be split.
  return Normalised(stock) + kKeySeparator + Normalised(variant);
}

QString StokSiraAnahtari(const QString& stock, const QString& variant, int row, int unit) {
  // Only the low byte of row and unit enters the key: 255 stays 255, while 256 becomes 0 and meets
  // the key of row 0.
  return StokAnahtari(stock, variant) + kKeySeparator + QString::number(row & 0xFF) + kKeySeparator +
         QString::number(unit & 0xFF);
}

QString StokDegerAnahtari(const QString& stock, const QString& variant, const QString& third,
                          const QString& fourth) {
  // The last two parts go in as given, neither trimmed nor put in capitals, so both sides of a
  // comparison must write them alike.
  return StokAnahtari(stock, variant) + kKeySeparator + third + kKeySeparator + fourth;
}

void AnahtarAyir(const QString& key, QString& left, QString& right) {
  // Splits at the first separator only: for a key from StokSiraAnahtari the right part still holds
  // variant, row and unit. Without a separator the whole key is the left part.
  const qsizetype at = key.indexOf(kKeySeparator);
  // left is written before the rest of key is read, so the caller must not pass one string as
  // both.
  left = at < 0 ? key : key.left(at);
  right = at < 0 ? QString() : key.mid(at + qsizetype(strlen(kKeySeparator)));
}

int KolonNumarasi(const QString& column_name) {
  // Takes the last Col_ in the name and the number after it: GridCol_12 gives 12. A name without
  // Col_, or with anything but a number behind it, throws.
  const qsizetype at = column_name.lastIndexOf("Col_");
  bool number = false;
  const int value = at < 0 ? 0 : column_name.mid(at + 4).toInt(&number);
  if (!number) throw EConvertError("'" + column_name + "' is not a valid integer value");
  return value;
}

// Red lies in the lowest byte, as in a Windows colour value and unlike Qt's QRgb: 1, 2, 3 gives 1
// + 512 + 196608 = 197121. The parts are not limited, so each must lie between 0 and 255.
int RGBRenk(int red, int green, int blue) { return red + green * 256 + blue * 65536; }

void FiyatListeKoduRehberiAc(const QString& restriction, bool branch) {
  // A condition that is always true stands in for an empty restriction, so the branch condition
  // can follow with AND.
  QString where = restriction.isEmpty() ? " (1 = 1) " : restriction;
  if (branch) where += " AND " + Session().WhereXValue();
  const LookupRequest request{"FIYATLISTEKODREHBER",
                              {{"FIYATLISTEKODU", msg::kCode},
                               {"FIYATLISTEACIK", msg::kDescription},
                               {"CLC_ALISFIYAT", msg::kPurchasePrice},
                               {"CLC_SATISFIYAT", msg::kSalePrice},
                               {"BASTAR", msg::kStart},
                               {"BITTAR", msg::kEnd},
                               {"FIYATGRUBU", msg::kGroup}},
                              msg::kCodeLookup,
                              where};
  // A lookup closed without a choice leaves the last value as it was.
  if (const LookupChoice choice = OpenLookup(request)) LastLookupValue() = choice.Key();
}

void GridExcelAktar(QWidget*, const TGrid& grid, bool) {
  TSaveDialog dialog(
      {.filter = "Excel|*.xlsx",
       .path = IsDesktopWebStyle() ? QString() : GetSpecialFolderPath(QStandardPaths::DocumentsLocation),
       .default_extension = "xlsx"});
  // Cancelling writes no file. Below, the file is already written when ShellOpen fails, so that
  // message is about opening it only.
  if (!dialog.Execute()) return;
  ExportGridToXlsx(grid, dialog.FileName());
  if (!ShellOpen(dialog.FileName())) ShowError(msg::kOpenFailed);
}

// Pairs column names with the names of row values; an empty first name means there is none. Entry
// 21, counted from zero, is empty on both sides and holds the place between purchase and sale
// prices. The size is fixed at 39, so dropping an entry would still compile: the later ones would
// move up and an empty one would stand at the end.
const std::array<PriceGridColumn, 39> kPriceGridColumns = {{
    {"SECIM", "Secim"},
    {"STOK_KODU", "StokKodu"},
    {"STOK_ADI", "StokAd"},
    {"YAPKOD", "YapKod"},
    {"YAPACIK", "YapAcik"},
    {"FIYATKODU", "FiyatKodu"},
    {"OLCUBR", "OlcuBr"},
    {"", "OlcuBrSt"},
    {"", "DovTip"},
    {"ISIM", "DovIsim"},
    {"AF1", "EAlisFiyat1"},
    {"AFIYAT1", "AlisFiyat1"},
    {"", "OranAlisFiyat2"},
    {"AF2", "EAlisFiyat2"},
    {"AFIYAT2", "AlisFiyat2"},
    {"", "OranAlisFiyat3"},
    {"AF3", "EAlisFiyat3"},
    {"AFIYAT3", "AlisFiyat3"},
    {"", "OranAlisFiyat4"},
    {"AF4", "EAlisFiyat4"},
    {"AFIYAT4", "AlisFiyat4"},
    {"", ""},
    {"SF1", "ESatisFiyat1"},
    {"SFIYAT1", "SatisFiyat1"},
    {"", "OranSatisFiyat2"},
    {"SF2", "ESatisFiyat2"},
    {"SFIYAT2", "SatisFiyat2"},
    {"", "OranSatisFiyat3"},
    {"SF3", "ESatisFiyat3"},
    {"SFIYAT3", "SatisFiyat3"},
    {"", "OranSatisFiyat4"},
    {"SF4", "ESatisFiyat4"},
    {"SFIYAT4", "SatisFiyat4"},
    {"ONAYTIPI", "WFOnayDurum"},
    {"", "WFAciklama"},
    {"ONAYNUM", "WFOnayNumarasi"},
    {"", "DegistiSt"},
    {"", "AlisFiyatGrup"},
    {"", "SatisFiyatGrup"},
}};

// Belongs with FirstRowSuffix: a statement takes both, this one right after SELECT, and one of
// them is empty.
QString FirstRowPrefix() { return IsMsSQL() ? " TOP 1 " : ""; }
// Begins with AND, so the statement must already have a WHERE. Every database but SQL Server gets
// the ROWNUM condition.
QString FirstRowSuffix() { return IsMsSQL() ? "" : " AND ROWNUM <= 1"; }
// The # makes it a temporary table of the session on SQL Server; Oracle gets the plain name. The
// two names below follow the same rule.
QString TempTableName() { return IsOracle() ? "TBLTEMPTABLE" : "#TBLTEMPTABLE"; }
QString TempUnitTableName() { return IsOracle() ? "TEMPSTFIYATOLCUBR" : "#TEMPSTFIYATOLCUBR"; }
QString TempCurrencyTableName() { return IsOracle() ? "TEMPSTFIYATDOVIZTIP" : "#TEMPSTFIYATDOVIZTIP"; }
