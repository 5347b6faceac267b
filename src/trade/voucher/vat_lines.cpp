/*
 * Turns the VAT of a document into voucher lines. ItemVatGroups sums VAT by detail code and
 * project into item_vat_ and cigarette_vat_, and ReconcileVat makes the rate slots in
 * ust_.KDVDetay add up to the document's VAT; both have to run before the posting methods read
 * those sums. ItemVatLines posts the groups when VAT is kept per item, while VatLines handles
 * deferral invoices, single-rate documents and cigarette customers and hands the rest to
 * SlotVatLines. The posting methods fill the shared scratch record line_, store it through
 * AddLine, and return false as soon as a line or a detail lookup fails.
 */
#include <cmath>

#include "core/baselib/switches.h"
#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"
#include "trade/library/document_switches.h"
#include "trade/library/kkeg_manager.h"
#include "trade/posting/document_predicates.h"
#include "trade/posting/document_rules.h"
#include "trade/totals/document_totals.h"
#include "trade/voucher/voucher_builder.h"
#include "trade/voucher/voucher_texts.h"

namespace {

// Keeps the project part of a group key non-empty: no project becomes one blank, which the posting
// loops trim away before they set proje_kodu.
QString OrBlank(const QString& text) { return text.isEmpty() ? QStringLiteral(" ") : text; }

}  // namespace

// Swaps an account for the one tied to the document's Kod2. The given account comes back unchanged
// when there is no manager, Kod2 is blank, or the search by branch, code and document date finds
// nothing; AktifTevKod is read after a successful FindKey.
QString VoucherBuilder::OzelKod2TevkifatHesabi(const QString& account) const {
  TTevkifatManager* codes = fat_.Toplamlar.TevkifatQ.get();
  if (!codes || QString(ust_.Kod2).trimmed().isEmpty()) return account;
  if (!codes->FindKey(ust_.Sube, QString(ust_.Kod2), ust_.Tarih)) return account;
  const TTevkifatKod& code = codes->AktifTevKod();
  return Incoming() ? code.FAlisHesapKodu : code.FSatisHesapKodu;
}

bool VoucherBuilder::ExtraCost2IsWithholding() const { return prm_.FAT_ALTM2_TANIM == kWithholdingName; }

// When this holds, VatLines and SlotVatLines work the second extra cost, ust_.Fat_AltM[1], into
// the VAT amounts.
bool VoucherBuilder::WithholdingModes() const {
  return ExtraCost2IsWithholding() && DocumentTotals::TevkifatOzelPrmVarMi(direction_) &&
         (totals_->TevkivatCOzelPrmVarMi(direction_) || totals_->TevkivatKOzelPrmVarMi(direction_));
}

// ItemVatLines posts nothing for such an invoice, because VatLines writes its VAT as two opposite
// entries.
bool VoucherBuilder::DeferralInvoice() const {
  return TecilTerkinFaturasiMi(ust_, prm_) &&
         (ust_.Exporttype == ftIhrKayit || ust_.Exporttype == ftIhrKurFarki);
}

// Picks the VAT account of a one-based rate slot by direction and by return or not. With kod2_kdv
// on, an entry for the document's Kod2 wins; without one the general accounts apply. Mind the
// indexing: slot 1 reads element 0 of the Kod2 arrays but element 1 of the general ones.
QString VoucherBuilder::KdvHesapKodu(int slot) const {
  const TFatura_entegre& invoices = GV().Ent_F;
  const QChar code2 = ust_.Kod2;
  if (invoices.kod2_kdv && !QString(code2).trimmed().isEmpty()) {
    const auto entry = fat_.OzelKod2KdvHesapKodDict.constFind(code2);
    if (entry != fat_.OzelKod2KdvHesapKodDict.cend()) {
      if (!Return())
        return Incoming() ? entry->kod2_ind_kdv_hes_kod[slot - 1] : entry->kod2_tahed_kdv_hes_kod[slot - 1];
      return Incoming() ? entry->kod2_iade_kdv_ind[slot - 1] : entry->kod2_iade_kdv_ode[slot - 1];
    }
  }
  if (!Return()) return Incoming() ? invoices.ind_kdv_hes_kod[slot] : invoices.tahed_kdv_hes_kod[slot];
  return Incoming() ? invoices.iadekdvind[slot] : invoices.iadekdvode[slot];
}

// Makes the rate slots sum to ust_.KDV by letting the first non-zero slot absorb the whole gap.
// With slots of 10.00 and 20.01 and a total of 30.00, vat_difference_ becomes 0.01 and the first
// slot drops to 9.99.
void VoucherBuilder::ReconcileVat() {
  double sum = 0;
  for (const TKdvDetay& slot : ust_.KDVDetay) sum += slot.Deger;
  vat_difference_ = Round(sum - ust_.KDV);
  for (TKdvDetay& slot : ust_.KDVDetay)
    if (slot.Deger != 0) {
      slot.Deger -= sum - ust_.KDV;
      return;
    }
  // Reached when all slots are zero: the whole VAT goes into the first slot under the first
  // configured rate, so that SlotVatLines has a rate to match.
  ust_.KDVDetay[0].Oran = GV().KdvOranArr(1);
  ust_.KDVDetay[0].Deger = ust_.KDV;
}

// Adds one item line's VAT to the group of its detail code and project. A line without a positive
// rate is left out, and outside withholding returns a kkeg_line gives its VAT to kkeg_ instead of
// the groups.
void VoucherBuilder::ItemVatGroups(int index, const TGnlKalem& line, bool kkeg_line) {
  if (line.STra_KDV <= 0) return;
  const double rate = line.STra_KDV;
  const QString code = QString::number(line.STMUHDKOD);
  const QString project = OrBlank(line.ProjeKodu);
  const QString key = JoinKey({code, project});
  // Withholding returns use the VAT already stored on the line; nothing is recomputed from price
  // and rate.
  if (ust_.TevkifatIade == 1) {
    item_vat_.Add(key, line.KalemDetay.KdvTutar, line.STra_GCMIK);
    return;
  }
  const double quantity = fat_.Kalemler().HesMik(line);
  // The base is quantity times unit price plus the line's GEKAP total. STra_BF is the price when
  // prices exclude VAT and KDVHARICBRUTNET is E; otherwise it is STra_NF plus Stra_Otv, so 10
  // units at 50 plus 5 give 550.
  double value =
      quantity *
          (!ust_.KDV_Dahilmi && prm_.KDVHARICBRUTNET == u'E' ? line.STra_BF : line.STra_NF + line.Stra_Otv) +
      fat_.Kalemler().KalemGekapToplamTutar(line);
  // This switch replaces the whole base, so Stra_Otv and the GEKAP total drop out of it.
  if (GetPrgParamBool("FATURA", "OZELILETISIMVERGISI")) value = line.STra_NF * quantity;
  if (kkeg_line) {
    kkeg_->SetKKEGNormalKdv(index, value * rate / 100);
    return;
  }
  double vat = value * rate / 100;
  // The line's withholding changes its VAT here, and ItemVatLines later posts the TevkifatKdvTop
  // amounts with their sign turned.
  if (TevKdvKodDegisimi(fat_) && GV().Ent_F.malBazKdv && GetPrgParamBool("FATURA", "SATIRBAZITEVKIFAT"))
    vat += line.KalemDetay.STHAR_TEVKIFAT;
  item_vat_.Add(key, vat, line.STra_GCMIK);
  if (line.SigaraStok && ust_.Cari.SigaraCari) {
    // The difference is the tax contained in the carton price less the tax on the net price. At 20
    // percent a carton price of 120 contains 20 and a net price of 90 bears 18, so 10 units add
    // 20.
    const double difference =
        line.STra_GCMIK * (line.KartonBF - line.KartonBF / (1 + rate / 100) - line.STra_NF * rate / 100);
    // The leading minus marks a cigarette group. Readers test the text, not the number, so the
    // mark also works for code 0, and they drop it with abs.
    const QString cigarette_key = JoinKey({"-" + code, project});
    cigarette_vat_.Add(cigarette_key, difference, line.STra_GCMIK);
    if (!GV().Ent_F.malBazKdv) item_vat_.Add(cigarette_key, difference, line.STra_GCMIK);
    cigarette_groups_ = true;
  }
}

// Finds a group's account through the detail row of its code; a missing row is a failure. A return
// without KDVMUHDETAYIADE takes the general account whose slot has the code's rate, and leaves
// account as the caller passed it when no slot matches.
bool VoucherBuilder::ItemVatAccount(const QString& group_code, QString& account) {
  const bool cigarette = group_code.startsWith(u'-');
  const int code = std::abs(group_code.toInt());
  TSDetay detail;
  // The groups hold the detail code itself; where sales VAT is kept in detail a key carries two more digits.
  if (!ReadDetail(SatisKDVDetayli(fat_) ? code * 100 : code, detail, true)) return false;
  if (Return() && !GetPrgParamBool("FATURA", "KDVMUHDETAYIADE")) {
    for (int slot = 1; slot <= kVatSlots; ++slot)
      if (GV().KdvOranArr(slot) == vat_rates_.GetValue(code)) account = KdvHesapKodu(slot);
  } else if (Return()) {
    account = detail.Sat_Hes_Kod[Incoming() ? 3 : 4];
  } else {
    account = detail.Sat_Hes_Kod[Incoming() ? 1 : 2];
  }
  // For cigarette groups this overrides the account chosen above. A setting of 1 to 8 picks that
  // one-based element of Sat_Hes_Kod; any other value, including text that toInt turns into 0,
  // picks Satis_Iade.
  if (cigarette) {
    const int slot = ReadPrgParam("FATURA", "SIGARA_ENTEGRASYON").toInt();
    account = slot >= 1 && slot <= 8 ? QString(detail.Sat_Hes_Kod[slot - 1]) : QString(detail.Satis_Iade);
  }
  return true;
}

bool VoucherBuilder::ItemVatLines() {
  const TFatura_entegre& invoices = GV().Ent_F;
  if (!invoices.malBazKdv || DeferralInvoice()) return true;
  const bool special =
      totals_->TevkivatCOzelPrmVarMi(direction_) || totals_->TevkivatKOzelPrmVarMi(direction_);
  // With a special withholding mode and a non-zero withholding cost, the VAT is left to VatLines.
  if (special && ust_.Fat_AltM[1] != 0) return true;
  // Different detail codes can lead to the same account, so the groups are summed again by account
  // and project: 30 and 20 on the same pair become one line of 50.
  KeyedSums merged;
  for (const KeyedSums::Entry& group : item_vat_.Entries()) {
    const QStringList parts = SplitKey(group.key);
    QString account;
    if (!ItemVatAccount(parts.value(0), account)) return false;
    merged.Add(JoinKey({account, parts.value(1)}), group.amount, group.quantity);
  }
  // The gap found by ReconcileVat comes off the first merged line and is then cleared, so it is
  // applied once. A gap of 0.01 turns a first line of 50.00 into 49.99.
  double difference = GetPrgParamBool("FATURA", "KDVYUVFARK") ? vat_difference_ : 0;
  for (const KeyedSums::Entry& entry : merged.Entries()) {
    const QStringList parts = SplitKey(entry.key);
    // The text has to be rebuilt for each line, because SatirEkle replaces line_.Aciklama with its
    // own result.
    SatirAciklamasi(u'K');
    line_.Kod = parts.value(0);
    line_.MuhRefKod.clear();
    line_.proje_kodu = parts.value(1).trimmed();
    line_.Tutar = entry.amount - difference;
    difference = 0;
    line_.Miktar = invoices.mik_muha_gecsin ? entry.quantity : 0;
    if (!AddLine(kVatLine, 1523, 1524)) return false;
  }
  // line_ keeps its values between lines, so the last item quantity is cleared before lines that
  // have none.
  line_.Miktar = 0;
  if (TevKdvKodDegisimi(fat_))
    for (const auto& node : fat_.TevkifatKdvTop) {
      SatirAciklamasi(u'K');
      line_.Kod = node.Data.MuhKod;
      line_.Tutar = -node.Data.Tutar;
      if (!AddLine(kVatLine, 1523, 1524)) return false;
    }
  return true;
}

// Leaves by the first route that applies: the deferral pair, a single VAT line, cigarette groups,
// or the rate slots.
bool VoucherBuilder::VatLines() {
  const TFatura_entegre& invoices = GV().Ent_F;
  const QString reference = has_lines_ ? QString(klm_.front().ReferansKodu) : QString();
  line_.Miktar = 0;
  if (DeferralInvoice()) {
    const bool exchange = ust_.Exporttype == ftIhrKurFarki;
    const bool debit_detail = (exchange ? prm_.IHRKURKDVALDET : prm_.TECTERDETAY) == u'E';
    const bool credit_detail = (exchange ? prm_.IHRKURKDVBORCDET : prm_.IHRKDVDETAY) == u'E';
    const QString side = Incoming() ? "A" : "S";
    // Writes one side of the deferral entry, either as one line for the whole VAT or as a line per
    // slot with a positive rate, whose account comes from TECILTERKIN. The two calls below use
    // opposite signs: a VAT of 180 gives 180 and -180, which adds nothing to the voucher's sum.
    const auto post = [&](bool detailed, const QString& account, int code, int sign) {
      line_.proje_kodu = ust_.Proje_Kodu;
      if (!detailed) {
        SatirAciklamasi(u'K');
        line_.Kod = account;
        line_.Tutar = sign * ust_.KDV;
        return AddLine(kVatLine, 1538, 1539);
      }
      for (const TKdvDetay& slot : ust_.KDVDetay) {
        if (slot.Oran <= 0) continue;
        SatirAciklamasi(u'K');
        line_.Kod =
            QueryString("SELECT MUH_KOD FROM TECILTERKIN WHERE ALISSATIS=$0 AND BORCALACAK=$1 AND KDVORAN=$2",
                        side, QString::number(code), slot.Oran);
        line_.Tutar = sign * slot.Deger;
        if (!AddLine(kVatLine, 1538, 1539)) return false;
      }
      return true;
    };
    return post(debit_detail, exchange ? prm_.kdvAlacakKodu : prm_.TecTerKdvKodu, exchange ? 3 : 1, 1) &&
           post(credit_detail, exchange ? prm_.KdvBorcKodu : prm_.BorcluKdvKodu, exchange ? 4 : 2, -1);
  }
  const double cost2 = ust_.Fat_AltM[1];
  const bool modes = WithholdingModes();
  const bool changes_code = TevKdvKodDegisimi(fat_);
  if (!invoices.birden_fazla_kdv) {
    // Per item the item lines carry the VAT, except in the special withholding modes, which leave them out.
    const bool special =
        totals_->TevkivatCOzelPrmVarMi(direction_) || totals_->TevkivatKOzelPrmVarMi(direction_);
    if (invoices.malBazKdv && !special) return true;
    SatirAciklamasi(u'K');
    line_.Kod = KdvHesapKodu(1);
    line_.Tutar = ust_.KDV;
    if (modes && ust_.KDV > 0) line_.Tutar = ust_.KDV + cost2;
    if (modes && totals_->TevkivatKOzelPrmVarMi(direction_)) line_.Kod = OzelKod2TevkifatHesabi(line_.Kod);
    // The VAT is split over two lines when withholding has its own VAT account. With a VAT of 200,
    // a cost2 of -180 and no special mode, this line carries 20 and the next one 180, together
    // still 200.
    if (changes_code) line_.Tutar += cost2;
    line_.proje_kodu = ust_.Proje_Kodu;
    SetReference(line_.Kod, reference);
    if (!AddLine(kVatLine, 1538, 1539)) return false;
    if (changes_code && !fat_.TevkifatKdvTop.IsEmpty()) {
      line_.Kod = fat_.TevkifatKdvTop.begin()->Data.MuhKod;
      line_.Tutar = -cost2;
      if (!AddLine(kVatLine, 1538, 1539)) return false;
    }
    return true;
  }
  if (ust_.Cari.SigaraCari && cigarette_groups_) {
    // Cigarette groups go on the cigarette VAT account, the others on the VAT account of their rate.
    const auto group_account = [&](const QString& group_code, QString& account) {
      if (!ItemVatAccount(group_code, account)) return false;
      if (group_code.startsWith(u'-')) {
        account = ReadPrgParam("FATURA", Incoming() && Return() ? "SIGARAIADEKDVKODU" : "SIGARAKDVKODU");
        return true;
      }
      const double rate = vat_rates_.GetValue(std::abs(group_code.toInt()));
      for (int slot = 1; slot <= kVatSlots; ++slot)
        if (GV().KdvOranArr(slot) == rate) account = KdvHesapKodu(slot);
      return true;
    };
    // Cigarette groups are posted first and in full; posted records how much of the document's VAT
    // they have used.
    double posted = 0;
    for (const KeyedSums::Entry& group : cigarette_vat_.Entries()) {
      const QStringList parts = SplitKey(group.key);
      QString account;
      if (!group_account(parts.value(0), account)) return false;
      SatirAciklamasi(u'K');
      line_.Kod = account;
      line_.proje_kodu = parts.value(1).trimmed();
      line_.Tutar = group.amount;
      posted += group.amount;
      if (!AddLine(kVatLine, 1523, 1524)) return false;
    }
    // The item groups may take no more than what is left. With a VAT of 100, 20 already posted and
    // groups of 50 and 40, the lines are 50 and 30. The capped line takes rest itself, so the
    // subtraction gives exactly 0 and the equality test ends the loop.
    double rest = ust_.KDV - posted;
    for (const KeyedSums::Entry& group : item_vat_.Entries()) {
      if (rest == 0) break;
      const QStringList parts = SplitKey(group.key);
      QString account;
      if (!group_account(parts.value(0), account)) return false;
      SatirAciklamasi(u'K');
      line_.Kod = account;
      line_.proje_kodu = parts.value(1).trimmed();
      line_.Tutar = std::fabs(group.amount) < std::fabs(rest) ? group.amount : rest;
      rest -= line_.Tutar;
      if (!AddLine(kVatLine, 1523, 1524)) return false;
    }
    return true;
  }
  return SlotVatLines();
}

// Posts VAT by rate slot, matching the slot's rate to the configured ones to find the account. In
// the special modes amounts may be gathered by account in withholding_vat instead; once that holds
// an entry, matched slots no longer post their own lines and the gathered sums follow at the end.
bool VoucherBuilder::SlotVatLines() {
  const TFatura_entegre& invoices = GV().Ent_F;
  const double cost2 = ust_.Fat_AltM[1];
  const bool changes_code = TevKdvKodDegisimi(fat_);
  const bool modes = WithholdingModes() && !changes_code;
  const bool k_mode = totals_->TevkivatKOzelPrmVarMi(direction_);
  const bool c_mode = totals_->TevkivatCOzelPrmVarMi(direction_);
  const bool per_line = GetPrgParamBool("FATURA", "SATIRBAZITEVKIFAT");
  KeyedSums withholding_vat;  // by account
  // Without line-based withholding a line always passes. Otherwise its TDKod2 needs an entry in
  // TevkifatTop whose total reaches FAT_ALT_LIMIT; a limit of 0 means no threshold.
  const auto passes = [&](const TGnlKalem& line) {
    if (!per_line) return true;
    const TTevkifatDetay* entry = fat_.TevkifatTop.FindRecord(line.TDKod2);
    return entry && (prm_.FAT_ALT_LIMIT == 0 || prm_.FAT_ALT_LIMIT <= entry->TevkifatHesapTutar);
  };
  line_.Miktar = 0;
  for (int slot = 1; slot <= 5; ++slot) {
    const TKdvDetay& vat = ust_.KDVDetay[slot - 1];
    bool matched = false;
    for (int index = 1; index <= invoices.kac_kdv; ++index) {
      if (GV().KdvOranArr(index) != vat.Oran) continue;
      matched = true;
      double amount = vat.Deger;
      if (modes && vat.Deger > 0) {
        if ((k_mode && per_line) || (c_mode && invoices.malBazKdv)) {
          for (const TGnlKalem& line : klm_) {
            if (line.STra_KDV != vat.Oran) continue;
            const double line_vat = line.STra_NF * TGnlKalemler::GCMFMik(line) * line.STra_KDV / 100;
            if (line_vat <= 0) continue;
            // The VAT on the first extra cost must be counted once, so it rides on the first
            // amount gathered, for which the empty container is the test. A rate of 20 on a cost
            // of 500 adds 100.
            double extra = 0;
            if (withholding_vat.Empty() && prm_.NAKLIYE_KDV_ORANI >= 1 && ust_.Fat_AltM[0] != 0)
              extra = prm_.NAKLIYE_KDV_ORANI * ust_.Fat_AltM[0] / 100;
            if (c_mode) {
              if (!passes(line)) continue;
              TSDetay detail;
              if (!ReadDetail(has_lines_ ? DetayAnahtariKodu(line.STMUHDKOD, klm_.front()) : line.STMUHDKOD,
                              detail, true))
                return false;
              // The document's withholding is shared out in proportion to line VAT. With a VAT
              // total of 200 and a cost2 of -180, a line with 50 of VAT gets -45 and keeps 5. The
              // zero test prevents a division by a zero total.
              withholding_vat.Add(detail.Sat_Hes_Kod[2],
                                  line_vat + (ust_.KDV != 0 ? line_vat * cost2 / ust_.KDV : 0) + extra, 0);
            } else {
              TTevkifatManager* codes = fat_.Toplamlar.TevkifatQ.get();
              if (codes && passes(line) && codes->FindKey(ust_.Sube, line.TDKod2, ust_.Tarih)) {
                // A line with this mark stays on the ordinary VAT account of its rate even though
                // a withholding code was found.
                const QString account = line.KalemDetay.EKBILGI2 == "TEVKİFATYOK" ? KdvHesapKodu(index)
                                        : Incoming() ? codes->AktifTevKod().FAlisHesapKodu
                                                     : codes->AktifTevKod().FSatisHesapKodu;
                withholding_vat.Add(account, line_vat + line.KalemDetay.STHAR_TEVKIFAT + extra, 0);
              } else {
                withholding_vat.Add(KdvHesapKodu(index), line_vat + extra, 0);
              }
            }
          }
        } else if (!per_line && cost2 != 0) {
          double numerator = prm_.TevkifatOraniPay, denominator = prm_.TevkifatOraniPayda;
          TTevkifatManager* codes = fat_.Toplamlar.TevkifatQ.get();
          if (codes && codes->FindKey(ust_.Sube, QString(ust_.Kod2), ust_.Tarih)) {
            numerator = codes->AktifTevKod().FPay;
            denominator = codes->AktifTevKod().FPayda;
          }
          // A fraction with either part zero falls back to 9/10, which also rules out a zero
          // divisor: a slot of 200 loses 180 and keeps 20.
          if (numerator == 0 || denominator == 0) numerator = 9, denominator = 10;
          amount = vat.Deger - Round(vat.Deger * numerator / denominator);
        } else {
          amount = vat.Deger + cost2;
        }
      } else if (changes_code) {
        // The entry of the same rate is added here and posted below with the opposite sign on its
        // own account, so the two lines together still equal the slot's VAT.
        if (const TTevkifatKdvDetay* entry = fat_.TevkifatKdvTop.FindRecord(QString::number(vat.Oran)))
          amount += entry->Tutar;
      }
      SatirAciklamasi(u'K');
      line_.proje_kodu = ust_.Proje_Kodu;
      if (fat_.CarideBolunsun && prm_.vade_gun == u'H' && prm_.vade_tar == u'H')
        line_.VadeGunu = PaymentDays();
      line_.Kod = KdvHesapKodu(index);
      if (ExtraCost2IsWithholding() && !QString(ust_.Kod2).trimmed().isEmpty() && k_mode)
        line_.Kod = OzelKod2TevkifatHesabi(line_.Kod);
      line_.MuhRefKod.clear();
      if (prm_.RefSor == u'E')
        for (const TGnlKalem& line : klm_)
          if (line.STra_KDV == vat.Oran) {
            SetReference(line_.Kod, line.ReferansKodu);
            break;
          }
      line_.Tutar = amount;
      // Where VAT is posted per item, the slots still carry it in the special withholding modes, which
      // leave the item lines out.
      if (withholding_vat.Empty() && (!invoices.malBazKdv || k_mode || c_mode)) {
        if (!AddLine(kVatLine, 1536, 1537)) return false;
        if (changes_code)
          if (const TTevkifatKdvDetay* entry = fat_.TevkifatKdvTop.FindRecord(QString::number(vat.Oran))) {
            line_.Kod = entry->MuhKod;
            line_.Tutar = -entry->Tutar;
            if (!AddLine(kVatLine, 1536, 1537)) return false;
          }
      }
    }
    // A positive slot with an unconfigured rate still produces a line. Outside withholding returns
    // it gets a placeholder code that goes through the same account check as the others, and the
    // prefix puts the rate, such as %20, before the message.
    if (!matched && vat.Deger > 0 &&
        !(changes_code && totals_->TevkifatVarMi(-1) && ust_.TevkifatIade != 1)) {
      SatirAciklamasi(u'K');
      line_.Kod = ust_.TevkifatIade == 1 ? prm_.TevkifatIadeKdvKod : QString("           .");
      line_.Tutar = vat.Deger;
      if (!AddLine(kVatLine, 1538, 1539, "%" + QString::number(vat.Oran) + "\r\n")) return false;
    }
  }
  for (const KeyedSums::Entry& entry : withholding_vat.Entries()) {
    SatirAciklamasi(u'K');
    line_.Kod = entry.key;
    line_.Tutar = entry.amount;
    if (!AddLine(kVatLine, 1536, 1537)) return false;
  }
  return true;
}
