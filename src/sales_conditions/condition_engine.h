#pragma once

#include <QStringList>
#include <map>
#include <memory>
#include <optional>

#include "sales_conditions/condition_readers.h"
#include "trade/engine/document_header.h"
#include "trade/totals/document_parameters.h"

class TGnlFat;
class TXQuery;
struct TGnlKalem;

// What a line asks of the condition.
struct DetailRequest {
  const TGnlKalem* Kalem = nullptr;  // without a line, the detail row of KosIncKeyNo is read and nothing else
  int VadeGun = 0;                   // the document's payment days
  TDateTime KosulTarihi = 0;
  TDateTime FiyatTarihi = 0;
  int NullListeFiyat = 1;  // the list number when no detail applies
  bool MalFazlasiMi = false;
  TKosulKodu KosulKodu;  // without a line
  double KosIncKeyNo = -1;
  bool Kosulguncelle = false;  // the line's own condition code is not looked at
};

// Applies a customer's sales condition to a trade document: prepared once for the document, then asked for
// the detail, the price and the discounts of each line. One engine serves one document operation.
class TKosul {
 public:
  // `document` is the engine whose header the condition's script objects read; it is not owned.
  explicit TKosul(TGnlFat* document);
  ~TKosul();
  TKosul(const TKosul&) = delete;
  TKosul& operator=(const TKosul&) = delete;

  // Reads the master, the general row valid on the document's date and the extra conditions of `source`.
  // False when extra conditions could not be collected: a turnover condition takes none, and a row that
  // could not be read stops the collection (what came before it stays).
  bool Hazirla(const TKosulKodu& AnaKod, const TGnlFat& source);
  // The detail that applies to the line, with its price.
  TKosulDetay DetayVer(const DetailRequest& request);
  // 0 removes the override.
  void SetListeFiyat(int number);

  // The six line discounts of the last detail, with the ranges.
  TIskontolar IskontolariVer(const TGnlKalem& Kalem) const;
  // The three document discounts, in the first three slots.
  TIskontolar GenelIskontolariVer(const TGnlFat& document) const;
  bool CiroUygulamasiVar(const PARAM& parameters) const;
  static bool CirodaMalFazlasiVarMi(const QString& Ekalan1);
  double GetCiroTopIsk(const TGnlKalem& Kalem, const TGnlFat& document) const;
  double GetCiroMalFIsk(const TGnlKalem& Kalem, const TGnlFat& document) const;
  // Whether the condition has an open general row (header) or an open detail (line) on the date.
  bool GenelKontrol(bool UstKalem, const TKosulKodu& KosKod, TDateTime Tarih) const;

  const TKosulMas& KosulMas() const { return FKosulMas; }
  const TKosulGenel& KosulGenel() const { return FKosulGenel; }
  const TKosulDetay& KKosulDetay() const { return FKosulDetay; }
  const TKosulDetay& KSatirKosulDetay() const { return FSatirKosulDetay; }
  TKGenel& Genel() { return *FGenel; }
  TIlaveSartlar* GetIlave(int index) const { return FEkListe.at(index).get(); }
  int IlaveCount() const { return int(FEkListe.size()); }
  bool KosulTipSupport() const { return FKosulTipSupport; }
  const QString& KosulPolitikaVBCode() const { return FKosulPolitikaVBCode; }
  TGnlFat* RefGnlFat() const { return FRefGnlFat; }
  bool Satismi() const { return FSatismi; }
  const TUstBilgiler& FatUst() const { return FFatUst; }
  const PARAM& GnlPrm() const { return FGnlPrm; }

  // The keys of the group details of the extra conditions that the last line took.
  QStringList FEkKosulIncKeyNoList;

 private:
  void Temizle();
  void ReadScript();
  // The row the detail query stands on that applies, or the empty detail.
  TKosulDetay ChooseDetail(const DetailRequest& request, int group_kind, const TKosulKodu& code);
  void ApplyExtraConditions(const TGnlKalem& Kalem, const DetailRequest& request, TKosulDetay& result,
                            std::vector<TKosulDetay>* script_list, QString& group_value);
  double DetayFiyatVer(const QString& stock, int list_number, int& currency, const QString& price_group,
                       TDateTime price_date, bool free_goods, const TGnlKalem* Kalem) const;
  double KartFiyatiVer(const QString& stock, int list_number, int& currency, bool free_goods,
                       const TGnlKalem* Kalem) const;
  double BirimCarpaniUygula(const QString& stock, double price, bool from_list, int currency, bool free_goods,
                            const TGnlKalem* Kalem) const;
  bool KosDegFiyatKabulEtVer(const TGnlKalem& Kalem) const;
  void AdjustForDueDays(TKosulDetay& result, int due_days) const;
  const TKosulMas& ExtraMaster(const TKosulKodu& code);
  std::optional<QString> CardGroupValue(const QString& stock, int group_kind);
  // Runs the condition policy's script, which may change the result; a script that fails stops the pricing.
  void KosulScriptCalistir(const TGnlKalem* line, TKosulDetay& result, std::vector<TKosulDetay>& list);
  // The line's measure by a range: its weight or quantity, or its amount.
  static double Measure(const TGnlKalem& Kalem, QChar quantity_or_amount);

  std::unique_ptr<TXQuery> FQuery;
  TIlaveListesi FEkListe;
  TKosulMas FKosulMas, FEkKosulMas;
  TKosulGenel FKosulGenel;
  TKosulDetay FKosulDetay, FSatirKosulDetay;
  std::unique_ptr<TKMas> FMaster;
  std::unique_ptr<TKGenel> FGenel;
  std::unique_ptr<TKDetay> FDetay;
  std::unique_ptr<TKIlave> FIlave;
  PARAM FGnlPrm;
  bool FSatismi = false;
  TUstBilgiler FFatUst;
  bool FKosulTipSupport = false;
  QString FKosulPolitikaVBCode;
  TGnlFat* FRefGnlFat;
  // What the lines ask again and again of one prepared document.
  std::map<QString, std::optional<TKosulMas>> extra_masters_;
  std::map<QString, std::optional<QString>> card_values_;
};

// The step of a range that a measure reaches: the highest whose threshold is above 0 and not above it, 1 to
// 3; 0 for none.
int RangeStep(const TRangeIskonto& range, double measure);

// Forgets the condition scripts that were read, as unloading the module does.
void ForgetConditionScripts();
