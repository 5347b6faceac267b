/*
 * Values count differences as money and hands them to the accounting provider. AddMuhTutar is
 * called while the groups of a run are worked through and collects price times quantity, split by
 * direction into muhlar_g_ and muhlar_c_. After the last group DoMahsup passes both collections to
 * DoMahsupSide, which finds the STMUHDETAY row of a sum, picks the two accounts and adds a pair of
 * lines to arp_. The record is processed once, after both sides have added their lines.
 */
#include "core/baselib/number_kinds.h"
#include "core/baselib/numbers.h"
#include "core/baselib/switches.h"
#include "core/baselib/texts.h"
#include "core/modules/integration_record.h"
#include "core/modules/module_object.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/xquery.h"
#include "finance/accounting/provider.h"
#include "stock/counts/engine/count_engine.h"

// The accounting lines of count differences: surpluses and shortages are summed per warehouse, detail code,
// reference and project, and each sum becomes a debit and a credit line of one voucher.

namespace {

// The padding keeps the two numbers from running into one another: warehouse 12 with detail 3
// gives 0001200003, followed by the reference and the project.
QString GetMuhKey(int warehouse, int detail, const QString& reference, const QString& project) {
  return PadLeft(QString::number(warehouse), 5, u'0') + PadLeft(QString::number(detail), 5, u'0') +
         reference + project;
}

// Year, month and day without separators: 5 March 2024 becomes 20240305.
QString GetTarihKodu(TDateTime date) {
  const QDate day = ToQDate(date);
  return QString::number(day.year()) + PadLeft(QString::number(day.month()), 2, u'0') +
         PadLeft(QString::number(day.day()), 2, u'0');
}

// The account of one side: the code when it is given, else the STMUHDETAY column that the digit picks.
QString SideAccount(const QString& code, const QString& digit, const TXQuery& detail) {
  if (!code.isEmpty()) return code;
  // An empty text or a blank in the first position picks no account, and the caller then leaves
  // the line's code as it is.
  if (digit.isEmpty() || digit.at(0) <= u' ') return {};
  const QChar pick = digit.at(0);
  if (pick == u'0') return detail["SATIS_DIGER_8"].AsString();
  if (pick == u'1') return detail["ALIS_HESABI"].AsString();
  if (pick == u'2') return detail["SATIS_HESABI"].AsString();
  // The digits 3 to 9 are shifted by two, so 3 reads SATIS_DIGER_1 and 9 reads SATIS_DIGER_7;
  // column 8 is reached by the digit 0 above.
  if (pick >= u'3' && pick <= u'9')
    return detail["SATIS_DIGER_" + QString::number(pick.digitValue() - 2)].AsString();
  return {};
}

}  // namespace

void TSayimMain::AddMuhTutar(QChar direction, double currency_price, double price, double quantity) {
  const int detail = card_.accounting_detail;
  TSayimEnt sum;
  sum.MuhDetaykod = detail;
  sum.DepoKod = FCurDepo;
  sum.RefKod = FCurRef;
  sum.ProjeKodu = FCurProje.left(15);
  sum.BelgeNo = FCurFisNo.left(15);
  sum.TLTutar = price * quantity;
  sum.DovTutar = currency_price * quantity;
  sum.Mik = quantity;
  (direction == u'G' ? muhlar_g_ : muhlar_c_).Add(GetMuhKey(FCurDepo, detail, FCurRef, FCurProje), sum);
}

void TSayimMain::DoMahsup() {
  if (!MahsupYap || (muhlar_g_.Empty() && muhlar_c_.Empty())) return;
  DoMahsupSide(muhlar_g_, true);
  DoMahsupSide(muhlar_c_, false);
  arp_->ProcessNewRecord(Session().WhereXValue());
}

void TSayimMain::DoMahsupSide(const CountSums& sums, bool surplus) {
  if (sums.Empty()) return;
  TKDSVal decimals{};
  GetDecimalValues(Session().Kavrel_User, Session().Kavrel_Modul, Session().Kavrel_Program, decimals);
  // The prefix is cut to 50 characters before the warehouse and the fixed ending are appended, so
  // the cut does not reach those two.
  const QString key_prefix = (ModulNoToPStr() + GetTarihKodu(Session().Ent_Kayit_Tar())).left(50);
  TXQuery details;
  details.RecSQL("SELECT * FROM STMUHDETAY");

  Enteg_rec line;
  line.EntegrefKey = key_prefix;
  line.MGecDK = "DD";
  line.Ks_Kod = "00";
  line.Kull_Id = Session().Kavrel_User;
  line.KayitTipi = 1;
  line.Tarih = Session().Ent_Kayit_Tar();
  // Either switch is enough to replace the record date by the movement date.
  if (GetPrgParamBool("STOK", "SAYIM_ISLEME_ENTEGRASYONA_HAREKET_TARIHI_AT") ||
      GetCachedQuery(PRM_STOK).Letter("MUH_KAYDI_HAR_TARIHINDE", u'H') == u'E')
    line.Tarih = HareketTarihi;
  MarkApiRecordE(line);
  line.Aciklama = Aciklama;

  const bool by_warehouse = surplus && GetPrgParamBool("STOK", "SAYIMDEPOENT");
  for (const TSayimEnt& sum : sums.InOrder()) {
    if (sum.TLTutar <= 0) continue;
    // By warehouse, the detail code carries the warehouse in front of its last two digits:
    // warehouse 3 with detail 12 looks for 312.
    const int detail = by_warehouse ? sum.DepoKod * 100 + sum.MuhDetaykod : sum.MuhDetaykod;
    bool found = false;
    // The search must stop on the matching row, because SideAccount later reads its columns from
    // wherever the dataset stands.
    for (details.First(); !details.Eof(); details.Next())
      if (details["SUBE_KODU"].AsInteger() == GV().Kavrel_Sube() &&
          details["MUH_DETAYKOD"].AsInteger() == detail) {
        found = true;
        break;
      }
    if (!found) continue;
    line.Miktar = sum.Mik;
    line.MuhRefKod = sum.RefKod;
    line.proje_kodu = sum.ProjeKodu;
    line.Belge_No = sum.BelgeNo;
    line.EntegrefKey = key_prefix + PadLeft(QString::number(sum.DepoKod), 5, u'0') + "SAY.FARK.SAT.HAR.";
    if (const QString debit = SideAccount(surplus ? FAZLABORCMKOD : ESKIBORCMKOD,
                                          surplus ? FAZLABORCDKOD : ESKIBORCDKOD, details);
        !debit.isEmpty())
      line.Kod = debit;
    // The amount is rounded once and only its sign is turned for the credit line, so the pair adds
    // up to zero: 150.25 and -150.25.
    line.Tutar = RoundDecimal(decimals[kdstTutar], sum.TLTutar);
    if (sum.DovTutar > 0) {
      line.Doviz_Tipi = GV().Firma_Dov_Tipi;
      line.DovTut = RoundDecimal(decimals[kdstFirmaDovTut], sum.DovTutar);
    } else {
      // The same record serves one sum after another, so the currency fields are cleared when this
      // sum has no positive currency amount.
      line.Doviz_Tipi = 0;
      line.DovTut = 0;
    }
    line.Sube_Kodu = QString::number(GV().Kavrel_Sube());
    arp_->AddToAccList(line);
    line.Tutar = -line.Tutar;
    if (const QString credit = SideAccount(surplus ? FAZLAALACMKOD : ESKIALACMKOD,
                                           surplus ? FAZLAALACDKOD : ESKIALACDKOD, details);
        !credit.isEmpty())
      line.Kod = credit;
    arp_->AddToAccList(line);
  }
}
