/*
 * Adds the voucher lines for withholding, OTV, rounding and import costs. Each method fills the
 * shared line_, passes it to AddLine and returns its result; when its tax or cost does not apply,
 * it returns true without posting. OtvLines leans on the goods side: it uses the same detail keys
 * and record lookup, and it reads kkeg_ figures, so LinePass must have run before it.
 */
#include "core/baselib/switches.h"
#include "core/baselib/versions.h"
#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"
#include "trade/library/kkeg_manager.h"
#include "trade/library/posting_support.h"
#include "trade/totals/document_totals.h"
#include "trade/voucher/voucher_builder.h"
#include "trade/voucher/voucher_texts.h"

// Posts the second extra cost, either one line for each withholding entry or one line for the
// whole, and then the transport share on its own account. If the direction has its own parameters
// for all the parts tested, nothing is posted here.
bool VoucherBuilder::WithholdingLines() {
  const bool named = ExtraCost2IsWithholding();
  const bool special =
      totals_->TevkivatCOzelPrmVarMi(direction_) || totals_->TevkivatKOzelPrmVarMi(direction_);
  if (named && DocumentTotals::TevkifatOzelPrmVarMi(direction_) && special) return true;
  const double cost2 = ust_.Fat_AltM[1];
  const bool invoice = IsKind(ust_.FtIrSip, {afSFat, afAFat});
  const bool transport = invoice && !QString(ust_.NakTevKod).trimmed().isEmpty();

  QString account = EkMaliyetHesapKodu(4);
  // On the incoming side an account already found through the special parameters stays; otherwise
  // a filled Kod2 may replace it.
  if (named && !QString(ust_.Kod2).trimmed().isEmpty() && (!Incoming() || !special || account.isEmpty()))
    account = OzelKod2TevkifatHesabi(account);
  const auto post = [&](const QString& code, double amount) {
    SatirAciklamasi(u'F');
    line_.Kod = code;
    line_.Tutar = amount;
    line_.Miktar = 0;
    return AddLine(kExtraCost2Line, 1531, 1532);
  };

  TTevkifatManager* codes = fat_.Toplamlar.TevkifatQ.get();
  if (GetPrgParamBool("FATURA", "SATIRBAZITEVKIFAT") && !fat_.TevkifatTop.IsEmpty() && cost2 != 0) {
    for (const auto& node : fat_.TevkifatTop) {
      const TTevkifatDetay& entry = node.Data;
      QString code = account;
      // FindKey has to succeed before AktifTevKod is read. A limit of 0 means none; with a limit
      // of 1000 an entry whose base is 900 stays on the common account.
      if (codes && codes->FindKey(ust_.Sube, entry.TDKod2, ust_.Tarih) &&
          (prm_.FAT_ALT_LIMIT == 0 || prm_.FAT_ALT_LIMIT <= entry.TevkifatHesapTutar))
        code = Incoming() ? codes->AktifTevKod().FAlisHesapKodu : codes->AktifTevKod().FSatisHesapKodu;
      if (!post(code, entry.Tutar)) return false;
    }
  } else {
    double amount = cost2;
    // Here VAT is added to a positive cost: 180 and 20 make 200. A transport share of 50 then
    // leaves 150 for this line and gets its own line at the end.
    if (named && cost2 > 0 && DocumentTotals::TevkifatOzelPrmVarMi(direction_) &&
        IsKind(ust_.FtIrSip, {afSFat, afAFat, afSIrs, afAIrs, afASip, afSSip, afAlTeklif, afSatTeklif}))
      amount = ust_.KDV + cost2;
    if (transport) amount -= ust_.NakTevTutar;
    if (!post(account, amount)) return false;
  }
  return !transport || post(TevkifatKodHesabi(ust_.NakTevKod, direction_), ust_.NakTevTutar);
}

bool VoucherBuilder::OtvLines() {
  if (ust_.OTV <= 0) return true;
  const bool in_goods = ModuleOtvInGoods();
  const bool returned = ust_.Tipi == ftIade;
  // This is the counterpart of the test in CommonGoodsAmount: where the goods carry the tax,
  // purchases and sales returns get no line of their own, so it is not posted twice.
  const bool made = (SalesKind() && (!returned || !in_goods)) || (PurchaseKind() && (returned || !in_goods));
  if (!made) return true;
  const double sum = kkeg_->GetKKEGOTVToplam() + ust_.OTV;
  // The check protects front(), which must not be called on an empty vector.
  const QString reference = has_lines_ ? QString(klm_.front().ReferansKodu) : QString();
  const auto post = [&](const QString& account, double amount) {
    SatirAciklamasi(u'O');
    line_.Kod = account;
    line_.Tutar = amount;
    line_.Miktar = 0;
    line_.proje_kodu = ust_.Proje_Kodu;
    SetReference(account, reference);
    return AddLine(kOtvLine, 2110, 2111);
  };
  // The two lines carry the same sum with opposite signs, 40 and -40, and cancel out.
  if (DeferralInvoice()) return post(prm_.TecTerOTVKodu, sum) && post(prm_.BorcluOTVKodu, -sum);

  // A choice of '0' stands for '1' from now on in the session.
  TG_VClass& session = GV();
  if (session.SatOtv_hangi_satkod == u'0') session.SatOtv_hangi_satkod = u'1';
  if (session.alOtv_hangi_satkod == u'0') session.alOtv_hangi_satkod = u'1';
  const QChar choice = SalesKind() ? session.SatOtv_hangi_satkod : session.alOtv_hangi_satkod;
  if (choice == u'1' || returned) {
    const QString account = !Incoming() ? (returned ? session.SatIadeOTVKod : session.SatOTVKod)
                                        : (returned ? session.AlIadeOTVKod : session.AlOTVKod);
    return post(account, sum);
  }
  TEntegTree by_key;
  for (int index = 0; index < static_cast<int>(klm_.size()); ++index) {
    const TGnlKalem& line = klm_[index];
    const int key = DetayAnahtari(line);
    // The tax per unit times the quantity, plus the share held by kkeg_: 10 pieces at 2 with a
    // share of 5 add 25.
    by_key.SetValue(key, by_key.GetValue(key) + kkeg_->GetKKEGOtv(index) + line.STra_GCMIK * line.Stra_Otv);
  }
  const int slot = choice.isDigit() ? choice.digitValue() : 0;
  for (int at = 0; at < by_key.GetCount(); ++at) {
    TSDetay detail;
    if (!ReadDetail(by_key.GetKey(at), detail, true)) return false;
    QString account = line_.Kod;
    // The numbering differs from SlotOfCode: here 2 means Satis_Kodu and 3 to 9 mean
    // Sat_Hes_Kod[0] to [6], whereas there '2' already means [0].
    if (slot == 2) account = detail.Satis_Kodu;
    if (slot >= 3 && slot <= 9) account = detail.Sat_Hes_Kod[slot - 3];
    if (!post(account, by_key.GetMap(at))) return false;
  }
  return true;
}

// Direction and return together pick one of four columns in PARAM. Without a row the line goes to
// AddLine with an empty account. Only an amount of exactly 0 skips the line, so a negative one is
// posted.
bool VoucherBuilder::OtvWithholdingLine() {
  if (ust_.OTVTevTutar == 0) return true;
  const TXQuery row(
      "SELECT ALIS_OTV_TEVKIFAT,ALIS_IADEOTV_TEVKIFAT,SATIS_OTV_TEVKIFAT,SATIS_IADEOTV_TEVKIFAT FROM PARAM");
  const bool returned = ust_.Tipi == ftIade;
  const char* column = Incoming() ? (returned ? "ALIS_IADEOTV_TEVKIFAT" : "ALIS_OTV_TEVKIFAT")
                                  : (returned ? "SATIS_IADEOTV_TEVKIFAT" : "SATIS_OTV_TEVKIFAT");
  SatirAciklamasi(u'S');
  line_.Kod = row.Found() ? row[column].AsString() : QString();
  line_.Tutar = ust_.OTVTevTutar;
  line_.Miktar = 0;
  return AddLine(kOtvWithholdingLine, 5148, 5149);
}

bool VoucherBuilder::RoundingLine() {
  const bool sales = !Incoming();
  if (prm_.Yuvarlama < 2 && !GetPrgParamBool("FATURA", sales ? "SATFATKARSITOPLAM" : "ALFATKARSITOPLAM"))
    return true;
  const TFatura_entegre& invoices = GV().Ent_F;
  SatirAciklamasi(u'H');
  line_.Tutar = ust_.Yuvarlama;
  line_.Miktar = 0;
  // From 9.0.26 on the sign picks the account, and the two directions mirror each other: a
  // rounding of 0.03 goes to alacakyuvarlamakodu on a sale and to yuvarlamakodu on a purchase. A
  // rounding of 0 counts with the negative ones.
  if (!IsVersionAtLeast(9, 0, 26))
    line_.Kod = invoices.yuvarlamakodu;
  else if (sales)
    line_.Kod = ust_.Yuvarlama <= 0 ? invoices.yuvarlamakodu : invoices.alacakyuvarlamakodu;
  else
    line_.Kod = ust_.Yuvarlama <= 0 ? invoices.alacakyuvarlamakodu : invoices.yuvarlamakodu;
  return AddLine(kRoundingLine, 1861, 1862);
}

// Posts each import cost that has an account as a negative amount.
bool VoucherBuilder::ImportLines() {
  if (!fat_.Flagler.Has(fgIthalat)) return true;
  line_.Miktar = 0;
  for (int cost = 0; cost < 6; ++cost) {
    const QString account = ust_.Ithalat.Masraf[cost];
    if (!account.isEmpty()) {
      const double amount = ust_.Ithalat.Tutar[cost];
      line_.Aciklama = QString(ust_.FatIrs_No) + Text(1533);
      line_.Kod = account;
      line_.Tutar = -amount;
      if (!AddLine(kImportLine, 1534, 1535)) return false;
      // The last cost gets a second line with the opposite sign on the same account, so the two
      // cancel, unless fgCariyeYazma is set.
      if (cost == 5 && !fat_.Flagler.Has(fgCariyeYazma)) {
        line_.Aciklama = QString(ust_.FatIrs_No) + Text(1533);
        line_.Tutar = amount;
        if (!AddLine(kImportLine, 1534, 1535)) return false;
      }
    }
    // The amount is cleared even when the cost has no account. A failed AddLine returns before
    // this, so that cost and the later ones keep their amounts.
    ust_.Ithalat.Tutar[cost] = 0;
  }
  return true;
}
