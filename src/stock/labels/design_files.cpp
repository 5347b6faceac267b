/*
 * Carries a label design between the database and a binary file, and shows the dialog for either
 * direction. The file is a signature, one header record with the template inside it, and then one
 * record for each field of the design. DesignFileBytes and LoadDesignFile spell out the same byte
 * offsets, which Record writes and Reader reads, so a change in one must be made in the other and
 * would leave files saved earlier unreadable or misread. The dialog checks the code and the path
 * before it calls either.
 */
#include "stock/labels/design_files.h"

#include <QFile>
#include <QFileDialog>
#include <QtEndian>
#include <cstring>

#include "controls/edits/screen.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/baselib/shell.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "core/support/module_numbers.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "forms/kav_form.h"
#include "forms/links/form_link.h"
#include "forms/links/link_label.h"
#include "platform/base/text.h"
#include "platform/ui/focus.h"
#include "stock/labels/label_lists.h"

namespace {

namespace msg {
constexpr int kSaveCaption = -1880;
constexpr int kLoadCaption = -1884;
constexpr int kDatabase = -94069;
constexpr int kFile = -94070;
constexpr int kFileName = -94071;
constexpr int kDesignCode = 1318;
constexpr int kDesignName = 1304;
constexpr int kDesignLookup = 1292;
constexpr int kNoDesign = -94072;
constexpr int kOverwrite = -94073;
constexpr int kNoFile = -94074;
constexpr int kDesignTaken = -94075;
constexpr int kTemplateTooLong = -94076;
constexpr int kNotADesignFile = 2183;
constexpr int kDone = 1440;
}  // namespace msg

// The template starts 519 bytes into the header and has 4000 bytes to itself, so kDesignHeaderSize
// must be at least 4519.
constexpr int kTemplateOffset = 519;
constexpr int kTemplateSize = 4000;

// 34 characters and three control bytes, 37 in all. kDesignSignatureSize must equal this length,
// since loading compares that many bytes and counts the later offsets from there.
QByteArray Signature() { return QByteArray("KAVREL Barkod Dizayn Dosyasi (BDD)") + "\r\n\x1a"; }

// Designs are kept apart by their kind once the table holds any.
QString KindCondition(TCariStok kind) {
  if (!QueryExists("SELECT * FROM BARKODMAS")) return {};
  // Each condition starts with " AND " so that it can be appended to a WHERE clause. BuildScreen
  // cuts off exactly these five characters, so the start must stay as it is.
  switch (kind) {
    case ftCari:
      return " AND CARISTOKTIP='C'";
    case ftDemirbas:
      return " AND CARISTOKTIP='D'";
    default:
      return " AND CARISTOKTIP IS NULL";
  }
}

// Writes into a zero-filled record.
class Record {
 public:
  explicit Record(int size) : bytes_(size, '\0') {}
  void Text(int offset, int most, const QString& text) {
    // One byte of length comes first, so a text takes one byte more than its limit: 40 characters
    // at 21 fill 21 to 61, and the next value stands at 62. This rests on the code page giving one
    // byte per character.
    const QByteArray encoded = ToCodePage(text.left(most));
    bytes_[offset] = char(encoded.size());
    std::memcpy(bytes_.data() + offset + 1, encoded.constData(), encoded.size());
  }
  void Letter(int offset, const QString& text) {
    // An empty text is stored as a blank, which LoadDesignFile turns back into an empty text.
    bytes_[offset] = text.isEmpty() ? ' ' : ToCodePage(text.left(1)).at(0);
  }
  // A number takes 8 bytes and an integer 4, low byte first whatever the machine: in the header a
  // number at 273 is followed by an integer at 281, and that by a number at 285.
  void Number(int offset, double value) { qToLittleEndian(value, bytes_.data() + offset); }
  void Integer(int offset, qint32 value) { qToLittleEndian(value, bytes_.data() + offset); }
  const QByteArray& Bytes() const { return bytes_; }

 private:
  QByteArray bytes_;
};

// Reads such a record.
class Reader {
 public:
  // Expects a whole record, since the offsets are not checked against its size. LoadDesignFile
  // makes sure of that for the header and for each field.
  explicit Reader(QByteArray bytes) : bytes_(std::move(bytes)) {}
  QString Text(int offset, int most) const {
    // The length byte is read as unsigned and held to the field's limit, so a wrong length cannot
    // draw in the bytes of the next value.
    const int length = std::min(int(quint8(bytes_.at(offset))), most);
    return FromCodePage(bytes_.mid(offset + 1, length));
  }
  QString Letter(int offset) const { return FromCodePage(bytes_.mid(offset, 1)); }
  double Number(int offset) const { return qFromLittleEndian<double>(bytes_.constData() + offset); }
  qint32 Integer(int offset) const { return qFromLittleEndian<qint32>(bytes_.constData() + offset); }

 private:
  QByteArray bytes_;
};

}  // namespace

bool DesignExists(const QString& code, TCariStok kind) {
  return QueryExists("Select DIZAYN_KODU From BARKODMAS Where DIZAYN_KODU = $0" + KindCondition(kind), code);
}

QByteArray DesignFileBytes(const QString& code, TCariStok kind) {
  TXQuery header(SQLWithNoLock("Select * From BARKODMAS Where DIZAYN_KODU = $0") + KindCondition(kind), code);
  if (!header.Found()) RaiseWarning(msg::kNoDesign, code);
  const QByteArray output = header["OUTPUT"].AsString().toLatin1();
  // A longer template would run past its place in the header, so it is refused and not cut.
  // Latin-1 gives one byte per character, so the byte count is also the length in characters.
  if (output.size() > kTemplateSize)
    RaiseWarning(msg::kTemplateTooLong, code, QString::number(kTemplateSize));
  Record head(kDesignHeaderSize);
  head.Text(0, 20, header["DIZAYN_KODU"].AsString());
  head.Text(21, 40, header["DIZAYN_ADI"].AsString());
  // The column may hold a printer's position or a letter. A position is turned into its
  // one-character code, while a text that is not a number goes in by its first character.
  bool number = false;
  const int printer = header["PRINTER_TIPI"].AsString().toInt(&number);
  head.Letter(62, number ? PrinterCode(printer) : header["PRINTER_TIPI"].AsString());
  head.Text(63, 100, header["BASLIK_BILGISI"].AsString());
  head.Text(164, 100, header["BITIS_BILGISI"].AsString());
  head.Number(265, header["ETIKET_EN"].AsFloat());
  head.Number(273, header["ETIKET_BOY"].AsFloat());
  head.Integer(281, header["ETIKET_SAYISI"].AsInteger());
  head.Number(285, header["SATIR_BOSLUK"].AsFloat());
  head.Number(293, header["SUTUN_BOSLUK"].AsFloat());
  head.Number(301, header["PARCA_ET_BOS"].AsFloat());
  head.Number(309, header["PARCA_ET_BOY"].AsFloat());
  head.Letter(317, header["PORT"].AsString());
  head.Letter(318, header["RIBBON"].AsString());
  QByteArray bytes = Signature() + head.Bytes();
  // Replaces as many bytes as it puts in, so the header keeps its size and the rest of the
  // template's place stays zero.
  bytes.replace(kDesignSignatureSize + kTemplateOffset, output.size(), output);

  // The rows go out in key order, and loading inserts them in the order of the file.
  for (const auto& field :
       TXQuery("SELECT * FROM BARKODBIL WHERE DIZAYN_KODU = $0 ORDER BY INCKEYNO", code)) {
    Record line(kDesignFieldSize);
    line.Text(0, 20, field["DIZAYN_KODU"].AsString());
    line.Letter(21, field["TEXT_PROG"].AsString());
    line.Letter(22, field["BARKOD"].AsString());
    line.Integer(23, field["BASILACAK_ALAN"].AsInteger());
    line.Letter(27, field["BARKOD_TIP"].AsString());
    line.Letter(28, field["CHECK_DIGIT"].AsString());
    line.Number(29, field["X_KOORDINAT"].AsFloat());
    line.Number(37, field["Y_KOORDINAT"].AsFloat());
    line.Letter(45, field["ROTASYON"].AsString());
    line.Integer(46, field["BUYUKLUK"].AsInteger());
    line.Integer(50, field["GENISLIK"].AsInteger());
    line.Letter(54, field["FONT"].AsString());
    line.Text(55, 50, field["TEXT"].AsString());
    line.Integer(106, field["ONDALIK"].AsInteger());
    line.Letter(110, field["YENITL"].AsString());
    line.Integer(111, field["FIYATYUVTIPI"].AsInteger());
    line.Integer(115, field["SIRA_NO"].AsInteger());
    line.Integer(119, field["UZUNLUK"].AsInteger());
    bytes += line.Bytes();
  }
  return bytes;
}

void LoadDesignFile(const QByteArray& bytes, const QString& code, TCariStok kind) {
  // The size is tested along with the signature because the header is read at fixed offsets. A
  // file that ends right after the header is accepted as a design without fields.
  if (bytes.left(kDesignSignatureSize) != Signature() ||
      bytes.size() < kDesignSignatureSize + kDesignHeaderSize)
    RaiseWarning(msg::kNotADesignFile);
  const Reader head(bytes.mid(kDesignSignatureSize, kDesignHeaderSize));
  QByteArray output = bytes.mid(kDesignSignatureSize + kTemplateOffset, kTemplateSize);
  // Takes off the zero bytes that fill up the template's place.
  output.replace('\0', QByteArray());
  // The file keeps a printer in one character; the table keeps its position.
  const int printer = PrinterPosition(head.Letter(62));
  // Undoes the blank that Record::Letter writes for an empty text.
  const auto letter = [](const QString& text) { return text == " " ? QString() : text; };

  // One transaction spans the header and its fields. An exception on the way skips Commit, so a
  // design is not committed with only some of its fields.
  Transaction transaction;
  TXQuery designs;
  designs.SetTable("BARKODMAS", {"DIZAYN_KODU"});
  // The condition matches no row: the query is opened only to have a row inserted.
  designs.SetSQL("SELECT * FROM BARKODMAS WHERE 1 = 2");
  designs.Open();
  designs.Insert();
  designs["ISLETME_KODU"] = GV().Isletme_Kodu;
  // The code typed in the dialog counts, not the one in the file, so a design can be loaded under
  // a new code. The field rows below take the same code, which ties them to this header.
  designs["DIZAYN_KODU"] = code;
  designs["DIZAYN_ADI"] = head.Text(21, 40);
  // A character that PrinterPosition does not know gives a negative position and is then stored as
  // it stands.
  designs["PRINTER_TIPI"] = printer < 0 ? letter(head.Letter(62)) : QString::number(printer);
  designs["BASLIK_BILGISI"] = head.Text(63, 100);
  designs["BITIS_BILGISI"] = head.Text(164, 100);
  designs["ETIKET_EN"] = head.Number(265);
  designs["ETIKET_BOY"] = head.Number(273);
  designs["ETIKET_SAYISI"] = head.Integer(281);
  designs["SATIR_BOSLUK"] = head.Number(285);
  designs["SUTUN_BOSLUK"] = head.Number(293);
  designs["PARCA_ET_BOS"] = head.Number(301);
  designs["PARCA_ET_BOY"] = head.Number(309);
  // A blank port becomes 0, which is what toInt gives for an empty text.
  designs["PORT"] = letter(head.Letter(317)).toInt();
  designs["RIBBON"] = letter(head.Letter(318));
  if (kind != ftStok && !KindCondition(kind).isEmpty()) designs["CARISTOKTIP"] = kind == ftCari ? "C" : "D";
  designs["OUTPUT"] = QString::fromLatin1(output);
  designs.Post();

  TXQuery fields;
  fields.SetTable("BARKODBIL", {"INCKEYNO"});
  fields.SetSQL("SELECT * FROM BARKODBIL WHERE 1 = 2");
  fields.Open();
  // Reads whole records only: a tail shorter than kDesignFieldSize is passed over.
  for (qsizetype at = kDesignSignatureSize + kDesignHeaderSize; at + kDesignFieldSize <= bytes.size();
       at += kDesignFieldSize) {
    const Reader line(bytes.mid(at, kDesignFieldSize));
    fields.Insert();
    fields["DIZAYN_KODU"] = code;
    fields["TEXT_PROG"] = letter(line.Letter(21));
    fields["BARKOD"] = letter(line.Letter(22));
    fields["BASILACAK_ALAN"] = line.Integer(23);
    fields["BARKOD_TIP"] = letter(line.Letter(27));
    fields["CHECK_DIGIT"] = letter(line.Letter(28));
    fields["X_KOORDINAT"] = line.Number(29);
    fields["Y_KOORDINAT"] = line.Number(37);
    fields["ROTASYON"] = letter(line.Letter(45));
    fields["BUYUKLUK"] = line.Integer(46);
    fields["GENISLIK"] = line.Integer(50);
    fields["FONT"] = letter(line.Letter(54));
    fields["TEXT"] = line.Text(55, 50);
    fields["YENITL"] = letter(line.Letter(110));
    fields["FIYATYUVTIPI"] = line.Integer(111);
    fields["ONDALIK"] = line.Integer(106);
    fields["SIRA_NO"] = line.Integer(115);
    fields["UZUNLUK"] = line.Integer(119);
    fields.Post();
  }
  transaction.Commit();
}

namespace {

// One dialog for both directions: load_ picks the caption, the order of the groups, the first
// focus and what Confirm does, while kind_ limits the designs it looks up.
class TfrmDizImpExport : public TKavForm {
 public:
  TfrmDizImpExport(bool load, TCariStok kind) : load_(load), kind_(kind) {}

 private:
  void BuildScreen() override {
    SetCaption(GetMessageText(load_ ? msg::kLoadCaption : msg::kSaveCaption));
    // The lookup takes a bare condition, so the leading " AND " is dropped. An empty condition
    // stays empty.
    const QString condition = KindCondition(kind_).mid(5);
    const LookupRequest designs{"BARKODMAS",
                                {{"DIZAYN_KODU", msg::kDesignCode}, {"DIZAYN_ADI", msg::kDesignName}},
                                msg::kDesignLookup,
                                condition};
    Node database =
        Group(msg::kDatabase,
              Fields({{Label(msg::kDesignCode).Name("neKod_L").Link([this] { return DesignLink(); }),
                       Edit("neKod").Width(20).As(code_).Lookup(designs, "rbDizaynKod")}}));
    Node file =
        Group(msg::kFile,
              Fields({{Label(msg::kFileName),
                       Edit("neDosya").Width(50).As(file_).Beside(
                           ToolButton("sbDosya", "", kbtnOpenFile).OnClick([this] { ChooseFile(); }))}}));
    // The side that is read from comes first: the file when loading, the design when saving.
    SetContent(Column{
        load_ ? file : database,
        load_ ? database : file,
        Buttons{OkButton("btnTamam").OnClick([this] { Confirm(); }), CancelButton("btnIptal")},
    });
  }

  // The caption opens the program that keeps designs of this kind, on the code.
  TKavFormLink DesignLink() const {
    TKavFormLink link;
    if (kind_ == ftStok) link.ModulNo = kStockModule, link.ProgramNo = 290;
    if (kind_ == ftCari) link.ModulNo = ModulNo(nmCari), link.ProgramNo = 101;
    // The link is built when it is asked for, so it carries the code as typed at that moment.
    link.Controls.append({.CtrlName = "DIZAYN_KODU", .CtrlValue = code_->Text().trimmed()});
    return link;
  }

  void DoShow() override {
    TKavForm::DoShow();
    SetFocus(load_ ? file_ : code_);
  }

  void ChooseFile() {
    const QString filter = "Barkod Dizayn Dosyası (*.bdd)";
    const QString path = load_
                             ? QFileDialog::getOpenFileName(this, "Barkod Dizayn Dosyası Aç", {}, filter)
                             : QFileDialog::getSaveFileName(this, "Barkod Dizayn Dosyası Sakla", {}, filter);
    // A cancelled file dialog gives an empty path and leaves the edit as it was.
    if (path.isEmpty()) return;
    // A name to save under gets the extension if it lacks it: "shelf" becomes "shelf.bdd". A file
    // to load is taken as chosen.
    file_->SetText(load_ || path.endsWith(".bdd") ? path : path + ".bdd");
  }

  void Confirm() {
    const QString code = code_->Text().trimmed(), path = file_->Text().trimmed();
    // The focus moves first, because Abort leaves the method and nothing after it runs. Load and
    // Save rely on both texts being filled in.
    if (code.isEmpty()) SetFocus(code_), Abort();
    if (path.isEmpty()) SetFocus(file_), Abort();
    load_ ? Load(code, path) : Save(code, path);
    // Reached only when neither Load nor Save has raised or aborted.
    ShowMesaj(GetMessageText(msg::kDone), mkInformation);
  }

  void Save(const QString& code, const QString& path) {
    if (!DesignExists(code, kind_)) {
      SetFocus(code_);
      RaiseWarning(msg::kNoDesign, code);
    }
    if (QFile::exists(path) && !AskYesNo(msg::kOverwrite, path)) Abort();
    // The bytes are made before the file is opened, since opening truncates it. A design that is
    // refused here, for a template that is too long for instance, leaves an existing file as it
    // was.
    const QByteArray bytes = DesignFileBytes(code, kind_);
    QFile file(path);
    // A write that stores fewer bytes than asked, as on a full disk, counts as a failure too.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
      RaiseWarning(file.errorString());
    // Closed before the download is asked for, so that the bytes still buffered are in the file by
    // then.
    file.close();
    if (IsDesktopWebStyle())
      SendWebActionToMainForm({.WebActionType = webActionDownload, .LocalFileName = path});
  }

  void Load(const QString& code, const QString& path) {
    QFile file(path);
    if (!file.exists()) {
      SetFocus(file_);
      RaiseWarning(msg::kNoFile, path);
    }
    // LoadDesignFile only inserts and never replaces a design, so a code in use is refused before
    // the file is read.
    if (DesignExists(code, kind_)) {
      SetFocus(code_);
      RaiseWarning(msg::kDesignTaken, code);
    }
    if (!file.open(QIODevice::ReadOnly)) RaiseWarning(file.errorString());
    LoadDesignFile(file.readAll(), code, kind_);
  }

  const bool load_;
  const TCariStok kind_;
  TCustomEdit* code_ = nullptr;
  TCustomEdit* file_ = nullptr;
};

}  // namespace

void ShowDesignTransfer(bool load, TCariStok kind) {
  // The dialog lives on the stack, so ShowModal must not return before it is closed.
  TfrmDizImpExport dialog(load, kind);
  dialog.ShowModal();
}
