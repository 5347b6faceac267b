/*
 * Runs the build of a card document's rows and keeps what its steps share. KKKayitlariOlustur
 * drops the cached description sources and then builds cash, bank, current-account and accounting
 * rows in turn. The sources and the accounting provider are made on first use. Yenile empties rows
 * and inputs alike, so the object needs new inputs before its next build.
 */
#include "finance/cards/card_object.h"

#include "core/baselib/messages.h"
#include "core/baselib/switches.h"
#include "core/baselib/warning.h"
#include "core/business/current_account.h"
#include "database/dataset/xquery.h"
#include "finance/accounting/provider_factory.h"
#include "platform/base/exception.h"

namespace {

constexpr int kBankModule = 37;
constexpr int kRefreshFailed = 2239;

}  // namespace

void RaiseStep(int message, const std::exception& cause, bool warning) {
  const QString text = GetModulMessageText(message, kBankModule) + "\n" + ExceptionText(cause);
  if (warning) RaiseWarning(text);
  throw Exception(text);
}

TKKObject::TKKObject() = default;

// Cached in a mutable member so that const methods can fill it. It holds one document's account
// name and records, which is why KKKayitlariOlustur and Yenile reset it. The invoice is opened
// only for invoice documents.
const TKKObject::DescriptionSources& TKKObject::Descriptions() const {
  if (descriptions_) return *descriptions_;
  DescriptionSources& sources = descriptions_.emplace();
  sources.with_note = GetPrgParamBool("KASA", "HIZLIKASAACIK");
  if (GercekCari())
    sources.account_name = QueryString("SELECT CARI_ISIM FROM CASABIT WHERE CARI_KOD = $0", Input().CKod);
  sources.collection =
      std::make_unique<TXQuery>("SELECT * FROM TAHSILAT WHERE ENTEGREFKEY = $0", Input().Entegrefkey);
  if (FaturaMi())
    sources.invoice = std::make_unique<TXQuery>(
        "SELECT * FROM FATUIRS WHERE FTIRSIP = '1' AND FATIRS_NO = $0 AND CARI_KODU = $1", Input().BelgeNo,
        Input().CKod);
  return *descriptions_;
}

QString TKKObject::Described(int code, const TDataSet& record, const QString& text) const {
  const DescriptionSources& sources = Descriptions();
  // Written through descriptions_ because sources is a const reference to the same object.
  if (!sources.describer) descriptions_->describer = AccountDescriber();
  QString described;
  GetCariMuhAciklama(*sources.describer, code, record, text, described);
  return described;
}

// Defined here because the header only declares TXQuery and TBaseARProvider, and unique_ptr needs
// the complete types to delete them.
TKKObject::~TKKObject() = default;

// The provider is made when a document first posts accounting lines.
TBaseARProvider& TKKObject::Provider() {
  // fOriginalARP owns the provider made here; ARP is the plain pointer through which it is used.
  if (!ARP) {
    fOriginalARP = TTicariProviderFactory::createARProvider(true, true, true, false);
    ARP = fOriginalARP.get();
  }
  return *ARP;
}

QString TKKObject::KasaKodu(const TTahsilatList& line) const {
  return line.KasaKod.trimmed().isEmpty() ? Input().KsKodu : line.KasaKod;
}

QString TKKObject::OnayTipi() const {
  if (FaturaMi() && !Input().OnayTipi.isEmpty()) return Input().OnayTipi.left(1);
  return "A";
}

bool TKKObject::GercekCari() const { return Input().CKod.left(15) != kMiscellaneousAccount; }

QString TKKObject::CariIsim() const { return Descriptions().account_name; }

TDBRecordList TKKObject::ListOf(TDbRecordTbl kind) const {
  TDBRecordList list;
  list.kind = kind;
  list.fatura = FaturaMi();
  // Needs FaturaCariyeYaz for every kind of row; current-account rows also need a real account,
  // not the miscellaneous one.
  list.fatura_cari_isle = FaturaCariyeYaz && (kind != droCahar || GercekCari());
  list.z_raporu = Input().ZRaporu;
  list.okc = Input().OKCBelge;
  list.iade = Input().IadeMi;
  return list;
}

void TKKObject::KKKayitlariOlustur(CardDirection direction) {
  descriptions_.reset();
  try {
    KasaKayitlariOlustur(direction);
    BankaKayitlariOlustur(direction);
    CariKayitlariOlustur(direction);
    MuhasebeKayitlariOlustur(direction);
  } catch (const std::exception& error) {
    throw Exception(ExceptionText(error));
  }
}

void TKKObject::Yenile() {
  try {
    cash_.clear();
    accounts_.clear();
    bank_.clear();
    accounting_.clear();
    FSourceObj.Yenile();
    descriptions_.reset();
    FCariIncKeyNoList.clear();
    AlisIadeBosGecilsin = false;
  } catch (const std::exception& error) {
    RaiseStep(kRefreshFailed, error, true);
  }
}
