#pragma once

#include <QChar>
#include <QHash>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "core/baselib/number_kinds.h"
#include "trade/engine/document_header.h"
#include "trade/engine/document_line.h"
#include "trade/totals/document_parameters.h"

class TGnlFat;
class THataForm;
class TXQuery;

// The records of a line list, each allocated on its own so that a line keeps its address while the list
// grows; a backup copy points at its live line through GercekKalem.
using TKalemListesi = std::vector<std::unique_ptr<TGnlKalem>>;

// By what the lines of a document are sorted before they are stored.
enum TSiralamaTipi {
  stStokKodu,
  stUreticiKodu,
  stGrupKodu,
  stKod1,
  stKod2,
  stSatIsk,
  stStraAcik,
  stKdV,
  stDepoKodu,
  stSiraNo,
  stParametre,  // by the letter that the document parameters give
  stTestar,
  stDepoStokAdi,
  stKullS1,
  stKosulKodu,
  stIskMuaf,
  stKodTesTar,
  stEkalan,
  stManuelSirala,
};

// The accounts of a stock accounting detail code in one branch (a row of TBLSTMUHDETAY).
struct TSDetay {
  ShortText<35> Alis_Kodu;
  ShortText<35> Alis_Iade;
  ShortText<35> Satis_Kodu;
  ShortText<35> Satis_Iade;
  std::array<ShortText<35>, 8> Sat_Hes_Kod;  // Satis_Diger_1 to Satis_Diger_8
};

// One band of a special consumption tax code: the rate that applies to prices from the lower to the upper
// limit (a row of TBLSTOKOTVKODTRA).
struct TOtvBand {
  ShortText<5> Kod;
  double AltLimit = 0;
  double UstLimit = 0;
  double Oran = 0;
};

// What the line list reads of the document it belongs to; any part may be missing.
struct TLineDocument {
  TGnlFat* engine = nullptr;
  const TFlagler* flags = nullptr;
  const TUstBilgiler* header = nullptr;
  const PARAM* parameters = nullptr;
  // The document sells, rather than buys.
  std::function<bool()> sales;
};

// The lines of one trade document, each with a backup copy that tells the save what has changed, and the
// quantity and amount questions that totals, posting and the screens ask of them.
class TGnlKalemler {
 public:
  // The list reads the decimals of the document through `decimals` and reports to `errors`; the stock
  // lookup uses `stock_query` when one is given.
  TGnlKalemler(const TKDSVal* decimals, THataForm* errors, TXQuery* stock_query, TGnlFat* document);
  TGnlKalemler(const TKDSVal* decimals, THataForm* errors, TXQuery* stock_query, TLineDocument document);
  ~TGnlKalemler();
  TGnlKalemler(const TGnlKalemler&) = delete;
  TGnlKalemler& operator=(const TGnlKalemler&) = delete;

  // Lines and backup lines become copies of the other list's.
  void Assign(const TGnlKalemler* source);

  int KalemAdedi() const { return static_cast<int>(lines_.size()); }
  // The lines that the document keeps: one that the save is to delete (kfWebDelete) is not counted.
  int KalanKalemAdedi() const;
  TKalemListesi& KlmList() { return lines_; }
  TKalemListesi& YedKlmList() { return backup_; }
  const TKalemListesi& KlmList() const { return lines_; }
  const TKalemListesi& YedKlmList() const { return backup_; }
  // Extra waybill numbers with their dates, in the order of the numbers.
  std::map<QString, QString>& IrsNoTarihler() { return waybill_dates_; }

  // Null at or past the end; a negative index is a fault of the caller and raises.
  TGnlKalem* Kalem(int index) const;
  TGnlKalem* YedekKalem(int index) const;
  // Replaces the record at a valid index; past the end a line raises, a backup line is ignored.
  void SetKalem(int index, const TGnlKalem& line);
  void SetYedekKalem(int index, const TGnlKalem& line);
  // The list must not be empty.
  TGnlKalem& IlkKalem() const;
  TGnlKalem& SonKalem() const;
  int KalemIndex(const TGnlKalem* line) const;
  static int KalemInckeyno(const TGnlKalem& line) { return line.IncKeyNo; }

  // Prepares a line that the caller filled and hands it to OnKalemEkleDuzelt; with `yeni` a copy of it is
  // appended. False, with the reason among the errors, when it was refused.
  bool KalemEkleDuzelt(TGnlKalem& line, TXQuery* query, bool yeni);
  // Deletes a line and its backup copy; false when it is refused or there is no such line.
  bool KalemSil(int index);
  // Frees every line and backup line.
  void KalemleriSil();
  // Deletes, last first, the lines that carry the flag; refused ones stay.
  void KalemleriSil(TKalemFlg flag);

  // The backup becomes a copy of the lines, and the other way; an empty source changes nothing.
  void KalemBackUp();
  void KalemReStore();
  // Each copy's GercekKalem is the record it was copied from.
  static void KalemListKopyala(const TKalemListesi& source, TKalemListesi& dest);
  // Adds or removes the flags on one line of `list`, or on every line for index -1.
  void KalemFlagAta(int index, TKalemListesi& list, TKalemFlgSet flags, bool ekle);

  // Sorts `list` (which holds as many lines as this list) by the kind, or by the letter for stParametre;
  // "M" keeps the order. With `sira_duzenle` the lines are numbered anew, and with `yeni_sip_mi` an order
  // line's own key follows its number.
  void KalemleriSirala(TSiralamaTipi tipi, TKalemListesi& list, QChar turu, bool yeni_sip_mi,
                       bool sira_duzenle);

  // Whether a line is unchanged against its backup copy; `ikinci_kayit_mi` compares fewer fields.
  bool KalemlerEsitmi(const TGnlKalem& first, const TGnlKalem& second, bool ikinci_kayit_mi) const;
  // Whether two lines may be merged into one.
  static bool KalemlerEsitmiKumule(const TGnlKalem& first, const TGnlKalem& second, const TKDSVal& decimals);

  // The quantity with free goods and export quantity; none for a mixed-parcel stock line.
  static double GCMFMik(const TGnlKalem& line);
  // The quantity that amounts are computed with: one unit for a line without any.
  double HesMik(const TGnlKalem& line) const;
  // The conversion of unit "2" to "5" of the line at `index`; 1 for any other.
  double KalemCevrim(QChar unit, int index) const;
  static double KlmCvr(int unit, const TGnlKalem& line);

  static double KalemTutar(const TGnlKalem& line, int places);
  double KalemTutar(const TGnlKalem& line) const;
  static double KalemDovTutar(const TGnlKalem& line, int places);
  // The amount after discounts.
  double KalemNetTutar(const TGnlKalem& line) const;
  double ToplamTutar(bool isk_muaf_haric) const;
  double ToplamDovTutar(bool isk_muaf_haric) const;
  // In unit "1" to "5", or the weight.
  double ToplamMiktar(QChar unit, bool agirlik) const;
  // The amount-weighted payment days of the backup lines.
  double OrtVadeGun() const;

  // The distinct waybill (or order) numbers of the lines, then those of IrsNoTarihler.
  void NumaraListesi(QStringList& numbers, bool irs_mi, QStringList* dates) const;
  void TalepNumaraListesi(QStringList& numbers) const;
  // Whether a work order was opened for the line's order line.
  bool IsemriVarmi(const TGnlKalem& line, QString& isemri_no) const;

  // Fills a fresh line from the stock card; false when the stock is missing or refused.
  bool KalemBulVeGetir(const QString& stok_kod, bool satis, int hangi_fiat, bool kontrol, TGnlKalem& line,
                       bool hediye, TXQuery* xq_temp = nullptr, TXQuery* sabit_query = nullptr);
  // The accounts of a stock accounting detail code in a branch (-1: that of the query, or the session's).
  bool StokDetayOku(TXQuery& muh_detay_query, TSDetay& detail, int muh_detay_kodu, int sube_kodu,
                    int ust_tipi);

  // Writes an order line's user-defined fields into the order's extra-fields table.
  void InsertKulTanimSahalar(const TGnlKalem& line);
  // One movement (or order) line by its key, and one line of a request or offer.
  bool KalemBilgi(TXQuery& query, bool sip_mi, int inc_key_no, TGnlKalem& line);
  bool TalepKalemBilgi(TXQuery& query, int inc_key_no, TGnlKalem& line);

  // Recycling contributions of the product, of its packaging, and both.
  double KalemGekapTutar(const TGnlKalem& line) const;
  double KalemGekapAmbTutar(const TGnlKalem& line) const;
  double KalemGekapToplamTutar(const TGnlKalem& line) const;
  // Whether the line's special consumption tax is a rate, and its amount (a rate divided by 100,000).
  bool KalemOtvOranVar(const TGnlKalem& line) const;
  double KalemOtvTut(const TGnlKalem& line) const;
  // Reads the bands of the line's tax code once.
  void OTVListesiYukle(const TGnlKalem& line);
  // The number of complete assortment sets that the line's quantity makes.
  static double AsortiSetMik(const TGnlKalem& line);

  TGnlFat* FatObj() const { return document_.engine; }
  THataForm* HataForm() const { return errors_; }

  // Raising refuses the deletion.
  std::function<void(int index, TGnlKalem& line)> OnKalemSil;
  // Fired by the engine while it walks the lines.
  std::function<void(int index, int step)> OnKalemIlerle;
  // Kept for the owner's line editor.
  std::function<void(QObject* sender)> OnKalemEkleDuzeltEditEnter;
  // Raising refuses the line.
  std::function<void(TGnlKalem& line, TXQuery* query, bool yeni)> OnKalemEkleDuzelt;

 private:
  int AmountPlaces() const;
  int CurrencyAmountPlaces() const;
  void PrepareLine(TGnlKalem& line);
  QString WarehouseName(int warehouse);
  void FillAccountDetails(TXQuery& muh_detay_query);
  bool Flagged(TFlag flag) const { return document_.flags && document_.flags->Has(flag); }
  TAltFat Kind() const { return document_.header ? document_.header->FtIrSip : afSFat; }

  const TKDSVal* decimals_;
  THataForm* errors_;
  TXQuery* stock_query_;
  std::unique_ptr<TXQuery> own_stock_query_;
  TKalemListesi lines_;
  TKalemListesi backup_;
  std::map<QString, QString> waybill_dates_;
  TLineDocument document_;
  std::unique_ptr<TXQuery> scratch_;
  std::vector<TOtvBand> otv_bands_;
  std::set<QString> otv_codes_;
  std::optional<QHash<QString, TSDetay>> account_details_;
  QHash<int, QString> warehouse_names_;
};
