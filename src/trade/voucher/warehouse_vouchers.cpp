/*
 * Builds the vouchers of warehouse receipts, issues and transfers. WarehouseLinePass sums the
 * document's lines per detail key and, in project mode, per account, reference and project; those
 * sums must be in place before the voucher steps read them. WarehouseVoucher then chooses by
 * document kind, the chosen step turns the sums or the gross total into working lines through
 * AddLine, and FisiIsle runs only when each line went in.
 */
#include "controls/dialogs/error_list.h"
#include "core/baselib/switches.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "platform/base/format.h"
#include "trade/voucher/voucher_builder.h"
#include "trade/voucher/voucher_texts.h"

namespace {

bool ProjectMode(const PARAM& prm) { return Session().Proje_Uygulamasi || prm.RefSor == u'E'; }

}  // namespace

bool VoucherBuilder::WarehouseLinePass() {
  const bool project_mode = ProjectMode(prm_);
  for (int index = 0; index < static_cast<int>(klm_.size()); ++index) {
    const TGnlKalem& line = klm_[index];
    const double quantity = TGnlKalemler::GCMFMik(line);
    const double value = line.STra_BF * quantity;
    const int key = DetayAnahtari(line);
    amounts_.SetValue(key, amounts_.GetValue(key) + value);
    quantities_.SetValue(key, quantities_.GetValue(key) + quantity);
    QString& codes = stock_codes_[key];
    if (!codes.endsWith(QString(line.STra_KOD)))
      codes += (codes.isEmpty() ? "" : ", ") + QString(line.STra_KOD);
    if (project_mode) {
      QString account;
      if (!StokHesapKodu(DetayAnahtariKodu(line.STMUHDKOD, line, false), index, true, account)) return false;
      // A missing reference or project enters the key as a single space. WarehouseProjectLines
      // trims the project back to empty but passes the reference on as it is.
      const QString reference = QString(line.ReferansKodu).isEmpty() ? " " : QString(line.ReferansKodu);
      const QString project = QString(line.ProjeKodu).isEmpty() ? " " : QString(line.ProjeKodu);
      // Lines that share account, reference and project add up in one entry. The note keeps the
      // last line's detail code behind a plus sign, for WarehouseProjectLines to read the detail
      // again.
      projects_.Add(JoinKey({account, reference, project}), value, 0).note =
          "+" + QString::number(line.STMUHDKOD);
    }
    goods_total_ += line.STra_BF * line.STra_GCMIK;
  }
  return true;
}

// When the setting reads as true, 1 to 8 count the Sat_Hes_Kod entries from one, so 4 gives
// Sat_Hes_Kod[3], and 9 to 12 pick the four purchase and sales codes. Otherwise, or for a number
// outside 1 to 12, the third entry is used.
QString VoucherBuilder::WarehouseSlot(const TSDetay& detail) const {
  if (!GetPrgParamBool("FATURA", "AMBARHESKODGETIR")) return detail.Sat_Hes_Kod[2];
  // A value that is no whole number raises, and ends the build.
  const int slot = StrToInt(ReadPrgParam("FATURA", "AMBARHESKODGETIR").trimmed());
  if (slot >= 1 && slot <= 8) return detail.Sat_Hes_Kod[slot - 1];
  switch (slot) {
    case 9:
      return detail.Alis_Kodu;
    case 10:
      return detail.Alis_Iade;
    case 11:
      return detail.Satis_Kodu;
    case 12:
      return detail.Satis_Iade;
    default:
      return detail.Sat_Hes_Kod[2];
  }
}

// Adds one line per project entry. The account part of the key only keeps entries apart; the
// account posted comes from the detail record, read by the noted code through a key made with the
// first document line. slot3_always overrides both other choices.
bool VoucherBuilder::WarehouseProjectLines(int sign, bool slot3_always, int ok_message, int failure_message) {
  const bool per_item_vat = GV().Ent_F.malBazKdv;
  for (const KeyedSums::Entry& entry : projects_.Entries()) {
    const QStringList parts = SplitKey(entry.key);
    const int code = entry.note.mid(1).toInt();
    TSDetay detail;
    if (!ReadDetail(has_lines_ ? DetayAnahtariKodu(code, klm_.front()) : code, detail, true)) return false;
    line_.Kod = slot3_always   ? QString(detail.Sat_Hes_Kod[2])
                : per_item_vat ? QString(detail.Sat_Hes_Kod[0])
                               : WarehouseSlot(detail);
    SetReference(line_.Kod, parts.value(1));
    line_.proje_kodu = parts.value(2).trimmed();
    line_.Tutar = sign * entry.amount;
    line_.Miktar = 0;
    if (!AddLine(kGoodsLine, ok_message, failure_message)) return false;
  }
  return true;
}

// Posts the lines' account codes with one sign and the stock accounts with the other. An issue
// with a gross total of 50 and one common code gives +50 on that code and, without detail
// accounts, -50 on sat_hes_kod3; a receipt swaps the signs.
bool VoucherBuilder::WarehouseReceiptOrIssue() {
  if (ust_.CikisYeri != u'M') return true;
  const TFatura_entegre& invoices = GV().Ent_F;
  const bool issue = ust_.FtIrSip == afAmbarC;
  const int sign = issue ? 1 : -1;
  const int unit = invoices.hangi_miktar.isDigit() ? invoices.hangi_miktar.digitValue() : 1;
  const QString text =
      QString(ust_.FatIrs_No) + " " +
      (!QString(ust_.Aciklama).isEmpty() && prm_.Ambar_Acik_Kul == u'E' ? QString(ust_.Aciklama)
       : issue                                                          ? QString("SARFIYAT")
                                                                        : QString("AMB.GIR."));
  // The reference is cleared first so that one from the preceding line cannot stay on an account
  // that takes none.
  const auto describe = [&](const QString& account, const QString& reference) {
    line_.Aciklama = text;
    line_.MuhRefKod.clear();
    if (AnalysisAccount(account)) {
      line_.MuhRefKod = reference;
      if (!reference.isEmpty()) line_.Aciklama = text + " R:" + reference;
    }
    line_.proje_kodu = ust_.Proje_Kodu;
  };

  // Also true for an empty document, where front() is never reached; has_lines_ then guards the
  // single-line branch. Differing codes give one line per document line, a common code one line
  // with the gross total.
  const bool one_code = std::all_of(klm_.begin(), klm_.end(), [&](const TGnlKalem& line) {
    return QString(line.MuhasebeKodu) == QString(klm_.front().MuhasebeKodu);
  });
  if (!one_code) {
    for (const TGnlKalem& line : klm_) {
      line_.Kod = line.MuhasebeKodu;
      describe(line_.Kod, line.ReferansKodu);
      line_.Tutar = sign * line.STra_NF * line.STra_GCMIK;
      line_.Miktar = invoices.mik_muha_gecsin ? line.STra_GCMIK * TGnlKalemler::KlmCvr(unit, line) : 0;
      if (!AddLine(kGoodsLine, 1509, 1510)) return false;
    }
  } else if (has_lines_) {
    line_.Kod = klm_.front().MuhasebeKodu;
    describe(line_.Kod, klm_.front().ReferansKodu);
    line_.Tutar = sign * ust_.BrutTutar;
    line_.Miktar = invoices.mik_muha_gecsin ? ust_.Toplam_Mik : 0;
    if (!AddLine(kGoodsLine, 1509, 1510)) return false;
  }

  const TStok_entegre& stock = GV().Ent_S;
  const bool in_detail = issue ? stock.satis_hes_det : stock.alis_hes_det;
  line_.MuhRefKod.clear();
  if (!in_detail) {
    line_.Kod = stock.sat_hes_kod3;
    line_.Tutar = -sign * ust_.BrutTutar;
    line_.Miktar = invoices.mik_muha_gecsin ? ust_.Toplam_Mik : 0;
    return AddLine(kGoodsLine, 1499, 1500);
  }
  if (ProjectMode(prm_)) return WarehouseProjectLines(-sign, false, 1513, 1514);
  for (int at = 0; at < amounts_.GetCount(); ++at) {
    // Lines of one key can cancel out, such as 40 and -40; such a key gets no line.
    if (amounts_.GetMap(at) == 0) continue;
    const int key = amounts_.GetKey(at);
    TSDetay detail;
    if (!ReadDetail(key, detail, true)) return false;
    line_.Kod = invoices.malBazKdv ? detail.Sat_Hes_Kod[0] : detail.Sat_Hes_Kod[2];
    line_.Tutar = -sign * amounts_.GetMap(at);
    line_.Miktar = invoices.mik_muha_gecsin ? quantities_.GetValue(key) : 0;
    if (!AddLine(kGoodsLine, 1499, 1500)) return false;
  }
  return true;
}

// The first pass takes the goods out with negative amounts, the second brings them in with
// positive ones. Where neither side posts by detail, the first pass writes both, for instance -200
// on sat_hes_kod3 and +200 on the other account.
bool VoucherBuilder::TransferVoucher() {
  const TStok_entegre& stock = GV().Ent_S;
  QString other_account = stock.sat_hes_kod3;
  QChar other_detail = stock.alis_hes_det ? u'E' : u'H';
  // Another branch has its own third account and detail flag, which replace those of the current
  // settings; a missing parameter row fails the voucher before a transfer line is added.
  if (input_.other_branch) {
    const int branch = input_.second_pass ? ust_.GirisCikisKod.Giris : ust_.GirisCikisKod.Cikis;
    TXQuery row("Select SAT_HES_KOD3,ALIS_HES_DET From TBLParam Where Sube_Kodu = $0", branch);
    if (!fat_.FHata->EkleOK(row.Found(), Text(1475), Text(1476))) return false;
    other_account = row["SAT_HES_KOD3"].AsString();
    other_detail = FirstCharOr(row["ALIS_HES_DET"].AsString(), u'H');
  }
  line_.Aciklama = QString(ust_.FatIrs_No) + " TALEP FISI";
  const bool project_mode = ProjectMode(prm_);
  const auto per_key = [&](int sign, int ok_message, int failure_message) {
    for (int at = 0; at < amounts_.GetCount(); ++at) {
      if (amounts_.GetMap(at) == 0) continue;
      TSDetay detail;
      if (!ReadDetail(amounts_.GetKey(at), detail, true)) return false;
      line_.Kod = detail.Sat_Hes_Kod[2];
      line_.Tutar = sign * amounts_.GetMap(at);
      if (!AddLine(kGoodsLine, ok_message, failure_message)) return false;
    }
    return true;
  };
  const auto single = [&](const QString& account, double amount, int ok_message, int failure_message) {
    line_.Kod = account;
    line_.Tutar = amount;
    return AddLine(kGoodsLine, ok_message, failure_message);
  };
  if (!input_.second_pass) {
    if (stock.alis_hes_det)
      return project_mode ? WarehouseProjectLines(-1, true, 1513, 1514) : per_key(-1, 1503, 1504);
    if (!single(stock.sat_hes_kod3, -ust_.BrutTutar, 1499, 1500)) return false;
    return other_detail != u'H' || single(other_account, ust_.BrutTutar, 1499, 1500);
  }
  if (other_detail != u'H')
    return project_mode ? WarehouseProjectLines(1, true, 1513, 1514) : per_key(1, 1507, 1508);
  return single(other_account, ust_.BrutTutar, 1505, 1506);
}

bool VoucherBuilder::WarehouseVoucher() {
  line_.MGecDK = "DD";
  line_.Ks_Kod = ust_.KasaKodu;
  // A receipt or issue whose CikisYeri is not M counts as success but never reaches FisiIsle, so
  // nothing is posted.
  if (IsKind(ust_.FtIrSip, {afAmbarG, afAmbarC})) {
    if (ust_.CikisYeri != u'M') return true;
    return WarehouseReceiptOrIssue() && FisiIsle();
  }
  return TransferVoucher() && FisiIsle();
}
