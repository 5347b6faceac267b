#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTableView>

#include "controls/dialogs/input_box.h"
#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "controls/grids/list_grid.h"
#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "core/baselib/warning.h"
#include "database/dataset/xquery.h"
#include "forms/kav_form.h"
#include "forms/records/form_filling.h"
#include "platform/base/format.h"
#include "platform/base/variant.h"
#include "platform/ui/components.h"
#include "platform/ui/containers.h"
#include "platform/ui/guard.h"
#include "platform/ui/messages.h"
#include "stock/serials/production_serials.h"
#include "stock/serials/serial_entry.h"
#include "stock/serials/serial_import.h"

namespace {

namespace msg {
constexpr int kLineQuantity = 2408;
constexpr int kEntered = 2407;
constexpr int kRemaining = 767;
constexpr int kAskExpiry = 2949;
constexpr int kSetExpiryOf = 2935;
constexpr int kSetExpiryTo = 2936;
constexpr int kCount = -713;
constexpr int kOk = 896;
constexpr int kFefoSerials = 16601;
constexpr int kExcelImport = 16602;
constexpr int kQuickEntry = 16603;
constexpr int kInvalidSerials = 16604;
constexpr int kFirst = 16605;
constexpr int kLast = 16606;
constexpr int kLotSize = 16607;
constexpr int kSerialEntry = 16608;
constexpr int kSerialTracking = 1187;
}  // namespace msg

// The grid's columns, in the order of their numbers.
enum GridColumnIndex {
  kDetail,
  kSeries,
  kSerial,
  kSecond,
  kSerial3,
  kSerial4,
  kQuantity,
  kQuantity2,
  kDescription1,
  kDescription2,
  kDescription3,
  kDescription4,
  kExpiry,
  kBarcode,
};

class TSeriFrm : public TKavForm {
 public:
  TSeriFrm(const SerialLine& line, SerialList& serials) : entry_(line, serials) {}

  double Quantity() const { return quantity_; }

 private:
  const SerialLine& Line() const { return entry_.Line(); }

  // The window that opened the entry has told the host already.
  void NotifyHostFormState(bool) override {}

  void BuildScreen() override {
    SetCaption(Line().caption.isEmpty() ? QString(GetMessageText(msg::kSerialTracking)) : Line().caption);
    const bool editable = !Line().view_only;
    const bool tools = editable && !entry_.FixedRows();
    SetContent(Column{
        ToolBar{
            ToolButton("tbYeniSatir", 2410, kbtnAdd).Enabled(tools).OnClick([this] {
              Change([this] { entry_.InsertRow(Current() + 1); });
            }),
            ToolButton("tbSatirSil", 2411, kbtnDelete).Enabled(tools).OnClick([this] { DeleteRow(); }),
            ToolButton("tbYapistir", 2413).Enabled(tools).OnClick([this] { Paste(); }),
            ToolButton("tbSeriRehber", 2409, kbtnRehber).Enabled(tools).OnClick([this] { Lookup(); }),
            ToolButton("tbUretimSeriRehber", 2412).Enabled(editable).OnClick([this] {
              UretimSeriRehberiAc(Line().stock, CurrentRow().serial);
            }),
            ToolButton("tbFIFOSeri", 2416).Enabled(tools && entry_.EnablesFifo()).OnClick([this] {
              Change([this] { entry_.ChooseFifo(); });
            }),
            ToolButton("tbFEFOSeri", msg::kFefoSerials)
                .Enabled(tools && entry_.EnablesFefo())
                .OnClick([this] { Change([this] { entry_.ChooseFefo(); }); }),
            ToolButton("tbSKTGuncelle", 2900)
                .Visible(entry_.Shows(SerialField::kExpiry))
                .Enabled(editable && entry_.EnablesExpiryUpdate())
                .OnClick([this] { UpdateExpiry(); }),
            ToolButton("ExcelAktarimBtn", msg::kExcelImport).Enabled(tools).OnClick([this] { Import(); }),
        },
        Tabs{
            Page(msg::kSerialEntry, ListGrid(Columns()).Name("cgSeri").As(grid_).OnCellEdited([this](int,
                                                                                                     int) {
              Edited();
            })).Name("tsSeri"),
            Page(msg::kQuickEntry, RangePage()).Name("tsOtoSeri"),
            Page(msg::kInvalidSerials, Memo("memoUsedSerials").As(used_).ReadOnly()).Name("tsSerialUsed"),
        }
            .As(pages_),
        Row{Label("").Name("sbInfo").As(info_).Stretch(), OkButton()},
    });
    grid_->BindToList(entry_.Rows(), Properties());
    grid_->OnCanEdit = [this](int record, int column) { return entry_.CanEditCell(record, column); };
    grid_->OnGetContentStyle = [this](int record, int column, CellStyle& style) {
      style.bold = !entry_.Rows()[record].Empty();
      if (column == kDetail) style.text = Qt::blue;
    };
    Sheet("tsSerialUsed").SetTabVisible(false);
    if (entry_.NumbersItself() || Line().view_only) Sheet("tsOtoSeri").SetTabVisible(false);
    if (entry_.NumbersItself()) Sheet("tsSeri").SetTabVisible(false);
    pages_->SetActivePage(&Sheet("tsSeri"));
    ShowTotals();
    resize(900, 460);
  }

  TTabSheet& Sheet(const char* name) { return *::FindComponent<TTabSheet>(*this, name); }

  GridColumns Columns() {
    const auto optional = [this](SerialField field) { return entry_.Shows(field); };
    const auto text = [](const char* field, ColumnTitle title, bool visible = true) {
      return GridColumn{.DataField = field, .Title = title, .EnableEditing = true, .ColVisible = visible};
    };
    GridColumns columns{
        {.DataField = "Detail",
         .Title = -1995,
         .Width = 40,
         .OnCellClick = [this](int record) { ShowDetail(record); }},
        text("Series", 696),
        text("Serial", 1003),
        text("Second", 2347),
        text("Serial3", 2901, optional(SerialField::kSerial3)),
        text("Serial4", 2902, optional(SerialField::kSerial4)),
        {.DataField = "Quantity", .Title = 599, .KDSType = kdstMiktar, .EnableEditing = true},
        {.DataField = "Quantity2",
         .Title = -6021,
         .KDSType = kdstMiktar,
         .EnableEditing = true,
         .ColVisible = optional(SerialField::kQuantity2)},
        text("Description1", -1350),
        text("Description2", -1351),
        text("Description3", -5114, optional(SerialField::kDescription3)),
        text("Description4", 2903, optional(SerialField::kDescription4)),
        {.DataField = "Expiry",
         .Title = 2900,
         .GridColumnType = CtypeDate,
         .EnableEditing = true,
         .ColVisible = optional(SerialField::kExpiry)},
        text("Barcode", 529, optional(SerialField::kBarcode)),
    };
    columns[kSerial].OnValidate = [this](int record, QVariant& value) {
      entry_.SetSerial(record, value.toString());
      value = entry_.Rows()[record].serial;
    };
    columns[kSecond].OnValidate = [this](int record, QVariant& value) {
      entry_.SetSecond(record, value.toString());
      value = entry_.Rows()[record].second;
    };
    columns[kSeries].OnValidate = [this](int record, QVariant& value) {
      entry_.SetSeries(record, value.toString());
      value = entry_.Rows()[record].series;
    };
    columns[kQuantity].OnValidate = [this](int record, QVariant& value) {
      close_ = entry_.SetQuantity(record, value.toDouble());
      value = entry_.Rows()[record].quantity;
    };
    return columns;
  }

  static std::vector<ListProperty<SerialRow>> Properties() {
    ListProperty<SerialRow> expiry("Expiry", &SerialRow::expiry);
    expiry.read = [](const SerialRow& row) {
      return row.expiry > kNoExpiry ? QVariant(row.expiry) : QVariant();
    };
    return {{"Detail", [](const SerialRow&) { return QString("....."); }},
            {"Series", &SerialRow::series},
            {"Serial", &SerialRow::serial},
            {"Second", &SerialRow::second},
            {"Serial3", &SerialRow::serial3},
            {"Serial4", &SerialRow::serial4},
            {"Quantity", &SerialRow::quantity},
            {"Quantity2", &SerialRow::quantity2},
            {"Description1", &SerialRow::description1},
            {"Description2", &SerialRow::description2},
            {"Description3", &SerialRow::description3},
            {"Description4", &SerialRow::description4},
            expiry,
            {"Barcode", &SerialRow::barcode}};
  }

  Node RangePage() {
    return Column{
        Fields({
            {Label(696), Edit("Ondeger").As(range_prefix_).Width(20)},
            {Label(msg::kFirst), Edit("BasSeri").As(range_first_).Width(20).OnExit([this] { RangeLeft(); })},
            {Label(msg::kLast), Edit("BitSeri").As(range_last_).Width(20).OnExit([this] { RangeLeft(); })},
            {Label(msg::kCount), Edit("SeriMik").As(range_count_).Width(8).OnExit([this] { RangeLeft(); })},
            {Label(msg::kLotSize),
             Number("partiBuyuklugu", kdstMiktar)
                 .As(range_batch_)
                 .Button("btnLotSize", [this] { range_batch_->SetText(FloatToStr(entry_.LotSize())); })},
        }),
        Buttons{Button("OnayBtn", msg::kOk, kbtnOk).OnClick([this] { EnterRange(); })},
        Spacer(),
    };
  }

  void RangeLeft() {
    bool valid = false;
    const qint64 first = range_first_->Text().trimmed().toLongLong(&valid);
    if (!valid) return;
    if (range_last_->Text().trimmed().isEmpty() && range_count_->Text().trimmed().toLongLong() > 0)
      range_last_->SetText(QString::number(first + range_count_->Text().trimmed().toLongLong() - 1));
    if (const QString last = range_last_->Text().trimmed(); !last.isEmpty())
      range_first_->SetText(range_first_->Text().trimmed().rightJustified(last.length(), u'0'));
  }

  void EnterRange() {
    SerialEntry::Range range{range_prefix_->Text(), range_first_->Text(), range_last_->Text(),
                             range_count_->Text(), range_batch_->Text()};
    QStringList used;
    try {
      Change([&] { used = entry_.EnterRange(range); });
    } catch (const EKavrelWarning&) {
      SetFocus(range_prefix_);
      throw;
    }
    range_first_->SetText(range.first);
    range_last_->SetText(range.last);
    if (!used.isEmpty()) {
      used_->SetText(used.join('\n'));
      Sheet("tsSerialUsed").SetTabVisible(true);
    }
    pages_->SetActivePage(&Sheet("tsSeri"));
  }

  int Current() const { return std::max(0, grid_->FocusedRecord()); }
  const SerialRow& CurrentRow() { return entry_.Rows()[std::min<int>(Current(), entry_.Rows().size() - 1)]; }

  // Runs a change of the rows and shows them again.
  void Change(const std::function<void()>& change) {
    grid_->PostEditor();
    change();
    Edited();
  }

  void Edited() {
    entry_.EndWithEmptyRow();
    grid_->ApplyChanges();
    ShowTotals();
    // An import goes on to its last row.
    if (std::exchange(close_, false) && !ImportDataFlag()) PostCall(this, [this] { Close(); });
  }

  void ShowTotals() {
    const auto number = [this](double value) { return FloatToStrDec(entry_.Decimals(), false, value); };
    info_->setText(GetMessageText(msg::kLineQuantity) + ": " + number(Line().quantity) + "    " +
                   GetMessageText(msg::kEntered) + ": " + number(entry_.Total()) + "    " +
                   GetMessageText(msg::kRemaining) + ": " + number(entry_.Remaining()));
  }

  void DeleteRow() {
    Change([this] { entry_.DeleteRow(Current()); });
  }

  void Paste() {
    Change([this] { entry_.Paste(QApplication::clipboard()->text()); });
  }

  void Lookup() {
    grid_->PostEditor();
    const std::vector<Rehber_Rec> chosen = SeriRehberiAc(entry_.LookupRequest(Current()));
    Change([&] { entry_.AddChosen(chosen); });
  }

  void Import() {
    grid_->PostEditor();
    ImportSerials(*this, entry_);
  }

  void ImportData(ImportRows& rows, const ImportProgress& progress) override {
    TKavForm::ImportData(rows, progress);
    grid_->PostEditor();
    ImportSerialRows(*this, entry_, rows, progress, [this](const QVariantList& values) {
      // The first row fills the grid's empty last row, and each row leaves an empty one after it.
      entry_.EndWithEmptyRow();
      grid_->ApplyChanges();
      const int record = int(entry_.Rows().size()) - 1;
      try {
        for (int column = kSerial; column <= kBarcode; ++column)
          EnterImported(record, column, values[column - kSerial]);
      } catch (const EDataImportException&) {
        // A refused row leaves nothing behind, so that the import can be run again once it is corrected.
        entry_.DeleteRow(record);
        Edited();
        throw;
      }
      Edited();
    });
    Edited();
  }

  // A value goes through the cell's own handling, as if it was typed; an empty text or date leaves what the
  // serial brought along, and an empty quantity is typed as 0. A cell that the user could not change refuses
  // a value other than its own, and with it the row.
  void EnterImported(int record, int column, const QVariant& value) {
    const bool is_number = column == kQuantity || column == kQuantity2;
    const bool is_text = !is_number && column != kExpiry;
    if (!value.isValid() || (is_text && VarToStr(value).trimmed().isEmpty())) return;
    if (!entry_.CanEditCell(record, column)) {
      const QVariant held = grid_->Value(record, column);
      if (is_text ? VarToStr(value).trimmed() == VarToStr(held) : VarToFloat(value) == VarToFloat(held))
        return;
      if (is_number && VarToFloat(value) == 0) return;
      // A stock kept one unit to a serial gives each serial one unit, and a refused serial none.
      if (column == kQuantity && VarToFloat(value) == 1) return;
      const QString given = column == kExpiry ? DateToStr(VarToDateTime(value)) : VarToStr(value);
      throw EDataImportException(grid_->ColumnAt(column).Title + ": " + given, grid_);
    }
    grid_->EnterValue(record, column, value);
  }

  void UpdateExpiry() {
    const QString serial = CurrentRow().serial;
    if (serial.isEmpty()) return;
    const QVariant answer = ShowInputBox(
        {.caption = GetMessageText(msg::kAskExpiry), .type = iDate, .initial = DateToStr(Today())});
    if (!answer.isValid()) return;
    const std::optional<TDateTime> date = VarToDateTime(answer);
    if (!AskYesNo(serial + " " + GetMessageText(msg::kSetExpiryOf) + " " + DateToStr(*date) + " " +
                  GetMessageText(msg::kSetExpiryTo)))
      return;
    Change([&] { entry_.UpdateExpiry(Current(), *date); });
  }

  void ShowDetail(int record) {
    const QString serial = entry_.Rows()[record].serial;
    if (serial.isEmpty()) return;
    const TXQuery sums(
        "SELECT SUM(CASE WHEN GCKOD = 'G' THEN MIKTAR ELSE 0 END) GIRIS, SUM(CASE WHEN GCKOD = 'C' THEN "
        "MIKTAR "
        "ELSE 0 END) CIKIS FROM SERITRA WHERE SERI_NO = $0 AND STOK_KODU = $1 AND DEPOKOD = #2 AND "
        "KAYIT_TIPI <> 'P'",
        serial, Line().stock, Line().warehouse);
    const auto number = [this](double value) { return FloatToStrDec(entry_.Decimals(), false, value); };
    ShowInfo(serial + kLineBreak + GetMessageText(557) + ": " + number(sums["GIRIS"].AsFloat()) + kLineBreak +
             GetMessageText(558) + ": " + number(sums["CIKIS"].AsFloat()) + kLineBreak + GetMessageText(559) +
             ": " + number(sums["GIRIS"].AsFloat() - sums["CIKIS"].AsFloat()));
  }

  bool KeyDown(const QKeyEvent& key) override {
    const bool in_grid = grid_->isAncestorOf(QApplication::focusWidget()) &&
                         QApplication::focusWidget() == static_cast<QWidget*>(&grid_->Table());
    if (in_grid && !Line().view_only) {
      // Numbered rows, one for each unit, come from the numbering alone; they may be removed or pasted over.
      if (key.key() == Qt::Key_Insert && !entry_.FixedRows())
        return Guarded([this] { Change([this] { entry_.InsertRow(Current()); }); }), true;
      if (key.key() == Qt::Key_Delete) return Guarded([this] { DeleteRow(); }), true;
      if (key.key() == Qt::Key_V && key.modifiers() == Qt::ControlModifier)
        return Guarded([this] { Paste(); }), true;
    }
    if (key.key() == Qt::Key_F2 && key.modifiers() == Qt::ControlModifier && !Line().view_only)
      return Guarded([this] { Lookup(); }), true;
    return TKavForm::KeyDown(key);
  }

  bool CloseQuery() override {
    if (ImportDataFlag()) return false;
    grid_->PostEditor();
    try {
      quantity_ = entry_.Finish();
    } catch (const EKavrelWarning& refusal) {
      ShowError(refusal.Message());
      return false;
    }
    return TKavForm::CloseQuery();
  }

  SerialEntry entry_;
  double quantity_ = 0;
  bool close_ = false;
  TKavrelCxGrid* grid_ = nullptr;
  TPageControl* pages_ = nullptr;
  TMemo* used_ = nullptr;
  TKavLabel* info_ = nullptr;
  TCustomEdit* range_prefix_ = nullptr;
  TCustomEdit* range_first_ = nullptr;
  TCustomEdit* range_last_ = nullptr;
  TCustomEdit* range_count_ = nullptr;
  TCustomEdit* range_batch_ = nullptr;
};

}  // namespace

double SeriGirisFormuAc(const SerialLine& line, SerialList& serials) {
  if (!line.show) {
    const SerialEntry entry(line, serials);
    return line.quantity == 0 ? TotalQuantity(serials) : line.quantity;
  }
  TSeriFrm form(line, serials);
  form.ShowModal();
  return form.Quantity();
}

void SeriGirisFormuAcKisa(const QString& stock, const QString& variant, double& quantity, QChar direction,
                          TDateTime date, int key, int warehouse, SerialList& serials, int excluded_key,
                          const QString& scanned_serial, const QString& caption) {
  quantity = SeriGirisFormuAc({.stock = stock,
                               .variant = variant,
                               .quantity = quantity,
                               .direction = direction,
                               .date = date,
                               .key = key,
                               .warehouse = warehouse,
                               .excluded_key = excluded_key,
                               .scanned_serial = scanned_serial,
                               .caption = caption},
                              serials);
}
