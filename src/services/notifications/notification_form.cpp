#include "services/notifications/notification_form.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QListWidget>
#include <QScrollArea>

#include "controls/edits/file_dialogs.h"
#include "controls/edits/screen.h"
#include "controls/selection/grid_box.h"
#include "controls/tags/tag_editor.h"
#include "core/baselib/messages.h"
#include "core/baselib/servers.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/texts.h"
#include "core/baselib/window_services.h"
#include "core/session/session.h"
#include "core/support/module_numbers.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/xquery.h"
#include "forms/kav_form.h"
#include "forms/links/form_link.h"
#include "forms/links/link_factory.h"
#include "platform/base/text.h"
#include "platform/ui/guard.h"
#include "platform/ui/popup_menu.h"
#include "services/notifications/notification_message.h"

namespace {

namespace msg {
constexpr int kCaption = -6137;
constexpr int kAddFile = -6131;
constexpr int kSend = -5970;
}  // namespace msg

const QString kDeepLinkPrefix = "kavrelapp://";

QStringList CompanyNames() {
  QStringList names;
  for (const QString& name :
       QueryStrings("SELECT SIRKET FROM #0 #1 ORDER BY SIRKET", KavrelTableName("SIRKETLER30"), NoLockHint()))
    names << TurkishUpper(name);
  return names;
}

// A message's title, text, company, date and time, recipients as tags, and its files and links.
class TfrmNotificationInput : public TKavForm {
 public:
  TfrmNotificationInput(TNotificationMessage& message, bool read_only)
      : TKavForm({.caption = GetMessageText(msg::kCaption)}),
        message_(message),
        read_only_(read_only),
        users_({.prepare_data = true, .names_only = true, .branch_usage = skutUseSubeKoduRestriction}) {
    users_.Switch(ktUser);
  }

 private:
  void BuildScreen() override {
    // The form's texts are the stock module's, whichever module sends the message.
    const CaptionModuleScope texts(kStockModule);
    auto* tags = new TTagEditor;
    auto* files = new QListWidget;
    files->setViewMode(QListView::ListMode);
    files->setSelectionMode(QAbstractItemView::ExtendedSelection);
    SetContent(Column{
        Fields({
            {Label(16761), Edit("EdTitle").Unbound().Width(50).As(title_)},
            {Label(16762), Memo("EdMessage").Unbound().Lines(6).As(text_)},
            {Label(16763),
             Row{DatePicker("edRelease").As(release_date_), TimePicker("edReleaseTime").As(release_time_)}},
            {Label(16764), Combo("EdCompany").As(company_)},
            {Label(16765), Row{Use(tags).Name("tagEdit").Stretch(),
                               Button("rehKullaniciBtn", "", kbtnRehber).Enabled(!read_only_).OnClick([this] {
                                 ChooseRecipients();
                               })}},
            {Label(16766),
             Row{Use(files).Name("LvFiles").Stretch(), ToolButton("btnAddFile", GetMessageText(msg::kAddFile))
                                                           .Enabled(!read_only_)
                                                           .As(add_file_)
                                                           .OnClick([this] { AddFile(); })}},
        }),
        Buttons{Button("btnSend", GetMessageText(msg::kSend)).Result(mrOk).Enabled(!read_only_).Default(),
                CancelButton("btnCancel")},
    });
    tags_ = tags;
    files_ = files;
    SetUpTags();
    SetUpFiles();
    Load();
  }

  void SetUpTags() {
    TTagEditor::Look look = tags_->GetLook();
    look.MultiLine = true;
    look.AutoHeight = true;
    look.TagHeight = 24;
    look.Spacing = 4;
    look.BgColor = look.BorderColor = look.TextColor = Qt::white;
    look.TagBgColor = look.TagBorderColor = GetThemeColor();
    tags_->SetLook(look);
    tags_->AllowDuplicates = false;
    tags_->setEnabled(!read_only_);
    tags_->OnBeforeAccept = [this](QString& text, int& object) {
      const TKullanP* user = users_.FindUserByKavrelUserName(text);
      if (!user) {
        text.clear();
        return;
      }
      text = user->KULLANICI_ISIM;
      object = user->SSOUSERID;
    };
    tags_->OnTagAdded = [this](int index, const QString&) {
      message_.AddNewRecipient().SSOUserId = tags_->TagObject(index - 1);
    };
    tags_->OnRemoveConfirm = [this](int index, const QString&) {
      const int id = tags_->TagObject(index);
      auto& recipients = message_.RecipentList();
      const auto found = std::ranges::find(recipients, id, &TNotificationRecipient::SSOUserId);
      if (found != recipients.end()) recipients.erase(found);
      return true;
    };
  }

  void SetUpFiles() {
    Connect(files_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
      if (const auto at = AttachmentOf(item)) message_.AttachmentList()[*at].Execute();
    });
    attachment_style_ = new TPopupMenu(this, "pmAttachmentStyle");
    attachment_style_->Add("mnAttachFile", GetModulMessageText(16767, kStockModule), [this] { AddFile(); });
    attachment_style_->Add("mnAttachKavrelLink", "Kavrel Data Link", [this] { AddWizardLink(); });
    attachment_style_->Add("BalantYaptr1", GetModulMessageText(16768, kStockModule), [this] { PasteLink(); });
    // The button asks for a file; its arrow offers every kind of attachment.
    add_file_->setMenu(attachment_style_);
    add_file_->setPopupMode(QToolButton::MenuButtonPopup);
    add_file_->setToolTip(GetMessageText(msg::kAddFile));
  }

  bool KeyDown(const QKeyEvent& key) override {
    if (key.key() == Qt::Key_Delete && files_->hasFocus() && !read_only_) {
      RemoveSelectedFiles();
      return true;
    }
    return TKavForm::KeyDown(key);
  }

  void Load() {
    title_->SetText(message_.Title);
    text_->SetText(message_.Msg);
    company_->SetItems(CompanyNames());
    // A message without a company, or with one that is not listed, shows none chosen.
    company_->SetItemIndex(company_->Items().indexOf(TurkishUpper(message_.Company)));
    release_date_->SetDateTime(DateOf(message_.RealeseDate));
    release_time_->SetDateTime(message_.RealeseDate - DateOf(message_.RealeseDate));
    ShowTags();
    // The stored attachments are listed, not added again.
    for (size_t at = 0; at < message_.AttachmentList().size(); ++at) {
      const TNotificationAttachment& attachment = message_.AttachmentList()[at];
      if (attachment.AttachmentType == KavrelLink || attachment.AttachmentType == Binaryfile)
        ListItem(attachment.Description, static_cast<int>(at));
    }
  }

  // One tag for each recipient that is a listed user.
  void ShowTags() {
    tags_->ClearTags();
    for (const TNotificationRecipient& recipient : message_.RecipentList())
      if (const TKullanP* user = users_.FindUserBySSOUserId(recipient.SSOUserId))
        tags_->AddTag(user->KULLANICI_ISIM, user->SSOUSERID);
  }

  void ChooseRecipients() {
    std::vector<int> ids;
    for (const TNotificationRecipient& recipient : message_.RecipentList())
      ids.push_back(recipient.SSOUserId);
    const auto chosen = ShowLookupUserExt(&ids, skutDontUseSubeKoduRestriction);
    if (!chosen) return;
    message_.RecipentList().clear();
    QStringList seen;
    for (const TKullanP& user : *chosen) {
      if (seen.contains(user.KULLANICI_ISIM, Qt::CaseSensitive)) continue;
      seen << user.KULLANICI_ISIM;
      if (!users_.FindUserBySSOUserId(user.SSOUSERID)) users_.List.push_back(user);
      message_.AddNewRecipient().SSOUserId = user.SSOUSERID;
    }
    ShowTags();
  }

  void ListItem(const QString& caption, int attachment) {
    auto* item = new QListWidgetItem(caption, files_);
    item->setData(Qt::UserRole, attachment);
  }

  std::optional<size_t> AttachmentOf(const QListWidgetItem* item) const {
    if (!item) return std::nullopt;
    const int at = item->data(Qt::UserRole).toInt();
    if (at < 0 || static_cast<size_t>(at) >= message_.AttachmentList().size()) return std::nullopt;
    return static_cast<size_t>(at);
  }

  // A failed file leaves neither an item nor an empty attachment behind.
  void Attach(const QString& file, TNotificationAttachmentType type, const QString& caption = {}) {
    auto& attachments = message_.AttachmentList();
    TNotificationAttachment& attachment = message_.AddNewAttacment();
    try {
      attachment.InsertFile(file, type);
    } catch (...) {
      attachments.pop_back();
      throw;
    }
    ListItem(caption.isEmpty() ? QFileInfo(file).fileName() : caption,
             static_cast<int>(attachments.size() - 1));
  }

  void AddFile() {
    TOpenDialog dialog;
    if (dialog.Execute()) Attach(dialog.FileName(), Binaryfile);
  }

  void AttachLink(const TKavFormLink& link) {
    if (!link.isValid()) return;
    Attach(link.Savetofile(), KavrelLink, link.Controls.value(0).CtrlValue);
  }

  void AddWizardLink() { AttachLink(TKavFormlinkFactory::ShowLinkWizard()); }

  void PasteLink() {
    QString text = QApplication::clipboard()->text();
    if (!text.contains(kDeepLinkPrefix, Qt::CaseInsensitive)) return;
    text.remove(kDeepLinkPrefix, Qt::CaseInsensitive);
    if (const auto link = TKavFormLink::Deserilize(Base64DecodeAnsi(text.trimmed()))) AttachLink(*link);
  }

  void RemoveSelectedFiles() {
    std::vector<size_t> gone;
    for (QListWidgetItem* item : files_->selectedItems())
      if (const auto at = AttachmentOf(item)) gone.push_back(*at);
    std::ranges::sort(gone, std::greater());
    auto& attachments = message_.AttachmentList();
    for (const size_t at : gone) attachments.erase(attachments.begin() + static_cast<std::ptrdiff_t>(at));
    qDeleteAll(files_->selectedItems());
    // The items name attachments by position, which the removal has moved.
    for (int row = 0, at = 0; row < files_->count(); ++row) files_->item(row)->setData(Qt::UserRole, at++);
  }

  void DoClose(TCloseAction& action) override {
    message_.Title = title_->Text();
    message_.Msg = text_->Text();
    message_.Company = company_->Text();
    message_.RealeseDate =
        DateOf(release_date_->DateTime()) + (release_time_->DateTime() - DateOf(release_time_->DateTime()));
    TKavForm::DoClose(action);
  }

  TNotificationMessage& message_;
  bool read_only_;
  TKullanPEngine users_;
  TCustomEdit* title_ = nullptr;
  TMemo* text_ = nullptr;
  TDBDateTime* release_date_ = nullptr;
  TDBDateTime* release_time_ = nullptr;
  TKavComboBox* company_ = nullptr;
  TTagEditor* tags_ = nullptr;
  QListWidget* files_ = nullptr;
  TKavSpeedButton* add_file_ = nullptr;
  TPopupMenu* attachment_style_ = nullptr;
};

QString UserSql(TSubeKoduUsageType branch_usage) {
  QString sql = "select SSOUSERID,KULLANICI_ISIM,ISIM_SOYAD from REHKULLANPALL ";
  if (branch_usage == skutUseSubeKoduRestriction) sql += "WHERE " + Session().WhereXValue();
  return sql + " group by SSOUSERID,KULLANICI_ISIM,ISIM_SOYAD ORDER BY SSOUSERID ASC";
}

std::vector<TGridColumn> UserColumns() {
  return {{.FieldName = "SSOUSERID",
           .Caption = GetModulMessageText(16769, kStockModule),
           .PropertiesType = ptInteger,
           .Width = 270},
          {.FieldName = "KULLANICI_ISIM", .Caption = GetModulMessageText(16770, kStockModule), .Width = 350},
          {.FieldName = "ISIM_SOYAD", .Caption = GetModulMessageText(16771, kStockModule), .Width = 350}};
}

TKullanP UserOf(const GridBoxRow& row) {
  return {.KULLANICI_ISIM = row["KULLANICI_ISIM"],
          .ISIM_SOYAD = row["ISIM_SOYAD"],
          .SSOUSERID = row["SSOUSERID"].toInt()};
}

}  // namespace

std::optional<std::vector<TKullanP>> ShowLookupUserExt(const std::vector<int>* selected,
                                                       TSubeKoduUsageType branch_usage) {
  TKavGridBoxParams box{.Caption = GetModulMessageText(16772, kStockModule),
                        .Columns = UserColumns(),
                        .SQL = UserSql(branch_usage),
                        .ReturnField = "SSOUSERID",
                        .SelectionField = true,
                        .ReturnRow = true};
  if (selected)
    for (const int id : *selected) box.PreSelectedList << QString::number(id);
  if (!KavGridBoxGoster(box) || !box.Confirmed()) return std::nullopt;
  std::vector<TKullanP> users;
  for (const GridBoxRow& row : box.ResultList) users.push_back(UserOf(row));
  // In the order of the user list, which is by name in the Turkish alphabet.
  std::ranges::stable_sort(users, TurkishLess{}, &TKullanP::KULLANICI_ISIM);
  return users;
}

std::optional<TKullanP> ShowLookupUserExt(TSubeKoduUsageType branch_usage) {
  TKavGridBoxParams box{.Caption = GetModulMessageText(16773, kStockModule),
                        .Columns = UserColumns(),
                        .SQL = UserSql(branch_usage),
                        .ReturnField = "SSOUSERID",
                        .ReturnRow = true,
                        .Width = 500,
                        .Height = 400,
                        .ShowButtons = false,
                        .FilterRow = true,
                        .DblClkOk = true,
                        .ApplyBestFit = false,
                        .ColumnAutoWidth = false,
                        .CellAutoHeight = true,
                        .ColumnMoving = true,
                        .FormBorderStyle = bsSizeable};
  if (!KavGridBoxGoster(box) || !box.Confirmed() || box.ResultList.empty()) return std::nullopt;
  return UserOf(box.ResultList.front());
}

int ShowNotificationInput(TNotificationMessage& message, bool read_only) {
  TfrmNotificationInput form(message, read_only);
  return form.ShowModal();
}

int TNotificationMessage::ShowUI(bool read_only) {
  const int result = ShowNotificationInput(*this, read_only);
  if (result != mrOk) return result;
  if (Id != 0 && RealeseDate <= Now()) {
    ShowMesaj(GetModulMessageText(16827, kStockModule), mkError);
    return result;
  }
  if (RecipentList().empty() && !AskYesNo(-6136)) return result;
  DoSend();
  return result;
}
