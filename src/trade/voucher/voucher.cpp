/*
 * Builds the accounting voucher of a trade document and hands it to the accounting provider.
 * MuhasebeFisOlustur creates a VoucherBuilder, whose Build skips documents that need no voucher,
 * prepares totals and currency rate, and then runs the line-producing steps in order. Those steps
 * fill the scratch record line_, and SatirEkle completes it, checks its account and appends it to
 * lines_. FisiIsle finally evens out the balance and sends lines_ to the provider; if a step
 * fails, Fail discards the provider's list and writes a log record instead.
 */
#include "trade/voucher/voucher.h"

#include <cmath>

#include "controls/dialogs/error_list.h"
#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "core/baselib/switches.h"
#include "core/baselib/versions.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "finance/accounting/account_descriptions.h"
#include "finance/accounting/account_names.h"
#include "finance/accounting/provider.h"
#include "platform/base/text.h"
#include "trade/library/kkeg_manager.h"
#include "trade/posting/document_lookups.h"
#include "trade/posting/document_predicates.h"
#include "trade/posting/document_rules.h"
#include "trade/totals/document_guards.h"
#include "trade/totals/document_totals.h"
#include "trade/totals/due_rows.h"
#include "trade/totals/engine_totals.h"
#include "trade/voucher/voucher_builder.h"
#include "trade/voucher/voucher_texts.h"

namespace {

// Separates the parts of a key, so no part may contain this character itself.
constexpr QChar kEscape = QChar(0x1B);

}  // namespace

// Sums amounts and quantities per key while keeping the order in which keys first appeared.
// positions_ holds indexes into entries_, which stay valid as entries_ grows; adding 5 and then 7
// under one key leaves a single entry of 12.
KeyedSums::Entry& KeyedSums::Add(const QString& key, double amount, double quantity) {
  auto found = positions_.find(key);
  if (found == positions_.end()) {
    found = positions_.insert(key, static_cast<int>(entries_.size()));
    entries_.push_back({key});
  }
  Entry& entry = entries_[*found];
  entry.amount += amount;
  entry.quantity += quantity;
  return entry;
}

QString JoinKey(const QStringList& parts) { return parts.join(kEscape); }
QStringList SplitKey(const QString& key) { return key.split(kEscape); }

VoucherBuilder::VoucherBuilder(TGnlFat& fat, const VoucherInput& input)
    : fat_(fat),
      ust_(fat.Ust),
      prm_(fat.Prm),
      input_(input),
      direction_(input.direction),
      provider_(*input.provider),
      detail_query_(input.accounting_detail) {
  // The lines are copied, so later changes to klm_ do not reach the document's own lines.
  for (const auto& line : fat.Kalemler().KlmList()) klm_.push_back(*line);
}

// Defined here, where the types owned through unique_ptr are complete, as their deletion requires.
VoucherBuilder::~VoucherBuilder() = default;

// True means there is nothing to post. Build then returns true as well, so a skipped document
// counts as a success.
bool VoucherBuilder::Gated() const {
  const TG_VClass& session = GV();
  if (!session.Mh_Hes_Ent) return true;
  if (Incoming() ? !session.Ent_F.alis_fatura_ent : !session.Ent_F.satis_fatura_ent) return true;
  const TAltFat kind = ust_.FtIrSip;
  if (kind == afAlTalep || kind == afAlTeklif || kind == afSatTalep || kind == afSatTeklif) return true;
  return fat_.Flagler.Has(fgBedelsizFat);
}

// Runs the whole posting. The helpers are created first because the passes below depend on them,
// and the currency rate is computed before the posting steps because SatirEkle divides by it.
bool VoucherBuilder::Build() {
  if (Gated()) return true;
  if (!detail_query_) {
    // The branch's own detail rows, as the posting run reads them.
    own_detail_query_ = std::make_unique<TXQuery>();
    own_detail_query_->SetSQL("Select * From TBLStMuhDetay Where Sube_Kodu = " +
                              QString::number(fat_.SubeKodu()));
    detail_query_ = own_detail_query_.get();
  }
  check_query_ = std::make_unique<TXQuery>();
  description_row_ = BosTabloSorgusu(fat_);
  kkeg_ = std::make_unique<TKKEGManager>(fat_);
  totals_document_ = std::make_unique<TotalsDocument>(EngineTotalsDocument(fat_));
  // The totals work on the builder's own header and lines through pointers, so klm_ must not gain
  // or lose elements from here on.
  totals_document_->Ust = &ust_;
  totals_document_->Kalemler.clear();
  for (TGnlKalem& line : klm_) totals_document_->Kalemler.push_back(&line);
  totals_document_->YedekKalemler = totals_document_->Kalemler;
  totals_ = std::make_unique<DocumentTotals>(*totals_document_);
  line_ = Enteg_rec{};
  has_lines_ = !klm_.empty();
  if (has_lines_) first_currency_ = klm_.front().STra_DOVTIP;

  PrepareImportCopies();
  ReadSpecialCode1Account();
  bool ok = true;
  if (fat_.GetDepoBelgesiMi()) {
    ok = WarehouseLinePass();
    ComputeCurrencyRate();
    ok = ok && WarehouseVoucher();
  } else if (LinePass()) {
    // The non-deductible-expense manager lowers the document's VAT as it takes each line.
    ust_.KDV = fat_.Ust.KDV;
    ust_.KDVDetay = fat_.Ust.KDVDetay;
    ComputeCurrencyRate();
    LoadDiscountPairs();
    ReconcileVat();
    // The chain stops at the first step that fails. FisiIsle stands last because it sends what the
    // earlier steps collected in lines_, so nothing is handed over from a half-built voucher.
    ok = ChooseCounterAccount() && GoodsLines() && DiscountLines() && ExtraCostLines() &&
         WithholdingLines() && OtvLines() && OtvWithholdingLine() && RoundingLine() && ImportLines() &&
         VatLines() && CurrentAccountLines() && FisiIsle();
  } else {
    ok = false;
  }
  // What the voucher leaves on the document.
  fat_.Ust.KDVDetay = ust_.KDVDetay;
  // These values go back to the document even when a step has failed, including the reconciled
  // rate slots above.
  fat_.Ust.IndKdvKKEGMatrah = ust_.IndKdvKKEGMatrah;
  fat_.Ust.IndKDVEkDeger = ust_.IndKDVEkDeger;
  fat_.Ust.Cari.Isim = ust_.Cari.Isim;
  if (!ok) Fail();
  return ok;
}

// For imports with ITHMUHYAZMA set to E, clears the five import costs and sets both unit prices to
// Yed_Bf, in the builder's copies.
void VoucherBuilder::PrepareImportCopies() {
  if (!fat_.Flagler.Has(fgIthalat) || prm_.ITHMUHYAZMA != u'E') return;
  for (int cost = 0; cost < 5; ++cost) ust_.Ithalat.Tutar[cost] = 0;
  for (TGnlKalem& line : klm_) line.STra_NF = line.STra_BF = line.Yed_Bf;
}

void VoucherBuilder::ReadSpecialCode1Account() {
  // Character codes below 33 are blanks and control characters, which count as no code; the
  // account then stays unset.
  if (ust_.Kod1.unicode() < 33) return;
  special_code1_account_ =
      QueryString("Select Hesap_Kodu From Ozelkod1 Where Ozelkod = $0", QString(ust_.Kod1));
}

// Finds how much local currency one unit of foreign currency is worth; 0 means no rate. If
// GetDovizliDovizsiz holds, the first line decides: a price of 3200 against 100 in currency gives
// 32. Otherwise the document totals are divided, provided the lines pass the currency check below.
void VoucherBuilder::ComputeCurrencyRate() {
  rate_ = 0;
  if (!has_lines_) return;
  const TGnlKalem& first = klm_.front();
  if (GetDovizliDovizsiz(fat_)) {
    rate_ = first.STra_DOVFIAT > 0 ? first.STra_BF / first.STra_DOVFIAT : 0;
    return;
  }
  bool shared = true;
  // A mismatch counts when the first line has a currency and a currency price and DOVIZ_TAKIP is
  // E; in other cases the lines are taken as sharing one currency.
  for (const TGnlKalem& line : klm_)
    if (first.STra_DOVTIP >= 1 && first.STra_DOVFIAT > 0 && prm_.DOVIZ_TAKIP == u'E' &&
        line.STra_DOVTIP != first.STra_DOVTIP)
      shared = false;
  if (shared && ust_.DovizTut != 0) rate_ = ust_.GenelToplam / ust_.DovizTut;
}

bool VoucherBuilder::Return() const { return ust_.Tipi == ftIade || ust_.Tipi == ftZIade; }

bool VoucherBuilder::PurchaseKind() const { return IsKind(ust_.FtIrSip, {afAFat, afAIrs, afASip}); }

bool VoucherBuilder::SalesKind() const { return IsKind(ust_.FtIrSip, {afSFat, afSIrs, afSSip}); }

double VoucherBuilder::Round(double value) const { return RoundDecimal(fat_.KDSVal[kdstTutar], value); }

int VoucherBuilder::PaymentDays() const {
  return CariOdemeGunu(ust_, prm_, fat_.VadeTop, fat_.CarideBolunsun, first_currency_);
}

// The tests run from the strongest reason down, and the second one relies on the order of the
// TAltFat values.
int VoucherBuilder::KayitTipi() const {
  if (!Onaylandimi(fat_.Yeni(), fat_.Ust)) return 1;
  if (!fat_.GetDepoBelgesiMi() && ust_.FtIrSip > afAFat) return 1;
  if (fat_.Flagler.Has(fgSipIrsFat)) return 1;
  // The condition covers both sides of the or: 2 results when the old gross total is zero or an
  // old voucher was found, and 4 otherwise.
  return fat_.EskiUst.BrutTutar == 0 || input_.old_voucher_found ? 2 : 4;
}

// Remembers found and missing accounts alike, so a code used on many lines is looked up once per
// builder.
bool VoucherBuilder::AccountExists(const QString& code) {
  if (const auto known = checked_accounts_.constFind(code); known != checked_accounts_.cend()) return *known;
  QString name;
  return checked_accounts_[code] = PostingAccountName(code, name, check_query_.get());
}

bool VoucherBuilder::AddLine(int kind, int ok_message, int failure_message) {
  return AddLine(kind, ok_message, failure_message, {});
}

bool VoucherBuilder::AddLine(int kind, int ok_message, int failure_message, const QString& prefix) {
  return Report(SatirEkle(kind), prefix, ok_message, failure_message);
}

// Texts are kept by number, so repeated line messages do not fetch them again.
const QString& VoucherBuilder::Message(int number) {
  auto text = texts_.find(number);
  if (text == texts_.end()) text = texts_.insert(number, Text(number));
  return *text;
}

// Logs the matching message and returns ok unchanged, which lets callers report and return in one
// expression.
bool VoucherBuilder::Report(bool ok, const QString& prefix, int ok_message, int failure_message) {
  fat_.FHata->Ekle(ok ? htBilgi : htHata, prefix + Message(ok ? ok_message : failure_message));
  return ok;
}

// Completes line_ and appends it to lines_. It writes the description, code, dates, amount and
// currency back into line_, so callers must set whatever the next line needs afresh. False means
// the account does not exist.
bool VoucherBuilder::SatirEkle(int kind) {
  const TG_VClass& session = GV();
  if (!session.Mh_Hes_Ent) return true;
  // A zero amount stores nothing but still counts as success, so callers need not test for it.
  if (line_.Tutar == 0) return true;
  if (fat_.Flagler.Has(fgEfatura) && !fat_.Flagler.Has(fgEfaturaSakla)) return true;
  if (fat_.Flagler.Has(fgIncompleted)) return true;

  QString description;
  GetCariMuhAciklama(kind, *description_row_, line_.Aciklama, description);
  line_.Aciklama = description;
  QString code = line_.Kod;
  // Replaces the last two characters of a 191 or 391 account with the month of the integration
  // date: in March, 39101001 becomes 39101003.
  if (prm_.KDVFARKLIKOD == u'E' && (code.startsWith("191") || code.startsWith("391")) && code.size() >= 2)
    line_.Kod = code.left(code.size() - 2) +
                QString::number(ToQDate(ust_.Entegre_Trh).month()).rightJustified(2, u'0');
  line_.EvrakTarihi = ust_.Tarih;
  line_.yontem = u'E';
  // This fallback has to read line_.Tarih before the next statement overwrites it with the
  // integration date.
  if (line_.EvrakTarihi == 0) line_.EvrakTarihi = line_.Tarih;
  line_.Tarih = ust_.Entegre_Trh;
  line_.EntegrefKey = input_.reference_key;
  line_.KayitTipi = KayitTipi();
  // Rounding is done on the magnitude and the sign is put back, so opposite amounts round to the
  // same figure and still cancel out.
  line_.Tutar = line_.Tutar <= 0 ? -Round(std::fabs(line_.Tutar)) : Round(line_.Tutar);

  const bool clear_currency = fat_.DovizTutarSifirla && GetPrgParamBool("FATURA", "DOVIZTIPSIFIRLA");
  if (!clear_currency && !IsKind(ust_.FtIrSip, {afDepo, afLokalDepo, afAmbarG, afAmbarC})) {
    // Without a rate the line gets at most a currency type. With one, the currency amount is the
    // unsigned amount divided by the rate: -3200 at 32 gives 100.
    if (rate_ <= 0) {
      if (prm_.DOVIZ_TAKIP == u'E') line_.Doviz_Tipi = first_currency_;
    } else {
      int currency = first_currency_;
      for (const TGnlKalem& line : klm_)
        if (currency == 0 && line.STra_DOVTIP != 0) currency = line.STra_DOVTIP;
      line_.Doviz_Tipi = currency;
      line_.DovTut = std::fabs(line_.Tutar) / rate_;
    }
  }
  if (fat_.DovizTutarSifirla) line_.Doviz_Tipi = 0;

  // The check comes after the month has been put into the code, so it tests the account that is
  // really posted.
  const bool exists = AccountExists(line_.Kod);
  Report(exists, line_.Kod, 1497, 1498);
  if (!exists) return false;

  line_.Kull_Id = session.Kavrel_User;
  if (ust_.FtIrSip == afAIrs && fat_.Flagler.Has(fgAlisIrsMuh)) line_.MGecDK = "DD";
  const bool customer_card = KrediKartiVar(ust_, prm_);
  if (customer_card) line_.MGecDK = ust_.FtIrSip == afAFat ? "CA" : "CB";
  EDefterBelgeBilgisiYaz();
  // A mirrored line is stored before the line itself, so 500 gives -500 and 500 and the pair
  // leaves the balance unchanged. Either kind of credit card turns this off.
  if (kind == kCurrentAccountLine && KapaliFaturaCariyeYaz(ust_, prm_) && !customer_card &&
      !FirmaKrediKartiVar(ust_, prm_)) {
    Enteg_rec reverse = line_;
    reverse.Tutar = -reverse.Tutar;  // the currency amount has no sign: the amount's gives the side
    lines_.push_back(reverse);
  }
  lines_.push_back(line_);
  return true;
}

// Composes line_.Aciklama from up to ten characters of the customer name, the document number and
// an ending chosen by letter; an unknown letter adds no ending. Call it before AddLine, which
// passes the text on to GetCariMuhAciklama.
void VoucherBuilder::SatirAciklamasi(QChar letter) {
  const QString number = NormalizeBelgeNo(
      QString(ust_.Gib_Fatirs_No).isEmpty() ? QString(ust_.FatIrs_No) : QString(ust_.Gib_Fatirs_No));
  // This changes the builder's header and not just the text: Build copies the name back to the
  // document at the end.
  if (ust_.Cari.ACIK2 == "XX") ust_.Cari.Isim = "MUHTELIF MUSTERI";
  const QString name = ust_.Cari.Isim.left(10);
  QString text;
  if (QString(ust_.Aciklama).isEmpty() || prm_.FACIK_KUL != u'E') {
    text = name + ".";
    if (Incoming())
      text += "FT.NIZ NO:" + number;
    else if (IsKind(ust_.FtIrSip, {afSIrs, afAIrs}) && !fat_.Flagler.Has(fgIrsdenFata))
      text += "IRS.N:" + QString(ust_.FatIrs_No);
    else
      text += "FT.MIZ NO:" + number;
  } else {
    text = name + "." + QString(ust_.Aciklama).left(20) + " NO:" + number;
  }
  switch (letter.unicode()) {
    case 'E':
      text += prm_.FAT_ALTM1_TANIM;
      break;
    case 'F':
      text += prm_.FAT_ALTM2_TANIM;
      break;
    case 'G':
      text += prm_.FAT_ALTM3_TANIM;
      break;
    case 'H':
      text += " YUVARL";
      break;
    case 'I':
      text += " ISK.";
      break;
    case 'K':
      text += " KDVSI";
      break;
    case 'O':
      text += GetPrgParamBool("FATURA", "OZELILETISIMVERGISI") ? " ÖİV" : " ÖTV";
      break;
    case 'P':
      text += " GEKAP ";
      break;
    case 'R':
      text += " GEKAP AMBALAJ";
      break;
    case 'S':
      text += " ÖTV TEVKIFAT";
      break;
    default:
      break;
  }
  if (ust_.FtIrSip == afAIrs && fat_.Flagler.Has(fgAlisIrsMuh)) text += number + " NOLU IRSALIYE";
  // Swaps the shortened name for as much of the full one as fits in 100 characters. If the rest of
  // the text takes 30, up to 70 characters of the name are used.
  if (GetPrgParamBool("GENEL", "BELGENODUZENLE") && text.size() < 100) {
    const QString rest = text.mid(name.size());
    text = ust_.Cari.Isim.left(100 - rest.size()) + rest;
  }
  // Comes last because it replaces the whole text composed above.
  if (TecilTerkinFaturasiMi(ust_, prm_) && fat_.Flagler.Has(fgDekIhrIth)) text = ust_.CaMuhAcik[1];
  line_.Aciklama = text;
}

// Fills the document type, number and date for the ledger; depot kinds are left untouched. It may
// also overwrite Aciklama for POS documents, so SatirEkle calls it after setting the description
// and before copying the line.
void VoucherBuilder::EDefterBelgeBilgisiYaz() {
  const TAltFat kind = ust_.FtIrSip;
  if (kind == afDepo || kind == afLokalDepo) return;
  const QString official = ust_.Gib_Fatirs_No;
  // The official number has priority. The document's own number is used when an actual date is
  // set, and otherwise the number stays empty.
  line_.Belge_No = !official.isEmpty()        ? official
                   : DateSet(ust_.FiiliTarih) ? QString(ust_.FatIrs_No)
                                              : QString();
  if (GetPrgParamBool("EDEFTER", "FATURA_KAYIT_TARIHI_KULLANILSIN"))
    line_.Belge_Tarih = ust_.Tarih;
  else
    line_.Belge_Tarih =
        DateSet(ust_.FiiliTarih) && ust_.FiiliTarih != ust_.Tarih ? ust_.FiiliTarih : ust_.Tarih;

  const TGnlFatEk& ek = fat_.Ek;
  // The first matching branch wins. Some branches replace the number and date set above, while the
  // others change the type alone.
  if (ust_.SipIrsFatFlag == u'Z') {
    line_.Belge_Tipi = "Z Raporu";
  } else if (fat_.Flagler.Has(fgOkcBilgi) && !QString(ek.OKCFisno).isEmpty() && OkcBilgisiKullanilir(fat_)) {
    line_.Belge_Tipi = ek.OKCFisTip;
    line_.Belge_Tarih = ek.OKCTarih;
    line_.Belge_No = ek.OKCFisno;
  } else if (fat_.Flagler.Has(fgPosFisi) && ust_.Tipi != ftIade) {
    line_.Belge_Tipi = "Z Raporu";
    line_.Belge_Tarih = ust_.Tarih;
    // Pads the number with zeros to four characters, so 57 becomes 0057.
    line_.Belge_No = QString(ust_.ZRaporNo).rightJustified(4, u'0');
    line_.Aciklama = "ÖKC SATISLARI";
  } else if (fat_.Flagler.Has(fgPosFisi)) {
    line_.Belge_Tipi = "Gider Pusulası";
    line_.Belge_Tarih = ust_.Tarih;
    line_.Belge_No = ust_.ZRaporNo;
    line_.Aciklama = DateToStr(ust_.Tarih) + "/" + ust_.ZRaporNo + " GID.P";
  } else if (kind == afAFat && QString(ek.OKCFisno) == "Navlun") {
    line_.Belge_Tipi = "Navlun";
  } else {
    line_.Belge_Tipi = "Fatura";
  }

  if (kind == afSFat && ust_.Tipi == ftIhracat)
    line_.KaynakDovKurBilgisi = "İhracat Sözleşmesi";
  else if (kind == afAFat && ust_.Tipi == ftIhracat)
    line_.KaynakDovKurBilgisi = "İthalat Sözleşmesi";
  else
    line_.KaynakDovKurBilgisi = GetBFormDovKur(kind == afSFat   ? kBFormSale
                                               : kind == afAFat ? kBFormPurchase
                                                                : kBFormOther);
}

// Decides whether FisiIsle compares the two sides of the voucher. If neither detailed-account case
// applies, the answer depends on whether kkeg_ sees a cost-item invoice.
bool VoucherBuilder::BalanceCheckRuns() const {
  const TCari_entegre& accounts = GV().Ent_C;
  const bool detailed = Incoming() ? accounts.muh_satd : accounts.muh_mustd;
  const bool cigarette = ust_.Cari.SigaraCari && std::any_of(klm_.begin(), klm_.end(),
                                                             [](const TGnlKalem& l) { return l.SigaraStok; });
  if (!IsType(ust_.Tipi, {ftBos, ftKapali, ftMuhtelIf}) && detailed && (!Return() || cigarette)) return true;
  const bool rounding_switch = GetPrgParamBool("FATURA", "KAPALIFATYUVARLAMAFARK");
  const bool by_card = (KrediKartiVar(ust_, prm_)) || (FirmaKrediKartiVar(ust_, prm_));
  if (ust_.Tipi == ftKapali && ust_.GenelToplam != 0 && (by_card || rounding_switch) &&
      (!KapaliFaturaCariyeYaz(ust_, prm_) || rounding_switch) && detailed)
    return true;
  return kkeg_->IsMaliyetKalemFaturasi();
}

// Balances the collected lines, sends them to the provider and copies the voucher's number and
// codes to the document. The provider's last error decides between success and failure.
bool VoucherBuilder::FisiIsle() {
  const QString branch = QString::number(fat_.SubeKodu());
  if (lines_.empty()) {
    provider_.ProcessNewRecord(branch);
    if (provider_.GetLastError().isEmpty()) return true;
    // An old voucher that was not taken back must not pass as posted.
    fat_.FHata->Ekle(htHata, provider_.GetLastError());
    return false;
  }
  if (BalanceCheckRuns()) {
    double difference = 0;
    // The sign of an amount gives its side, so a balanced voucher sums to zero and the remainder
    // is the difference to remove.
    for (const Enteg_rec& line : lines_) difference += line.Tutar;
    Enteg_rec& first = lines_.front();
    const bool rounding_switch = GetPrgParamBool("FATURA", "KAPALIFATYUVARLAMAFARK");
    const bool by_card = (KrediKartiVar(ust_, prm_)) || (FirmaKrediKartiVar(ust_, prm_));
    const bool to_account = KapaliFaturaCariyeYaz(ust_, prm_);
    // For these closed invoices the lines are expected to sum to the grand total instead of zero,
    // so the total is taken off first.
    if (ust_.Tipi == ftKapali && (by_card || rounding_switch) && ust_.GenelToplam != 0 && !to_account)
      difference -= ust_.GenelToplam;
    difference = Round(difference);
    // Converts the difference at the first line's own ratio: with 100 in currency for an amount of
    // 3200, a difference of 0.32 becomes 0.01.
    const double currency_difference =
        first.DovTut != 0 && first.Tutar != 0 ? first.DovTut / first.Tutar * difference : 0;
    if (difference != 0) {
      // A separate rounding line is used here, copied from the first line so that it keeps the
      // same header data. A difference of 0.02 gives a line of -0.02. It is appended directly, so
      // its account is checked at this point.
      if (GetPrgParamBool("FATURA", "BELGEBAZINDAYUVARLAMA")) {
        line_ = first;
        SatirAciklamasi(u'H');
        line_.Tutar = -difference;
        line_.DovTut = -currency_difference;
        const TFatura_entegre& invoices = GV().Ent_F;
        line_.Kod = line_.Tutar <= 0 && IsVersionAtLeast(9, 0, 26) ? invoices.alacakyuvarlamakodu
                                                                   : invoices.yuvarlamakodu;
        const bool exists = AccountExists(line_.Kod);
        Report(exists, line_.Kod, 1861, 1862);
        if (!exists) return false;
        lines_.push_back(line_);
      } else if (!(ust_.Tipi == ftKapali && to_account && rounding_switch) || std::fabs(difference) < 1) {
        first.Tutar -= difference;
        first.DovTut -= currency_difference;
      }
    }
  }
  // The approval fields are stamped here, after balancing, so a rounding line receives them too.
  for (Enteg_rec& line : lines_) {
    line.OnayTipi = ust_.OnayTipi;
    line.OnayNum = ust_.OnayNum;
    provider_.AddToAccList(line);
  }
  provider_.ProcessNewRecord(branch);
  if (!provider_.GetLastError().isEmpty()) {
    fat_.FHata->Ekle(htHata, provider_.GetLastError());
    return false;
  }
  // Read after the error check, so the document takes over voucher data from a successful run.
  fat_.FMuhFisAyKod = provider_.XPrintAyKodu;
  fat_.FMuhFisNo = provider_.GetXFisNo();
  fat_.FMuhFisYilKod = provider_.XPrintYilKodu;
  fat_.FCanPrintMuhFis = provider_.CanDoPrint;
  return true;
}

// Reports the failure and leaves a log record. The provider's error is read before the other calls
// to it, and its list is cleared so that the record holds just line_, the last line being worked
// on.
void VoucherBuilder::Fail() {
  const QString error = provider_.GetLastError();
  fat_.FHata->Ekle(htHata, error.isEmpty() ? Text(1542) : Text(1542) + "\r\n" + error);
  line_.Kull_Id = GV().Kavrel_User;
  provider_.ClearAccList();
  provider_.AddToAccList(line_);
  provider_.ProcessLogRecord(QString::number(GV().Kavrel_Sube()), "T:" + QString(KindLetter(ust_.FtIrSip)) +
                                                                      " N:" + ust_.FatIrs_No +
                                                                      " CK:" + ust_.Cari.Kod + " FT.HATA");
}

// The builder lives for this one call. True also covers documents that needed no voucher, so it
// does not prove that one was created.
bool MuhasebeFisOlustur(TGnlFat& fat, const VoucherInput& input) {
  VoucherBuilder builder(fat, input);
  return builder.Build();
}
