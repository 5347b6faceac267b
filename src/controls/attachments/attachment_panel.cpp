#include "controls/attachments/attachment_panel.h"

#include <QBoxLayout>
#include <QBuffer>
#include <QDropEvent>
#include <QImageReader>
#include <QMimeData>
#include <QMimeDatabase>

#include "controls/attachments/attachment_exports.h"
#include "controls/attachments/attachment_store.h"
#include "controls/attachments/picture_view.h"
#include "controls/edits/screen.h"
#include "core/baselib/messages.h"
#include "core/baselib/shell.h"
#include "core/baselib/siblings.h"
#include "core/baselib/switches.h"
#include "core/baselib/trace.h"
#include "core/baselib/warning.h"
#include "core/rights/program_rights.h"
#include "core/session/session.h"
#include "core/support/module_numbers.h"
#include "database/dataset/xquery.h"
#include "platform/system/paths.h"
#include "platform/ui/guard.h"
#include "platform/ui/icons.h"
#include "platform/ui/wait_cursor.h"

namespace {

constexpr int kDescriptionTitle = -201;
constexpr int kDateTitle = -1490;
constexpr int kFileTitle = -787;
constexpr int kSizeTitle = -1491;
constexpr int kAskDelete = -1398;
constexpr int kCannotOpen = -1482;
constexpr int kArchiveHint = -6049;
constexpr int kWebServiceHint = -7316;

constexpr int kNoNumber = -1;
constexpr QSize kButtonSize(22, 22);
constexpr int kInnerSpacing = 2;

bool UsesOtherSystem() {
  return Session().DokumanSistemi == kDocumentArchive || Session().DokumanSistemi == kWebDocumentService;
}

bool HasRight(ProgramRight right) {
  return GetUserProgramRights(Session().Kavrel_Modul, Session().Kavrel_Program) & right;
}

template <typename Signature>
std::function<Signature> AttachmentExport(Export<Signature> entry) {
  return GuardedExport(LoadDLL(Session().OrtakProgDir() + kAttachmentLibrary), entry);
}

QStringList DroppedFiles(const QDropEvent& event) {
  QStringList files;
  for (const QUrl& url : event.mimeData()->urls())
    if (url.isLocalFile()) files.append(url.toLocalFile());
  return files;
}

QString Details(const TDataSet& row) {
  const auto line = [&](int title, const char* column) {
    return GetMessageText(title) + " : " + (row[column].IsNull() ? QString() : row[column].AsString());
  };
  return QStringList{line(kDescriptionTitle, "ACIKLAMA"), line(kDateTitle, "KAYITTAR"),
                     line(kFileTitle, "DOSYAADI"), line(kSizeTitle, "BILGIBOYUT") + " bytes"}
      .join('\n');
}

// The page or the form that the panel lies on.
QWidget* SurroundingPage(const QWidget& panel) {
  QWidget* page = panel.parentWidget();
  while (page && page->parentWidget() && !dynamic_cast<TTabSheet*>(page) && !dynamic_cast<TForm*>(page))
    page = page->parentWidget();
  return page;
}

}  // namespace

TKavImage::TKavImage(QWidget* parent) : TPanel(parent), list_(std::make_unique<TXQuery>()) {
  setAcceptDrops(true);
  Fill(*this,
       Column{
           Label("").Name("Info").Wrap().Visible(false).As(information_),
           Use(new PictureView).Name("Preview").As(preview_).OnDblClick([this] { ToggleFullSize(); }),
           ButtonBar(),
       }
           .As(content_));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  content_->layout()->setSpacing(kInnerSpacing);
  information_->setTextFormat(Qt::PlainText);
  EnableButtons();
}

TKavImage::~TKavImage() = default;

Node TKavImage::ButtonBar() {
  const bool web = Session().DokumanSistemi == kWebDocumentService;
  const struct {
    const char* name;
    int hint;
    const char* icon;
  } kinds[kActionCount] = {
      {"ImageFirst", -30, "go-first"},
      {"ImagePrior", -31, "go-previous"},
      {"ImageNext", -32, "go-next"},
      {"ImageLast", -33, "go-last"},
      {"ImageInsert", -34, "list-add"},
      {"ImageUpdate", -541, "document-edit"},
      {"ImageDelete", -35, "edit-delete"},
      {"ImageList", -117, "view-list-details"},
      {"ImageStretch", -1483, "zoom-fit-best"},
      {"ImageOpen", -1277, "document-open"},
      {"ImageInfo", -189, "help-about"},
      {"ImageArchive", web ? kWebServiceHint : kArchiveHint, "folder-documents"},
  };
  std::vector<Node> buttons;
  for (int index = 0; index < kActionCount; ++index) {
    const auto action = static_cast<Action>(index);
    ToolButtonNode button = ToolButton(kinds[index].name, kinds[index].hint)
                                .Icon(kinds[index].icon)
                                .IconOnly()
                                .With([](QWidget& made) { made.setFixedSize(kButtonSize); })
                                .As(buttons_[index])
                                .OnClick([this, action] { ImageButtonClick(action); });
    if (action == kStretch || action == kInformation) button.Toggle(action == kStretch);
    buttons.push_back(button);
  }
  return Row(buttons).With([](QWidget& bar) { bar.layout()->setSpacing(0); });
}

void TKavImage::SetCode(const QString& code) {
  if (code.trimmed() == code_) return;
  code_ = code.trimmed();
  last_preview_ = 0;
  ReloadAttachments();
}

void TKavImage::SetTableType(TTableType type) {
  if (std::exchange(table_type_, type) != type) ReloadAttachments();
}

void TKavImage::SetReadOnly(bool read_only) {
  read_only_ = read_only;
  EnableButtons();
}

bool TKavImage::Founded() const { return list_->Active() && !list_->IsEmpty(); }

const QImage& TKavImage::Picture() const { return preview_->Picture(); }

int TKavImage::CurrentNumber() const { return Founded() ? (*list_)["KAYITNO"].AsInteger() : 0; }

QString TKavImage::CurrentText(const char* column) const {
  return Founded() ? (*list_)[column].AsString() : QString();
}

bool TKavImage::IsImageRecord() const {
  return Founded() && ((*list_)["EVRAKTIPI"].AsInteger() == kPictureAttachment ||
                       IsImageFileName(CurrentText("DOSYAADI")));
}

// A company without the table, or a user who may not read it, still gets the rest of the screen.
void TKavImage::ReloadAttachments() {
  if (!table_exists_) return;
  try {
    list_->Close();
    if (!code_.isEmpty()) list_->RecSQL(AttachmentListSql(table_type_, code_, JustImages));
  } catch (const Exception& error) {
    DebugTrace("EVRAK", error.Message());
    table_exists_ = false;
  }
  RefreshPreview();
}

bool TKavImage::Allows(Action action) const {
  if (!list_->Active() || UsesOtherSystem() != (action == kArchive)) return false;
  if (action == kInsert) return !read_only_ && HasRight(kRightInsert);
  if (action == kUpdate) return !read_only_ && HasRight(kRightUpdate);
  if (action == kDelete) return !read_only_ && HasRight(kRightDelete);
  return true;
}

void TKavImage::EnableButtons() {
  for (int index = 0; index < kActionCount; ++index)
    buttons_[index]->setEnabled(Allows(static_cast<Action>(index)));
}

void TKavImage::Show(int row) {
  if (Founded()) list_->GotoRow(std::clamp(row, 0, list_->RecordCount() - 1));
  RefreshPreview();
}

void TKavImage::RefreshPreview() {
  EnableButtons();
  preview_->Clear();
  const QString details = Founded() ? Details(*list_) : QString();
  information_->setText(details);
  information_->setVisible(Founded() && buttons_[kInformation]->isChecked());
  preview_->setToolTip(details.isEmpty() ? details : Qt::convertFromPlainText(details));

  const int previous = std::exchange(last_preview_, CurrentNumber());
  if (!Founded()) return;
  if (!IsImageRecord()) return ShowAssociatedIcon();
  ShowAttachmentImage();
  if (OnImagePreview && previous != last_preview_)
    OnImagePreview(last_preview_, CurrentText("DOSYAADI"), CurrentText("ACIKLAMA"));
}

void TKavImage::ShowAttachmentImage() {
  if (UsesOtherSystem() || !CurrentText("EVRAKGUID").isEmpty()) return;
  const WaitCursor cursor(ShowsWaitCursor());
  QByteArray bytes = AttachmentContent(CurrentNumber());
  if (bytes.isEmpty()) RaiseWarning(GetModulMessageText(16826, kStockModule));
  QBuffer content(&bytes);
  QImageReader reader(&content);
  reader.setAutoTransform(true);
  preview_->ShowPicture(reader.read());
  if (Picture().isNull()) ShowAssociatedIcon();
}

void TKavImage::ShowAssociatedIcon() {
  const QString name = ExtractFileName(CurrentText("DOSYAADI"));
  const QMimeType type = QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension);
  const QIcon icon = ThemeIcon(type.iconName());
  preview_->ShowFile(icon.isNull() ? ThemeIcon("text-x-generic") : icon, name);
}

void TKavImage::ImageButtonClick(Action action) {
  switch (action) {
    case kFirst:
      return Show(0);
    case kPrior:
      return Show(list_->CurrentRow() - 1);
    case kNext:
      return Show(list_->CurrentRow() + 1);
    case kLast:
      return Show(list_->RecordCount() - 1);
    case kInsert:
      if (OnBeforeInsert) OnBeforeInsert();
      return Store({}, {}, kNoNumber);
    case kUpdate:
      if (!Founded()) return;
      if (OnBeforeModify) OnBeforeModify();
      return Store(CurrentText("DOSYAADI"), CurrentText("ACIKLAMA"), CurrentNumber());
    case kDelete:
      return DeleteCurrent();
    case kList:
      return Browse();
    case kStretch:
      return preview_->SetStretch(buttons_[kStretch]->isChecked());
    case kOpen:
      return OpenCurrent();
    case kInformation:
      return information_->setVisible(buttons_[kInformation]->isChecked());
    default:
      return OpenArchive();
  }
}

// Afterwards the panel stands on what was stored.
void TKavImage::Store(const QString& file_name, const QString& description, int number) {
  const auto store = AttachmentExport(kEvrakSakla);
  const bool insert = number == kNoNumber;
  if (!store || !store(CreateDataGlobal(), TableTypeName(table_type_), file_name, code_, description, insert,
                       table_type_, number))
    return;
  list_->ReFresh();
  if (insert)
    for (const auto& row : *list_) number = std::max(number, row["KAYITNO"].AsInteger());
  Show(list_->FindRow("KAYITNO", {number}));
}

void TKavImage::Browse() {
  const auto browse = AttachmentExport(kListele);
  const int place = browse ? browse(CreateDataGlobal(), table_type_, TableTypeName(table_type_), code_) : -1;
  if (place >= 0) Show(place - 1);
}

void TKavImage::DeleteCurrent() {
  if (OnBeforeDelete) OnBeforeDelete();
  if (CurrentNumber() < 1 || !HasRight(kRightDelete) || !AskYesNo(kAskDelete)) return;
  ExecuteSQL("DELETE FROM EVRAK WHERE KAYITNO = #0", CurrentNumber());
  ReloadAttachments();
}

void TKavImage::OpenCurrent() {
  if (!Founded()) return;
  const QString folder = GetTempDir() + QString::number(CurrentNumber());
  const QString path = folder + '/' + SafeFileName(CurrentText("DOSYAADI"));
  ForceDirectories(folder);
  WriteFileBytes(path, AttachmentContent(CurrentNumber()));
  if (IsDesktopWebStyle())
    return SendWebActionToMainForm({.WebActionType = webActionDownload, .LocalFileName = path});
  try {
    ShellOpen(path);
  } catch (const EKavrelWarning&) {
    return ShowError(kCannotOpen);
  }
  if (OnOpenContent) OnOpenContent(CurrentNumber(), CurrentText("DOSYAADI"), CurrentText("ACIKLAMA"));
}

// A record has one GUID in the archive, whichever of its rows holds it.
QString TKavImage::ArchiveGuid() {
  QString guid = CurrentText("EVRAKGUID");
  for (int row = 0; guid.isEmpty() && row < list_->RecordCount(); ++row)
    guid = list_->ValueAt(row, (*list_)["EVRAKGUID"].Index()).toString();
  if (!guid.isEmpty()) return guid;
  guid = CreateArchiveRecord(table_type_, code_);
  ReloadAttachments();
  return guid;
}

void TKavImage::OpenArchive() {
  if (Session().DokumanSistemi == kWebDocumentService)
    return OpenURL(DocumentServiceAddress(table_type_, ArchiveGuid()));
  const auto open = GuardedExport(LoadDLL(Session().DosmiraDir() + kArchiveClientLibrary), kOpenDosmira);
  if (open && open(ArchiveCommandLine(table_type_, ArchiveGuid()), IsDesktopWebStyle(), "KAVREL"))
    ReloadAttachments();
}

// At full size the content lies over the whole page, and follows its size.
void TKavImage::ToggleFullSize() {
  if (QWidget* page = content_->parentWidget(); page != this) {
    page->removeEventFilter(this);
    static_cast<QBoxLayout*>(layout())->addWidget(content_, 1);
  } else if ((page = SurroundingPage(*this)) && IsImageRecord()) {
    content_->setParent(page);
    content_->setGeometry(page->rect());
    page->installEventFilter(this);
  }
  content_->setAutoFillBackground(content_->parentWidget() != this);
  content_->show();
  content_->raise();
}

bool TKavImage::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize) content_->setGeometry(static_cast<QWidget*>(watched)->rect());
  return false;
}

void TKavImage::dragEnterEvent(QDragEnterEvent* event) {
  Guarded([&] { event->setAccepted(Allows(kInsert) && !DroppedFiles(*event).isEmpty()); });
}

void TKavImage::dropEvent(QDropEvent* event) {
  Guarded([&] {
    if (!Allows(kInsert)) return;
    event->acceptProposedAction();
    for (const QString& file : DroppedFiles(*event)) Store(file, {}, kNoNumber);
  });
}

WidgetNode<TKavImage> Attachments(const QString& name, TTableType type) {
  WidgetNode<TKavImage> node([type](const BuildContext& context) {
    auto* panel = new TKavImage(context.parent);
    panel->SetTableType(type);
    return panel;
  });
  return node.Name(name);
}
