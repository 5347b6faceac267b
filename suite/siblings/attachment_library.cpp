/*
 * Stores files as rows of EVRAK and lets the user pick from a record's rows. EvrakSakla gathers an
 * Attachment, either straight from its arguments or through AttachmentDialog, and passes it to
 * Insert or Update. Both run on the session's connection and share SetFile for the columns that
 * describe the content. Listele reads the rows into a fixed list and answers with the position of
 * the chosen one. RegisterAttachmentLibrary makes the two entry points callable under the
 * library's name.
 */
#include "suite/siblings/attachment_library.h"

#include "controls/attachments/attachment_exports.h"
#include "controls/attachments/attachment_store.h"
#include "controls/edits/file_dialogs.h"
#include "controls/edits/screen.h"
#include "core/baselib/warning.h"
#include "core/session/session.h"
#include "database/dataset/connection_table.h"
#include "database/dataset/xquery.h"
#include "database/driver/driver_query.h"
#include "platform/base/variant.h"
#include "platform/system/paths.h"
#include "suite/siblings/language.h"
#include "suite/siblings/lookup/lookup_window.h"

namespace {

constexpr int kDescriptionTitle = -201;
constexpr int kDateTitle = -1490;
constexpr int kFileTitle = -787;
constexpr int kSizeTitle = -1491;

// Limits both the description typed in the dialog and the file name stored in DOSYAADI.
constexpr int kLongestText = 255;
constexpr int kEditChars = 48;

struct Attachment {
  // Empty keeps the stored content.
  QString path;
  QString description;
};

// Asks for a file and a description. The edits exist only once BuildScreen has run, so Result is
// meaningful only after ShowModal.
class AttachmentDialog : public TForm {
 public:
  AttachmentDialog(const QString& code, QString stored_name, QString description)
      : stored_name_(std::move(stored_name)), first_description_(std::move(description)) {
    SetCaption(Localized("Evrak: %1", "Attachment: %1").arg(code));
  }

  // A file edit that still shows the stored name yields an empty path, which tells Update to leave
  // the content alone. With "a.pdf" stored, changing only the description gives {"", new text},
  // while choosing another file gives its full path.
  Attachment Result() const {
    return {file_->Text() == stored_name_ ? QString() : file_->Text(), description_->Text()};
  }

 private:
  void BuildScreen() override {
    SetContent(Column{
        Fields({
            {Label(kFileTitle), Edit("DosyaAdi")
                                    .Value(stored_name_)
                                    .Width(kEditChars)
                                    .As(file_)
                                    .Button(
                                        "DosyaSec", [this] { ChooseFile(); }, kbtnOpenFile)},
            {Label(kDescriptionTitle), Edit("Aciklama")
                                           .MaxLength(kLongestText)
                                           .Value(first_description_)
                                           .Width(kEditChars)
                                           .As(description_)},
        }),
        Buttons{OkButton().Default().OnClick([this] { CheckFile(); }), CancelButton()},
    });
  }

  void ChooseFile() {
    TOpenDialog dialog;
    if (!dialog.Execute()) return;
    file_->SetText(dialog.FileName());
    SetFocus(description_);
  }

  // The stored name passes without a look at the disk, because it names content in the database
  // and not a file on this computer. An empty edit is refused, so an insert that started without a
  // name leaves here with a path.
  void CheckFile() {
    if (file_->IsEmpty() || (file_->Text() != stored_name_ && !FileExists(file_->Text())))
      RaiseWarning(Localized("Var olan bir dosya seçin.", "Choose a file that exists."));
  }

  QString stored_name_;
  QString first_description_;
  // Both pointers are filled by As while BuildScreen lays out the fields.
  TCustomEdit* file_ = nullptr;
  TCustomEdit* description_ = nullptr;
};

// Sets the six file parameters that the INSERT and the UPDATE have in common, so their names must
// stay the same in both statements.
void SetFile(TKavrelQueryParams& parameters, const QString& path) {
  const QByteArray content = ReadFileBytes(path);
  if (content.isEmpty()) RaiseWarning(Localized("Dosya boş: %1", "The file is empty: %1").arg(path));
  // The name is cut from the left, so a name that is too long keeps its end and with it the
  // extension.
  parameters.Set("TIP", IsImageFileName(path) ? kPictureAttachment : kFileAttachment)
      .Set("AD", ExtractFileName(path).right(kLongestText))
      .Set("BOYUT", static_cast<int>(content.size()))
      .Set("BILGI", content, ftBlob)
      .Set("TARIH", VarFromDateTime(Now()))
      .Set("KUL", Session().Kavrel_User);
}

void Insert(TTableType type, const QString& code, const Attachment& attachment) {
  TKavrelBaseDbCommand command(SessionConnection());
  command.SetKavrelSQL(
      "INSERT INTO EVRAK (TABLOTIPI, KOD, ACIKLAMA, EVRAKTIPI, DOSYAADI, BILGIBOYUT, BILGI, KAYITTAR, KULID) "
      "VALUES (:TABLO, :KOD, :ACIKLAMA, :TIP, :AD, :BOYUT, :BILGI, :TARIH, :KUL)");
  command.Parameters.Set("TABLO", static_cast<int>(type))
      .Set("KOD", code)
      .Set("ACIKLAMA", attachment.description);
  SetFile(command.Parameters, attachment.path);
  command.ExecSQL();
}

// Changes the description, and the file columns only when a new path was given. KAYITTAR and KULID
// belong to the file columns, so editing the description alone leaves the date and user of the
// stored content as they were.
void Update(int number, const Attachment& attachment) {
  const QString file_columns =
      ", EVRAKTIPI = :TIP, DOSYAADI = :AD, BILGIBOYUT = :BOYUT, BILGI = :BILGI, KAYITTAR = :TARIH, KULID = "
      ":KUL";
  TKavrelBaseDbCommand command(SessionConnection());
  command.SetKavrelSQL("UPDATE EVRAK SET ACIKLAMA = :ACIKLAMA" +
                       (attachment.path.isEmpty() ? QString() : file_columns) + " WHERE KAYITNO = :KAYITNO");
  command.Parameters.Set("ACIKLAMA", attachment.description).Set("KAYITNO", number);
  // This condition must match the one that adds file_columns to the statement, or parameters and
  // placeholders would no longer agree.
  if (!attachment.path.isEmpty()) SetFile(command.Parameters, attachment.path);
  command.ExecSQL();
}

// A dropped file is stored without a question.
bool EvrakSakla(const IDataGlobal&, const QString&, const QString& file_name, const QString& code,
                const QString& description, bool insert, TTableType type, int number) {
  Attachment attachment{file_name, description};
  // Only an insert that already has a file name skips the dialog. An update always shows it, with
  // file_name as the stored name to compare against.
  if (!insert || file_name.isEmpty()) {
    AttachmentDialog dialog(code, file_name, description);
    if (dialog.ShowModal() != mrOk) return false;
    attachment = dialog.Result();
  }
  insert ? Insert(type, code, attachment) : Update(number, attachment);
  return true;
}

// The answer is the row's position in the order of AttachmentListSql, counted as CurrentRow plus
// one, and not its KAYITNO. A choice whose key is not a number gives -1.
int Listele(const IDataGlobal&, TTableType type, const QString&, const QString& code) {
  auto list = std::make_unique<FixedLookupList>();
  list->columns = {{"SIRA", "#"},
                   {"DOSYAADI", GetMessageText(kFileTitle)},
                   {"ACIKLAMA", GetMessageText(kDescriptionTitle)},
                   {"KAYITTAR", GetMessageText(kDateTitle)},
                   {"BILGIBOYUT", GetMessageText(kSizeTitle)}};
  for (const auto& row : TXQuery(AttachmentListSql(type, code)))
    list->rows.push_back({row.CurrentRow() + 1, row["DOSYAADI"].Value(), row["ACIKLAMA"].Value(),
                          row["KAYITTAR"].IsNull() ? QVariant() : row["KAYITTAR"].Value(),
                          row["BILGIBOYUT"].Value()});
  LookupWindow::Lists lists;
  lists.push_back(std::move(list));
  const QString caption = Localized("Evraklar: %1", "Attachments: %1").arg(code);
  return StrToIntDef(LookupWindow(caption, std::move(lists), LookupWindow::Mode::kOne).Choose().Key(), -1);
}

}  // namespace

void RegisterAttachmentLibrary() {
  RegisterLibrary(kAttachmentLibrary).Add(kEvrakSakla, EvrakSakla).Add(kListele, Listele);
}
