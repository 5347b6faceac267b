/*
 * Builds the report form, ends a report and ties the form to the draft it was run from. RapFormat
 * and RapFormat_Duzenlemesiz both go through Finish, which writes the last totals, marks the
 * report finished, fits the columns if asked, and then prints or downloads. ResultReady adds the
 * draft's own columns and archives the result where that is switched on. Kapaniyor marks a form
 * that is closing, and Finish and DoClose test it before they act.
 */
#include "reporting/output/report_form.h"

#include <QAction>
#include <QApplication>
#include <QJsonValue>

#include "controls/dialogs/input_box.h"
#include "controls/shared/report_column_schema.h"
#include "core/baselib/messages.h"
#include "core/baselib/switches.h"
#include "core/session/session.h"
#include "platform/base/scope_exit.h"
#include "platform/ui/guard.h"
#include "reporting/archive/result_archive.h"
#include "reporting/columns/column_queries.h"
#include "reporting/columns/column_writer.h"
#include "reporting/columns/columns_wizard.h"
#include "reporting/data/layout_library.h"
#include "reporting/drafts/draft_engine.h"
#include "reporting/prequery/report_thread.h"
#include "reporting/printing/text_mode.h"

// The form's life, the end of a report, and what ties it to its draft.

namespace {

constexpr int kNotArchived = -6606;
constexpr int kColumnsQueryFailed = -7209;
constexpr int kResultDescription = 1975;
// Widths are taken from these first rows only.
constexpr int kLastMeasuredRow = 255;
constexpr int kNarrowestColumn = 2;

// Those that are bold and not black.
QSet<int> HeadingRows(const IRaporBook& book) {
  QSet<int> rows;
  // Only column 1 is looked at. Group headings coloured by RenkAyari match from the second level
  // on; the first level is black and so left out.
  for (int row = 1; row <= std::min(book.LastRow(), kLastMeasuredRow); ++row)
    if (const BookFont font = book.FontRC(row, 1); font.bold && font.color != 0) rows << row;
  return rows;
}

ColumnDefinition ColumnsOf(const TRaporTaslakBilgi& draft) {
  // Latin-1 must match the toLatin1 in ShowColumnsWizard, which stores this text.
  return ColumnDefinition::Deserialize(QString::fromLatin1(draft.LoadCustomColumns()), true);
}

}  // namespace

TRaporForm::TRaporForm(const FormOrigin& origin) : TBasisRaporForm(origin) { isSerbestReport = false; }

// Defined here because unique_ptr needs the full type of TRaporTaslakBilgi to delete it, and the
// header only declares that class.
TRaporForm::~TRaporForm() = default;

void TRaporForm::BuildScreen() {
  TBasisRaporForm::BuildScreen();
  AddCommands();
  SetCommandHandler("mnSonucuKaydet", [this] { AskAndArchive(); });
  if (mnCustomColWizard) {
    SetCommandHandler("mnCustomColWizard", [this] { ShowColumnsWizard(); });
    mnCustomColWizard->setEnabled(HasUserColumns());
  }
  // A click while the report is still filling brings back the last sheet, where new lines go.
  RaporBook->OnMouseDown = [this] {
    if (!Bitti) SelectLastSheet();
  };
  RaporBook->OnGetNavigatorColumnsInfo = [this](bool detailed) {
    return QJsonValue(RaporKolonSemasi(DescribeColumns(), detailed));
  };
}

void TRaporForm::DoClose(TCloseAction& action) {
  TBasisRaporForm::DoClose(action);
  // The exchange lets only the first close stop the thread. After CloseLater the flag is already
  // set, so the thread is not stopped here.
  if (!std::exchange(Kapaniyor, true)) StopThread();
  action = caFree;
}

void TRaporForm::StopThread() {
  if (TRaporThread* thread = RaporThreadBul(this)) Guarded([thread] { thread->StopAndFree(); });
}

void TRaporForm::CloseLater() {
  Kapaniyor = true;
  // Queued, so that the steps now on the stack return before the form closes. With the form as
  // context, Qt drops the call if the form is gone by then.
  QMetaObject::invokeMethod(this, [this] { Guarded([this] { Close(); }); }, Qt::QueuedConnection);
}

void TRaporForm::RapFormat() { Finish(true); }

void TRaporForm::RapFormat_Duzenlemesiz() { Finish(false); }

void TRaporForm::Finish(bool fit_columns) {
  if (Kapaniyor) return;
  // Runs last on every way out from here, exceptions included. The flag is tested again because a
  // step below may have set it.
  const ScopeExit ending([this, fit_columns] {
    if (Kapaniyor) return;
    if (Yazici() || isDownload())
      CloseLater();
    else if (fit_columns && !Session().IsTerminalServer)
      QApplication::alert(window());
  });
  // Totals come before the fitting, so that the widths take them into account.
  SonToplamlariBas();
  SetBitti(true);
  if (fit_columns) Taslak ? RapFormat_Draft(*this, {-1, 1, 0, RaporBook->MaxCol}) : FitColumns();
  DigerDosyalariSakla();
  if (Yazici() && !Kapaniyor) Print();
  if (isDownload()) DownloadReportFile(false);
}

void TRaporForm::FitColumns() {
  IRaporBook& book = *RaporBook;
  for (int sheet = 1; sheet <= book.NumSheets(); ++sheet) {
    book.SetSheet(sheet);
    if (book.LastCol() == 0) continue;
    if (!book.IsClassic()) {
      book.SetColWidthAuto(-1, 1, 0, book.LastCol());
      continue;
    }
    // Columns of a classic book start narrow and are then widened one by one. Exceptional ones go
    // through GenislikAyari, which gets the heading rows only when UseMaxColumnWidth is set.
    book.SetColWidth(1, book.LastCol(), kNarrowestColumn);
    const QSet<int> headings = HeadingRows(book);
    for (int col = 1; col <= book.LastCol(); ++col) {
      if (!GetExceptionalColumns(col))
        book.SetColWidthAuto(-1, col, 0, col);
      else if (UseMaxColumnWidth)
        GenislikAyari(col, false, headings);
      else
        GenislikAyari(col, false);
    }
  }
  book.SetActiveCell(1, 1);
}

void TRaporForm::RapFormat_Kisitli(int first_col, int first_row, int last_col, int last_row) {
  SonToplamlariBas();
  // The draft's block is given row first, while this method's parameters put the column first.
  if (Taslak) return RapFormat_Draft(*this, {first_row, first_col, last_row, last_col});
  for (int sheet = 1; last_col > 0 && sheet <= RaporBook->NumSheets(); ++sheet) {
    RaporBook->SetSheet(sheet);
    if (RaporBook->IsClassic()) RaporBook->SetColWidth(first_col, last_col, kNarrowestColumn);
    RaporBook->SetColWidthAuto(first_row, first_col, last_row, last_col);
  }
}

void TRaporForm::DraftYaz(int& pages) { PrintInTextMode(*this, pages); }

void TRaporForm::ResultReady() {
  // An archived result has its columns already.
  if (HasUserColumns() && !ReportFileLoading) {
    try {
      WriteUserColumns(*RaporBook, ColumnsOf(*draft_), user_column_captions_);
    } catch (const Exception& error) {
      // A failure here is shown but does not stop the archiving below.
      ShowError(GetMessageText(kColumnsQueryFailed) + kLineBreak + error.Message());
    }
  }
  const bool archiving = TRaporSonucEng::IsOn();
  // With archiving on, a limit of 0 shows the menu item and leaves the choice to the user; a limit
  // of 5 hides it and archives at once, unless the result was loaded from a file.
  if (mnSonucuKaydet) mnSonucuKaydet->setVisible(archiving && TRaporSonucEng::Limit() == 0);
  if (archiving && TRaporSonucEng::Limit() > 0 && !ReportFileLoading) Archive(DosyaAck);
}

void TRaporForm::AskAndArchive() {
  const QString description =
      ShowInputBox(
          {.caption = GetModulMessageText(kResultDescription, ModulNo(nmMuhasebe)), .initial = DosyaAck})
          .toString();
  if (!description.isEmpty()) Archive(description);
}

void TRaporForm::Archive(const QString& description) {
  // The user may have gone to another program while the report ran.
  const QScopedValueRollback module(Session().Kavrel_Modul), program(Session().Kavrel_Program);
  // The rollbacks above put the session's module and program back when the method ends.
  SetLocalMPNoToGlobal();
  TRaporSonucEng archive(RaporBook.get(), draft_number_);
  if (!archive.SaveRapor(description))
    ShowInfo(GetMessageText(kNotArchived) + kLineBreak + archive.LastError);
}

void TRaporForm::SetRapForDataSiraNo(int draft) {
  // The number is kept even if no draft is found for it, so draft_ can be null beside a positive
  // number. Zero and below skip the search.
  draft_number_ = draft;
  draft_.reset();
  user_column_captions_.clear();
  if (auto found = draft > 0 ? TRaporTaslakEngine::FindRaporTaslakBilgi(draft) : std::nullopt)
    draft_ = std::make_unique<TRaporTaslakBilgi>(std::move(*found));
  if (mnCustomColWizard) mnCustomColWizard->setEnabled(HasUserColumns());
}

bool TRaporForm::HasUserColumns() const { return draft_ && UserColumnsAllowed(); }

void TRaporForm::ShowColumnsWizard() {
  // Needs a draft: the wizard's command is enabled only when HasUserColumns holds.
  TfrmRaporUserDefinedColumnsWizard wizard(ColumnsOf(*draft_));
  wizard.OnSaveItem = [this](const ColumnDefinition& columns) {
    draft_->SaveCustomColumns(columns.Serialize(true).toLatin1());
    user_column_captions_.clear();
  };
  wizard.OnDeleteItem = [this] {
    draft_->DeleteCustomColumns();
    user_column_captions_.clear();
  };
  wizard.ShowModal();
}

TDraftParam TRaporForm::TaslakOku() {
  TDraftParam layout = {};
  if (ReportUnqId.isEmpty() || !SaklanmisTaslak) return layout;
  if (const auto read = LayoutLibraryEntry(kTaslakParamOku)) read(CreateDataGlobal(), *this, layout);
  return layout;
}

ReportColumns TRaporForm::DescribeColumns() const {
  ReportColumns columns;
  for (const ReportField& field : Data.fields)
    columns.fields.push_back({field.caption, field.column, field.type});
  // Reading the captions means switching the book to sheet 1, so the current sheet is noted and
  // set again afterwards.
  const int current = RaporBook->Sheet();
  RaporBook->SetSheet(1);
  for (int col = 1; col <= RaporBook->LastCol(); ++col) {
    const QString caption = RaporBook->TextRC(1, col);
    columns.shown.push_back({.caption = caption, .fallback_name = caption, .replacing_caption = {}});
  }
  RaporBook->SetSheet(current);
  return columns;
}
