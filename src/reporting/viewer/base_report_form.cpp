/*
 * Runs the window side of a report: it creates the book, wires the book's events to the form, and
 * switches commands on and off as the report progresses. SetBitti is the turning point: it enables
 * the menu, mirrors the columns if needed, ends the book's update, and then calls ResultReady and
 * the script hook. Links are kept by sheet, row and column in CellLinks; a double click or
 * Ctrl+Space opens one, and moving the mouse shows its hint. DuzeltmeHakki decides whether the
 * book may be changed, and GetData and SetData exchange layouts and files by key.
 */
#include "reporting/viewer/base_report_form.h"

#include <QJsonDocument>
#include <QKeyEvent>
#include <QProgressBar>
#include <QStatusBar>
#include <QToolBar>

#include "controls/dialogs/wait_dialog.h"
#include "core/baselib/messages.h"
#include "core/baselib/switches.h"
#include "core/baselib/versions.h"
#include "core/rights/program_rights.h"
#include "core/session/session.h"
#include "database/driver/internal_log.h"
#include "platform/ui/icons.h"
#include "platform/ui/node.h"
#include "platform/ui/popup_menu.h"
#include "reporting/data/layout_library.h"
#include "reporting/files/book_layout.h"
#include "reporting/viewer/cell_links.h"
#include "reporting/viewer/hint_window.h"

namespace {

constexpr int kReportCaption = -177;
// Counts as no program, like -1: no rights are looked up for it, and Activate leaves the session's
// program alone.
constexpr int kNoProgram = 0xFFFF;

QString ReportIdFor(const FormOrigin& origin) {
  const TBasisKavForm* pre_query = ActiveKavForm();
  return origin.report_id.isEmpty() && pre_query ? pre_query->Origin().report_id : origin.report_id;
}

}  // namespace

TBasisRaporForm::TBasisRaporForm(const FormOrigin& origin)
    : TBasisKavForm(origin),
      RaporBook(CreateRaporBook(this, UseFormulaOneReport())),
      ReportUnqId(ReportIdFor(origin)),
      links_(std::make_unique<CellLinks>()) {
  if (Caption().isEmpty()) SetCaption(GetMessageText(kReportCaption));
  FormData.SetData(form_value::kKFDUygulanacak, false);
  RaporYapisiVarsayilanRenkleri(FRaporYapisi);
  MakeItLocalizedFont();
  BindBook();
}

// Has to be defined here, where CellLinks and TWaitDialog are complete types, because the
// unique_ptrs that hold them delete them. save_folders_ is a QPointer, null once its form is gone,
// so that form is not deleted twice.
TBasisRaporForm::~TBasisRaporForm() {
  TKavrelHintWindow::FreeAndNil();
  delete save_folders_;
}

void TBasisRaporForm::BindBook() {
  IRaporBook& book = *RaporBook;
  book.OnRaporBookDblClick = [this](int row, int col) { OpenLink(row, col); };
  book.MouseMoveEvent = [this](int row, int col) { ShowLinkHint(row, col); };
  book.OnGetNumberFormat = [this](int col) { return GetNumberFormat({}, kdstNone, col); };
  book.OnGetEditRight = [this] { return DuzeltmeHakki(); };
  if (book.IsClassic() && IsDesktopWebStyle()) book.AllowDesigner = false;
}

void TBasisRaporForm::BuildScreen() {
  tbRapor = new QToolBar(this);
  tbRapor->setObjectName("tbRapor");
  tbRapor->setIconSize({18, 18});
  RaporStatus = new QStatusBar(this);
  RaporStatus->setObjectName("RaporStatus");
  RaporStatus->setSizeGripEnabled(false);
  frmOlcek = new QProgressBar;
  frmOlcek->setObjectName("frmOlcek");
  frmOlcek->setMaximumWidth(220);
  RaporStatus->addPermanentWidget(frmOlcek);
  frmOlcek->hide();

  AddTopBar(tbRapor);
  SetContent(Use(RaporBook->Control()).Stretch());
  AddBottomBar(RaporStatus);
  BuildMenus();
  ShowReportState(false);
}

void TBasisRaporForm::ShowReportState(bool rapor_modulu) {
  // SetBitti may run before the screen has a menu; the call at the end of BuildScreen then applies
  // the stored Bitti.
  if (!mnRapSec) return;
  for (const char* name : {"mnOzelSakla", "mnOzelOku", "mnTaslakAyar"})
    Command(name)->setEnabled(!ReportUnqId.isEmpty() || rapor_modulu);
  ShowCommands({"mnEPosta"}, Session().EPosta_Uygulamasi);
  ShowCommands({"mnPrepGraph"}, IsVersionAtLeast404());
  mnRapSec->setEnabled(Bitti);
  tbRapor->setVisible(Bitti);
}

void TBasisRaporForm::SetBitti(bool finished, bool rapor_modulu) {
  Bitti = finished;
  ShowReportState(rapor_modulu);
  // DoShow minimizes an unfinished report on a terminal server; the window comes back here unless
  // the report goes to the printer.
  if (Session().IsTerminalServer && isMinimized() && !Yazici()) showNormal();
  if (!finished) return;
  if (Session().Log_Tutulacak && Session().RapLogYazilsin) WriteInternalLog("RAPOR", Caption());
  // Mirrored before EndUpdate, so that the columns are already in place when the update ends.
  if (Session().RightToLeft && RaporBook->LastCol() > 1 && !NoSwapColumnPosition) KolonlariDegistir();
  RaporBook->EndUpdate();
  ResultReady();
  if (OnKavScrSys_RaporKapanis) OnKavScrSys_RaporKapanis();
}

void TBasisRaporForm::DoShow() {
  TBasisKavForm::DoShow();
  KilitKontrol(true);
  if (Session().IsTerminalServer && isWindow() && !Bitti) setWindowState(Qt::WindowMinimized);
  if (OnKavScrSys_RaporAcilis) OnKavScrSys_RaporAcilis();
}

void TBasisRaporForm::Activate() {
  TBasisKavForm::Activate();
  if (ProgNo != -1 && ProgNo != kNoProgram) Session().SetKavrel_Program(ProgNo);
}

bool TBasisRaporForm::DuzeltmeHakki() const {
  if (!CheckRight || ProgNo == -1 || ProgNo == kNoProgram) return true;
  return (GetUserProgramRights(KavMdlNo(), ProgNo) & kRightUpdate) != 0;
}

void TBasisRaporForm::KilitKontrol(bool first_time) {
  // This method only locks: for a user with the right it changes nothing, and it switches nothing
  // back on. With first_time false, the commands and the icon stay as they are.
  if (DuzeltmeHakki()) return;
  IRaporBook& book = *RaporBook;
  book.AllowDesigner = book.AllowInCellEditing = book.AllowDelete = false;
  book.AllowEditHeaders = book.AllowFormulas = false;
  if (!first_time) return;
  ShowCommands({"mnOzelSakla", "mnOzelOku", "mnTaslakAyar"}, false);
  setWindowIcon(ThemeIcon("object-locked"));
}

bool TBasisRaporForm::Yazici() const {
  // On a browser desktop only yiYaz counts. Elsewhere everything but yiYazMa does, so
  // yiSayfaGoster answers true there and false in the browser.
  return IsDesktopWebStyle() ? YaziciIslemi == yiYaz : YaziciIslemi != yiYazMa;
}

bool TBasisRaporForm::isDownload() const { return IsDesktopWebStyle() && YaziciIslemi == yiDownload; }

void TBasisRaporForm::ShowWaitingDialog(const QString& header, const QString& message) {
  if (YaziciIslemi == yiYaz || YaziciIslemi == yiDownload)
    wait_dialog_ = TWaitDialog::ShowWaitDialog(header, message);
}

void TBasisRaporForm::SetLink(int row, int col, const CellLink& link) {
  // Filed under the book's current sheet, so the caller has to select the sheet first; LinkAt
  // looks there too.
  links_->Set(RaporBook->Sheet(), row, col, link);
}

void TBasisRaporForm::SetLink(int row, int col, const TKavFormLink& link) {
  links_->Set(RaporBook->Sheet(), row, col, link);
}

TKavFormLink TBasisRaporForm::LinkAt(int row, int col) const {
  return links_->At(RaporBook->Sheet(), row, col);
}

void TBasisRaporForm::OpenLink(int row, int col) {
  TKavrelHintWindow::FreeAndNil();
  if (const TKavFormLink link = LinkAt(row, col); link.isValid()) link.LinkExecute();
}

void TBasisRaporForm::ShowLinkHint(int row, int col) {
  // A form that is not active gets an empty link, which closes the hint instead of opening one
  // over another window.
  TKavFormLink link = ActiveForm() == this ? LinkAt(row, col) : TKavFormLink();
  if (!link.isValid()) return TKavrelHintWindow::FreeAndNil();
  try {
    link.InitRaporHint(false);
    TKavrelHintWindow::Instance().ShowHintWindow(link.RaporHint, 100, 30);
  } catch (const Exception&) {
    // A message for each move of the mouse would make the report unusable.
    TKavrelHintWindow::FreeAndNil();
  }
}

void TBasisRaporForm::AppActivated(bool active) {
  TBasisKavForm::AppActivated(active);
  if (!active) TKavrelHintWindow::FreeAndNil();
}

bool TBasisRaporForm::KeyDown(const QKeyEvent& key) {
  // Ctrl must be the sole modifier: Ctrl+Shift+C goes to the base form.
  if (key.modifiers() != Qt::ControlModifier) return TBasisKavForm::KeyDown(key);
  switch (key.key()) {
    case Qt::Key_Space:
      OpenLink(RaporBook->Row(), RaporBook->Col());
      break;
    case Qt::Key_C:
      RaporBook->EditCopy();
      break;
    case Qt::Key_X:
      RaporBook->EditCut();
      break;
    case Qt::Key_V:
      RaporBook->EditPaste();
      break;
    case Qt::Key_P:
      // The key counts as handled even when the report is unfinished or locked, so the base form
      // does not see it.
      if (Bitti && DuzeltmeHakki()) PrintAction();
      break;
    default:
      return TBasisKavForm::KeyDown(key);
  }
  return true;
}

void TBasisRaporForm::EditCommand(EditAction action) {
  switch (action) {
    case EditAction::kCut:
      return RaporBook->EditCut();
    case EditAction::kCopy:
      return RaporBook->EditCopy();
    case EditAction::kPaste:
      return RaporBook->EditPaste();
    case EditAction::kUndo:
      return TBasisKavForm::EditCommand(action);
  }
}

QVariant TBasisRaporForm::GetData(int key) {
  if (key == layout_key::kReportId) return ReportUnqId;
  if (key != layout_key::kLayout) return TBasisKavForm::GetData(key);
  return QString(
      QJsonDocument(BookLayout(RaporBook->Store(), *RaporBook, false)).toJson(QJsonDocument::Compact));
}

void TBasisRaporForm::SetData(int key, const QVariant& value) {
  if (key == layout_key::kWriteFile) {
    // Copied just before each write, because the form's password can change after the book is
    // made.
    RaporBook->PdfPassWord = PdfPassWord;
    RaporBook->Write(value.toString());
  } else if (key == layout_key::kLayout) {
    // Text that is not JSON parses to an empty object, so ApplyBookLayout then gets no settings
    // rather than an error.
    ApplyBookLayout(QJsonDocument::fromJson(value.toString().toUtf8()).object(), RaporBook->Store(),
                    *RaporBook);
    RaporBook->Refresh();
  } else {
    TBasisKavForm::SetData(key, value);
  }
}

QString TBasisRaporForm::GetSenderName(QObject& sender) {
  const QString name = TBasisKavForm::GetSenderName(sender);
  // Adds the report's id, so that two reports shown by the same class have different names.
  return &sender == this ? name + '_' + ReportUnqId : name;
}
