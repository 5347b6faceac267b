#pragma once

#include <QString>
#include <array>

class TGrid;
class TXQuery;
class QWidget;

// What every price-list screen and the price-list data layer share.

// The side of a price list, as screens number it; the letter is the price row's A_S.
enum TListeFiyatType : unsigned char { lftAlis = 0, lftSatis = 1, lftAlisSatis = 2 };
inline constexpr unsigned char kNoPriceType = 255;

struct TListeFiyatTypeHelper {
  static unsigned char GetFiyatTipi(QChar letter);
  static int GetFiyatTipiIndex(QChar letter);
  // "A", "S", or empty for both; `as_list` gives both letters for both.
  static QString GetFiyatTipiChr(unsigned char type, bool quoted, bool as_list);
  static QString GetFiyatTipiAciklama(unsigned char type);
  static QString GetFiyatTipiSQLCalculatedViewName(unsigned char type);
  static QString GetFiyatTipiSQLViewName(unsigned char type);
  static QString GetFiyatTipiSQLViewAliasName(unsigned char type);
  static QString GetFiyatTipiSQLRehberRestriction(unsigned char type);
};

// The state of a row of the price-entry grid.
enum TListeFiyatDurumu { lftDurumInactive, lftDurumInsert, lftDurumBrowse, lftDurumEdit };
TListeFiyatDurumu GetListeFiyatDurumu(unsigned char value);
QString GetListeFiyatDurumAciklama(TListeFiyatDurumu state);

// Price-list codes have at most 15 characters: a series without digits, then a number padded with zeros.
inline constexpr int kPriceListCodeLength = 15;

// The next free code of the series that `code_or_series` begins with. Refuses when the series is full.
QString YeniFiyatListeKoduVer(const QString& code_or_series, QString& series);
// True for an empty code, or one that a price row of the side carries; type 2 is either side.
bool FiyatListeKoduVarMi(const QString& code, unsigned char type);

// Case as the database compares it: Oracle tells cases apart, the others do not.
int KodKiyasla(const QString& a, const QString& b);
QString VTBuyukHarf(const QString& text);

// Keys of the data layer's rows in memory, their parts joined by kKeySeparator.
inline constexpr char kKeySeparator[] = "|&|";
QString StokAnahtari(const QString& stock, const QString& variant);
QString StokSiraAnahtari(const QString& stock, const QString& variant, int row, int unit);
QString StokDegerAnahtari(const QString& stock, const QString& variant, const QString& third,
                          const QString& fourth);
void AnahtarAyir(const QString& key, QString& left, QString& right);

// The number after "Col_" in a grid column's name; raises when there is none.
int KolonNumarasi(const QString& column_name);
int RGBRenk(int red, int green, int blue);

// Opens the lookup of price-list codes; the chosen code becomes the last lookup value.
void FiyatListeKoduRehberiAc(const QString& restriction, bool branch);
// Asks for an xlsx file, writes the grid to it and opens it.
void GridExcelAktar(QWidget* owner, const TGrid& grid, bool data_form);

// The columns of the price grid: database field (empty for none) and grid column.
struct PriceGridColumn {
  const char* field;
  const char* column;
};
extern const std::array<PriceGridColumn, 39> kPriceGridColumns;

// The first-row fragments and the temporary tables of the database.
QString FirstRowPrefix();
QString FirstRowSuffix();
QString TempTableName();
QString TempUnitTableName();
QString TempCurrencyTableName();

inline constexpr char kEmptyAccount[] = "000000000000000";
