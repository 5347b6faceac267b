#pragma once

#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "platform/base/date_time.h"

// The recycling contribution (GEKAP): a fee owed on goods and on their packaging. The numbers of the three
// enumerations are stored.

// The GEKAP state of a line or a packaging row.
enum TGekapDurum {
  gdBey = 0,     // exempt under a legal basis: no fee
  gdHesBey = 1,  // the fee is computed and charged
  gdYok = 2,     // not subject to the fee
};

enum TKalemTip {
  ktBelge = 0,   // a line of the invoice
  ktHarici = 1,  // a line added by hand
};

enum TBelgeTip {
  btIthalat = 0,  // an import file
  btAlis = 1,     // a purchase invoice
  btSatis = 2,    // a sales invoice
  btHepsi = 3,    // every type; only as a report's restriction
};

inline constexpr int kLegalBasisCount = 11;

// The message texts of the values.
int GekapDurumMessage(TGekapDurum state);
int KalemTipMessage(TKalemTip kind);
int BelgeTipMessage(TBelgeTip kind);
// Empty for 0 and for a number that is no legal basis.
QString DayanakText(int basis);

// A deposit code: three characters that are no digits, and a number other than 0 in four digits.
bool IsValidDepositCode(const QString& code);

// A unit of a stock, 1 being the main unit. A quantity of the main unit is quantity * pay / payda of unit n.
struct GekapUnit {
  int number = 1;
  QString name;
  double pay = 1;
  double payda = 1;
};

// The units of a stock as documents see them: 1 to 3 always, 4 and 5 where the card has them.
std::vector<GekapUnit> ReadGekapUnits(const QString& stock_code);
// The unit of that number, if the stock has it.
std::optional<GekapUnit> FindUnit(const std::vector<GekapUnit>& units, int number);
// Between the main unit and another. A unit whose factor is 0 is taken as the main unit.
double ToMainUnit(const std::vector<GekapUnit>& units, int number, double quantity);
double FromMainUnit(const std::vector<GekapUnit>& units, int number, double quantity);

// What a line and a packaging row share: the stock, its GEKAP state and quantity, and the definition that
// the stock is matched to.
class TGekapItem {
 public:
  TGekapItem() = default;
  // For a stock: its name, its matching and definition, its units. A stock that is not on the card gives an
  // empty item, one without a matching an item without fee.
  explicit TGekapItem(const QString& stock_code);

  // Fills the list with the stock's units.
  static void olcubirimlerinigetir(const QString& stock_code, std::vector<GekapUnit>& list);
  // Sets Tutar from the quantity, its unit and the definition's fee; not rounded.
  void GekapTutarHesapla();
  void SetMiktar(double value) { Miktar = value; }
  // Sets OlcuBr, and OlcuBrStr from the unit list.
  void SetOlcuBr(int unit);
  bool IsPackaging() const { return packaging_; }

  int INCKEYNO = 0;
  QString StokKodu;
  TGekapDurum GekapDurumu = gdYok;
  int Dayanak = 0;
  double Miktar = 0;
  int OlcuBr = 1;
  double BirimFiyat = 0;
  double Tutar = 0;
  QString StokAdi;
  QString GEKAPKODU;
  QString GEKAPADI;
  QString Grup;
  double Depozito = 0;
  double Carpan = 0;
  // The fee of one matched unit, in lira.
  double GekapTutar = 0;
  QString ParaBirimi;
  QString GekapOlcuBr;
  QString DepozitoKodu;
  QString OlcuBrStr;
  // The unit of the matching; 0 when the stock has none.
  int OlcuBrEsles = 0;
  std::vector<GekapUnit> OlcuBrList;
  // The legal bases that the definition allows, ascending.
  std::vector<int> Dayanaklar;

 protected:
  bool packaging_ = false;
};

// A GEKAP line.
class TBelgeKalem : public TGekapItem {
 public:
  using TGekapItem::TGekapItem;

  // A new line for the stock: of the invoice line with that movement key, or added by hand when the key is
  // below 1.
  void YeniKalemOlustur(const QString& stock_code, int movement_key, int document_key);

  int STHARINCKEYNO = 0;
  TKalemTip Tip = ktBelge;
  int Sira = 0;
};

// A packaging row under a line.
class TAmbalaj : public TGekapItem {
 public:
  TAmbalaj() { packaging_ = true; }
  explicit TAmbalaj(const QString& stock_code) : TGekapItem(stock_code) { packaging_ = true; }

  bool BirincilAmbalaj = false;
};

// A GEKAP document: one invoice or one import file, known by its type, number and account.
struct TBelgeItem {
  TBelgeTip Tip = btAlis;
  QString BelgeNo;
  QString CariKodu;
  TDateTime Tarih = 0;
  double StokTutar = 0;
  double AmbalajTutar = 0;
  int INCKEYNO = 0;
  int TipInt = btAlis;
};
