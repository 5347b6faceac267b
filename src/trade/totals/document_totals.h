#pragma once

#include <functional>
#include <vector>

#include "core/baselib/number_kinds.h"
#include "trade/engine/document_header.h"
#include "trade/engine/document_kinds.h"
#include "trade/engine/document_line.h"
#include "trade/engine/extra_records.h"
#include "trade/totals/document_parameters.h"
#include "trade/totals/total_records.h"
#include "trade/totals/withholding_codes.h"

// The parts of an engine that its totals read and write. The engine lends them for one computation.
struct TotalsDocument {
  TUstBilgiler* Ust = nullptr;
  PARAM* Prm = nullptr;
  TKDSVal* KDSVal = nullptr;
  // The current lines, in their order, and the working copy of each, which every run refreshes from them.
  std::vector<TGnlKalem*> Kalemler;
  std::vector<TGnlKalem*> YedekKalemler;
  TVadeTop* VadeTop = nullptr;
  TKdvTop* KdvTop = nullptr;  // null when VAT is not kept by exemption code
  TTevkifatTop* TevkifatTop = nullptr;
  TTevkifatTop* TevkifatTopYedek = nullptr;
  TTevkifatKdvTop* TevkifatKdvTop = nullptr;
  TTevkifatManager* TevkifatQ = nullptr;
  const TGnlFatEk* Ek = nullptr;
  TFlagler Flagler;
  TKosulFlag KosulFlag;
  bool Yeni = true;                // a document that was never stored
  bool CarideBolunsun = false;     // its current-account movement is split by due date
  bool VadeDegistirilmis = false;  // the user changed the due days
  // Writes a numbered step of the computation to the detail log.
  std::function<void(const QString& step, const QString& area)> Trace;
};

// The totals, taxes and due amounts of a trade document, computed from its lines. Computing again with the
// same lines gives the same figures.
class DocumentTotals {
 public:
  explicit DocumentTotals(TotalsDocument& document);

  // Computes everything: first in the currency when a line is in one, then in local money, each twice so that
  // the second run spreads what the first rounded away. `ilk_atama` on the first computation of a new
  // document lets the computed footer costs, line discount rates and due days take effect.
  void ToplamOlustur(bool ilk_atama, bool kosul_var, const TEkranToplamlari* ekran = nullptr);

  // One run over the lines and the header. `onceki` is the first run's result on the second run.
  TYuvFarklari YTLToplamOlustur(bool ilk_atama, bool kosul_var, double ekr_gnl_top, double ekr_kdv_top,
                                const TYuvFarklari* onceki, const std::function<void()>& after_backup);

  // Clears the header's totals before a run; with `ilk_atama` also the footer costs that are computed.
  void ToplamlariSifirla(bool ilk_atama);
  // Gives VAT rate 0 to the lines of an exemption code whose net amount is above its limit, and back their
  // card's rate where it is not; computes again when anything changed.
  void KdvIstisnaDuzenle(bool ilk_atama, bool kosul_var);
  // The rates of the general discounts from their amounts.
  void GenelIskOranHesapla();
  // Turns the working copies into the currency: amounts and prices take its decimals.
  void DovizBilgileriniAktifParaSistemineCevir();
  // Carries the local footer costs, rounding and OTV withholding into the currency header.
  void DovizliAltMaliyetDuzenle(TUstBilgiler& doviz_ust) const;
  // Due amounts split at the risk value, when the engine gives such due dates.
  void VadeTopDuzenle();

  bool DovizliKalemVarMi() const;
  static bool DovizliKalem(const TGnlKalem& line);
  static bool KalemHTurEMi(const TGnlKalem& line) { return line.STra_HTUR == u'E'; }
  bool KalemOtvOranliMi(const TGnlKalem& line) const;
  static double OtvOranCarpani();
  const TGnlKalem& OtvKaynakKalemi(int index) const;
  double KalemBirimOtvTutari(int index) const;
  // The exemption code of a line: the stock field that FATURA/KDVISTISNASAHA names, or empty.
  static QString KdvIstisnaKodu(const TGnlKalem& line);

  // Withholding.
  void TevkifatOlustur(bool sifirla);
  void TevkifatKDVDetayOlustur();
  void OTVTevkifatOlustur(bool sifirla);
  void TevkifatOraniBul(double& pay, double& payda) const;
  bool TevkifatLimitAltinda(double base) const;
  bool KalemTevkifatliMi(const TGnlKalem& line) const;
  bool SatirTevkifatliMi(int index) const;
  bool TevkifatVarMi(int index) const;
  double TevkifatliKalemToplami() const;
  // The switches of withholding by direction, 'C' sales and 'G' purchases.
  static bool YonTevkifatPrmVarMi(QChar letter);
  static bool YonluTevkifatPrmVarMi();
  static bool TevkifatOzelPrmVarMi(QChar io);
  static bool YonTevkifatCPrmMi(QChar letter);
  static bool YonTevkifatKPrmMi(QChar letter);
  bool TevkivatCOzelPrmVarMi(QChar io) const;
  bool TevkivatKOzelPrmVarMi(QChar io) const;

  // The document's VAT exemption code: its own, or the first line's.
  int BelgeIstisnaKoduVer() const;
  bool GetDiplomatikFat() const;
  double BrutDovTopBul() const { return ust_.DovizBrutToplam; }
  // The highest order (or else waybill) line link of the lines.
  int KontrolNoGetir(bool siparis) const;
  bool CariHareketiYazilirMi() const;
  // Whether the workflow mail of the document goes out: without workplaces, or for an approval type A.
  bool IsAkisiPostasiGonderilirMi() const;
  // The calling thread has no scripting bridge: no host is behind it.
  static bool HostsuzCalisiyor();
  // Risk-free extra due days of the document's sales condition.
  void RisksizArtiVadeUygula();

  // The quantity that amounts count: quantity, free goods and export quantity; and the same but never 0
  // unless mixed parcels apply.
  static double GCMFMik(const TGnlKalem& line);
  static double HesMik(const TGnlKalem& line);
  static double GetkalemOtvTutar(const TGnlKalem& line);
  double IskDusulmusTop(bool with_costs, bool subtotal) const;
  double ToplamTutar() const;
  double OrtVadeGun() const;

  static bool EczaciFaturasiMi(const TUstBilgiler& header);
  static double EczaciFiyatiBul(const TGnlKalem& line, const TUstBilgiler& header, double price);
  static QString TevkifatKdvHesapKodu(QChar direction, double rate);

 private:
  struct Run;
  struct NakliyeTevkifati {
    double kdv = 0;    // the VAT of the transport cost
    double tutar = 0;  // what is withheld of it
    int devlet_kodu = 0;
  };

  void LinePass(Run& run);
  void LinePrices(Run& run, int index);
  void LineTaxes(Run& run, int index);
  void LineWithholding(Run& run, TGnlKalem& line, long double rate);
  void HeaderPass(Run& run);
  void DueAmountsByLine();
  void VadeBolumleriniDagit();
  void HeaderDueDays(const Run& run);
  TNakliyeYapi NakliyeYapiBul(const QString& account, const QString& tonnage_column,
                              const QString& ratio_column) const;
  double AgirlikToplami() const;

  double HesapMiktari(const TGnlKalem& line) const;
  double HesapMiktariBirli(const TGnlKalem& line) const;
  double KalemBirimFiyati(const TGnlKalem& line, const Run& run) const;
  long double KdvOrani(const TGnlKalem& line) const;
  long double KdvHaricFiyat(const TGnlKalem& line, long double price, const Run& run) const;
  bool SigaraKalemiMi(const TGnlKalem& line) const;
  bool OzelMatrahliKalemMi(const TGnlKalem& line, const Run& run) const;
  bool AltinKalemiMi(const TGnlKalem& line) const;
  bool GumusTevkifatliKalemMi(const TGnlKalem& line, const Run& run) const;
  double GenelIskontoOrani(int n, const TGnlKalem& line, Run& run) const;
  long double GenelIskontoToplami() const;
  double MalFazlasiTutari(const TGnlKalem& line, const Run& run) const;
  void SigaraKartonFiyatiIndir(int n, TGnlKalem& line, Run& run) const;
  bool OtvSifirlanir() const;
  bool OtvUygulanir(const TGnlKalem& line) const;
  bool IhracatOtvHesaplanirMi(const TGnlKalem& line) const;
  long double OtvBirim(int index, long double net_price, Run& run) const;
  QString AltinCarisi() const;

  void KdvDetayaEkle(double amount, double base, double rate);
  void AddLineVat(Run& run, double amount, double base, double rate);
  static void OzelMatrahTablosunaEkle(Run& run, long double base, double rate);
  static void KdvDahilOranSatirinaEkle(TYuvFarklari& result, double amount, double rate);
  static const TYuvKdv* YuvKdvSatiri(const TYuvFarklari& result, double rate);

  bool TevkifatHeaderActive() const;
  bool NakliyeTevkifatiVar() const;
  NakliyeTevkifati NakliyeTevkifatiBul() const;
  double TevkifatMatrahi(const NakliyeTevkifati* nakliye);
  void KdvKirilimi(double pay, double payda);

  static QString AlisC_Yedek13();
  bool GetStopajFaturasi() const;
  static bool GetSiparisMi(TAltFat kind);
  static bool FaturaIrsaliyeMi(TAltFat kind);
  static bool GetDepoBelgesiMi(TAltFat kind);
  static bool GetSatismi(TAltFat kind);

  void Trace(int step, const char* area = "MAKECALC") const;
  double TutarYuvarla(double value) const;
  double FiyatYuvarla(double value) const;
  int Decimals(TKDSType kind) const { return (*doc_.KDSVal)[kind]; }

  TotalsDocument& doc_;
  TUstBilgiler& ust_;
  PARAM& prm_;
  // The exemption limits are in local money: the currency pass leaves them alone. A change they make computes
  // the totals again, once more at most.
  bool doviz_gecisi_ = false;
  int istisna_derinligi_ = 0;
  // The run cleared footer cost 1 to compute it anew; only such a cost is scaled by the tonnage rule.
  bool altm1_yeniden_ = false;
  // The header of the latest currency pass, a computation again included.
  TUstBilgiler doviz_ust_;
};

// The module's own switch for the special consumption tax: it is kept out of the gross amount of purchases
// and of sales returns.
bool OtvModulBayragi();
// Whether the text is one of the cash register's receipt kinds.
bool SetOKCFisTip(const QString& type);
