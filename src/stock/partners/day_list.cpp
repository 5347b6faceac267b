/*
 * Turns a stored list of days and times into editable rows and back, and shows those rows in a
 * modal grid. ReadDayList replaces the stored numbers with the texts the user sees, the dialog
 * edits these texts in place, and WriteDayList looks the numbers up again. The kind decides the
 * numbering in both directions, so a text must be written under the kind it is read with. Rows may
 * be incomplete while the dialog is open; they are sorted out only on writing.
 */
#include "stock/partners/day_list.h"

#include <QDomDocument>
#include <QKeyEvent>
#include <QTime>
#include <QXmlStreamWriter>

#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "controls/grids/list_grid.h"
#include "core/baselib/messages.h"
#include "forms/kav_form.h"

namespace {

namespace msg {
constexpr int kCaption = 2352;
constexpr int kDayTitle = 2353;
constexpr int kTimeTitle = 2354;
constexpr int kDeliveryCaption = 3393;
constexpr int kDeliveryDayTitle = 3394;
constexpr int kDeliveryTimeTitle = 3395;
constexpr int kAdd = 2355;
constexpr int kDelete = 2356;
// The first of seven consecutive message numbers, 709 to 715, one for each weekday.
constexpr int kSunday = 709;
}  // namespace msg

constexpr int kWeekdayModule = 16;

// Every kind other than 'C' is handled as weekdays, not just 'X'.
bool OfTheMonth(QChar kind) { return kind == 'C'; }

// The stored number of a row's day; nothing when it is no day of the kind.
std::optional<int> DayValue(QChar kind, const QString& day) {
  // " 31 " gives 31, while "0", "32" and "abc" give nothing.
  if (OfTheMonth(kind)) {
    bool number = false;
    const int value = day.trimmed().toInt(&number);
    if (number && value >= 1 && value <= 31) return value;
    return std::nullopt;
  }
  // The name is matched exactly against the list that also filled the drop-down, so its position
  // is the stored number.
  const auto position = WeekdayNames().indexOf(day.trimmed());
  if (position < 0) return std::nullopt;
  return static_cast<int>(position);
}

// The order matters: ReadDayList finds a text by its index here, which is the stored number for
// weekdays and one less than it for days of the month.
QStringList DayChoices(QChar kind) {
  if (!OfTheMonth(kind)) return WeekdayNames();
  QStringList days;
  for (int day = 1; day <= 31; ++day) days << QString::number(day);
  return days;
}

class TfrmYukPer : public TKavForm {
 public:
  TfrmYukPer(QChar kind, const QString& xml, bool delivery)
      : TKavForm(FormOrigin{.program = -1}),
        FTip(kind),
        forTeslimGunu(delivery),
        rows_(ReadDayList(kind, xml)) {
    // A blank row for the next entry. If it stays blank, WriteDayList drops it, since an empty
    // time is not valid.
    rows_.push_back({});
  }

  QString Result() const { return WriteDayList(FTip, rows_); }

 private:
  void BuildScreen() override {
    SetCaption(GetMessageText(forTeslimGunu ? msg::kDeliveryCaption : msg::kCaption));
    std::vector<DropDownItem> days;
    // Value and shown text are the same, so the row holds the text that DayValue can look up.
    for (const QString& day : DayChoices(FTip)) days.push_back({day, day});
    GridColumns columns{
        {.DataField = "day",
         .Title = forTeslimGunu ? msg::kDeliveryDayTitle : msg::kDayTitle,
         .GridColumnType = CtypeDropDown,
         .EnableEditing = true,
         .Width = 120,
         .Items = days,
         .Name = "cbHaftaAy",
         .OnValidate =
             [this](int record, QVariant&) {
               // A row without a time would be lost on writing, so choosing a day fills in
               // midnight; a time already entered is kept.
               if (rows_.at(record).time.trimmed().isEmpty()) rows_.at(record).time = "00:00";
             }},
        {.DataField = "time",
         .Title = forTeslimGunu ? msg::kDeliveryTimeTitle : msg::kTimeTitle,
         .EnableEditing = true,
         .Width = 80,
         .EditMask = "!90:00;1;_",
         .Name = "meSaat",
         .OnValidate =
             [](int, QVariant& value) {
               // The mask only fixes the shape of the text. A text such as "25:00" fits it but is
               // no time of day, and an emptied time is refused too.
               if (!IsTimeOfDay(value.toString())) Abort();
             }},
    };
    SetContent(Column{
        ToolBar{
            ToolButton("btnEkle", msg::kAdd, kbtnAddRow).OnClick([this] { AddRow(); }),
            ToolButton("btnSil", msg::kDelete, kbtnDeleteRow).OnClick([this] { DeleteRow(); }),
        },
        ListGrid(columns).Name("cgYukPer").As(grid_).Stretch(),
        Buttons{OkButton("btnTamam")},
    });
    // Binding needs the grid that the content has just created. The grid works on rows_ itself, so
    // code that adds or removes rows calls ApplyChanges afterwards.
    grid_->BindToList(rows_, {{"day", &DayListRow::day}, {"time", &DayListRow::time}});
    resize(320, 300);
  }

  // Insert adds a row and Delete takes the current one away, as the two buttons do.
  bool KeyDown(const QKeyEvent& key) override {
    // Only the bare key counts; combinations such as Shift+Delete go on to the base form.
    if (key.modifiers() == Qt::NoModifier && key.key() == Qt::Key_Insert) {
      AddRow();
      return true;
    }
    if (key.modifiers() == Qt::NoModifier && key.key() == Qt::Key_Delete) {
      DeleteRow();
      return true;
    }
    return TKavForm::KeyDown(key);
  }

  void AddRow() {
    rows_.push_back({});
    // The grid is told of the new row before that row is selected.
    grid_->ApplyChanges();
    grid_->SelectRow(static_cast<int>(rows_.size()) - 1);
  }

  // The only row is emptied rather than removed.
  void DeleteRow() {
    const int row = grid_->SelectedIndex();
    if (row < 0 || row >= std::ssize(rows_)) return;
    if (rows_.size() == 1)
      rows_.front() = {};
    else
      rows_.erase(rows_.begin() + row);
    grid_->ApplyChanges();
  }

  QChar FTip;
  bool forTeslimGunu;
  // Never empty: the constructor appends a row, and DeleteRow leaves the last one standing.
  std::vector<DayListRow> rows_;
  TKavrelCxGrid* grid_ = nullptr;
};

}  // namespace

QStringList WeekdayNames() {
  QStringList names;
  for (int day = 0; day < 7; ++day) names << GetModulMessageText(msg::kSunday + day, kWeekdayModule);
  return names;
}

bool IsTimeOfDay(const QString& text) { return QTime::fromString(text.trimmed(), "hh:mm").isValid(); }

std::vector<DayListRow> ReadDayList(QChar kind, const QString& xml) {
  std::vector<DayListRow> rows;
  QDomDocument document;
  if (xml.trimmed().isEmpty() || !document.setContent(xml)) return rows;
  const QStringList choices = DayChoices(kind);
  // A missing element gives a null one, whose children are null as well, so the loop then ends at
  // once. The name of the root element is not checked.
  const QDomElement days =
      document.documentElement().firstChildElement("YUKLEMEGUNLERI").firstChildElement("GUNLUK");
  for (QDomElement day = days.firstChildElement("GUN"); !day.isNull(); day = day.nextSiblingElement("GUN")) {
    bool number = false;
    const int value = day.attribute("DEGER").toInt(&number);
    // DEGER "3" becomes index 2 and the text "3" for a day of the month, but index 3 for a
    // weekday. A missing or out-of-range number keeps the row with an empty day, so its time still
    // shows.
    const int index = OfTheMonth(kind) ? value - 1 : value;
    rows.push_back({number && index >= 0 && index < choices.size() ? choices.at(index) : QString(),
                    day.attribute("SAAT")});
  }
  return rows;
}

QString WriteDayList(QChar kind, const std::vector<DayListRow>& rows) {
  // With no valid row the result is still the nested elements, not an empty text.
  QString text;
  QXmlStreamWriter xml(&text);
  xml.writeStartElement("EKBILGILER");
  xml.writeStartElement("YUKLEMEGUNLERI");
  xml.writeStartElement("GUNLUK");
  for (const DayListRow& row : rows) {
    const auto value = DayValue(kind, row.day);
    if (!value || !IsTimeOfDay(row.time)) continue;
    xml.writeEmptyElement("GUN");
    xml.writeAttribute("DEGER", QString::number(*value));
    xml.writeAttribute("SAAT", row.time.trimmed());
  }
  xml.writeEndElement();
  xml.writeEndElement();
  xml.writeEndElement();
  return text;
}

QString CokluYuklemeGunuGirisi(QChar kind, const QString& xml, bool delivery) {
  TfrmYukPer dialog(kind, xml, delivery);
  dialog.ShowModal();
  return dialog.Result();
}
