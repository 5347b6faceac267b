/*
 * Decides whether a sales invoice, waybill or order may pass the customer's risk limit, and leaves
 * what it found on the engine and the header. Run first lets go the documents that risk does not
 * concern, then reads the customer's CARISK row and hands it to TableCheck. TableCheck takes the
 * exposure from the database function CARISKBUL, corrects it for sums already counted and adds
 * amount_, which Run has to set first. If the table route throws, CardCheck works from the
 * customer fields of the header instead. Refusals go to the engine's error list.
 */
#include "trade/posting/risk_check.h"

#include <cmath>

#include "controls/dialogs/error_list.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/business/company_queries.h"
#include "core/modules/integration_record.h"
#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"
#include "platform/base/exception.h"
#include "platform/base/format.h"
#include "trade/engine/document.h"
#include "trade/library/document_switches.h"
#include "trade/lines/document_lines.h"
#include "trade/posting/document_predicates.h"
#include "trade/posting/document_rules.h"
#include "trade/totals/document_guards.h"

namespace {

constexpr int kTradeModule = 1;
constexpr int kExportModule = 48;
// This and the constants after it are message numbers, which Text looks up under kTradeModule.
constexpr int kRiskExceeded = 969;
constexpr int kGuarantee = 966;
constexpr int kRiskTotal = 967;
constexpr int kLimitLeft = 968;
constexpr int kCustomerRisk = 3194;
constexpr int kDocumentTotal = 3195;
constexpr int kNoRiskRow = 3203;
constexpr int kCheckRiskSettings = 3202;
constexpr int kGoesToApproval = 5461;

// What a customer's documents do past the limit.
enum RiskBehaviour { kNoCheck = 1, kAskApproval = 2, kExtraDueDays = 3, kPass = 4 };

QString Text(int number) { return GetModulMessageText(number, kTradeModule); }
bool Yes(QChar letter) { return letter == u'E'; }

// Made for one call: Run sets the flags and amount_ that the private methods read, and the
// references let it write into the caller's document.
class RiskCheck {
 public:
  RiskCheck(TGnlFat& fat, bool with_total, bool pre_check, const QString& customer, TFatTip type)
      : fat_(fat),
        ust_(fat.Ust),
        with_total_(with_total),
        pre_check_(pre_check),
        customer_(customer),
        type_(type) {}

  bool Run(bool skip) {
    // Cleared before the first return, so that extra due days from an earlier check do not stay on
    // a document that now leaves early.
    ust_.RiskYapisi = {};
    other_customer_ = customer_ != QString(ust_.Cari.Kod);
    const TAltFat kind = ust_.FtIrSip;
    if (kind >= afAlTalep && kind <= afSatTeklif) return true;
    if (kind == afSFat &&
        (ust_.Tipi == ftIade || ust_.Tipi == ftZIade || type_ == ftIade || type_ == ftZIade))
      return true;
    if (skip) return true;

    bool check = ust_.Tipi != ftKapali && ust_.Tipi != ftMuhtelIf;
    // A settled document about to take another type, or a stored settled one now turned open, is
    // checked after all. type_changed_ makes TableCheck treat it as grown even when its total is
    // the same.
    if ((ust_.Tipi == ftKapali && type_ != ftBos && type_ != ftKapali && type_ != ftMuhtelIf) ||
        (type_ == ftBos && ust_.Tipi == ftAcik && fat_.EskiUst.Tipi == ftKapali))
      check = type_changed_ = true;
    const bool tracked = CariRiskTakibiVarmi(fat_.Prm.MUSTERI_RISK_UYARISI, customer_, ust_.Cari.RiskCari);
    if (!tracked || !(kind == afSFat || kind == afSIrs || kind == afSSip) || !check) return true;

    // Zero means that only the exposure already on the account is weighed.
    amount_ = pre_check_ || !with_total_ ? 0 : ust_.GenelToplam;
    try {
      QString sql =
          "SELECT SIPRISKDAVRAN, IRSRISKDAVRAN, FATRISKDAVRAN, IRSRISKO, RISKLIMITI FROM CARISK WHERE "
          "CARIKOD = " +
          SQLQuotedStr(customer_);
      // With approvals in use only a row in state A counts, and a null state is read as A.
      if (Session().WorkPlaceVarMi)
        sql += " AND" + SQLIsNullDefault("ONAYTIPI", "A") + "=" + SQLQuotedStr("A");
      const TXQuery risk(TXQuery::SQLWithNoLock(sql));
      // A tracked customer without a risk row is refused, not let through.
      if (risk.Eof()) {
        const QString code =
            other_customer_ && !customer_.isEmpty() ? customer_ + " " : QString(ust_.Cari.Kod);
        fat_.FHata->Ekle(htAciklama, code + Text(kNoRiskRow) + "\r\n" + Text(kCheckRiskSettings), pre_check_);
        return false;
      }
      return TableCheck(risk);
    } catch (const EAbort&) {
      // Caught first, so that an abort travels up; other exceptions, also those thrown inside
      // TableCheck, lead to the card reckoning.
      throw;
    } catch (const Exception&) {
      return CardCheck();
    }
  }

 private:
  bool TableCheck(const TXQuery& risk) {
    const TAltFat kind = ust_.FtIrSip;
    // Stays 0 when the behaviour ends the check before the exposure is read.
    fat_.FMusteriRisk = 0;
    const bool dynamic = DinamikRiskVarMi(fat_);
    fat_.FDinamikBelgeToplam = with_total_ && !dynamic;
    int behaviour = risk[kind == afSFat   ? "FATRISKDAVRAN"
                         : kind == afSIrs ? "IRSRISKDAVRAN"
                                          : "SIPRISKDAVRAN"]
                        .AsInteger();
    const double limit = risk["RISKLIMITI"].AsFloat();
    int free_days = 0;
    // A payment condition with days of its own replaces the customer's behaviour, even kNoCheck,
    // and the document can then no longer be refused for the limit.
    if ((kind == afSFat || kind == afSIrs) && !pre_check_ && !QString(ust_.KosulKodu).trimmed().isEmpty()) {
      const TXQuery condition("SELECT RISKSIZICINVADE FROM KOSGENEL WHERE KOSUL_KOD = " +
                              SQLQuotedStr(ust_.KosulKodu));
      if (!condition.Eof() && condition.Field(0).AsInteger() > 0) {
        behaviour = kExtraDueDays;
        free_days = condition.Field(0).AsInteger();
      }
    }
    if (behaviour == kNoCheck || behaviour == kPass) return true;

    const bool order_itself = kind == afSSip && !pre_check_;
    const TXQuery found(
        "SELECT " + SQLOwnerPrefix() + "CARISKBUL(" + SQLQuotedStr("E") + ", " + SQLQuotedStr("TOP") + ", " +
        SQLQuotedStr(customer_) + ", " + DateToSQLLiteral(ust_.Entegre_Trh) + ", " +
        (order_itself ? SQLQuotedStr("S") + ", " + SQLQuotedStr(ust_.FatIrs_No) : "NULL, NULL") + ")" +
        (IsOracle() ? " FROM DUAL" : ""));
    // The test further down takes this as already measured against the limit: above zero is past
    // it, below zero is room left. With -200, a new invoice of 150 gives -50 and passes, while one
    // of 250 gives 50 and is refused.
    double exposure = found.Field(0).AsFloat();
    if (kind == afSFat && fat_.Flagler.Has(fgTopluFat) && !pre_check_) exposure -= InvoicedWaybills(risk);

    const bool stored = Onaylandimi(fat_.Yeni(), ust_);
    // For a stored document of the same customer the old total comes out before the new one goes
    // in: exposure 50, stored 1000 and now 1200 give 1200 + 50 - 1000 = 250. Under the dynamic
    // reckoning or a changed type the amount is dropped instead, and the exposure stands as read.
    if (!stored || other_customer_) {
      if (dynamic) amount_ = 0;
    } else if (dynamic || type_changed_) {
      amount_ = 0;
    } else {
      exposure -= fat_.EskiUst.GenelToplam;
    }
    if (ProformaCarriesIt()) amount_ = 0;
    fat_.FMusteriRisk = exposure;

    bool result = true;
    if (behaviour != kExtraDueDays) {
      // A stored document that keeps its customer and type, and whose total did not rise, passes
      // even when the customer is already past the limit.
      const bool grew =
          !stored || ust_.GenelToplam > fat_.EskiUst.GenelToplam || other_customer_ || type_changed_;
      if (grew && amount_ + exposure - Tolerance(limit) > 0) {
        Refuse(exposure, behaviour);
        result = false;
      }
    } else if (exposure < 0) {
      // The header gets the days only while there is room left. free_days is still 0 when the
      // behaviour came from the customer's row and not from a condition.
      ust_.RiskYapisi.ArtiVade = free_days;
      ust_.RiskYapisi.RiskDegeri = std::abs(exposure);
    }
    // Set after Refuse, which reads the value left by an earlier check to decide whether to add
    // its message.
    fat_.FRiskOnay = behaviour == kAskApproval && !result;
    return result;
  }

  // What the waybills of a bulk invoice already put on the account.
  double InvoicedWaybills(const TXQuery& risk) const {
    QStringList numbers;
    fat_.Kalemler().NumaraListesi(numbers, true, nullptr);
    // Without numbers there is nothing to take off, and the conditions below would have an empty
    // list.
    if (numbers.isEmpty()) return 0;
    double less = 0;
    if (Yes(fat_.Prm.IRS_CARI)) {
      QStringList keys;
      for (const QString& number : numbers)
        keys << (ModulNoToPStr(kTradeModule) + "3" + number + QString(ust_.Cari.Kod)).left(50);
      less += TXQuery("SELECT SUM(BORC) FROM CAHAR WHERE 1=1" + InListCondition("ENT_REF_KEY", keys))
                  .Field(0)
                  .AsFloat();
    }
    const double share = risk["IRSRISKO"].AsFloat();
    // IRSRISKO is a percentage of the waybill totals: waybills of 1000 at 40 take off 400, on top
    // of any postings summed above.
    if (share != 0)
      less += TXQuery("SELECT SUM(GENELTOPLAM) FROM FATUIRS WHERE FTIRSIP = '3' AND CARI_KODU = " +
                      SQLQuotedStr(ust_.Cari.Kod) + InListCondition("FATIRS_NO", numbers))
                  .Field(0)
                  .AsFloat() *
              share / 100;
    return less;
  }

  // An export waybill whose order already stands on a proforma is counted there.
  bool ProformaCarriesIt() const {
    if (Session().Kavrel_Modul != kExportModule || ust_.FtIrSip != afSIrs || ust_.Tipi != ftIhracat)
      return false;
    // IlkKalem needs a line to return; only the order of that first line is looked up.
    if (fat_.Kalemler().KalemAdedi() == 0) return false;
    const TGnlKalem& first = fat_.Kalemler().IlkKalem();
    if (QString(first.STra_SIPNUM).trimmed().isEmpty()) return false;
    return !TXQuery("SELECT * FROM PROFORMATRA WHERE STHAR_SIPNUM = " + SQLQuotedStr(first.STra_SIPNUM) +
                    "AND STHAR_FTIRSIP = " + SQLQuotedStr("P") + "AND STHAR_ACIKLAMA = " +
                    SQLQuotedStr(ust_.Cari.Kod) + "AND STRA_SIPKONT = " + QString::number(first.STra_SIPKONT))
                .Eof();
  }

  // A sales order may go a share of the limit past it.
  double Tolerance(double limit) const {
    if (ust_.FtIrSip != afSSip || !GetPrgParamBool("FATURA", "RISKLIMITORAN")) return 0;
    // The customer's own percentage goes before the program parameter. A share of 5 on a limit of
    // 10000 gives 500, and an order exactly 500 past the limit still passes.
    const double share = ust_.Cari.kull6n > 0 ? ust_.Cari.kull6n
                                              : ReadPrgParam("FATURA", "RISKLIMITORAN").trimmed().toDouble();
    return share * limit / 100;
  }

  QString Amount(double value) const {
    return SayiFormatiOlustur(fat_.KDSVal[kdstTutar], false, true, value);
  }

  void Refuse(double exposure, int behaviour) {
    const double shown = fat_.Flagler.Has(fgYukToIrs) ? ust_.GenelToplam : amount_;
    QString text = Text(kRiskExceeded);
    if (!pre_check_)
      text += "\r\n\r\n" + Text(kDocumentTotal) + " " + Amount(shown) + "\r\n" + Text(kCustomerRisk) + " " +
              Amount(exposure) + "\r\n" + Text(kRiskTotal) + " " + Amount(amount_ + exposure);
    if (behaviour == kAskApproval) text += "\r\n" + Text(kGoesToApproval);
    if (!fat_.FRiskOnay) fat_.FHata->Ekle(htAciklama, text, pre_check_);
  }

  // The older reckoning from the risk fields of the customer card.
  bool CardCheck() {
    const TCariMas& card = ust_.Cari;
    const bool stored = Onaylandimi(fat_.Yeni(), ust_);
    double risk = 0;
    if (Yes(fat_.Prm.musteri_risk_borcalac))
      risk = stored ? 0 : amount_;
    else
      risk = card.CARISK + card.CCRISK + card.SARISK + card.SCRISK + (stored ? 0 : amount_);
    const double debit = card.CM_BORCT, credit = card.CM_ALACT;
    // A debit balance adds to the risk and a credit balance lowers it. Debit 500, credit 200 and a
    // new document of 100 give 400 when nothing else is open; a TEMINATI of 50 leaves 350 to hold
    // against RISK_SINIRI.
    if (debit > credit)
      risk = stored ? debit - credit + risk - fat_.EskiUst.GenelToplam + ust_.GenelToplam
                    : risk + debit - credit;
    else if (debit < credit)
      risk -= credit - debit;
    if (risk - card.TEMINATI <= card.RISK_SINIRI) return true;
    const auto amount = [](double value) { return FormatFloat("#,##0.#########", value); };
    fat_.FHata->Ekle(htAciklama,
                     Text(kRiskExceeded) + "\r\n\r\n" + Text(kGuarantee) + "  " + amount(card.TEMINATI) +
                         "\r\n" + Text(kRiskTotal) + "  " + amount(risk - card.TEMINATI) + "\r\n" +
                         Text(kLimitLeft) + "  " + amount(card.RISK_SINIRI - (risk - card.TEMINATI)) + "\r\n",
                     pre_check_);
    // A sales order gets the message but passes; an invoice or waybill is stopped.
    return ust_.FtIrSip == afSSip;
  }

  TGnlFat& fat_;
  TUstBilgiler& ust_;
  bool with_total_, pre_check_;
  QString customer_;
  TFatTip type_;
  bool other_customer_ = false;
  bool type_changed_ = false;
  double amount_ = 0;
};

}  // namespace

bool MusteriRiskKontrol(TGnlFat& fat, bool with_total, bool pre_check, const QString& customer, TFatTip type,
                        bool skip) {
  return RiskCheck(fat, with_total, pre_check, customer, type).Run(skip);
}
