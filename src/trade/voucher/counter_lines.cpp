/*
 * Writes the voucher lines that stand against the goods: the customer's, the supplier's or the
 * cash side. ChooseCounterAccount has to run first, as it sets the marker in line_, the account in
 * current_account_ and, for cash, the flag that makes CurrentAccountLines write nothing.
 * CurrentAccountLines then writes the total on one account, or has CariSatirlariOlustur spread it
 * over projects and references. These amounts are normally negative, and a false result means that
 * an error stopped the voucher.
 */
#include <cmath>

#include "controls/dialogs/error_list.h"
#include "core/baselib/switches.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "trade/library/document_switches.h"
#include "trade/library/kkeg_manager.h"
#include "trade/library/posting_support.h"
#include "trade/posting/document_predicates.h"
#include "trade/voucher/voucher_builder.h"
#include "trade/voucher/voucher_texts.h"

namespace {

// A blank stands for an empty key part and is trimmed away again when the key is split.
QString OrBlank(const QString& text) { return text.isEmpty() ? QStringLiteral(" ") : text; }

bool HasFraction(double value) { return value != std::trunc(value); }

}  // namespace

bool VoucherBuilder::CustomerInDetail() const {
  const TCari_entegre& accounts = GV().Ent_C;
  const QChar type = ust_.Cari.Tip;
  if (type == u'A' || type == u'D' || type == u'T') return accounts.muh_mustd;
  if (type == u'M' || type == u'S') return accounts.muh_satd;
  if (type == u'I') return accounts.muh_mustd || accounts.muh_satd;
  return false;
}

// The marker joins the partner (K cash, S supplier, C other accounts) and the side (A incoming, B
// outgoing), so a supplier's incoming invoice gets 'SA'.
bool VoucherBuilder::ChooseCounterAccount() {
  const QString side = Incoming() ? "A" : "B";
  const bool to_account = KapaliFaturaCariyeYaz(ust_, prm_);
  ust_.IndKdvKKEGMatrah = kkeg_->GetIndKdvKKEGMatrah();
  // Cash applies to types other than the four listed, unless the document is also to go through
  // the account, and to a purchase return with a credit card. The method leaves before
  // current_account_ is set.
  if ((!IsType(ust_.Tipi, {ftAcik, ftIade, ftZIade, ftIhracat}) && !to_account) ||
      (ust_.FtIrSip == afAFat && ust_.Tipi == ftIade && KrediKartiVar(ust_, prm_))) {
    cash_counter_ = true;
    line_.MGecDK = "K" + side;
    line_.Ks_Kod = ust_.KasaKodu;
    return true;
  }
  const TCari_entegre& accounts = GV().Ent_C;
  const bool supplier = ust_.Cari.Tip == u'M' || ust_.Cari.Tip == u'S';
  line_.MGecDK = (supplier ? "S" : "C") + side;
  QString account;
  if (supplier ? !accounts.muh_satd : !accounts.muh_mustd) {
    account = supplier ? accounts.sat_hes_kod : accounts.must_hes_kod;
    if (!fat_.FHata->EkleOK(!account.isEmpty(), Text(1511), Text(1512))) return false;
  }
  current_account_ = account;
  // An active contract's account goes before the customer's own, and either replaces the
  // collective account chosen above.
  if (CustomerInDetail()) {
    QString contract;
    if (ust_.BaglantiNo >= 1) {
      const TXQuery row(
          "SELECT ALISHESAPKODU,BORCHESAPKODU FROM BAGLANTI WHERE BAGLANTINO = $0 AND STATUS = $1",
          ust_.BaglantiNo, QString("A"));
      if (row.Found()) contract = row[SalesKind() ? "BORCHESAPKODU" : "ALISHESAPKODU"].AsString();
    }
    current_account_ = !contract.isEmpty() ? contract : ust_.Cari.M_KOD;
  }
  // The marker changes to cash, but cash_counter_ stays as it was, so the account lines are still
  // written.
  if (to_account) {
    line_.MGecDK = "K" + side;
    line_.Ks_Kod = ust_.KasaKodu;
  }
  return true;
}

// Gives what rounding the groups one by one adds or loses against the document total. With two
// decimals, groups of 10.004, 10.004 and 9.992 round to 29.99; against 30.00 the result is -0.01.
// The caller puts it on its first line.
double VoucherBuilder::CariYuvarlamaFarki(const KeyedSums& groups, double x) const {
  const bool order = IsKind(ust_.FtIrSip, {afASip, afSSip});
  double sum = 0;
  bool first = true;
  for (const KeyedSums::Entry& group : groups.Entries()) {
    double value = Round(group.amount);
    if (first) value -= x;
    first = false;
    if (order && ust_.GenelToplam < 0) value = -value;
    if (value != 0) sum += value;
  }
  sum = Round(sum);
  // With a separate VAT account the groups hold just a part of the document total, so the
  // comparison would mean nothing.
  if (!KdvCariKoduOlustur(ust_, prm_).isEmpty()) return 0;
  return order ? sum - std::fabs(ust_.GenelToplam) : std::fabs(sum) - std::fabs(ust_.GenelToplam);
}

// Sums the lines by project and reference, spreads the footer costs, and writes one line for each
// group so that together they meet the total passed in. With vat_part set, just the VAT of the
// lines is taken.
bool VoucherBuilder::CariSatirlariOlustur(const QString& account, bool vat_part, double total) {
  const bool vat_code = !KdvCariKoduOlustur(ust_, prm_).isEmpty();
  const bool header_project =
      GetPrgParamBool("FATURA", "CARIPROJEREFDETAYSIZENTEGRE") && !ust_.Cari.ProjeDetay;
  const bool export_registered =
      ust_.FtIrSip == afSFat && ust_.Tipi == ftIhracat && ust_.Exporttype == ftIhrKayit;
  // Net prices that hold the special consumption tax already (a purchase, or a sales return, under the
  // module-wide tax flag) take only their VAT on top; so do those of the communication tax.
  const bool communication_tax =
      GetPrgParamBool("FATURA", "OZELILETISIMVERGISI") ||
      (((PurchaseKind() && ust_.Tipi != ftIade) || (SalesKind() && ust_.Tipi == ftIade)) &&
       ModuleOtvInGoods() && ust_.OTV != 0);
  const bool mixed_parcels = fat_.KarmaKoli();
  KeyedSums groups;
  bool negative = false;
  for (const TGnlKalem& line : klm_) {
    if (mixed_parcels && line.Koli_Inc != 0 && !line.KoliStok) continue;
    const double quantity = fat_.Kalemler().HesMik(line);
    const double rate = line.STra_KDV;
    double value = 0;
    // For a net price of 100, a consumption tax of 10, 20 % VAT and a quantity of 2, the branches
    // give 40, 200, 240 and 264 in turn.
    if (vat_part)
      value = line.STra_NF * rate / 100 * quantity;
    else if (export_registered || fat_.Flagler.Has(fgAlisIrsMuh))
      value = line.STra_NF * quantity;
    else if (communication_tax)
      value = line.STra_NF * (1 + rate / 100) * quantity;
    else
      value = (line.STra_NF + line.Stra_Otv) * (1 + rate / 100) * quantity;
    // The VAT goes to its own account in a separate call, so it is taken off here: 264 becomes
    // 224.
    if (vat_code && !vat_part) value -= line.STra_NF * rate / 100 * quantity;
    if (line.STra_GCMIK < 0) negative = true;
    const QString project = header_project ? QString(ust_.Proje_Kodu) : QString(line.ProjeKodu);
    groups.Add(JoinKey({OrBlank(project), OrBlank(line.ReferansKodu)}), value, 0);
  }
  const double costs = ust_.Fat_AltM[0] + ust_.Fat_AltM[1];
  double sum = 0;
  for (const KeyedSums::Entry& group : groups.Entries()) sum += group.amount;
  if (costs != 0 && sum != 0) {
    const double before = sum;
    // Each group bears the costs by its weight: groups of 60 and 40 with costs of 10 become 66 and
    // 44. The sum is fixed beforehand so that the weights do not shift during the loop.
    for (KeyedSums::Entry& group : groups.Entries()) group.amount += group.amount / before * costs;
    sum = 0;
    for (const KeyedSums::Entry& group : groups.Entries()) sum += group.amount;
  }
  if (!negative) sum = std::fabs(sum);
  if (HasFraction(sum)) sum = Round(sum);
  const bool deferral = DeferralInvoice();
  double rest = total - sum;
  if (deferral) rest -= ust_.KDV + ust_.OTV;
  double correction = 0;
  if (std::fabs(total) != std::fabs(rest + ust_.OTV))
    correction = CariYuvarlamaFarki(groups, ust_.OTV <= 0 ? ust_.OTV - rest : 0);
  else
    correction = CariYuvarlamaFarki(groups, rest);
  if (deferral) correction += ust_.KDV + ust_.OTV;
  correction = Round(correction);

  if (groups.Entries().size() == 1 && ust_.GenelToplam == 0) return true;
  const bool withholding_debit = GetPrgParamBool("FATURA", "TEVKIFATBORCALACAK");
  const QString target = fat_.Flagler.Has(fgAlisIrsMuh) ? QString(ust_.AlisIrsKarsiKod) : account;
  for (const KeyedSums::Entry& group : groups.Entries()) {
    const QStringList parts = SplitKey(group.key);
    SatirAciklamasi(u'M');
    line_.proje_kodu = parts.value(0).trimmed();
    line_.MuhRefKod = parts.value(1).trimmed();
    double amount = negative ? -group.amount : -std::fabs(group.amount);
    if (std::fabs(amount) >= rest) {
      // If the correction already equals the gap in size, taking off the gap too would count it
      // twice.
      if (std::fabs(correction) != Round(rest)) amount -= rest;
      rest = 0;
    } else {
      rest -= amount;
      amount = Return() || sum < total / 2 ? -rest : rest;
    }
    amount += correction;
    // Cleared after the first group, so that the rounding difference is booked once.
    correction = 0;
    // With one group the withheld amount is added here and written back by CurrentAccountLines as
    // a line of its own, which single_group_ announces. A total of 1000 with 180 withheld gives
    // -1180 and +180.
    if (withholding_debit && groups.Entries().size() == 1) {
      single_group_ = true;
      if (ExtraCost2IsWithholding() && ust_.Fat_AltM[1] < 0) amount += ust_.Fat_AltM[1];
    }
    if (!fat_.FHata->EkleOK(!target.isEmpty(), Text(1511), Text(1512))) return false;
    line_.Kod = target;
    line_.Tutar = amount;
    line_.Miktar = 0;
    if (amount != 0 && !AddLine(kCurrentAccountLine, 1540, 1541)) return false;
  }
  return true;
}

bool VoucherBuilder::CurrentAccountLines() {
  if (cash_counter_) return true;
  const double cost2 = ust_.Fat_AltM[1];
  const bool changes_code = TevKdvKodDegisimi(fat_);
  const QString vat_code = KdvCariKoduOlustur(ust_, prm_);
  const bool withholding_debit =
      GetPrgParamBool("FATURA", "TEVKIFATBORCALACAK") && ExtraCost2IsWithholding() && cost2 < 0;
  const auto withholding_line = [&] {
    if (!withholding_debit) return true;
    SatirAciklamasi(u'F');
    line_.Kod = current_account_;
    line_.Tutar = -cost2;
    return AddLine(kVatLine, 1540, 1541);
  };
  // On a collective account nothing is written here, except for the invoices that kkeg_ singles
  // out.
  if (!CustomerInDetail() || fat_.Flagler.Has(fgCariyeYazma)) {
    if (!kkeg_->IsMaliyetKalemFaturasi()) return true;
    return CariSatirlariOlustur(current_account_, false, ust_.GenelToplam);
  }
  const bool split = (Session().Proje_Uygulamasi && prm_.RefSor == u'H' &&
                      (!GetPrgParamBool("FATURA", "CARIPROJEDETAYSIZENTEGRE") || ust_.Cari.ProjeDetay)) ||
                     (prm_.RefSor == u'E' && AnalysisAccount(current_account_));
  if (split) {
    if (!vat_code.isEmpty()) {
      // The second footer cost is negative, so it lowers the VAT: 200 with a cost of -180 leaves
      // 20 for the VAT account, and the rest of the total goes to the current account.
      const double vat = ust_.KDV + (changes_code ? cost2 : 0);
      return CariSatirlariOlustur(CariMuhasebeKoduGetir(vat_code), true, vat) &&
             CariSatirlariOlustur(current_account_, false, ust_.GenelToplam - vat);
    }
    if (fat_.Flagler.Has(fgAlisIrsMuh))
      return CariSatirlariOlustur(current_account_, false, ust_.GenelToplam - ust_.KDV);
    if (!CariSatirlariOlustur(current_account_, false, ust_.GenelToplam)) return false;
    return !single_group_ || withholding_line();
  }

  SatirAciklamasi(u'M');
  line_.Miktar = 0;
  QString account = current_account_;
  if (ust_.FtIrSip == afAIrs && fat_.Flagler.Has(fgAlisIrsMuh)) {
    account = ust_.AlisIrsKarsiKod;
    line_.Tutar = -goods_total_;
  } else if (fat_.Flagler.Has(fgTopluFat) && fat_.Flagler.Has(fgIthalat)) {
    line_.Tutar = -ust_.Ithalat.TLFob;
  } else {
    line_.Tutar = -ust_.GenelToplam;
    // Makes room for the withholding line that follows at the end; both together give the document
    // total again.
    if (withholding_debit) line_.Tutar += cost2;
    if (DeferralInvoice()) line_.Tutar += ust_.KDV + ust_.OTV;
    if (!vat_code.isEmpty()) {
      line_.Kod = CariMuhasebeKoduGetir(vat_code);
      line_.Tutar = -(ust_.KDV + (changes_code ? cost2 : 0));
      line_.DovTut = ust_.DovizKdvTut;
      if (!fat_.FHata->EkleOK(!QString(line_.Kod).isEmpty(), Text(1511), Text(1512))) return false;
      if (!AddLine(kCurrentAccountLine, 1540, 1541)) return false;
      // The VAT line used the same line_, so text, amount and currency amount are set again for
      // the remainder.
      SatirAciklamasi(u'M');
      line_.Tutar = -(ust_.GenelToplam - ust_.KDV - (changes_code ? cost2 : 0));
      line_.DovTut = ust_.DovizTut - ust_.DovizKdvTut;
    }
  }
  if (fat_.CarideBolunsun && prm_.vade_gun != u'E' && prm_.vade_tar != u'E') line_.VadeGunu = PaymentDays();
  if (!fat_.FHata->EkleOK(!account.isEmpty(), Text(1511), Text(1512))) return false;
  line_.Kod = account;
  if (!AddLine(kCurrentAccountLine, 1540, 1541)) return false;
  return withholding_line();
}
