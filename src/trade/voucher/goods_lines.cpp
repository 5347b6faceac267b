/*
 * Turns the lines of a trade document into the goods lines of its voucher. LinePass walks klm_
 * first and gathers amounts, quantities and taxable sums, either under a numeric detail key or,
 * for projects and services, under a text key in projects_. GoodsLines then posts from those sums,
 * so it has to run after LinePass. StokHesapKodu finds the account for a key, and PostingPrice
 * decides the unit price that goes into the sums. Each voucher line is built in the shared line_
 * and handed to AddLine; a field not set again keeps its last value unless something clears it.
 */
#include <cmath>

#include "controls/dialogs/error_list.h"
#include "core/baselib/switches.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "trade/documents/header_write.h"
#include "trade/library/document_kinds.h"
#include "trade/library/document_switches.h"
#include "trade/library/kkeg_manager.h"
#include "trade/posting/document_predicates.h"
#include "trade/posting/document_rules.h"
#include "trade/totals/document_guards.h"
#include "trade/totals/document_totals.h"
#include "trade/voucher/voucher_builder.h"
#include "trade/voucher/voucher_texts.h"

namespace {

bool HasCigaretteLine(const std::vector<TGnlKalem>& lines) {
  return std::any_of(lines.begin(), lines.end(), [](const TGnlKalem& line) { return line.SigaraStok; });
}

// The slot of a sales code '2' to '9'; -1 for any other.
int SlotOfCode(QChar code) { return code >= u'2' && code <= u'9' ? code.unicode() - '2' : -1; }

}  // namespace

// The totals' flag: where it leaves the tax out of the gross amount, the goods lines carry it.
bool VoucherBuilder::ModuleOtvInGoods() const { return OtvModulBayragi(); }

// Tells whether goods are posted at the price before discount: true makes PostingPrice start from
// STra_BF and CommonGoodsAmount from BrutTutar, false makes them use the net figures. The
// direction's own flag comes first, and the later tests can turn a true into false but not the
// reverse.
bool VoucherBuilder::IskontoEntegre() const {
  const TFatura_entegre& invoices = GV().Ent_F;
  bool posted = Incoming() ? invoices.alis_isk_ent : invoices.sat_isk_ent;
  // With the switch on, a return on the outgoing side needs both flags, sat_isk_ent and
  // alis_isk_ent.
  if (!Incoming() && ust_.Tipi == ftIade && GetPrgParamBool("FATURA", "ALISIADEISKENTEGRE"))
    posted = posted && invoices.alis_isk_ent;
  if (ust_.Cari.SigaraCari && HasCigaretteLine(klm_))
    posted = posted && GetPrgParamBool("FATURA", "SIGARAISKONTO");
  return posted;
}

// Gives the part of value that is tax, for a value that already contains it. At a rate of 25 a
// value of 125 yields 125 - 125 / 1.25 = 25. Where the tax is an amount per unit, value plays no
// part and the totals supply the figure.
double VoucherBuilder::TaxPart(int index, const TGnlKalem& line, double value) const {
  if (line.Stra_Otv <= 0) return 0;
  const double tax = DocumentTotals::GetkalemOtvTutar(totals_->OtvKaynakKalemi(index));
  const auto unit_tax = [&] {
    // The unit tax counts the unit's gross weight, which must not be 0; the copy takes the 1.
    TGnlKalem& copy = const_cast<TGnlKalem&>(klm_[index]);
    if (copy.ST_BRAGIR == 0) copy.ST_BRAGIR = 1;
    return totals_->KalemBirimOtvTutari(index);
  };
  if (AktifSirketYili() >= 2005) {
    if (totals_->KalemOtvOranliMi(line))
      return value - value / (DocumentTotals::OtvOranCarpani() * tax / 100 + 1);
    return unit_tax();
  }
  // For years before 2005 the size of the figure decides its meaning: 100 or more goes the
  // per-unit way, anything lower is a percentage.
  if (tax >= 100) return unit_tax();
  return value - value / (tax / 100 + 1);
}

// Gives the unit price LinePass multiplies by the quantity. With the discount not posted apart it
// is the net price as it stands; otherwise it starts from STra_BF, and VAT and OTV are added or
// taken out according to how the document states its prices.
double VoucherBuilder::PostingPrice(int index, const TGnlKalem& line) const {
  if (!IskontoEntegre()) return line.STra_NF;
  double price = line.STra_BF;
  const double rate = line.STra_KDV;
  if (!ust_.KDV_Dahilmi) {
    // The two tests need opposite values of Incoming(), so the tax is added at most once.
    // CommonGoodsAmount uses a like rule for the document total, and the two should be changed
    // together.
    if (Incoming() && ust_.Tipi != ftIade && ModuleOtvInGoods()) price += line.Stra_Otv;
    if (!Incoming() && ust_.Tipi == ftIade && line.Stra_Otv > 0 && ModuleOtvInGoods()) price += line.Stra_Otv;
  } else if (prm_.KDVDAHILONCEKDVDUSUL != u'H') {
    // VAT comes out first and the tax is then measured on what is left. With 18 percent VAT and a
    // tax rate of 25, 147.5 becomes 125 and then 100.
    price /= 1 + rate / 100;
    if (prm_.KDVDAHILONCEKDVDUSUL == u'E') price -= TaxPart(index, line, price);
  } else {
    // The price as entered is kept because the tax below is measured on it, not on the price
    // already reduced by VAT. The VAT itself is taken on the net price: STra_BF 118, STra_NF 90
    // and a rate of 18 leave 118 - 16.2 = 101.8.
    const double gross = price;
    price -= rate * line.STra_NF / 100;
    if (line.Stra_Otv > 0) {
      const double tax = DocumentTotals::GetkalemOtvTutar(totals_->OtvKaynakKalemi(index));
      price -= AktifSirketYili() < 2005 ? gross - gross / (tax / 100 + 1) : TaxPart(index, line, gross);
    }
    // The VAT on the STra_MALFISK quantity is spread over STra_GCMIK, which is why that must not
    // be 0. With 'B', STra_BF 118, a rate of 18, 2 free and 10 moved, the VAT is 100 * 2 * 0.18 =
    // 36 and the price drops by 3.6.
    if (line.STra_MALFISK != 0 && prm_.MAL_FAZLASI_KDVSI == u'E' && !line.KoliStok && line.STra_GCMIK != 0) {
      const double free_vat = prm_.MALFAZKDVSIBRUTNET == u'B'
                                  ? line.STra_BF / (1 + rate / 100) * line.STra_MALFISK * rate / 100
                                  : line.STra_NF * line.STra_MALFISK * rate / 100;
      price -= free_vat / line.STra_GCMIK;
    }
  }
  // The two formulas differ: at a rate of 10 a price of 110 becomes 100 by division but 99 by
  // multiplication.
  if (DocumentTotals::EczaciFaturasiMi(ust_) && line.STra_SatIsk != 0)
    price = IskontoFarkliHesap(prm_) ? price / (1 + line.STra_SatIsk / 100)
                                     : price * (1 - line.STra_SatIsk / 100);
  return price;
}

// Builds the detail key: the code, the warehouse in the hundreds if asked for, and the VAT rate as
// the last two digits when sales detail goes by rate. Code 7, warehouse 3 and rate 8 give 307 and
// then 30708. The rate loses its fraction and has to stay below 100, since readers split the key
// at two digits; a key too long for int becomes 0.
int VoucherBuilder::DetayAnahtariKodu(int code, const TGnlKalem& line, bool with_warehouse) const {
  if (with_warehouse) code = DepoluDetayKodu(code, line);
  if (SatisKDVDetayli(fat_))
    code = (QString::number(code) + QString::number(static_cast<int>(line.STra_KDV)).rightJustified(2, u'0'))
               .toInt();
  return code;
}

// Code 12 in warehouse 3 becomes 312. Codes have to stay below 100 for the result to be
// unambiguous, as 112 without a warehouse equals 12 in warehouse 1.
int VoucherBuilder::DepoluDetayKodu(int code, const TGnlKalem& line) const {
  return prm_.LOKAL_MUH == u'E' && line.DEPO_KODU > 0 ? code + 100 * line.DEPO_KODU : code;
}

int VoucherBuilder::DetayAnahtari(const TGnlKalem& line) const {
  return DetayAnahtariKodu(line.STMUHDKOD, line);
}

// Cuts the two rate digits off again when the key carries them, so 30718 reads record 307. The
// message prefix names the stock codes LinePass collected under the full key; a key without any
// gives an empty list.
bool VoucherBuilder::ReadDetail(int key, TSDetay& detail, bool) {
  const int code = SatisKDVDetayli(fat_) ? key / 100 : key;
  const bool found = fat_.Kalemler().StokDetayOku(*detail_query_, detail, code, fat_.SubeKodu(), ust_.Tipi);
  const QString prefix = stock_codes_.value(key) + Message(5474) + QString::number(key);
  Report(found, prefix, 1501, 1502);
  return found;
}

// Looks for ust_.Kod1 among four value and code pairs and takes the account from the slot its code
// names. The account passed in is the fallback. The loops do not stop at a match, so of several
// matching pairs the last one wins.
QString VoucherBuilder::SpecialCode1SlotAccount(const TSDetay& detail, QString account,
                                                bool purchase_pairs) const {
  if (purchase_pairs) {
    const std::array<std::pair<QChar, QChar>, 4> pairs = {{{prm_.ALIS_KODUN_DEGERI_1, prm_.ALIS_KODU_1},
                                                           {prm_.ALIS_KODUN_DEGERI_2, prm_.ALIS_KODU_2},
                                                           {prm_.ALIS_KODUN_DEGERI_3, prm_.ALIS_KODU_3},
                                                           {prm_.ALIS_KODUN_DEGERI_4, prm_.ALIS_KODU_4}}};
    for (const auto& [value, code] : pairs)
      if (value == ust_.Kod1 && SlotOfCode(code) >= 0) account = detail.Sat_Hes_Kod[SlotOfCode(code)];
  } else {
    const TFatura_entegre& invoices = GV().Ent_F;
    for (int pair = 1; pair <= 4; ++pair)
      if (invoices.kodun_degeri[pair] == ust_.Kod1 && SlotOfCode(invoices.satis_kodu[pair]) >= 0)
        account = detail.Sat_Hes_Kod[SlotOfCode(invoices.satis_kodu[pair])];
  }
  // A special account that is set overrides whatever the pairs gave.
  if (!special_code1_account_.isEmpty()) account = special_code1_account_;
  return account;
}

// Finds the goods account by one of two routes: from the stock detail record that the key names,
// or from the fixed accounts in stock when the direction has no detail. It returns false only if
// the detail record is not found, and account is then empty. A line_index of -1 means that no
// single line belongs to the key.
bool VoucherBuilder::StokHesapKodu(int key, int line_index, bool with_warehouse, QString& account) {
  const TStok_entegre& stock = GV().Ent_S;
  const TFatura_entegre& invoices = GV().Ent_F;
  // A null character or a space counts as no code.
  const bool code1_set = ust_.Kod1 > u' ';
  const bool in_detail = Incoming() ? stock.alis_hes_det : stock.satis_hes_det;
  if (in_detail) {
    // Asked with the warehouse, the key gets that of the line it belongs to; the VAT rate stays last.
    int detail_key = key;
    if (with_warehouse && line_index >= 0 && line_index < static_cast<int>(klm_.size())) {
      // The rate digits are set aside while the warehouse is added, then put back: 718 in
      // warehouse 3 goes 7, 307, 30718.
      const bool rate_in_key = SatisKDVDetayli(fat_);
      const int code = DepoluDetayKodu(rate_in_key ? key / 100 : key, klm_[line_index]);
      detail_key = rate_in_key ? code * 100 + key % 100 : code;
    }
    TSDetay detail;
    if (!ReadDetail(detail_key, detail, with_warehouse)) {
      account.clear();
      return false;
    }
    // When this is set, returns keep their own return account even if Kod1 would choose another.
    const bool keep_returns = IadeOzelKod1HesapDegismesin();
    if (!Incoming()) {
      const bool follow = invoices.okod1_satmuhkodd && code1_set;
      if (!Return())
        account =
            follow ? SpecialCode1SlotAccount(detail, detail.Satis_Kodu, false) : QString(detail.Satis_Kodu);
      else
        account = follow && !keep_returns ? SpecialCode1SlotAccount(detail, detail.Satis_Kodu, false)
                                          : QString(detail.Alis_Iade);
    } else {
      const bool follow = prm_.OKOD1_ALMUHKODD == u'E' && code1_set;
      if (Return() && !(follow && !keep_returns))
        account = detail.Satis_Iade;
      else
        account =
            follow ? SpecialCode1SlotAccount(detail, detail.Alis_Kodu, true) : QString(detail.Alis_Kodu);
    }
    // The last two characters of the account give way to the VAT rate: 600.01.00 with key 30718
    // becomes 600.01.18. An account shorter than two characters is left alone.
    if (SatisKDVDetayli(fat_) && account.size() >= 2)
      account = account.left(account.size() - 2) + QString::number(key % 100).rightJustified(2, u'0');
    return true;
  }
  if (Incoming()) {
    account = Return() ? stock.iadeal_hes_kod : stock.alis_hes_kod;
    return true;
  }
  account = Return() ? stock.iadesat_hes_kod : stock.satis_hes_kod;
  if (IsType(ust_.Tipi, {ftKapali, ftAcik, ftMuhtelIf}) && code1_set) {
    // Without detail just the codes '2', '3' and '4' lead to another account; any other code
    // leaves the one already chosen.
    const auto by_code = [&](QChar code) {
      if (code == u'2') account = stock.sat_hes_kod1;
      if (code == u'3') account = stock.sat_hes_kod2;
      if (code == u'4') account = stock.sat_hes_kod3;
    };
    for (int pair = 1; pair <= 4; ++pair)
      if (invoices.kodun_degeri[pair] == ust_.Kod1) by_code(invoices.satis_kodu[pair]);
    // The purchase pairs run after the sales pairs, so a match here replaces one found above.
    if (prm_.OKOD1_ALMUHKODD == u'E') {
      const std::array<std::pair<QChar, QChar>, 4> pairs = {{{prm_.ALIS_KODUN_DEGERI_1, prm_.ALIS_KODU_1},
                                                             {prm_.ALIS_KODUN_DEGERI_2, prm_.ALIS_KODU_2},
                                                             {prm_.ALIS_KODUN_DEGERI_3, prm_.ALIS_KODU_3},
                                                             {prm_.ALIS_KODUN_DEGERI_4, prm_.ALIS_KODU_4}}};
      for (const auto& [value, code] : pairs)
        if (value == ust_.Kod1) by_code(code);
    }
  }
  return true;
}

// Tells whether the chart of accounts marks the account's HS_BLKZ as one of the five CREF values.
// Both answers are kept by code, so a later change in the tables goes unseen for a code already
// asked.
bool VoucherBuilder::AnalysisAccount(const QString& code) {
  const auto known = analysis_accounts_.constFind(code);
  if (known != analysis_accounts_.cend()) return *known;
  const bool analysis = QueryExists(
      "SELECT HESAP_KODU FROM MUPLAN,MUHAPRM WHERE((CREF1 = HS_BLKZ) OR(CREF2 = HS_BLKZ) OR(CREF3 = HS_BLKZ) "
      "OR"
      "(CREF4 = HS_BLKZ) OR(CREF5 = HS_BLKZ))AND HESAP_KODU = $0",
      code);
  analysis_accounts_.insert(code, analysis);
  return analysis;
}

// An account that takes no reference gets an empty one, which also removes the reference of the
// previous line from line_. The trim turns the single space LinePass stores for a missing
// reference back into nothing.
void VoucherBuilder::SetReference(const QString& account, const QString& reference) {
  line_.MuhRefKod = AnalysisAccount(account) ? reference.trimmed() : QString();
}

// Goes once over the document's lines and fills the sums the posting methods read. It posts
// nothing itself, and it stops with false as soon as an account cannot be found, leaving the sums
// incomplete.
bool VoucherBuilder::LinePass() {
  const TFatura_entegre& invoices = GV().Ent_F;
  const bool project_mode = Session().Proje_Uygulamasi || prm_.RefSor == u'E';
  const bool service_mode = prm_.c_yedek1 == u'E' && ust_.FtIrSip <= afAFat;
  const bool cigarette_document = ust_.Cari.SigaraCari && HasCigaretteLine(klm_);
  const bool settled_off_account =
      IsType(ust_.Tipi, {ftKapali, ftAcik, ftMuhtelIf}) && !KapaliFaturaCariyeYaz(ust_, prm_);
  // A setting that is not a digit counts as unit 1.
  const int unit = invoices.hangi_miktar.isDigit() ? invoices.hangi_miktar.digitValue() : 1;
  for (int index = 0; index < static_cast<int>(klm_.size()); ++index) {
    TGnlKalem& line = klm_[index];
    const bool kkeg_line = kkeg_->IsGetAddKdvReflist(index);
    // Such a line enters the sums with its net price made positive, -50 as 50. This has to come
    // before PostingPrice, which reads STra_NF.
    const bool negated = line.STra_HTUR == u'E' && line.STra_NF < 0;
    if (negated) line.STra_NF = -line.STra_NF;

    const double price = PostingPrice(index, line);
    ItemVatGroups(index, line, kkeg_line);
    // The line is handed to kkeg_ before its VAT and its amount without VAT are read back by the
    // same index below.
    if (kkeg_line && (line.STra_KDV > 0 || line.StokMevzuat == 4)) kkeg_->AddAndCheckKalem(index, price);
    if (kkeg_line && kkeg_->GetKKEGKdv(index) > 0)
      item_vat_.Add(JoinKey({QString::number(line.STMUHDKOD),
                             QString(line.ProjeKodu).isEmpty() ? " " : QString(line.ProjeKodu)}),
                    kkeg_->GetKKEGKdv(index), 0);

    const double quantity = fat_.Kalemler().HesMik(line);
    // The share kept by kkeg_ is left out of the goods: 10 pieces at 5 with a share of 20 count as
    // 30.
    double amount = quantity * price - kkeg_->GetKKEGKDVsizToplam(index);
    if (line.SigaraStok && ust_.Cari.SigaraCari && settled_off_account &&
        (line.ToplamIsk < 1e-9 || GetPrgParamBool("FATURA", "SIGARAISKONTO")))
      amount = quantity * (line.STra_BF - line.KartonBF * (1 - 100 / (line.STra_KDV + 100)));
    // This quantity, converted to the configured unit, is the one shown on the voucher; the amount
    // above was valued with HesMik.
    const double counted = TGnlKalemler::GCMFMik(line) * TGnlKalemler::KlmCvr(unit, line);

    const int key = DetayAnahtari(line);
    if (project_mode || (service_mode && HizmetKoduMu(line.STra_KOD))) {
      QString account;
      // The key is built without the warehouse because StokHesapKodu adds it from the line index.
      // Adding it in both places would turn code 7 in warehouse 3 into 607 instead of 307.
      if (service_mode && HizmetKoduMu(line.STra_KOD))
        account = line.MuhasebeKodu;
      else if (!StokHesapKodu(DetayAnahtariKodu(line.STMUHDKOD, line, false), index, true, account))
        return false;
      const QString reference = QString(line.ReferansKodu).isEmpty() ? " " : QString(line.ReferansKodu);
      const QString project = QString(line.ProjeKodu).isEmpty() ? " " : QString(line.ProjeKodu);
      // ProjectLines takes the key apart by position, so the order of account, reference, project
      // and branch must match there.
      projects_.Add(JoinKey({account, reference, project, QString::number(line.Stra_SubeKodu)}), amount,
                    counted);
    } else {
      amounts_.SetValue(key, amounts_.GetValue(key) + amount);
      quantities_.SetValue(key, quantities_.GetValue(key) + counted);
    }
    QString& codes = stock_codes_[key];
    codes += (codes.isEmpty() ? "" : ", ") + QString(line.STra_KOD);
    // The taxable sum uses the net price whatever price was posted. GoodsLines reads it to keep a
    // key whose amount is 0. The rate is stored under the bare STMUHDKOD, where a later line
    // replaces an earlier one.
    if (line.STra_KDV > 0) {
      vat_rates_.SetValue(line.STMUHDKOD, line.STra_KDV);
      taxable_.SetValue(key, taxable_.GetValue(key) + line.STra_NF * quantity);
    } else {
      taxable_.SetValue(key, taxable_.GetValue(key));
    }
    // Counts the lines of both routes, because a document with Yedek 'F' posts this total as one
    // line.
    goods_total_ += amount;
    if (negated) line.STra_NF = -line.STra_NF;
  }
  (void)cigarette_document;
  return true;
}

// Gives what remains for a single goods line after the project lines. Gross 1000, discounts 100
// and 300 already posted leave 700 or 600, depending on IskontoEntegre. It relies on
// project_total_, so ProjectLines has to run before it.
double VoucherBuilder::CommonGoodsAmount() const {
  const double net = ust_.BrutTutar - ust_.Sat_IskT - ust_.MFaz_IskT - ust_.Gen_Isk[0].T - ust_.Gen_Isk[1].T -
                     ust_.Gen_Isk[2].T;
  double amount = (IskontoEntegre() ? ust_.BrutTutar : net) - project_total_;
  if (ModuleOtvInGoods() && ust_.OTV != 0 &&
      ((PurchaseKind() && ust_.Tipi != ftIade) || (SalesKind() && ust_.Tipi == ftIade)))
    amount += ust_.OTV;
  return amount;
}

bool VoucherBuilder::CommonAmountLine(const QString& account, int ok_message, int failure_message,
                                      bool with_payment_days) {
  SatirAciklamasi(u'N');
  line_.Kod = account;
  line_.Tutar = CommonGoodsAmount();
  line_.Miktar = GV().Ent_F.mik_muha_gecsin ? ust_.Toplam_Mik : 0;
  if (with_payment_days) line_.VadeGunu = PaymentDays();
  return AddLine(kGoodsLine, ok_message, failure_message);
}

// Posts one line for each key in projects_ and adds its amount to project_total_, which later
// keeps the common line from counting it again. With no entries it posts nothing and succeeds.
bool VoucherBuilder::ProjectLines() {
  const TFatura_entegre& invoices = GV().Ent_F;
  const bool unfiltered = SubeFiltresizMi(ust_) && TopluFatOrtakMuhKayitYok();
  for (const KeyedSums::Entry& entry : projects_.Entries()) {
    const QStringList parts = SplitKey(entry.key);
    SatirAciklamasi(u'N');
    line_.Kod = parts.value(0);
    SetReference(line_.Kod, parts.value(1));
    line_.proje_kodu = parts.value(2).trimmed();
    line_.VadeGunu = PaymentDays();
    const int branch = parts.value(3).toInt();
    // A line of another branch is marked 'E' and carries that branch; the rest carry the current
    // one with a blank mark.
    if (unfiltered && branch != GV().Kavrel_Sube()) {
      line_.Yedek5 = u'E';
      line_.Yedek9 = branch;
    } else {
      line_.Yedek5 = u' ';
      line_.Yedek9 = GV().Kavrel_Sube();
    }
    line_.Tutar = entry.amount;
    line_.Miktar = invoices.mik_muha_gecsin ? entry.quantity : 0;
    project_total_ += entry.amount;
    if (!AddLine(kGoodsLine, 1513, 1514)) return false;
  }
  return true;
}

// Posts the amounts kkeg_ has gathered, either entry by entry for each stock account or as three
// totals. In the second case the VAT difference gets its own line: a total of 100 with a
// difference of 18 is split into 82 and 18.
bool VoucherBuilder::KkegLines() {
  const auto post = [this](const QString& account, double amount, int ok_message, int failure_message) {
    line_.Kod = account;
    line_.Tutar = amount;
    line_.Miktar = 0;
    return AddLine(kGoodsLine, ok_message, failure_message);
  };
  if (kkeg_->PerStockAccount()) {
    for (const auto& [account, entry] : kkeg_->DictKDVHes)
      if (!post(entry.StokDetHes, entry.KKEGStokIndToplam, 5349, 5348)) return false;
    for (const auto& [account, entry] : kkeg_->DictKDVDetHes) {
      if (!post(entry.StokDetHes, entry.KKEGFarkKDV, 5350, 5351)) return false;
      ust_.IndKDVEkDeger -= kkeg_->GetKKEGKDVFark();
    }
    for (const auto& [account, entry] : kkeg_->DictGiderHes)
      if (!post(entry.StokDetHes, entry.KKEGGiderToplam, 5346, 5347)) return false;
  } else {
    if (!post(kkeg_->GetIndMuhKod(), kkeg_->GetKKEGGenelToplam() - kkeg_->GetKKEGKDVFark(), 5349, 5348))
      return false;
    if (!post(kkeg_->GetIndKDVMuhKod(), kkeg_->GetKKEGKDVFark(), 5350, 5351)) return false;
    ust_.IndKDVEkDeger = -kkeg_->GetKKEGKDVFark();
    if (!post(kkeg_->GetGiderMuhKod(), kkeg_->GetKKEGGenelGiderToplam(), 5346, 5347)) return false;
  }
  // ProjectLines leaves its last reference, project and payment days in line_; they are emptied so
  // that later lines do not inherit them.
  line_.MuhRefKod.clear();
  line_.proje_kodu.clear();
  line_.VadeGunu = 0;
  if (SubeFiltresizMi(ust_)) {
    line_.Yedek5 = u'H';
    line_.Yedek9 = 0;
  }
  return true;
}

// Chooses how finely the goods are posted: as one total, by project, as one common line, or line
// by line for each detail key. The first failure ends the work, and success on any route goes
// through ItemVatLines.
bool VoucherBuilder::GoodsLines() {
  const TStok_entegre& stock = GV().Ent_S;
  const TFatura_entegre& invoices = GV().Ent_F;
  const bool project_mode = Session().Proje_Uygulamasi || prm_.RefSor == u'E';
  const bool service_mode = prm_.c_yedek1 == u'E' && ust_.FtIrSip <= afAFat;
  if (ust_.Yedek == u'F') {
    if (ust_.FtIrSip == afAFat && !fat_.Flagler.Has(fgIrsdenFata)) fat_.FHata->Ekle(htBilgi, Text(1865));
    SatirAciklamasi(u'N');
    line_.Kod = ust_.AlisIrsKarsiKod;
    line_.Tutar = goods_total_;
    return AddLine(kGoodsLine, 1523, 1524) && ItemVatLines();
  }
  // These lines come first because the common line below subtracts what ProjectLines has posted.
  if ((project_mode || service_mode) && !(ProjectLines() && KkegLines())) return false;
  if (Incoming() && !stock.alis_hes_det) {
    const int ok_message = Return() ? 1517 : 1519;
    const int failure_message = Return() ? 1518 : 1520;
    const QString account = Return() ? stock.iadeal_hes_kod : stock.alis_hes_kod;
    // Posts the remainder that did not go through projects_. Unlike CommonGoodsAmount it goes by
    // alis_isk_ent alone and adds no OTV.
    if (service_mode) {
      SatirAciklamasi(u'N');
      line_.Kod = account;
      const double net = ust_.BrutTutar - ust_.Sat_IskT - ust_.MFaz_IskT - ust_.Gen_Isk[0].T -
                         ust_.Gen_Isk[1].T - ust_.Gen_Isk[2].T;
      line_.Tutar = (invoices.alis_isk_ent ? ust_.BrutTutar : net) - project_total_;
      if (!AddLine(kGoodsLine, ok_message, failure_message)) return false;
    } else if (!project_mode && !CommonAmountLine(account, ok_message, failure_message, false)) {
      return false;
    }
  } else if (!Incoming() && !stock.satis_hes_det) {
    if (!project_mode) {
      QString account;
      // Key 0 and line -1 are not looked at: satis_hes_det is off here, so the account comes from
      // the fixed ones and the call cannot fail.
      StokHesapKodu(0, -1, false, account);
      if (!CommonAmountLine(account, 1521, 1522, true)) return false;
    }
  } else if (!project_mode) {
    // The switch must both be on and hold the name of the current database.
    const QString site_switch = ReadPrgParam("FATURA", "STOKMIKTARMUHSATIRI");
    const bool quantity_lines =
        GetPrgParamBool("FATURA", "STOKMIKTARMUHSATIRI") && site_switch == Session().DataBaseName;
    for (int at = 0; at < amounts_.GetCount(); ++at) {
      const int key = amounts_.GetKey(at);
      // A zero amount is skipped only if nothing taxable stands behind it; with a taxable sum of
      // 50 a line of 0 is still posted.
      if (amounts_.GetMap(at) == 0 && taxable_.GetValue(key) == 0) continue;
      SatirAciklamasi(u'N');
      QString account;
      // The key is already complete from LinePass, and index -1 keeps a warehouse from being added
      // to it.
      if (!StokHesapKodu(key, -1, prm_.LOKAL_MUH != u'E', account)) return false;
      line_.Kod = account;
      line_.Tutar = amounts_.GetMap(at);
      line_.Miktar = invoices.mik_muha_gecsin ? quantities_.GetValue(key) : 0;
      line_.VadeGunu = PaymentDays();
      if (!AddLine(kGoodsLine, 1523, 1524)) return false;
      if (quantity_lines && has_lines_) {
        TSDetay detail;
        if (!ReadDetail(key, detail, true)) return false;
        const double quantity = quantities_.GetValue(key);
        // The quantity is posted as an amount on two accounts with opposite signs, such as 12 and
        // -12, so the pair adds nothing to the voucher's total.
        for (const auto& [slot, amount] : {std::pair{0, quantity}, std::pair{1, -quantity}}) {
          line_.Kod = detail.Sat_Hes_Kod[slot];
          line_.Tutar = amount;
          if (!AddLine(kGoodsLine, 1523, 1524)) return false;
        }
      }
    }
  }
  return ItemVatLines();
}
