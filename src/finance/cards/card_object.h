#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "finance/accounting/account_descriptions.h"
#include "finance/cards/card_records.h"

class TBaseARProvider;
class TXQuery;

// The inputs of a card document: its header and its collection or payment lines.
struct TSourceObj {
  TKrediObjInputRec FInputRec;
  std::vector<TTahsilatList> FInputList;

  void Yenile() {
    FInputRec = {};
    FInputList.clear();
  }
};

// The flags with which a list of rows is written.
struct TDBRecordList {
  TDbRecordTbl kind = droKasa;
  bool fatura = false;            // the source is an invoice
  bool fatura_cari_isle = false;  // an invoice's card rows go to the current account
  bool z_raporu = false;
  bool okc = false;
  bool iade = false;
  QString GibBelgeNo;
  TDateTime GibBelgeTarih = 0;
};

// Posts a document settled by credit card: its cash rows, current-account movements, bank instalments with
// the contract's deductions, the company card's payment plan and its accounting lines; takes back what an
// earlier save posted, and cancels.
class TKKObject {
 public:
  TKKObject();
  ~TKKObject();
  TKKObject(const TKKObject&) = delete;
  TKKObject& operator=(const TKKObject&) = delete;

  TSourceObj FSourceObj;
  bool FaturaCariyeYaz = false;
  bool AlisIadeBosGecilsin = false;
  bool FaturaCaridenSilindi = true;

  // Builds the rows: cash, bank, current account, accounting, in that order.
  void KKKayitlariOlustur(CardDirection direction);
  // Writes them, after taking back what the document posted before.
  void KKHesaplaraIsle(bool yeni_belge, CardDirection direction);
  // Takes back the document's card postings and deletes its lines.
  void KKIptal(CardDirection direction);
  // Closes the new movements against the invoice's own, or opens the closing form for them.
  void OzelHesapKapatmaIslemleri();
  void Yenile();

  // The rows as built, for the tests and the refunds.
  const std::vector<TKKKasaRec>& KasaRows() const { return cash_; }
  const std::vector<TKKCaharRec>& CaharRows() const { return accounts_; }
  const std::vector<TBnkHesTraRec>& BankaRows() const { return bank_; }
  const std::vector<Enteg_rec>& MuhasebeRows() const { return accounting_; }
  const QStringList& CariIncKeyNoList() const { return FCariIncKeyNoList; }

  // What the answers of the inputs are.
  bool FaturaMi() const { return Input().KaynakMdl == kmFatura; }
  bool KasaMi() const { return Input().KaynakMdl == kmKasa; }
  QString KasaKodu(const TTahsilatList& line) const;
  QString KasaTipi() const { return FaturaMi() ? "F" : "C"; }
  int KasaKaynak() const { return FaturaMi() ? 2 : 1; }
  int OnayNumarasi() const { return FaturaMi() ? Input().OnayNum : 0; }
  QString OnayTipi() const;
  QString CariIsim() const;
  bool GercekCari() const;

 private:
  const TKrediObjInputRec& Input() const { return FSourceObj.FInputRec; }
  const std::vector<TTahsilatList>& Lines() const { return FSourceObj.FInputList; }
  TDBRecordList ListOf(TDbRecordTbl kind) const;
  TBaseARProvider& Provider();

  // Building.
  void KasaKayitlariOlustur(CardDirection direction);
  void BankaKayitlariOlustur(CardDirection direction);
  struct Deduction;
  static std::vector<Deduction> ReadDeductions(TXQuery& read);
  void KesintiKayitlariOlustur(const std::vector<Deduction>& deductions, int line, int instalment,
                               bool in_currency, bool refund, bool correction);
  void CariKayitlariOlustur(CardDirection direction);
  void MuhasebeKayitlariOlustur(CardDirection direction);
  QString KKAciklamaOlustur(int line, int kind, CardDirection direction, bool flag_a, bool flag_b,
                            const QString& instalment = {}, const QString& extra = {}) const;
  QString KKAciklamaMetni(int line, int kind, CardDirection direction, const QString& instalment,
                          const QString& extra) const;
  TDateTime CariOrtalamaVade(int line) const;

  // Saving.
  void SaveCash(const std::vector<TKKKasaRec>& rows) const;
  void SaveAccounts(const TDBRecordList& list);
  void SaveBank(CardDirection direction);
  void SaveAccounting(bool yeni_kayit, bool enteg_bulundu);
  struct PlanState {
    bool deleted = false;
    bool overrun_reported = false;
  };
  void KartOdemePlaniYaz(const TBnkHesTraRec& row, int last_sequence, PlanState& state) const;

  // Taking back.
  void EskiKayitlariGeriAl(bool yeni_belge, bool iptal, CardDirection direction);
  void OzelHesapEslestir();

  // What every description of one build asks for. The instalments of a line and their deductions repeat the
  // same texts, which are made once for the build; the lookup library still describes each row.
  struct DescriptionSources {
    QString account_name;
    std::unique_ptr<TXQuery> collection;
    std::unique_ptr<TXQuery> invoice;
    bool with_note;  // set when made
    // Found when a description first asks for it.
    std::optional<AccountDescriberFn> describer;
    struct Made {
      int line;
      int kind;
      bool company_card;
      bool flag_a;
      bool flag_b;
      QString instalment;
      QString extra;
      QString text;
    };
    std::vector<Made> made;
  };
  mutable std::optional<DescriptionSources> descriptions_;
  const DescriptionSources& Descriptions() const;
  // The text as the lookup library describes it in the build's collection or invoice.
  QString Described(int code, const TDataSet& record, const QString& text) const;

  std::unique_ptr<TBaseARProvider> fOriginalARP;
  TBaseARProvider* ARP = nullptr;
  bool FEntegBulundu = false;
  bool KrediKasaIslensin = false;
  QStringList FCariIncKeyNoList;
  bool accounts_built_ = false;
  TDBRecordList account_list_;
  TDBRecordList accounting_list_;
  std::vector<TKKKasaRec> cash_;
  std::vector<TKKCaharRec> accounts_;
  std::vector<TBnkHesTraRec> bank_;
  std::vector<Enteg_rec> accounting_;
};

// Raises the text of a bank module message, a line break and the cause's text.
[[noreturn]] void RaiseStep(int message, const std::exception& cause, bool warning);
