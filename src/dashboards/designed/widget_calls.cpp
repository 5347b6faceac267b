// The script calls that make and fill the widgets of a designed dashboard, and their tables.

#include "core/baselib/numbers.h"
#include "core/baselib/sql_dialect.h"
#include "dashboards/designed/designed_engine.h"
#include "platform/base/format.h"
#include "platform/data/memory_dataset.h"
#include "platform/web/script_text.h"

namespace {

// Caps both the cells of a table's rows and the column specs sent with them, so the two must use
// the same limit: a dataset of 14 fields shows its first 10 in both.
constexpr int kMostTableColumns = 10;

QString Q(const QString& text) { return ScriptString(text); }

// As SQL writes a number, as an amount is shown, and with a point whatever the session's format.
QString N(double value) { return FloatToSQLStr(value); }
QString A(double value) { return FloatToStrDec(2, false, value); }
QString F(double value) { return FloatToStr(value, TFormatSettings::Invariant()); }

// Empty pieces are dropped but blanks stay, so "a,, b" gives "a" and " b"; whoever looks a field
// up by name has to trim it first.
QStringList Names(const QString& fields) { return fields.split(u',', Qt::SkipEmptyParts); }

// An empty list yields an empty name instead of failing, which is what HasItsFields tests for.
QString FirstName(const QString& fields) { return Names(fields).value(0).trimmed(); }

// The rows of one series: [label,value] or what `row` makes of each record.
QString Series(TDataSet& data, const std::function<QString()>& row) {
  // The callback takes no record: it reads the one on which the dataset stands. The walk starts
  // with First and ends at Eof, so several series can be drawn from one dataset in turn, but
  // whoever reads it next must reposition it.
  QStringList rows;
  for (data.First(); !data.Eof(); data.Next()) rows.append(row());
  return rows.join(u',');
}

// Turns one visual's records into the script text of its data and, for most kinds, the table
// behind it. Both arguments are held by reference and must outlive the object. Build is meant to
// run once, since the table text is appended to and a second run would double its rows.
class WidgetData {
 public:
  WidgetData(const TGorsel& gorsel, TDataSet& data) : gorsel_(gorsel), data_(data) {}

  // The data text, and the table's captions and rows.
  QString text;
  QStringList captions;
  // Each record ends in ";" and its columns are parted by "=".
  QString table;
  // Tells a table without rows from no table at all; single values and gauges leave it false, and
  // nothing is then stored for them.
  bool has_table = false;

  void Build() {
    switch (gorsel_.GORSELTIPI) {
      case gtSabit:
        return SingleValue();
      case gtGauge:
        return Gauge();
      case gtPie:
        return LabelsAndValues({First()}, false);
      case gtDonut:
        return LabelsAndValues({First()}, false, true);
      case gtCubukCizgi:
        return Bars();
      case gtTablo:
        return Table();
      default:
        return;
    }
  }

 private:
  // The label field is optional for single values and gauges, so its absence gives an empty label
  // and not a lookup by an empty name.
  QString Label() const {
    return gorsel_.BASLIK_SAHASI.isEmpty() ? QString() : data_[gorsel_.BASLIK_SAHASI].AsString();
  }
  QString First() const { return FirstName(gorsel_.SAHALAR1); }
  QString Second() const { return FirstName(gorsel_.SAHALAR2); }
  double Value(const QString& field) const { return data_[field].AsFloat(); }

  void SingleValue() {
    data_.First();
    const TField& field = data_[First()];
    // Whole-number fields are shown without the two decimals of an amount; float and currency
    // fields get them. Any other type is read as a number too and followed by the label.
    switch (field.DataType()) {
      case ftSmallint:
      case ftInteger:
      case ftWord:
        text = Q(FloatToStr(field.AsFloat()));
        break;
      case ftFloat:
      case ftCurrency:
        text = Q(A(field.AsFloat()));
        break;
      default:
        text = Q(A(field.AsFloat()) + " " + Label());
    }
  }

  void Gauge() {
    // The page takes these by position: value, label, the two ends of the scale, then three
    // limits. F keeps the decimal point, because a decimal comma would split 42.5 into two
    // arguments.
    data_.First();
    text = F(Value(First())) + "," + Q(Label()) + "," + F(gorsel_.GOSTERGE_MINSDEGER) + "," +
           F(gorsel_.GOSTERGE_MAKSDEGER) + "," + F(gorsel_.GOSTERGE_YESILDEGER2) + "," +
           F(gorsel_.GOSTERGE_SARIDEGER2) + "," + F(gorsel_.GOSTERGE_KIRMIZIDEGER2);
  }

  // The table: the label, then "=" and each value.
  void Tabulate(const QStringList& fields) {
    has_table = true;
    captions = QStringList{gorsel_.BASLIK_SAHASI} + fields;
    // Drawing the series has left the dataset at its end, so the rows are walked again. A label
    // "North" with 5 and 7 adds North, =5 and =7 with two decimals each, then ";".
    for (data_.First(); !data_.Eof(); data_.Next()) {
      table += Label();
      for (const QString& field : fields) table += "=" + A(Value(field));
      table += ";";
    }
  }

  // [label,value] per record, or [value,label] for a donut, as the page reads them; bars across go in one
  // more pair of brackets.
  void LabelsAndValues(const QStringList& fields, bool across, bool value_first = false) {
    // The list must not be empty; only its first field is drawn.
    const QString field = fields.first();
    // A record "A" with 3 becomes ["A",3], or [3,"A"] with value_first.
    text = Series(data_, [&] {
      return value_first ? "[" + N(Value(field)) + "," + Q(Label()) + "]"
                         : "[" + Q(Label()) + "," + N(Value(field)) + "]";
    });
    // Two records then read [["A",3],["B",4]] where other charts have ["A",3],["B",4];
    // AddWidgetStr puts its own brackets around either.
    if (across) text = "[" + text + "]";
    Tabulate(fields);
  }

  void Bars() {
    // Bars across are settled before the chart type is looked at, so that type does not change
    // their data.
    if (gorsel_.YATAYCUBUK == "1") return LabelsAndValues({First()}, true);
    const QStringList firsts = Names(gorsel_.SAHALAR1);
    switch (TDWEngine::ChartType(gorsel_)) {
      case 9: {
        const auto series = [&](const QString& field) {
          return Series(data_, [&] { return "[" + Q(Label()) + "," + N(Value(field)) + "]"; });
        };
        // Two lists side by side, one per field, each with the label repeated in its elements.
        text = "[" + series(First()) + "],[" + series(Second()) + "]";
        return Tabulate({First(), Second()});
      }
      // This type draws the second field list alone, which is why HasItsFields accepts a visual
      // whose first list is empty.
      case 8:
        text =
            "[" + Series(data_, [&] { return "[" + Q(Label()) + "," + N(Value(Second())) + ",'']"; }) + "]";
        return Tabulate({Second()});
      // The one type that draws every name of the first list. Fields a and b give two lists, and
      // each element carries its field's name third, as in ["North",5,"a"].
      case 11: {
        QStringList series;
        QStringList fields;
        for (const QString& name : firsts) {
          const QString field = name.trimmed();
          fields.append(field);
          series.append(
              "[" +
              Series(data_, [&] { return "[" + Q(Label()) + "," + N(Value(field)) + "," + Q(field) + "]"; }) +
              "]");
        }
        text = series.join(u',');
        return Tabulate(fields);
      }
      default:
        return LabelsAndValues({First()}, false);
    }
  }

  void Table() {
    // A table ignores the visual's field lists and takes the dataset's own columns in their order.
    QStringList columns;
    for (int i = 0; i < std::min(data_.FieldCount(), kMostTableColumns); ++i)
      columns.append(data_.Field(i).FieldName());
    has_table = true;
    captions = columns;
    QStringList rows;
    int number = 0;
    for (data_.First(); !data_.Eof(); data_.Next()) {
      // The page's rows start with a running number that the stored table leaves out: a third
      // record of K1 and 20 gives [3,"K1","20"] for the page and K1=20; for the table.
      QStringList cells{QString::number(++number)};
      QStringList texts;
      for (const QString& column : columns) {
        const QString cell = data_[column].AsString();
        cells.append(Q(cell));
        texts.append(cell);
      }
      rows.append("[" + cells.join(u',') + "]");
      table += texts.join(u'=') + ";";
    }
    text = rows.join(u',');
  }

  const TGorsel& gorsel_;
  TDataSet& data_;
};

// Whether the visual names the fields that its kind needs.
bool HasItsFields(const TGorsel& gorsel) {
  const bool value = !FirstName(gorsel.SAHALAR1).isEmpty();
  const bool label = !gorsel.BASLIK_SAHASI.isEmpty();
  switch (gorsel.GORSELTIPI) {
    case gtSabit:
    case gtGauge:
      return value;
    case gtPie:
    case gtDonut:
      return label && value;
    case gtCubukCizgi:
      if (gorsel.YATAYCUBUK == "1") return label && value;
      return label && (value || !FirstName(gorsel.SAHALAR2).isEmpty());
    case gtTablo:
      return true;
    default:
      // Other kinds stop here, before their query is refreshed, and are sent with empty data.
      return false;
  }
}

}  // namespace

QString TDWEngine::InitWidgetStr(int, int graph_id) const {
  const QString key = QString::number(graph_id);
  const auto found = GrafikBilgiDict.constFind(key);
  if (found == GrafikBilgiDict.constEnd()) return {};
  return "InitWidget(" + Q(key) + "," + Q(found->fGrafikBaslik) + "," + QString::number(found->fGrafikTip) +
         ",true," + found->fGrafikBirim + ")";
}

// Runs the visual's query anew, then builds its text and stores its table. An empty result covers
// an unknown visual, one lacking its fields and one without a dataset; AddWidgetStr still sends a
// call with [] for the last two.
QString TDWEngine::PrepareWidgetData(int sekme_id, int graph_id, TExportDataList& export_list) const {
  const auto found = FGorselDict.constFind(QString::number(graph_id));
  if (found == FGorselDict.constEnd()) return {};
  const TGorsel& gorsel = **found;
  if (!HasItsFields(gorsel) || !gorsel.VERISETI) return {};
  TVeriSeti& veri_seti = *gorsel.VERISETI;
  // The default iterator is only a filler: it is not compared unless there is a filter dictionary.
  // A visual without lines of its own is refreshed with null.
  const auto lines = fFilterDic ? fFilterDic->constFind(graph_id) : TFilterDic::const_iterator();
  veri_seti.Refresh(fFilterDic && lines != fFilterDic->constEnd() ? &*lines : nullptr);
  if (!veri_seti.Dataset()) return {};

  WidgetData data(gorsel, *veri_seti.Dataset());
  data.Build();
  if (data.has_table)
    export_list.insert(ExportKey(sekme_id, graph_id), {data.captions.join(u';'), data.table});
  // The walks end past the last record, so the dataset is put back on its first.
  veri_seti.Dataset()->First();
  return data.text.remove(u'\n');
}

QString TDWEngine::AddWidgetStr(int sekme_id, int graph_id, TExportDataList& export_list,
                                bool refresh) const {
  const QString key = QString::number(graph_id);
  const auto found = FGorselDict.constFind(key);
  if (found == FGorselDict.constEnd()) return {};
  const TGorsel& gorsel = **found;
  // This must come before the column specs below, which read the fields of the dataset that it
  // refreshes.
  const QString data = PrepareWidgetData(sekme_id, graph_id, export_list);
  const int chart_type = ChartType(gorsel);
  // A refresh sends no title, columns or axis captions, just the type and the new data.
  if (refresh) return "RefreshWidget(" + Q(key) + "," + QString::number(chart_type) + ",[" + data + "])";

  const QString head =
      "AddWidget(" + Q(key) + "," + Q(gorsel.BASLIK) + "," + QString::number(chart_type) + ",[" + data + "]";
  if (gorsel.GORSELTIPI == gtTablo) {
    QStringList specs;
    if (const TMemDataSet* rows = gorsel.VERISETI ? gorsel.VERISETI->Dataset() : nullptr)
      for (int i = 0; i < std::min(rows->FieldCount(), kMostTableColumns); ++i)
        specs.append("[" + Q(rows->Field(i).FieldName()) + ",70,false,true]");
    return head + ", [" + specs.join(u',') + "])";
  }
  // Kinds without axes still send the caption list, with empty texts, so the number of arguments
  // stays the same.
  const bool axes = gorsel.GORSELTIPI == gtCubukCizgi || gorsel.GORSELTIPI == gtTrMap ||
                    gorsel.GORSELTIPI == gtRadar || gorsel.GORSELTIPI == gtWebPage;
  return head + ",'',''," + "[" + Q(axes ? gorsel.XSAHABASLIK : QString()) + "," +
         Q(axes ? gorsel.YSAHABASLIK : QString()) + "," + Q({}) + "])";
}
