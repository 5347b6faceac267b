/*
 * Writes the voucher lines for discounts, footer costs and the Gekap amounts. LoadDiscountPairs
 * has to run before DiscountLines, because the account choice reads the pairs it fills.
 * DiscountLines then posts either by the accounts of the goods or by discount type; both ways
 * collect amounts in KeyedSums first, so that lines with the same account and reference become
 * one. Discounts are entered with the opposite sign to costs. Each method fills the shared line_
 * and stops with false as soon as AddLine fails.
 */
#include <cmath>

#include "controls/dialogs/error_list.h"
#include "core/baselib/numbers.h"
#include "core/baselib/switches.h"
#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"
#include "trade/library/kkeg_manager.h"
#include "trade/totals/document_totals.h"
#include "trade/voucher/voucher_builder.h"
#include "trade/voucher/voucher_texts.h"

namespace {

// The columns of a FatuIsk row, pair by pair; no other name is ever built.
constexpr std::array<std::pair<const char*, const char*>, 5> kDiscountColumns = {{
    {"ALIS_HES_KOD_1", "VERISK_HES_KOD_1"},
    {"ALIS_HES_KOD_2", "VERISK_HES_KOD_2"},
    {"ALIS_HES_KOD_3", "VERISK_HES_KOD_3"},
    {"ALIS_HES_KOD_4", "VERISK_HES_KOD_4"},
    {"ALIS_HES_KOD_5", "VERISK_HES_KOD_5"},
}};

std::array<double, 6> LineDiscountRates(const TGnlKalem& line) {
  return {line.STra_SatIsk,  line.STra_SatIsk2, line.STra_SatIsk3,
          line.STra_SatIsk4, line.STra_SatIsk5, line.STra_SatIsk6};
}

// The detail slot that a sales code '1' to '9' names.
QString SlotAccount(const TSDetay& detail, QChar code) {
  if (code == u'1') return detail.Satis_Kodu;
  // Code '2' is index 0 and '9' is index 7, as '1' has a field of its own.
  if (code >= u'2' && code <= u'9') return detail.Sat_Hes_Kod[code.unicode() - '2'];
  return {};
}

}  // namespace

void VoucherBuilder::LoadDiscountPairs() {
  const TFatura_entegre& invoices = GV().Ent_F;
  if (!invoices.ozelkod2degisim) {
    // The settings count the pairs from 1, the member array from 0.
    for (int pair = 1; pair <= 5; ++pair)
      discount_pairs_[pair - 1] = {invoices.alis_hes_kod[pair], invoices.verisk_hes_kod[pair]};
    return;
  }
  const int branch = input_.other_branch ? ust_.GirisCikisKod.Cikis : fat_.SubeKodu();
  const QString code = QString(ust_.Kod2).trimmed();
  TXQuery row;
  // The row for special code 2 is tried first, where an empty code looks for a null value; then a
  // row of the branch with whatever code. If there is none, the pairs stay as they were.
  bool found =
      code.isEmpty()
          ? row.RecSQL("Select * From FatuIsk Where OZELKOD2DEGERI Is Null And Sube_Kodu = $0", {branch})
          : row.RecSQL("Select * From FatuIsk Where OZELKOD2DEGERI = $0 And Sube_Kodu = $1", {code, branch});
  if (!found) found = row.RecSQL("Select * From FatuIsk Where Sube_Kodu = $0", {branch});
  if (!found) return;
  for (int pair = 0; pair < 5; ++pair)
    discount_pairs_[pair] = {row[kDiscountColumns[pair].first].AsString(),
                             row[kDiscountColumns[pair].second].AsString()};
}

// The general setting has to be on before the one for the direction, or for returns in that
// direction, is asked.
bool VoucherBuilder::MalBazindaIskonto() const {
  const TG_VClass& session = GV();
  const TFatura_entegre& invoices = session.Ent_F;
  if (!invoices.malbazinda_iskonto) return false;
  if (Incoming()) return Return() ? session.aliadeisk_mbaz : invoices.alisk_mbaz;
  return Return() ? session.satiadeisk_mbaz : invoices.satisk_mbaz;
}

// With the switch on, a return entered on an invoice kind of its own direction takes the account
// of the opposite side. In the other cases the direction alone decides.
QString VoucherBuilder::IskontoHesapKodu(int pair) const {
  const auto& [purchase, sales] = discount_pairs_[pair];
  const bool own_invoice_return = Return() && ust_.FtIrSip == (Incoming() ? afAFat : afSFat) &&
                                  GetPrgParamBool("FATURA", Incoming() ? "ALISIADEISK" : "SATISIADEISK");
  if (Incoming()) return own_invoice_return ? sales : purchase;
  return own_invoice_return ? purchase : sales;
}

bool VoucherBuilder::DiscountLines() {
  if (fat_.Flagler.Has(fgAlisIrsMuh) || !IskontoEntegre()) return true;
  return MalBazindaIskonto() ? PerItemDiscounts() : DiscountTypeLines();
}

// Posts discounts to the accounts of the goods. The setting hangi_iskonto chooses what is posted
// by item: F the first general discount, G the whole gap between gross and net price, another
// value the line discounts. What is left goes to FiveKindDiscountLines.
bool VoucherBuilder::PerItemDiscounts() {
  const TG_VClass& session = GV();
  const TFatura_entegre& invoices = session.Ent_F;
  const QChar which = invoices.hangi_iskonto;
  const bool pharmacy = DocumentTotals::EczaciFaturasiMi(ust_);
  const bool vat_first = ust_.KDV_Dahilmi && prm_.KDVDAHILONCEKDVDUSUL == u'E';
  KeyedSums sums;
  double cascade_total = 0;
  for (int index = 0; index < static_cast<int>(klm_.size()); ++index) {
    const TGnlKalem& line = klm_[index];
    const double rate = line.STra_KDV;
    const double quantity = line.STra_GCMIK;
    const double counted = TGnlKalemler::GCMFMik(line);
    // A counted quantity of 0 is replaced by 1, unless the line has free goods or belongs to a
    // parcel, so that the price can still be rounded.
    const double factor = counted != 0 || line.STra_MALFISK != 0 || line.Koli_Inc != 0 ? counted : 1;
    // Rounds the line amount and divides it back: with two decimals, 0.333 times 3 becomes 1.00,
    // so the unit price is 0.3333.
    const double unit_price = factor != 0 ? Round(line.STra_BF * factor) / factor : line.STra_BF;
    const double gross = vat_first ? line.STra_BF / (1 + rate / 100) : line.STra_BF;
    const double base = gross * quantity;
    double amount = 0;
    if (which == u'F') {
      // The general discount of a price whose VAT is taken off first stands alone; otherwise a line with a
      // discount of its own gives what its own discount leaves over.
      amount = base * ust_.Gen_Isk[0].O / 100;
      if (!vat_first && line.STra_SatIsk > 0) amount = (unit_price - line.STra_NF) * counted - amount;
    } else if (which == u'G') {
      const double net = ust_.KDV_Dahilmi ? line.STra_NF * (1 + rate / 100) : line.STra_NF;
      amount = (unit_price - net) * counted;
    } else {
      // Each rate applies to what the earlier ones left: 1000 with 10 % and 5 % gives 100 + 45 =
      // 145. The first may be an amount per unit instead of a rate, and pharmacy invoices leave it
      // out.
      const std::array<double, 6> rates = LineDiscountRates(line);
      for (int n = pharmacy ? 1 : 0; n < 6; ++n) {
        if (n == 0)
          amount += line.Isk_Flag == itTutar ? quantity * rates[0] : base * rates[0] / 100;
        else
          amount += (base - amount) * rates[n] / 100;
      }
      cascade_total += amount;
    }
    if (ust_.KDV_Dahilmi) amount -= TaxPart(index, line, base);
    // Leftovers of floating-point arithmetic would otherwise open a group with no real amount.
    if (std::fabs(amount) > 1e-8) {
      const QString reference = QString(line.ReferansKodu).isEmpty() ? " " : QString(line.ReferansKodu);
      sums.Add(JoinKey({QString::number(DetayAnahtari(line)), reference}), amount, 0);
    }
  }
  // Applies just when the line discounts were posted, since they alone can be compared with the
  // header's line discount.
  double difference = 0;
  if (!pharmacy && which != u'F' && which != u'G' && Round(cascade_total) != Round(ust_.Sat_IskT))
    difference = std::fabs(Round(cascade_total) - ust_.Sat_IskT);

  const QChar slot = Incoming() ? (Return() ? session.aliadeisk_hangi_satkod : invoices.alisk_hangi_satkod)
                                : (Return() ? session.satiadeisk_hangi_satkod : invoices.satisk_hangi_satkod);
  for (const KeyedSums::Entry& entry : sums.Entries()) {
    const QStringList parts = SplitKey(entry.key);
    const int key = parts.value(0).toInt();
    TSDetay detail;
    if (!ReadDetail(key, detail, true)) return false;
    SatirAciklamasi(u'I');
    line_.Kod = SlotAccount(detail, slot);
    SetReference(line_.Kod, parts.value(1));
    line_.Tutar = -entry.amount - difference;
    line_.Miktar = 0;
    // The first group has taken the whole difference; later ones must not repeat it.
    difference = 0;
    if (!AddLine(kDiscountLine, 1525, 1526)) return false;
  }

  std::array<double, 5> amounts = {ust_.Sat_IskT, ust_.MFaz_IskT, ust_.Gen_Isk[0].T, ust_.Gen_Isk[1].T,
                                   ust_.Gen_Isk[2].T};
  // Takes out what was already posted by item: the first general discount for F, the line
  // discounts for S, everything for G. Otherwise it would be booked twice.
  if (which != u'G' && which != u'S') amounts[2] = 0;
  if (which == u'S') amounts[0] = 0;
  if (which == u'G') amounts.fill(0);
  return FiveKindDiscountLines(amounts);
}

// Writes five lines if one of the later pairs names an account that differs from the first; empty
// ones do not count. Otherwise a single line carries the sum.
bool VoucherBuilder::FiveKindDiscountLines(const std::array<double, 5>& amounts) {
  const auto side = [this](int pair) {
    return Incoming() ? discount_pairs_[pair].first : discount_pairs_[pair].second;
  };
  bool several = false;
  for (int pair = 1; pair < 5; ++pair)
    if (!side(pair).isEmpty() && side(pair) != side(0)) several = true;
  const QString reference = has_lines_ ? QString(klm_.front().ReferansKodu) : QString();
  line_.Miktar = 0;
  if (several) {
    for (int pair = 0; pair < 5; ++pair) {
      SatirAciklamasi(u'I');
      line_.Kod = side(pair);
      SetReference(line_.Kod, reference);
      line_.Tutar = -amounts[pair];
      if (!AddLine(kDiscountLine, 1527, 1528)) return false;
    }
    return true;
  }
  SatirAciklamasi(u'I');
  // In the single line a return swaps the sides: an incoming return takes the sales account, an
  // outgoing return the purchase one.
  const bool purchase_side = Incoming() != Return();
  line_.Kod = purchase_side ? discount_pairs_[0].first : discount_pairs_[0].second;
  SetReference(line_.Kod, reference);
  line_.Tutar = -(amounts[0] + amounts[1] + amounts[2] + amounts[3] + amounts[4]);
  return AddLine(kDiscountLine, 1527, 1528);
}

// Recalculates the six discounts of each line and groups them by account, reference and project. A
// discount's type gives its account; type 0 falls back to the discount pairs.
bool VoucherBuilder::DiscountTypeLines() {
  const bool vat_first = ust_.KDV_Dahilmi && prm_.KDVDAHILONCEKDVDUSUL == u'E';
  const bool flat = GetPrgParamBool("FATURA", "KADEMESIZISKONTO");
  const bool mixed_parcels = fat_.KarmaKoli();
  KeyedSums sums;
  double computed = 0;
  QHash<int, QString> type_accounts;
  for (int index = 0; index < static_cast<int>(klm_.size()); ++index) {
    const TGnlKalem& line = klm_[index];
    if (mixed_parcels && line.Koli_Inc != 0 && !line.KoliStok) continue;
    const double rate = line.STra_KDV;
    double base = (vat_first ? line.STra_BF / (1 + rate / 100) : line.STra_BF) * line.STra_GCMIK;
    if (ust_.KDV_Dahilmi) base -= TaxPart(index, line, base);
    const double undiscounted = base;
    const std::array<double, 6> rates = LineDiscountRates(line);
    for (int n = 0; n < 6; ++n) {
      if (rates[n] == 0) continue;
      // Flat discounts are all taken from the full amount: 1000 with 10 % and 5 % gives 150,
      // against 145 step by step.
      const double on = flat ? undiscounted : base;
      double discount = 0;
      if (n == 0 && line.Isk_Flag == itTutar)
        discount = rates[0] * line.STra_GCMIK;
      else
        discount = on - (IskontoFarkliHesap(prm_) ? on / (1 + rates[n] / 100) : on * (1 - rates[n] / 100));
      base -= discount;
      computed += discount;
      QString account;
      if (const int type = line.Sat_IskTipleri[n]; type != 0) {
        // The account of each type is queried once per document and then reused.
        if (!type_accounts.contains(type))
          type_accounts.insert(type,
                               QueryString("Select MuhasebeKodu From Iskontip Where IskontoTip = $0", type));
        account = type_accounts.value(type);
      } else {
        // There are six discounts but five pairs, so the last two share the fifth pair.
        account = IskontoHesapKodu(std::min(n, 4));
      }
      const QString reference = QString(line.ReferansKodu).isEmpty() ? " " : QString(line.ReferansKodu);
      const QString project = QString(ust_.Proje_Kodu).isEmpty() ? " " : QString(ust_.Proje_Kodu);
      sums.Add(JoinKey({account, reference, project}), discount, 0);
    }
  }
  const double header =
      ust_.Sat_IskT + ust_.MFaz_IskT + ust_.Gen_Isk[0].T + ust_.Gen_Isk[1].T + ust_.Gen_Isk[2].T;
  // The gap to the header goes on the first group alone. Pharmacy invoices are left out of the
  // comparison.
  double difference = 0;
  if (Round(computed) != Round(header) && !DocumentTotals::EczaciFaturasiMi(ust_))
    difference = std::fabs(Round(computed) - Round(header));
  for (const KeyedSums::Entry& entry : sums.Entries()) {
    const QStringList parts = SplitKey(entry.key);
    SatirAciklamasi(u'I');
    line_.Kod = parts.value(0);
    SetReference(line_.Kod, parts.value(1));
    line_.proje_kodu = parts.value(2).trimmed();
    line_.Tutar = -entry.amount - difference;
    line_.Miktar = 0;
    difference = 0;
    if (!AddLine(kDiscountLine, 1525, 1526)) return false;
  }
  return true;
}

// The settings in memory serve footer costs 1 and 2 unless the document is a return; the other
// cases read a column whose name is put together here. An incoming return with cost number 4 reads
// ALISMIAD_HES_KOD_2.
QString VoucherBuilder::EkMaliyetHesapKodu(int cost) const {
  // Cost numbers 3 and 4 are the footer costs 1 and 2; 140 is footer cost 3.
  const int column = cost == 3 ? 1 : cost == 4 ? 2 : 3;
  const bool returned = ust_.Tipi == ftIade;
  if (!returned && column < 3) {
    const TFatura_entegre& invoices = GV().Ent_F;
    return Incoming() ? invoices.alism_hes_kod[column] : invoices.satism_hes_kod[column];
  }
  const QString name = QString(Incoming() ? "ALISM" : "SATISM") + (returned ? "IAD" : "") + "_HES_KOD_" +
                       QString::number(column);
  const TXQuery row("SELECT * FROM TBLPARAM WHERE SUBE_KODU = $0", fat_.SubeKodu());
  return row.Found() ? row[name].AsString() : QString();
}

bool VoucherBuilder::GekapLines() {
  // The header amount just decides whether there is something to write; the amounts and accounts
  // come from kkeg_, with packaging on a line of its own.
  if (ust_.GekapTutar == 0) return true;
  const bool returned = Return();
  line_.Miktar = 0;
  if (kkeg_->GetGekapTutar() != 0) {
    SatirAciklamasi(u'P');
    line_.Kod = Incoming() ? (returned ? kkeg_->GetGekapAlisIadeMuhKod() : kkeg_->GetGekapAlisMuhKod())
                           : (returned ? kkeg_->GetGekapSatisIadeMuhKod() : kkeg_->GetGekapSatisMuhKod());
    line_.Tutar = kkeg_->GetGekapTutar();
    if (!AddLine(kGekapLine, 5097, 5098)) return false;
  }
  if (kkeg_->GetGekapAmbTutar() != 0) {
    SatirAciklamasi(u'R');
    line_.Kod = Incoming()
                    ? (returned ? kkeg_->GetGekapAlisIadeAmbMuhKod() : kkeg_->GetGekapAlisAmbMuhKod())
                    : (returned ? kkeg_->GetGekapSatisIadeAmbMuhKod() : kkeg_->GetGekapSatisAmbMuhKod());
    line_.Tutar = kkeg_->GetGekapAmbTutar();
    if (!AddLine(kGekapPackagingLine, 5099, 5100)) return false;
  }
  return true;
}

// Writes footer cost 1, the Gekap lines and footer cost 3, in this order. Footer cost 2 is not
// written here.
bool VoucherBuilder::ExtraCostLines() {
  const QString reference = has_lines_ ? QString(klm_.front().ReferansKodu) : QString();
  const auto prepare = [&](QChar letter, const QString& account, double amount) {
    SatirAciklamasi(letter);
    line_.Kod = account;
    line_.Tutar = amount;
    line_.Miktar = 0;
    line_.proje_kodu = ust_.Proje_Kodu;
    line_.VadeGunu = PaymentDays();
    SetReference(account, reference);
  };
  // Imports leave out footer cost 1, and so do documents flagged fgDekIhrIth when the switch asks
  // for it; the later costs are still written.
  const bool cost1 = !fat_.Flagler.Has(fgIthalat) &&
                     !(fat_.Flagler.Has(fgDekIhrIth) && GetPrgParamBool("IHRACAT", "EKMALIYETMUHKODSUZ"));
  if (cost1 && ust_.Fat_AltM[0] != 0) {
    prepare(u'E', EkMaliyetHesapKodu(3), ust_.Fat_AltM[0]);
    if (!AddLine(kExtraCost1Line, 1529, 1530)) return false;
  }
  if (!GekapLines()) return false;
  if (ust_.Fat_AltM[2] != 0) {
    // On a commission invoice of this kind the third cost changes sides, so its sign is turned.
    prepare(u'G', EkMaliyetHesapKodu(140),
            ust_.HalFaturasi == ftHalKomisyon ? -ust_.Fat_AltM[2] : ust_.Fat_AltM[2]);
    if (!AddLine(kExtraCost3Line, 5095, 5096)) return false;
  }
  return true;
}
