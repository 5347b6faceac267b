/*
 * Builds the query page of the GEKAP report and writes the report's rows on a report thread.
 * RaporBtn1Click gathers the page into an Options value and hands it to the thread, which keeps a
 * copy and so needs none of the page's controls later. The thread has one TGEKAPEngine load the
 * documents, then writes them either nested, with lines and packaging under headings of their own,
 * or flat, in wide rows that repeat what they belong to. The engine's line and packaging lists are
 * refilled on the way down, so rows are written before the next fill.
 */
#include "stock/gekap/gekap_report.h"

#include <QStatusBar>
#include <array>

#include "controls/edits/screen.h"
#include "controls/lookups/lookup.h"
#include "core/baselib/messages.h"
#include "database/dataset/xquery.h"
#include "reporting/output/report_form.h"
#include "reporting/prequery/report_thread.h"
#include "stock/gekap/gekap_engine.h"
#include "stock/gekap/gekap_invoices.h"
#include "stock/gekap/gekap_messages.h"

namespace {

namespace msg {
constexpr int kPrintDetails = 16558;
constexpr int kNoBreakdown = 16559;
}  // namespace msg

// An empty number and a zero date are what RaporBtn1Click leaves when none was given. With btHepsi
// the numbers stay empty even if the edits hold text.
struct Options {
  TBelgeTip type = btHepsi;
  QString first_number;
  QString last_number;
  TDateTime first_date = 0;
  TDateTime last_date = 0;
  bool details = false;
  bool flat = false;
};

QString Text(int message) { return GetMessageText(message); }

// KavrelExecute creates the engine and RaporBitti drops it. Both writing methods use it, so they
// may run only between the two.
class TGekapRaporThread : public TRaporThread {
 public:
  TGekapRaporThread(TRaporForm& form, const Options& options) : TRaporThread(form), options_(options) {}

 private:
  void KavrelExecute() override {
    engine_ = std::make_unique<TGEKAPEngine>();
    engine_->FillBelgeListForReport(options_.type, options_.first_number, options_.last_number,
                                    options_.first_date, options_.last_date);
    options_.flat ? WriteFlat() : WriteDetailed();
  }

  void RaporFormatla() override {
    RapFrm().RaporStatus->showMessage(Msg(gekap_msg::kInvoiceModule, gekap_msg::kFormattingReport));
    TRaporThread::RaporFormatla();
  }

  void RaporBitti() override { engine_.reset(); }

  void WriteDetailed() {
    // Eleven columns, of which the document fills six. The five without a title make room for the
    // nested rows: a line takes one empty cell, its type, its number and eight item cells, 11 in
    // all, and a packaging row two empty cells and eight, 10. One more item caption would need one
    // more blank column here.
    SetColumns({{gekap_msg::kDocumentType},
                {gekap_msg::kDocumentNumber},
                {gekap_msg::kAccount},
                {gekap_msg::kDate},
                {gekap_msg::kGoodsFee},
                {gekap_msg::kPackagingFee},
                {""},
                {""},
                {""},
                {""},
                {""}});
    WriteHeadings();
    for (const auto& document : engine_->BelgeList) {
      // Tested once per document, so a stop takes effect after the document under way is written
      // whole.
      if (GetTerminated()) return;
      ShowProgress(document->BelgeNo);
      WriteLine(DocumentValues(*document));
      if (!options_.details) continue;
      // KalemList has to hold the lines of this document alone, since everything in it is printed
      // under this document.
      engine_->FillKalemList(document->INCKEYNO);
      if (engine_->KalemList.empty()) continue;
      WriteTitle(
          ItemTitles({{}, Text(gekap_msg::kLineType), Text(gekap_msg::kLineNumber)}, gekap_msg::kGoodsFee));
      for (const auto& line : engine_->KalemList) {
        ReportValues values{{}};
        Append(values, LineValues(*line));
        WriteLine(values);
        // Runs inside the loop over KalemList, so it may refill AmbalajList but must leave
        // KalemList as it is.
        engine_->FillAmbalajList(line->INCKEYNO);
        if (engine_->AmbalajList.empty()) continue;
        WriteTitle(ItemTitles({{}, {}}, gekap_msg::kPackagingFee));
        for (const auto& packaging : engine_->AmbalajList) {
          ReportValues row{{}, {}};
          Append(row, ItemValues(*packaging));
          WriteLine(row);
        }
      }
    }
  }

  // Every row carries its document, and its line and packaging row where it has them.
  void WriteFlat() {
    // The columns must follow the order in which the values are appended: six for the document,
    // two that place the line, eight for the line's item and eight for the packaging, 24 in all. A
    // document without lines gives a row of 6 values, and a line without packaging one of 16.
    std::vector<ReportColumn> columns;
    for (const int title :
         {gekap_msg::kDocumentType, gekap_msg::kDocumentNumber, gekap_msg::kAccount, gekap_msg::kDate,
          gekap_msg::kGoodsFee, gekap_msg::kPackagingFee, gekap_msg::kLineType, gekap_msg::kLineNumber})
      columns.emplace_back(title);
    for (const int title : ItemCaptions(gekap_msg::kGoodsFee)) columns.emplace_back(title);
    // The packaging's code and name are told apart from the line's.
    for (const int title : ItemCaptions(gekap_msg::kPackagingFee)) {
      if (title == gekap_msg::kStockCode || title == gekap_msg::kStockName)
        columns.emplace_back("Ambalaj " + Text(title));
      else
        columns.emplace_back(title);
    }
    SetColumns(std::move(columns));
    WriteHeadings();
    for (const auto& document : engine_->BelgeList) {
      if (GetTerminated()) return;
      ShowProgress(document->BelgeNo);
      engine_->FillKalemList(document->INCKEYNO);
      // A document without lines still gets its row, so that its fees appear in the report.
      if (engine_->KalemList.empty()) WriteLine(DocumentValues(*document));
      for (const auto& line : engine_->KalemList) {
        ReportValues values = DocumentValues(*document);
        Append(values, LineValues(*line));
        engine_->FillAmbalajList(line->INCKEYNO);
        if (engine_->AmbalajList.empty()) WriteLine(values);
        for (const auto& packaging : engine_->AmbalajList) {
          // A fresh copy for each packaging row, or the cells of one would pile up in the next. A
          // line with three packaging rows gives three rows alike in their first 16 cells.
          ReportValues row = values;
          Append(row, ItemValues(*packaging));
          WriteLine(row);
        }
      }
    }
  }

  // The two lists must be different ones, since a vector cannot insert a range of itself.
  static void Append(ReportValues& values, const ReportValues& more) {
    values.insert(values.end(), more.begin(), more.end());
  }

  static ReportValues DocumentValues(const TBelgeItem& document) {
    // Whatever is not a sale, imports included, is linked as a purchase invoice.
    const TKavLinkAction invoice = document.Tip == btSatis ? ActSatFat : ActAlisFat;
    return {Text(BelgeTipMessage(document.Tip)),
            {document.BelgeNo, {invoice, document.BelgeNo, document.CariKodu}},
            {document.CariKodu, {ActCasabit, document.CariKodu}},
            IsNoDate(document.Tarih) ? QString() : DateTimeToStr(document.Tarih),
            {document.StokTutar, kdstTutar},
            {document.AmbalajTutar, kdstTutar}};
  }

  // The captions of the columns of a line or a packaging row, which end with its fee.
  static std::array<int, 8> ItemCaptions(int fee) {
    // The order must match ItemValues cell for cell, or values land under the wrong caption.
    return {gekap_msg::kStockCode, gekap_msg::kStockName, gekap_msg::kState,   gekap_msg::kLegalBasis,
            gekap_msg::kQuantity,  gekap_msg::kUnit,      gekap_msg::kUnitFee, fee};
  }

  // The heading of the lines or of the packaging rows under the cells that lead them.
  static ReportValues ItemTitles(ReportValues lead, int fee) {
    // The caller's leading cells set the indent: three for lines, two for packaging.
    for (const int caption : ItemCaptions(fee)) lead.emplace_back(Text(caption));
    return lead;
  }

  static ReportValues ItemValues(const TGekapItem& item) {
    return {{item.StokKodu, {ActStsabit, item.StokKodu}},
            item.StokAdi,
            Text(GekapDurumMessage(item.GekapDurumu)),
            DayanakText(item.Dayanak),
            {item.Miktar, kdstMiktar},
            item.OlcuBrStr,
            {item.BirimFiyat, kdstFiyat},
            {item.Tutar, kdstTutar}};
  }

  static ReportValues LineValues(const TBelgeKalem& line) {
    // Two cells before the eight of the item. WriteDetailed puts one empty cell in front of them,
    // WriteFlat the six of the document.
    ReportValues values{Text(KalemTipMessage(line.Tip)), {static_cast<double>(line.Sira)}};
    Append(values, ItemValues(line));
    return values;
  }

  Options options_;
  std::unique_ptr<TGEKAPEngine> engine_;
};

}  // namespace

std::vector<PageNode> TfrmGekapRapor::OwnPages() {
  // The parameter refers to the member pointer itself and the handler captures it by reference, so
  // the pointer is read at the click and not while the page is being described, when it may still
  // be null.
  const auto number = [this](const char* name, const char* button, TCustomEdit*& edit) {
    return Edit(name).Width(16).MaxLength(15).As(edit).Button(button,
                                                              [this, &edit] { ChooseInvoice(*edit); });
  };
  // The type entries must stand in the order of TBelgeTip, since ItemIndex is cast to it and
  // btHepsi is taken for the last one.
  return {Page(3292, Fields({
                         {Label(gekap_msg::kDocumentType),
                          Combo("cmbBelgeTipi", {gekap_msg::kImport, gekap_msg::kPurchase, gekap_msg::kSale,
                                                 gekap_msg::kAllTypes})
                              .Index(btHepsi)
                              .As(cmbBelgeTipi)
                              .OnChange([this] { TypeChanged(); })},
                         {Label(gekap_msg::kDocumentNumber),
                          Row{number("edtFatNo", "FatRehBtn", edtFatNo).OnExit([this] {
                                // Copies the first number over whatever the last one held, so a
                                // single invoice is asked for by typing it once. An empty first
                                // number leaves the last alone.
                                if (!edtFatNo->IsEmpty()) edtFatNo2->SetText(edtFatNo->Text());
                              }),
                              Label("–"), number("edtFatNo2", "RehberBtn1", edtFatNo2)}
                              .Name("pnlFatNo")
                              .As(pnlFatNo)
                              .Enabled(false)},
                         {Label(gekap_msg::kDate),
                          FromTo(Date("tarih__1").As(tarih__1), Date("tarih__2").As(tarih__2))},
                         {Check("chkDetay", msg::kPrintDetails).As(chkDetay).OnClick([this] {
                           chkKirilim->setEnabled(chkDetay->Checked());
                         })},
                         {Check("chkKirilim", msg::kNoBreakdown).As(chkKirilim).Enabled(false)},
                     }))
              .Name("tsOnSorgu")};
}

void TfrmGekapRapor::TypeChanged() {
  // With all types chosen the range is closed. Both numbers are emptied at any change, since they
  // were chosen for the type before it.
  pnlFatNo->setEnabled(cmbBelgeTipi->ItemIndex() < btHepsi);
  edtFatNo->SetText({});
  edtFatNo2->SetText({});
}

void TfrmGekapRapor::ChooseInvoice(TCustomEdit& edit) {
  const LookupChoice choice = OpenLookup(InvoiceLookup(static_cast<TBelgeTip>(cmbBelgeTipi->ItemIndex())));
  // A lookup left without a choice keeps the number already there.
  if (choice) edit.SetText(choice.Key());
}

void TfrmGekapRapor::RaporBtn1Click() {
  // Turns whatever stands for a missing date into 0, the value an untouched Options has.
  const auto day = [](const TCustomEdit* edit) {
    const TDateTime date = edit->AsDate();
    return IsNoDate(date) ? TDateTime(0) : date;
  };
  // An ItemIndex of -1, with no entry chosen, is lifted to 0 and so counts as the first type.
  Options options{.type = static_cast<TBelgeTip>(std::max(0, cmbBelgeTipi->ItemIndex())),
                  .first_date = day(tarih__1),
                  .last_date = day(tarih__2),
                  .details = chkDetay->Checked(),
                  .flat = chkKirilim->Checked()};
  if (options.type != btHepsi) {
    options.first_number = edtFatNo->Text().trimmed();
    options.last_number = edtFatNo2->Text().trimmed();
  }
  RunReport<TGekapRaporThread>(options);
}
