#include "stock/valuation/voucher_list.h"

#include "controls/edits/caption.h"
#include "core/baselib/messages.h"
#include "database/dataset/xquery.h"
#include "forms/links/link_action.h"
#include "reporting/book/report_book.h"
#include "reporting/book/report_structure.h"
#include "reporting/output/report_form.h"

namespace {

constexpr int kAccountingModule = 13;

namespace msg {
constexpr int kTitle = 1193;
constexpr int kYear = -6764;
constexpr int kMonth = 1189;
constexpr int kVoucherNo = -1353;
constexpr int kVoucherDate = 1190;
constexpr int kDescription = 1055;
constexpr int kDebit = 1056;
constexpr int kCredit = 1057;
}  // namespace msg

QString AccountingText(int number) {
  return number < 0 ? GetMessageText(number) : Msg(kAccountingModule, number);
}

}  // namespace

TEntFisRaporThread::TEntFisRaporThread(TRaporForm& form, int transfer_ref, std::vector<TEntFisKaydi> vouchers)
    : TRaporThread(form), FisList(std::move(vouchers)), AktarimRefNo(transfer_ref) {}

void TEntFisRaporThread::KavrelExecute() {
  ReportValues title{AccountingText(msg::kTitle)};
  if (!FisList.empty()) title.emplace_back(QString::number(AktarimRefNo));
  WriteTitle(std::move(title), LineStyle{0, 0});
  SetColumns({{AccountingText(msg::kYear)},
              {AccountingText(msg::kMonth)},
              {AccountingText(msg::kVoucherNo)},
              {AccountingText(msg::kVoucherDate)},
              {AccountingText(msg::kDescription)},
              {AccountingText(msg::kDebit), kdstTutar},
              {AccountingText(msg::kCredit), kdstTutar}});
  WriteHeadings();
  TXQuery totals;
  for (const TEntFisKaydi& voucher : FisList) {
    if (GetTerminated()) return;
    double FisBorc = 0, FisAlacak = 0;
    if (totals.RecSQL("SELECT SUM(CASE WHEN BA='1' THEN TUTAR ELSE 0 END) BORC,"
                      "SUM(CASE WHEN BA='2' THEN TUTAR ELSE 0 END) ALAC FROM MUHFIS"
                      " WHERE (YIL_KODU=#0) AND AY_KODU=#1 AND FISNO=$2",
                      {voucher.FisYil, voucher.FisAy, voucher.FisNo})) {
      FisBorc = totals.Field(0).AsFloat();
      FisAlacak = totals.Field(1).AsFloat();
    }
    const QString year = QString::number(voucher.FisYil), month = QString::number(voucher.FisAy);
    ReportCell number{
        .value = voucher.FisNo,
        .link = {
            .action = ActYevmiyeFis, .value = year, .second_value = month, .third_value = voucher.FisNo}};
    WriteLine({QString::number(voucher.GorunenYil), QString::number(voucher.GorunenAy), ReportValue(number),
               DateToStr(voucher.FisTarihi), voucher.FisAciklama, ReportValue(FisBorc, kdstTutar),
               ReportValue(FisAlacak, kdstTutar)});
  }
}

void RaporFormuHazirla(TRaporForm& form) {
  IRaporBook& book = *form.RaporBook;
  book.SetNumSheets(1);
  if (book.LastRow() > 0) book.ClearRange({1, 1, book.LastRow(), book.LastCol()}, ctAll);
  book.ResetPrintSettings();
  book.PrintLeftMargin = 0.5;
  book.MaxRow = 30000;
  book.PrintTitles = "A1:IV1";
  RaporYapisiVarsayilanRenkleri(form.FRaporYapisi);
  form.SetModAndPrgNo(-1, -1);
}

TRaporForm& ShowIntegrationVouchers(int transfer_ref, std::vector<TEntFisKaydi> vouchers, TBasGFrmDM* owner,
                                    const QString& caption) {
  auto owned = std::make_unique<TRaporForm>(FormOrigin{.owner = owner});
  TRaporForm& form = *owned;
  form.EnsureCreated();
  form.SetCaption(caption.isEmpty() ? AccountingText(msg::kTitle) : caption);
  RaporFormuHazirla(form);
  ShowModeless(std::move(owned));
  TRaporThread::Start(std::make_unique<TEntFisRaporThread>(form, transfer_ref, std::move(vouchers)));
  return form;
}
