/*
 * Turns a document header into current-account records and hands them to the engine's stored
 * procedure call. AccountWriter works in steps that share its members: the code text must exist
 * before the description, and the description step also finds the tax-only flags that the choice
 * of rows and the due date read. Rows() then picks one way to split the total and returns the
 * finished list, and WriteRow turns each entry into a record, adds the closing record of a settled
 * invoice and writes the matching due row. Errors leave as exceptions, so the result is true
 * whenever the call returns.
 */
#include "trade/documents/account_postings.h"

#include <cmath>
#include <map>
#include <vector>

#include "controls/dialogs/error_list.h"
#include "core/baselib/messages.h"
#include "core/baselib/number_kinds.h"
#include "core/baselib/numbers.h"
#include "core/baselib/switches.h"
#include "core/modules/module_object.h"
#include "database/dataset/stored_procedure.h"
#include "finance/accounting/account_descriptions.h"
#include "finance/accounts/account_movement.h"
#include "platform/base/exception.h"
#include "platform/base/text.h"
#include "trade/engine/document.h"
#include "trade/library/document_switches.h"
#include "trade/lines/document_lines.h"
#include "trade/posting/document_predicates.h"
#include "trade/totals/due_rows.h"

namespace {

constexpr int kTradeModule = 1;
// Module number for the exchange-difference title; Text() reads the other messages under
// kTradeModule.
constexpr int kCommonModule = 255;
// The posting kinds of the accounting library's descriptions.
constexpr int kDocumentPosting = 9;
constexpr int kReturnPosting = 10;
// The cut applies to the codes alone, before the brackets of the description are put around them.
constexpr int kCodeTextLength = 10;
constexpr int kDescriptionLength = 50;
// Default day for a VAT-only total in DueDate; the instalment rows take their days from Gunler
// instead.
constexpr int kLastInstalmentDay = 25;

// HAREKET_TURU of a document's row, of a return's, and of the row that closes a settled invoice.
constexpr QChar kDocumentRow = u'B';
constexpr QChar kReturnRow = u'C';
constexpr QChar kClosingRow = u'D';

enum Message {
  kVatOnly = 507,
  kReturn = 3093,
  kSalesOrder = 3094,
  kSalesInvoice = 3095,
  kPurchaseOrder = 3096,
  kPurchaseInvoice = 3097,
  kSalesNumber = 3098,
  kPurchaseNumber = 3099,
  kPurchaseWaybill = 3100,
  kSalesWaybill = 3101,
  kConsumptionTaxOnly = 3102,
  kWarehouseDocument = 3103,
};
constexpr int kExchangeDifferenceInvoice = 6974;

QString Text(int number) { return GetModulMessageText(number, kTradeModule); }
bool Yes(QChar letter) { return letter == u'E'; }
bool IsReturn(TFatTip type) { return type == ftIade || type == ftZIade; }
// A null character, a control character and a blank all compare at or below the space, so an unset
// code adds nothing.
bool Printable(QChar letter) { return letter > u' '; }

// One row to write, before the parts that every row of the document shares.
struct Row {
  double amount = 0;  // with its sign: positive is the document's own side
  TDateTime due = 0;
  double currency_amount = 0;
  QString project;
  // First character of the split's report code. Record uses the header's Kod2 instead when the
  // CRapKod setting is on.
  QChar report_code;
  QString condition;  // in place of the document's condition code
  // Kept apart from the text, so that a group with an empty condition code still replaces the
  // header's code.
  bool own_condition = false;
};

// Serves one posting. Where the posting brings its own header, amounts and accounts come from that
// header, while lines, flags and the due tree still come from the engine.
class AccountWriter {
 public:
  // receiving_ is computed from ust_, so ust_ has to stay declared before it: members are
  // initialised in the order of their declaration.
  AccountWriter(TGnlFat& fat, const AccountPosting& posting)
      : fat_(fat),
        posting_(posting),
        ust_(posting.header ? *posting.header : fat.Ust),
        prm_(fat.Prm),
        receiving_(AltFatInfo(ust_.FtIrSip).direction == u'G') {}

  // The order matters: ChooseAccount sets the transport flag and BuildDescription the tax flags
  // that Rows() tests. Rows() runs once, before the first write, and fills due_rows_ in the same
  // order as its result.
  bool Write() {
    if (Skipped()) return true;
    fat_.KSPCall().StoredProcName = "KSP_CAHAR_DBOP";
    ChooseCurrency();
    BuildCodeText();
    ChooseAccount();
    BuildDescription();
    for (const Row& row : Rows()) WriteRow(row);
    return true;
  }

 private:
  // True means that nothing is written. A document flagged fgBedelsizFat is skipped too, unless
  // TUTARSIZCAHAR and fgDekIhrIth are both on; then its rows are written with zero amounts, and
  // the engine's own DovizTutarSifirla flag is set as well.
  bool Skipped() {
    if (ust_.Numune || fat_.Temporary() || fat_.Flagler.Has(fgCariyeYazma)) return true;
    // A range test: it relies on the request and offer kinds standing together in the enum.
    if (ust_.FtIrSip >= afAlTalep && ust_.FtIrSip <= afSatTeklif) return true;
    if (!fat_.Flagler.Has(fgBedelsizFat)) return false;
    zero_amounts_ = GetPrgParamBool("FATURA", "TUTARSIZCAHAR") && fat_.Flagler.Has(fgDekIhrIth);
    if (zero_amounts_) fat_.DovizTutarSifirla = true;
    return !zero_amounts_;
  }

  // An early return leaves type and total at 0, so the rows carry no currency. That covers a total
  // equal to its VAT when the account has a domestic currency type.
  void ChooseCurrency() {
    if (!Yes(prm_.DOVIZ_TAKIP) || fat_.DovizTutarSifirla) return;
    if (ust_.GenelToplam == ust_.KDV && ust_.Cari.YurtIciDovTip != 0) return;
    if (fat_.Flagler.Has(fgKurFarkiFat)) {
      currency_type_ = ust_.DovizTip;
    } else {
      // The first line with a positive type decides for the whole document: types 0, 2, 1 give 2.
      for (const auto& line : fat_.Kalemler().KlmList())
        if (line->STra_DOVTIP > 0) {
          currency_type_ = line->STra_DOVTIP;
          break;
        }
    }
    currency_total_ = ust_.DovizTut;
  }

  // The discount rate goes in last, so the cut to ten characters drops it first. Kod1 "A", a blank
  // Kod2 and condition "K30" give "AK30".
  void BuildCodeText() {
    if (Printable(ust_.Kod1)) code_text_ += ust_.Kod1;
    if (Printable(ust_.Kod2)) code_text_ += ust_.Kod2;
    code_text_ += ust_.KosulKodu;
    if (Yes(prm_.CARIYE_ISK_YAZILSIN)) code_text_ += SayiFormatiOlustur(5, false, false, ust_.Gen_Isk[0].O);
    code_text_ = code_text_.left(kCodeTextLength);
  }

  // Order of choice: the transport account, then the account the posting names, then the header's
  // customer. An empty transport account falls through to the other two, though the transport flag
  // stays set.
  void ChooseAccount() {
    special_transport_ = TGnlFat::OzelNakliyeVarmi(prm_, ust_.FtIrSip);
    if (special_transport_ && !ust_.TesCari.Kod.isEmpty())
      account_ = ust_.TesCari.Kod;
    else
      account_ = posting_.account.isEmpty() ? QString(ust_.Cari.Kod) : posting_.account;
  }

  // Later assignments win over earlier ones: a non-empty number replaces the text for closed
  // invoices, the header's own note replaces both, a tax-only text replaces the note, and the
  // warehouse text replaces everything, code text included.
  void BuildDescription() {
    const TAltFat kind = ust_.FtIrSip;
    const QString prefix = IsReturn(ust_.Tipi) ? Text(kReturn) + ' ' : QString();
    const QString& number = posting_.number_text;
    if (receiving_)
      description_ = prefix + Text(kind == afASip ? kPurchaseOrder : kPurchaseInvoice) + ' ' + number;
    else
      description_ = prefix + Text(kind == afSSip ? kSalesOrder : kSalesInvoice) + ' ' + number;
    if (ust_.Tipi == ftKapali && GetPrgParamBool("FATURA", "KAPALIFATACIK"))
      if (const QString text = ReadPrgParam("FATURA", "KAPALIFATACIK"); !text.isEmpty()) description_ = text;
    if (!number.isEmpty()) {
      if (GetPrgParamBool("FATURA", "CAHARACIKLAMA"))
        description_ = Text(receiving_ ? kPurchaseInvoice : kSalesInvoice);
      else
        description_ = prefix + Text(receiving_ ? kPurchaseNumber : kSalesNumber) + ' ' + number;
    }
    if (!fat_.Flagler.Has(fgIrsdenFata)) {
      if (kind == afAIrs) description_ = Text(kPurchaseWaybill);
      if (kind == afSIrs || kind == afSBirIrs) description_ = Text(kSalesWaybill);
    }
    if (!ust_.Aciklama.isEmpty() && Yes(prm_.FACIK_KUL)) description_ = ust_.Aciklama;
    // With TUTARSIZCAHAR on, a total of 0 is kept out of the comparisons, as it would equal a tax
    // of 0 and pass for a tax-only document.
    if (!fat_.Hediye && (!GetPrgParamBool("FATURA", "TUTARSIZCAHAR") || ust_.GenelToplam != 0)) {
      // A total that is both taxes at once is read as the consumption tax.
      consumption_tax_only_ = ust_.GenelToplam == ust_.OTV;
      // A total of 18 with KDV 18 and OTV 0 counts as VAT only.
      vat_only_ = !consumption_tax_only_ && ust_.GenelToplam == ust_.KDV;
      if (vat_only_) description_ = Text(kVatOnly);
      if (consumption_tax_only_) description_ = Text(kConsumptionTaxOnly);
    }
    // Ten code characters take 13 places with the blank and the brackets, so a description longer
    // than 37 loses the end of the bracketed part.
    if (!code_text_.isEmpty())
      description_ = (description_ + " (" + code_text_ + ')').left(kDescriptionLength);
    if (fat_.GetDepoBelgesiMi()) description_ = Text(kWarehouseDocument);
  }

  bool VatDueApart() const { return Yes(prm_.kdv_vade_tar) && Yes(prm_.KDV_AYRILSIN); }

  // The VAT posted apart falls due in the next month, on the day that the switch names or on the 25th.
  TDateTime DueDate() const {
    if (!vat_only_ || !VatDueApart()) return ust_.OdemeTarihi;
    // Only year and month are used from here; addMonths may already have moved the day.
    const QDate next = ToQDate(ust_.Tarih).addMonths(1);
    int day = kLastInstalmentDay;
    // A setting below 1, or one that is no number and so reads as 0, leaves the 25th in place.
    if (GetPrgParamBool("FATURA", "KDVVADEGUN"))
      if (const int chosen = ReadPrgParam("FATURA", "KDVVADEGUN").toInt(); chosen >= 1) day = chosen;
    // The day is held within the month: a document of 31 January with day 30 falls due on 28
    // February, or on the 29th in a leap year.
    return EncodeDate(next.year(), next.month(), std::min(day, next.daysInMonth()));
  }

  // A credit for what the company owes: receipts, and a transfer that reaches no branch when the switch says
  // so.
  bool CreditSide() const {
    const bool transfer_to_nobody = ust_.FtIrSip == afDepo && ust_.GirisCikisKod.Giris == 0 &&
                                    GetPrgParamBool("FATURA", "DEPOCARIALACAK");
    return receiving_ || transfer_to_nobody;
  }

  // Guards both the instalments and the due tree. A VAT-only total that falls due apart stays
  // whole, because DueDate gives it a single date of its own.
  bool SplitsRows() const {
    return fat_.CarideBolunsun && !fat_.Hediye && !consumption_tax_only_ && !(VatDueApart() && vat_only_);
  }

  // The first case that fits wins: transport, instalments, due tree, projects or conditions, and
  // last one row for the whole total.
  std::vector<Row> Rows() {
    if (special_transport_) return {SpecialTransportRow()};
    if (SplitsRows() && ust_.Bolor[0] != 0) return InstalmentRows();
    const bool invoice_or_waybill = ust_.FtIrSip <= afAIrs;
    if (SplitsRows() && invoice_or_waybill && !fat_.VadeTop.IsEmpty() &&
        (RiskAsanlariVadele(ust_) || Yes(prm_.vade_gun) || Yes(prm_.vade_tar)))
      return DueTreeRows();
    if ((Session().Proje_Uygulamasi || Yes(prm_.Betekmi)) && ust_.Cari.ProjeDetay && !fat_.Hediye &&
        !consumption_tax_only_)
      return ProjectRows();
    Row row{.amount = ust_.GenelToplam, .due = DueDate(), .currency_amount = currency_total_};
    if (Session().Proje_Uygulamasi) row.project = ust_.Proje_Kodu;
    return {row};
  }

  // An amount of 1000 at a VAT rate of 20 gives 1200. The row also replaces the description built
  // earlier, and Record puts it on the credit side whatever its sign.
  Row SpecialTransportRow() {
    special_transport_amount_ =
        RoundDecimal(fat_.KDSVal[kdstTutar], ust_.OzelNakTutar * (1 + prm_.NAKLIYE_KDV_ORANI / 100.0));
    description_ = ust_.TesCari.Kod.isEmpty() ? ust_.Cari.Isim : ust_.TesCari.Isim;
    return {.amount = special_transport_amount_, .due = DueDate(), .currency_amount = currency_total_};
  }

  // Divides by the absolute total, so callers pass positive amounts: 100 of a total of -200 with
  // 50 in currency gives 25. A zero total gives 0 instead of a division by zero.
  double CurrencyShare(double amount) const {
    return ust_.GenelToplam == 0 ? 0 : currency_total_ * amount / std::abs(ust_.GenelToplam);
  }

  // Bolor holds either amounts that already add up to the total or mere ratios. With a total of
  // 100, three entries of 1 and a sum of 3, each share of 33.33 is cut to 33 and the first row
  // takes the remaining 1, giving 34, 33 and 33.
  std::vector<Row> InstalmentRows() {
    const double total = std::abs(ust_.GenelToplam);
    const double shares = BolorToplam(ust_);
    const bool as_they_stand = std::abs(shares - total) < 0.0001;
    std::vector<Row> rows;
    double fractions = 0;
    // The first zero ends the list; entries behind it are not looked at.
    for (int at = 0; at < kInstalmentCount && ust_.Bolor[at] != 0; ++at) {
      double amount = ust_.Bolor[at];
      if (!as_they_stand) {
        const double share = ust_.Bolor[at] / shares * total;
        amount = std::trunc(share);
        fractions += share - amount;
      }
      Row row{.amount = amount, .due = ust_.Tarih + ust_.Gunler[at]};
      if (Session().Proje_Uygulamasi) row.project = ust_.VProjeKodu[at];
      row.report_code = FirstCharOr(ust_.RaporKodu[at], {});
      rows.push_back(row);
      due_rows_.push_back({.SiraNo = at + 1,
                           .OdemeGun = ust_.Gunler[at],
                           .Oran = ust_.Bolor[at] / shares,
                           .RaporKod = ust_.RaporKodu[at],
                           .PrjKod = ust_.VProjeKodu[at]});
    }
    // Rounding to eight decimals removes the floating-point noise that the added fractions carry.
    if (!rows.empty()) rows.front().amount += std::round(fractions * 1e8) / 1e8;
    // Amounts are filled in here because the first row has just changed. The sign is turned last,
    // so the due rows and the currency shares keep the positive amount.
    for (size_t at = 0; at < rows.size(); ++at) {
      rows[at].currency_amount = CurrencyShare(rows[at].amount);
      due_rows_[at].Tutar = rows[at].amount;
      due_rows_[at].DovTutar = rows[at].currency_amount;
      if (ust_.GenelToplam < 0) rows[at].amount = -rows[at].amount;
    }
    return rows;
  }

  std::vector<Row> DueTreeRows() {
    std::vector<Row> rows;
    const double total = std::abs(ust_.GenelToplam);
    for (const auto& node : fat_.VadeTop) {
      const TVadeProje& due = node.Data;
      if (due.Tutar <= 0) continue;
      Row row{.amount = ust_.GenelToplam < 0 ? -due.Tutar : due.Tutar,
              .due = ust_.Tarih + due.VadeGunu,
              .currency_amount = CurrencyShare(due.Tutar),
              .project = due.ProjeKodu,
              .report_code = FirstCharOr(due.RaporKodu, {})};
      rows.push_back(row);
      // Numbered by the rows kept so far, so a skipped node leaves no gap: nodes of 50, 0 and 30
      // get 1 and 2.
      due_rows_.push_back({.SiraNo = static_cast<int>(rows.size()),
                           .OdemeGun = due.VadeGunu,
                           .Oran = total == 0 ? 0 : due.Tutar / total,
                           .Tutar = due.Tutar,
                           .RaporKod = due.RaporKodu,
                           .PrjKod = due.ProjeKodu,
                           .DovTutar = row.currency_amount});
    }
    return rows;
  }

  // What a line adds to its project's row.
  double LineAmount(const TGnlKalem& line) const {
    const bool both = posting_.without_vat && posting_.vat_alone;
    double base = both ? (line.STra_NF + line.Stra_Otv) * line.STra_KDV / 100 : line.STra_NF;
    if (line.STra_HTUR == u'E' && base < 0) base = -base;
    const double quantity = fat_.Kalemler().HesMik(line);
    const double vat = base * line.STra_KDV / 100 * quantity;
    // A posting to a named account takes just the line's VAT: a net price of 100 at 20 percent,
    // quantity 2, gives 40.
    if (!posting_.account.isEmpty()) return vat;
    double amount;
    // For net 100, OTV 10, VAT 20 percent and quantity 2: 220 without VAT, 200 for the deferred
    // export case, which leaves OTV out as well, and 264 otherwise.
    if (posting_.without_vat)
      amount = (base + line.Stra_Otv) * quantity;
    else if (TecilTerkinFaturasiMi(ust_, prm_) &&
             (ust_.Exporttype == ftIhrKayit || ust_.Exporttype == ftIhrKurFarki))
      amount = base * quantity;
    else
      amount = (base + line.Stra_Otv) * (1 + line.STra_KDV / 100) * quantity;
    if (!KdvCariKoduOlustur(ust_, prm_).isEmpty()) amount -= vat;
    return amount;
  }

  std::vector<Row> ProjectRows() {
    const bool by_condition = Yes(prm_.Betekmi);
    // A vector and not a map, so groups keep the order of the lines and the first one is known
    // when the rounding difference is placed.
    std::vector<std::pair<QString, double>> groups;
    for (const auto& line : fat_.Kalemler().YedKlmList()) {
      if (line->KoliStok) continue;
      const QString key = by_condition ? QString(line->Stra_KosulK) : QString(line->ProjeKodu);
      auto group = std::ranges::find(groups, key, &std::pair<QString, double>::first);
      if (group == groups.end()) group = groups.insert(groups.end(), {key, 0});
      group->second += LineAmount(*line);
    }
    const int decimals = fat_.KDSVal[kdstTutar];
    const bool order = ust_.FtIrSip == afASip || ust_.FtIrSip == afSSip;
    double rounded = 0;
    for (auto& group : groups) rounded += (group.second = RoundDecimal(decimals, group.second));
    if (!groups.empty())
      groups.front().second -= order ? rounded - ust_.GenelToplam : rounded - std::abs(ust_.GenelToplam);
    std::vector<Row> rows;
    for (const auto& [key, sum] : groups) {
      // A group that comes to exactly 0 writes no row.
      if (sum == 0) continue;
      double amount = order && ust_.GenelToplam < 0 ? -sum : sum;
      Row row;
      row.amount = ust_.GenelToplam < 0 ? -std::abs(amount) : std::abs(amount);
      row.due = DueDate();
      row.currency_amount = amount > 0 && ust_.DovizTut > 0 && ust_.GenelToplam != 0
                                ? amount * ust_.DovizTut / ust_.GenelToplam
                                : 0;
      if (by_condition) {
        row.condition = key;
        row.own_condition = true;
      } else {
        row.project = key;
      }
      rows.push_back(row);
    }
    return rows;
  }

  QString FinalDescription() {
    QString text = description_;
    const bool returns = IsReturn(ust_.Tipi);
    const int posting_kind = returns ? kReturnPosting : kDocumentPosting;
    if (fat_.Flagler.Has(fgKurFarkiFat) && posting_kind == kDocumentPosting)
      text = TurkishUpper(GetModulMessageText(kExchangeDifferenceInvoice, kCommonModule));
    // The default is a copy of its own, so a change the call makes to the text cannot alter it.
    // The CaMuhAcik text, where it applies, overrides the result, and the cut to 50 comes last.
    const QString default_text = text;
    GetCariMuhAciklama(posting_kind, fat_.Query(), default_text, text);
    if (fat_.Flagler.Has(fgDekIhrIth) && TecilTerkinFaturasiMi(ust_, prm_)) text = ust_.CaMuhAcik[2];
    return text.left(kDescriptionLength);
  }

  TCaharKayit Record(const Row& row) {
    TCaharKayit record;
    record.CariKod = account_;
    record.Tarih = ust_.Tarih;
    record.VadeTarihi = row.due;
    record.BelgeNo = ust_.FatIrs_No;
    record.Aciklama = FinalDescription();
    record.HareketKodu = u'A';
    const double amount = zero_amounts_ ? 0 : row.amount;
    // On the receiving side 120 is a credit and -120 a debit of 120; on the issuing side it is the
    // other way round. The stored amount itself is not negative.
    const bool credit = special_transport_ || (CreditSide() ? amount > 0 : amount <= 0);
    (credit ? record.Alacak : record.Borc) = std::abs(amount);
    record.DovizTuru = currency_type_;
    // Tested here as well as in ChooseCurrency, because ProjectRows works out its currency amounts
    // from the header directly.
    record.DovizTutar =
        fat_.DovizTutarSifirla ? 0 : RoundDecimal(fat_.KDSVal[kdstDovTutar], row.currency_amount);
    record.Kod1 = GV().CRapKod ? ust_.Kod2 : row.report_code;
    record.HareketTuru = IsReturn(ust_.Tipi) ? kReturnRow : kDocumentRow;
    record.SubeKodu = fat_.SubeKodu();
    record.PlasiyerKodu = ust_.Pla_Kodu;
    record.EntRefKey = posting_.reference_key;
    // A group's own condition goes first, then the first line's reference code if the switch is on
    // and there are lines, then the header's condition.
    if (row.own_condition)
      record.RaporKodu2 = row.condition;
    else if (GetPrgParamBool("FATURA", "RAPORKODU2") && fat_.Kalemler().KalemAdedi() > 0)
      record.RaporKodu2 = fat_.Kalemler().IlkKalem().ReferansKodu;
    else
      record.RaporKodu2 = ust_.KosulKodu;
    record.Islem = kCaharInsert;
    record.ProjeKodu = row.project;
    record.OnayTipi = ust_.OnayTipi.isNull() ? QChar(u'A') : ust_.OnayTipi;
    record.OnayNum = ust_.OnayNum;
    record.BaglantiNo = ust_.BaglantiNo;
    return record;
  }

  // A collected open invoice of a purchase return runs outside the key list.
  bool KeepsKey() const {
    // Also what keeps Run from appending to a list that is not there.
    if (!fat_.CariIncKeyList()) return false;
    return !(ust_.AcikFaturaTahsilat && AlisIadeTahsilat(ust_, prm_) && !AcikFaturaTahsilatOzelHesap(ust_));
  }

  // One call object serves every record, so the parameters are set anew before each run.
  void Run(const TCaharKayit& record) {
    TKSPCall& call = fat_.KSPCall();
    SetCaharParams(call, record);
    if (KeepsKey())
      fat_.CariIncKeyList()->append(QString::number(CaharKSPCalistir(call)));
    else
      call.Run();
  }

  void WriteRow(const Row& row) {
    try {
      TCaharKayit record = Record(row);
      Run(record);
      // The closing record is the same one with debit and credit exchanged, so a 120 debit is
      // followed by a 120 credit and the account nets to zero. It is left out when the flag or a
      // card payment rules it out.
      if (!fat_.Flagler.Has(fgKasayaIsleme) && KapaliFaturaCariyeYaz(ust_, prm_) &&
          !KrediKartiVar(ust_, prm_) && !FirmaKrediKartiVar(ust_, prm_)) {
        std::swap(record.Borc, record.Alacak);
        record.HareketTuru = kClosingRow;
        Run(record);
      }
      // The front entry belongs to the row just written, as both lists were built together; taking
      // it off lines up the next one.
      if (posting_.due_rows && !due_rows_.empty()) {
        FatuVadeInsert(fat_, fat_.Query(), due_rows_.front(), false);
        due_rows_.erase(due_rows_.begin());
      }
    } catch (const Exception& error) {
      fat_.HataForm()->Ekle(htHata, error.Message());
      throw;
    }
  }

  TGnlFat& fat_;
  const AccountPosting& posting_;
  const TUstBilgiler& ust_;
  const PARAM& prm_;
  const bool receiving_;
  bool zero_amounts_ = false;
  bool special_transport_ = false;
  double special_transport_amount_ = 0;
  bool vat_only_ = false;
  bool consumption_tax_only_ = false;
  int currency_type_ = 0;
  double currency_total_ = 0;
  QString code_text_;
  QString account_;
  QString description_;
  // Filled by the instalment and due-tree splits alone; it stays empty for the other kinds of
  // rows.
  std::vector<TFatuVade> due_rows_;
};

}  // namespace

// A new writer for each call, so no flag or due row carries over from one document to the next.
bool CariHareketleriYaz(TGnlFat& fat, const AccountPosting& posting) {
  return AccountWriter(fat, posting).Write();
}
