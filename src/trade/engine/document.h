#pragma once

#include <QHash>
#include <QStringList>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "core/baselib/number_kinds.h"
#include "finance/cards/card_object.h"
#include "finance/cards/card_refunds.h"
#include "stock/serials/serial_list.h"
#include "trade/engine/document_header.h"
#include "trade/engine/document_kinds.h"
#include "trade/engine/document_line.h"
#include "trade/engine/extra_records.h"
#include "trade/totals/document_parameters.h"
#include "trade/totals/engine_totals.h"
#include "trade/totals/total_records.h"

class TAsortiHelperClass;
class TGnlKalemler;
class THataForm;
class TJsonObject;
class TKSPCall;
class TXQuery;

// Where the VAT of the documents of one special code 2 goes, slot by slot.
struct TOzelKod2KdvHesap {
  std::array<QString, 7> kod2_ind_kdv_hes_kod;    // deductible
  std::array<QString, 7> kod2_tahed_kdv_hes_kod;  // calculated
  std::array<QString, 7> kod2_iade_kdv_ind;       // deductible, on returns
  std::array<QString, 7> kod2_iade_kdv_ode;       // payable, on returns
};

// A copied line's detail row that the copy has not written yet: what it writes under the line's key.
struct HeldKalemDetay {
  int SubeKodu = 0;
  QChar FtIrSip;
  TGnlKalemDetay Detay;
};

// The engine behind every trade document: one document of one kind and branch at a time, its header as it
// is and as it was loaded, the document parameters of its branch, its extra rows and its lines. Whoever
// creates one for an operation frees it at the end.
class TGnlFat {
 public:
  // `parameters` are copied; branch -1 is the session's. The line list looks stocks up through
  // `stock_query` when one is given.
  TGnlFat(THataForm* HataForm, const PARAM& GnlPrm, TAltFat AltFat, bool Temporary = false,
          TXQuery* STQuery = nullptr, int Sube_Kodu = -1);
  ~TGnlFat();
  TGnlFat(const TGnlFat&) = delete;
  TGnlFat& operator=(const TGnlFat&) = delete;

  // Takes over the flags, headers, extra header, parameters and lines of another engine.
  void Assign(const TGnlFat* Source);
  // A new, empty document of the engine's kind.
  void Yenile();

  TGnlKalemler& Kalemler() const { return *FGnlKalemler; }
  TXQuery& Query() const { return *FQuery; }
  TKSPCall& KSPCall() const { return *FKSPCall; }
  THataForm* HataForm() const { return FHata; }
  QStringList* CariIncKeyList() const { return FCariIncKeyList.get(); }
  // Null where the document's serials are not tracked.
  SerialList* SeriListe() const { return FSeriListe.get(); }
  TAltFat AltFat() const { return FAltFat; }
  int SubeKodu() const { return FSube_Kodu; }
  bool Temporary() const { return FTemporary; }
  int MuhFisAyKod() const { return FMuhFisAyKod; }
  const QString& MuhFisNo() const { return FMuhFisNo; }
  int MuhFisYilKod() const { return FMuhFisYilKod; }
  bool CanPrintMuhFis() const { return FCanPrintMuhFis; }
  bool RiskOnay() const { return FRiskOnay; }

  // What the document in Ust is.
  bool FaturaMi() const;
  bool SiparisMi() const;
  bool TeklifMi() const;
  bool ProformaMi() const;
  bool GetDepoBelgesiMi() const;
  bool Satismi() const;
  bool Yeni() const { return Flagler.Has(fgYeni); }
  bool SiparisOnay() const;
  bool KarmaKoli() const;
  bool EFaturaCarisi() const;
  bool EfatCariTicariMi() const;
  bool IsOTVTevkifatBelge() const { return Ust.OTVTevTutar != 0; }
  bool EkAciklamalar() const;

  // The Yedek letter stored with the header; with a line row, its quantities decide the "M" of a document
  // without quantities.
  QChar YedekGetir(const TXQuery* line_row = nullptr) const;
  // The header of the second record of a document stored twice: a transfer's receipt, a transit waybill's
  // sale.
  TUstBilgiler KarsiUst() const;
  double IskDusulmusTop(bool MaliyetVarmi, bool AraToplam) const;
  bool KonaklamaVergiFat() const;
  bool StopajFaturasi() const;
  // A warehouse receipt that production wrote, where production uses a loss warehouse.
  bool IsUSKAmbarFisi() const;
  bool EIrsaliyeCarisi() const;
  // Whether the other account of a local transfer is locked for it.
  bool DepoCariKilit(const TUstBilgiler& fUst) const;
  // One of the account columns of the stock accounting detail code in the module's branch; empty for a
  // name that is no such column.
  QString GetMuhDetayMuhasebeKodu(int MuhDetKod, const QString& MuhHesapAdi) const;
  // Whether a foreign-trade document's extra costs are kept the new way.
  static bool EkMaliyetYeniMi(const QString& fEkMalStr);
  static bool OzelNakliyeVarmi(const PARAM& parameters, TAltFat kind);

  // Gives a line what its stored row takes from the header it is written under: `DegismisUst` is the real
  // header on the first pass and the counterpart on the second.
  void KalemiHazirla(TGnlKalem& Kalem, const TUstBilgiler& GercekUst, const TUstBilgiler& DegismisUst,
                     bool IkinciKayit) const;
  // The stored key of a line, or -1.
  int IncKeyNoAl(TXQuery& Q, TAltFat AltFat, const QString& GnlFatNo, const QString& CariKod, QChar Yedek,
                 int Sira) const;
  // Reads the lines of the document in Ust. False when it has none, or one could not be read.
  bool KalemleriGetir(bool SubeKontrol);
  // Names the document's lines whose stock card the session does not see; true when there is one.
  bool ReportLinesWithoutCard(bool all_branches) const;
  // Reads where the VAT of each special code 2 goes, when the invoice integration follows the code.
  void OzelKod2KdvHesapKodDictDoldur();

  TFlagler Flagler;
  TKosulFlag KosulFlag;
  TUstBilgiler EskiUst, Ust;
  PARAM Prm;
  TGnlFatEk EskiEk, Ek;
  TEIrsEkBilgiler EIrsEkBilgiler;
  TGnlFatHalEk FatHalEkBilgiler;
  // The document is loaded for the screen, from the tables rather than their filtered views.
  bool EkrGoster = false;
  // Of a sales invoice, the waybills it was linked to and is linked to.
  std::unique_ptr<QStringList> EskiIrsListe, YeniIrsListe;
  TGnlFatNo BasimSonNumara;
  // The number of the waybill that a transit waybill makes.
  TGnlFatNo FYeniIrsNo;
  bool DovizTutarSifirla = false;
  bool CarideBolunsun = false;  // instalments are posted to the current account one by one
  bool EFaturaVar = false;
  bool Hediye = false;  // a gift
  int SonHataKodu = 0;
  bool Sonnoyazma = false;  // do not store the last number
  bool VadeDegistirilmis = false;
  TKDSVal KDSVal{};
  TKDSOndalikTipi KDSOndalikTipi = notTamGoster;
  bool KKYeniBelgeMi = false;
  bool TahsilatBasim = false;
  // The received e-document row that the document's number is linked to.
  int fFatnoLinkedEfatnoId = 0;
  bool FKayitliNoOtomatikGuncellensin = true;
  QString TahsilatCekSenNo;
  double FMusteriRisk = 0;
  bool FDinamikBelgeToplam = true;
  std::unique_ptr<QStringList> FBelgeBagList;
  std::unique_ptr<TAsortiHelperClass> FAsortiHelper;
  // While set, a copy of lines holds their new detail rows back in HeldDetails, by table type and line key,
  // for a posting in the same transaction that deletes and writes them again (detail_rows.h).
  bool HoldDetails = false;
  std::map<std::pair<int, int>, HeldKalemDetay> HeldDetails;

  // The credit-card collections of the document and the firm's own card payments; a refund's object is its
  // caller's.
  TKKObject FKKObject, FirmaKKObject;
  TKKObject* IadeKKObject = nullptr;
  TKKIadeObject FirmaKKIadeObject;
  TKrediObjInputRec KrediObjInput;

  // What the totals keep between computations: due amounts, VAT by exemption code, withholding by code and
  // by rate, and the withholding codes; under their own names too.
  TGnlFatToplamlari Toplamlar;
  TVadeTop& VadeTop = Toplamlar.VadeTop;
  TKdvTop& KdvTop = Toplamlar.KdvTop;
  TTevkifatTop& TevkifatTop = Toplamlar.TevkifatTop;
  TTevkifatTop& TevkifatTopYedek = Toplamlar.TevkifatTopYedek;
  TTevkifatKdvTop& TevkifatKdvTop = Toplamlar.TevkifatKdvTop;
  TVadeProje VadeProje;
  TKdvOzelRec KdvOzel;
  TTevkifatDetay TevkifatDetay;
  TTevkifatKdvDetay TevkifatKDVDetay;
  TNakliyeYapi FNakliyeDeger;
  QHash<QChar, TOzelKod2KdvHesap> OzelKod2KdvHesapKodDict;

  std::function<void(TGnlFat&)> OnBulveGetirComplated;
  // May add to or replace the snapshot before it is written.
  std::function<void(TJsonObject&)> OnAfterSerialize;

  // What the operations of the engine share.
  std::unique_ptr<TGnlKalemler> FGnlKalemler;
  std::unique_ptr<TXQuery> FQuery, FQuery2, FQuery3, FQuery4;
  std::unique_ptr<TKSPCall> FKSPCall;
  THataForm* FHata;
  TAltFat FAltFat;
  bool FTemporary;
  int FSube_Kodu;
  std::unique_ptr<QStringList> FCariIncKeyList;
  std::unique_ptr<SerialList> FSeriListe;
  int FMuhFisAyKod = 0;
  QString FMuhFisNo;
  int FMuhFisYilKod = 0;
  bool FCanPrintMuhFis = false;
  bool FRiskOnay = false;
};
