/*
 * Asks the user what a later step needs: a receipt number and day for a batch, a Word template
 * file, or the day of a reverse entry. Each dialog builds its fields in BuildScreen, fills them
 * from the record in the given log if there is one, and checks them when the user presses OK. A
 * failed check moves the focus to a field and calls Abort, so the dialog stays open. The caller
 * reads the answers from the public FRet and FSablonIsmi members, which hold usable values once OK
 * has passed.
 */
#include "finance/banks/transfers/transfer_dialogs.h"

#include <QDir>
#include <QFileInfo>

#include "controls/edits/file_dialogs.h"
#include "controls/edits/screen.h"
#include "controls/lookups/lookup.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "database/dataset/xquery.h"
#include "finance/banks/transfers/transfer_kinds.h"
#include "platform/data/dataset.h"
#include "platform/ui/components.h"

namespace {

constexpr int kTemplateNeedsPath = 767;
constexpr int kTemplateMissing = 768;
constexpr int kInstructionCaption = 2137;
// Kept positive here and negated at its one use, because GetMessageText takes its numbers negative
// while BankText takes them positive.
constexpr int kOtherInstructionCaption = 6005;
constexpr char kDateMask[] = "99/99/9999;_";

// A record shown or being edited; a new one has nothing to offer yet.
bool HoldsARecord(const TDataSet* log) {
  return log && log->Active() && log->State() != dsInsert && !log->IsEmpty();
}

// Blank and unreadable text both give 0, so callers test for a value above 0 to learn whether a
// day was typed.
TDateTime TypedDate(const TCustomEdit* edit) {
  const std::optional<TDateTime> date = TryStrToDate(edit->Text().trimmed());
  return date ? *date : 0;
}

// The callers append "And ..." to the result, so a blank restriction must still be a valid
// condition. A blank one gives "Where 1=1 And DekontNo=...", which matches on the receipt alone.
QString Where(const QString& restriction) { return restriction.trimmed().isEmpty() ? "1=1" : restriction; }

}  // namespace

TfrmHvlEftBasSor::TfrmHvlEftBasSor(const TDataSet* log, const QString& restriction)
    : TKavForm(FormOrigin{}), log_(log), restriction_(restriction) {}

// Builds the two fields that the plain batch dialog and the template dialog share. The lookup
// handlers run long after this method has returned, so they hold copies of the column, caption and
// type, and reach the edit through the address of its member when clicked.
Node TfrmHvlEftBasSor::BatchFields() {
  const auto lookup = [this](const QString& column, int caption, TCustomEdit** edit, TFieldType type) {
    return [this, column, caption, edit, type] {
      const LookupChoice choice = OpenLookup(
          {"BnkLogTra", {{"Distinct " + column, BankText(caption), type}}, BankText(caption), restriction_});
      // Closing the lookup without a choice leaves the typed text as it was. A day comes back as
      // date-and-time text and is reduced to its date, the form that TypedDate reads.
      if (choice)
        (*edit)->SetText(type == ftDateTime ? DateToStr(StrToDateTime(choice.Key())) : choice.Key());
    };
  };
  return Fields({
                    {Label(BankText(307)),
                     Edit("DekontNo")
                         .Width(15)
                         .As(receipt_)
                         .Button("NRDekontNo", lookup("DekontNo", 307, &receipt_, ftString))},
                    {Label(BankText(355)), Date("Tarih").Mask(kDateMask).As(day_).Button(
                                               "NRTarih", lookup("BnkOpTarih", 355, &day_, ftDateTime))},
                })
      .Unbound();
}

void TfrmHvlEftBasSor::BuildScreen() {
  SetCaption(GetMessageText(-97656));
  SetContent(Column{
      BatchFields(),
      Buttons{OkButton("Tamam").OnClick([this] { CheckBatch(); }), CancelButton("Iptal")},
  });
  // Must follow SetContent, which creates the edits; receipt_ and day_ are null before it.
  if (HoldsARecord(log_)) {
    receipt_->SetText((*log_)["DEKONTNO"].AsString());
    day_->SetText(DateToStr((*log_)["BNKOPTARIH"].AsDateTime()));
  }
}

// Either value is enough, and each one given must match at least one row within the restriction.
// FRetTarih is set before the checks, because they use it, while FRetDekontNo is set after the
// last one has passed.
void TfrmHvlEftBasSor::CheckBatch() {
  FRetTarih = TypedDate(day_);
  const QString receipt = receipt_->Text().trimmed();
  const auto stay = [](TCustomEdit* edit) {
    SetFocus(edit);
    Abort();
  };
  if (receipt.isEmpty() && FRetTarih <= 0) stay(receipt_);
  if (!receipt.isEmpty() && !QueryExists("Select DekontNo From BnkLogTra Where " + Where(restriction_) +
                                         "\r\nAnd DekontNo=" + SQLQuotedStr(receipt)))
    stay(receipt_);
  if (FRetTarih > 0 && !QueryExists("Select DekontNo From BnkLogTra Where " + Where(restriction_) +
                                    "\r\nAnd BnkOpTarih=" + SQLQuotedStr(DateToSQLStr(FRetTarih))))
    stay(day_);
  FRetDekontNo = receipt;
}

TfrmBnkTalBas::TfrmBnkTalBas(const TDataSet* log, const QString& restriction, bool batch, int module,
                             int program, const QString& template_file)
    : TfrmHvlEftBasSor(log, restriction),
      batch_(batch),
      module_(module),
      program_(program),
      template_file_(template_file) {}

void TfrmBnkTalBas::BuildScreen() {
  const bool transfers =
      module_ == kBankModule && program_ >= kCustomerTransfers && program_ <= kInternalTransfers;
  SetCaption(transfers ? BankText(kInstructionCaption) : GetMessageText(-kOtherInstructionCaption));
  // The batch fields are built even for a single transfer and are merely hidden then, so receipt_
  // and day_ point to real edits in both cases.
  SetContent(Column{
      Column{BatchFields()}.Name("PnlToplu").As(batch_panel_).Visible(batch_),
      Fields({{Label(-97655), Edit("Sablon")
                                  .Width(50)
                                  .As(template_)
                                  .Value(template_file_)
                                  .Button("NRSablon",
                                          [this] {
                                            TOpenDialog dialog(
                                                {.filter =
                                                     "All Files (*.*)|*.*|Word Documents (*.docx)|*.docx",
                                                 .filter_index = 2});
                                            if (dialog.Execute()) template_->SetText(dialog.FileName());
                                          })},
              {Label(""), Label(-97654)}})
          .Unbound(),
      Buttons{OkButton("Tamam").OnClick([this] { Accept(); }), CancelButton("Iptal")},
  });
  if (batch_ && HoldsARecord(log_)) {
    receipt_->SetText((*log_)["DEKONTNO"].AsString());
    day_->SetText(DateToStr((*log_)["BNKOPTARIH"].AsDateTime()));
  }
}

// A template is named with its whole path: a drive, a root folder or a network path.
void TfrmBnkTalBas::Accept() {
  // Runs first, as its Abort also ends this method: a wrong receipt or day is reported before the
  // template is looked at.
  if (batch_) CheckBatch();
  const QString name = template_->Text().trimmed();
  const bool drive = name.size() >= 2 && name.at(1) == ':';
  // "C:\forms\a.docx" passes as a drive and "/forms/a.docx" as an absolute path, while "a.docx" is
  // refused. A name shorter than two characters skips this test and is left to the one for
  // existence.
  if (name.size() >= 2 && !drive && !name.startsWith("\\\\") && !QDir::isAbsolutePath(name)) {
    ShowMesaj(BankText(kTemplateNeedsPath), mkError);
    SetFocus(template_);
    Abort();
  }
  // A blank name ends here too, with the message for a missing template, since no file exists
  // under it.
  if (!QFileInfo::exists(name)) {
    ShowMesaj(BankText(kTemplateMissing), mkError);
    SetFocus(template_);
    Abort();
  }
  FSablonIsmi = name;
}

TFrmTersKayTar::TFrmTersKayTar(const TDataSet* log, const QString& restriction, int kind)
    : TKavForm(FormOrigin{}), log_(log), restriction_(restriction), kind_(kind) {}

// An invalid day keeps the dialog open: a reversal never gets day 0.
void TFrmTersKayTar::BuildScreen() {
  SetCaption(GetMessageText(-97653));
  // Table and column are chosen together from kind_, and the prefill below makes the same choice
  // on log_. The caller must therefore pass a log that has the column of its kind: BNKOPTARIH for
  // kind 1, YEDEK11 for any other.
  const QString table = kind_ == 1 ? "BnkLogTra" : "BnkTemTra";
  const QString column = kind_ == 1 ? "BnkOpTarih" : "YEDEK11";
  SetContent(Column{
      Fields({{Label(BankText(355)), Date("Tarih").Mask(kDateMask).As(day_).Button(
                                         "NRTarih",
                                         [this, table, column] {
                                           const LookupChoice choice = OpenLookup(
                                               {table,
                                                {{"Distinct " + column, BankText(355), ftDateTime}},
                                                BankText(355),
                                                restriction_});
                                           if (choice) day_->SetText(DateToStr(StrToDateTime(choice.Key())));
                                         })}})
          .Unbound(),
      Buttons{OkButton("BtnTamam").OnClick([this] {
                FRetTarih = TypedDate(day_);
                if (FRetTarih <= 0) {
                  SetFocus(day_);
                  Abort();
                }
              }),
              CancelButton("BtnIptal")},
  });
  if (HoldsARecord(log_))
    day_->SetText(DateToStr((*log_)[kind_ == 1 ? "BNKOPTARIH" : "YEDEK11"].AsDateTime()));
}
