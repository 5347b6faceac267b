/*
 * Shows previewed stock movements in a modal, read-only grid, with a second box for the serials of
 * one row. The constructor copies the lines into a memory dataset, BuildScreen chooses the columns
 * by the settings in force, and a click on the serials goes back to the original list by record
 * number. The form holds that list only by reference, so it must outlive the form and stay
 * unchanged meanwhile.
 */
#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "controls/selection/grid_box.h"
#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "core/baselib/sql_dialect.h"
#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"
#include "forms/kav_form.h"
#include "platform/data/memory_dataset.h"
#include "stock/counts/entry/count_lookups.h"
#include "stock/counts/screens/processing_form.h"

namespace {

namespace msg {
constexpr int kCaption = -93239;
constexpr int kCounted = -93240;
constexpr int kBalance = -93241;
constexpr int kKind = -93242;
constexpr int kQuantity = -93243;
constexpr int kSerials = -93244;
constexpr int kReceipt = 598;
constexpr int kIssue = 876;
}  // namespace msg

// The count monitor: one row a movement; a click on the serials lists them.
class TSayimIzlemeFrm : public TKavForm {
 public:
  TSayimIzlemeFrm(QWidget* owner, const SayimPreviewList& lines, bool with_balance)
      : TKavForm({.caption = GetMessageText(msg::kCaption)}),
        lines_(lines),
        with_balance_(with_balance),
        rows_({{"StokKodu", ftString, 35},
               {"StokAdi", ftString, 100},
               {"YapKod", ftString, 15},
               {"DepoKodu", ftInteger},
               {"HucreKodu", ftString, 15},
               {"ProjeKodu", ftString, 15},
               {"SayimMiktari", ftFloat},
               {"MevcutBakiye", ftFloat},
               {"HareketTuru", ftString, 20},
               {"HareketMiktari", ftFloat},
               {"SerilerEkr", ftString, 1000}},
              this) {
    // Qt resets the window flags when a parent is set without them; passing the present ones keeps
    // the form a window of its own instead of embedding it in the owner.
    setParent(owner, windowFlags());
    // Records are appended in list order, so record n is lines_[n]; ShowSerials depends on that.
    for (const TSayimIslemePreview& line : lines_)
      rows_.AppendRecord({line.StokKodu, line.StokAdi, line.YapKod, line.DepoKodu, line.HucreKodu,
                          line.ProjeKodu, line.SayimMiktari, line.MevcutBakiye,
                          GetMessageText(line.HareketTuru == u'G' ? msg::kReceipt : msg::kIssue),
                          line.HareketMiktari, line.SerilerEkr()});
    // Set only after the filling, since the records are appended through the same dataset.
    rows_.ReadOnly = true;
    rows_.First();
  }

 private:
  // Columns left out here still have their values in rows_; the settings decide only what is
  // visible.
  void BuildScreen() override {
    const bool warehouses = GV().Local_Depo;
    GridColumns columns = {{"StokKodu", 506}, {"StokAdi", 507}};
    if (GV().EsnekYapVarMi) columns.push_back({"YapKod", 1982});
    if (warehouses) {
      columns.push_back({"DepoKodu", 556});
      columns.push_back({"HucreKodu", 1877});
    }
    if (Session().Proje_Uygulamasi) columns.push_back({"ProjeKodu", 1154});
    columns.push_back({"SayimMiktari", msg::kCounted, kdstMiktar});
    if (with_balance_) columns.push_back({"MevcutBakiye", msg::kBalance, kdstMiktar});
    columns.push_back({"HareketTuru", msg::kKind});
    columns.push_back({"HareketMiktari", msg::kQuantity, kdstMiktar});
    // This column is the way into ShowSerials, so without serial entry in counts the parameters
    // are not queried either.
    if (SayimdaSeriSorulurMu())
      columns.push_back({.DataField = "SerilerEkr",
                         .Title = msg::kSerials,
                         .OnCellClick = [this](int record) { ShowSerials(record); }});
    SetContent(Column{
        DataSetGrid(rows_, columns).Name("grdSayimIzleme").Stretch(),
        Buttons{CloseButton("btnKapat")},
    });
  }

  // The serials of a line, with the optional fields that the serial parameters use.
  void ShowSerials(int record) {
    // The index into lines_ is unchecked further down, so a click that belongs to no line has to
    // end here.
    if (record < 0 || record >= static_cast<int>(lines_.size())) return;
    // Queried on the first click and kept for the life of the form; -1 marks it as not read yet.
    if (fields_ < 0)
      fields_ = TXQuery("SELECT * FROM SERIPARAM " + NoLockHint())["OPSIYONEL_SAHALAR"].AsInteger();
    // Each optional field has one bit. With 20, which is 16 + 4, SeriNo3 and Aciklama4 appear
    // while SeriNo4, Aciklama5 and SKT stay hidden, leaving nine of the twelve columns.
    const auto on = [this](int bit) { return (fields_ & bit) != 0; };
    const QString description = GetMessageText(592);
    // Within this function the name hides the layout node Column that BuildScreen uses.
    struct Column {
      QString field;
      QString title;
      TPropType type;
      bool shown;
    };
    // The order must match the values collected for each serial below, because the two lists are
    // paired by position alone.
    const std::vector<Column> columns = {
        {"SeriNo", GetMessageText(1003), ptString, true},
        {"SeriAciklama1", description + " 1", ptString, true},
        {"SeriAcik", GetMessageText(2781), ptString, true},
        {"SeriAciklama2", description + " 2", ptString, true},
        {"SeriNo3", GetMessageText(3175), ptString, on(4)},
        {"Aciklama4", description + " 3", ptString, on(16)},
        {"SeriNo4", GetMessageText(3176), ptString, on(8)},
        {"Aciklama5", description + " 4", ptString, on(32)},
        {"Miktar", GetMessageText(599), ptDouble, true},
        {"Miktar2", GetMessageText(3177), ptDouble, true},
        {"SKT", GetMessageText(2900), ptString, on(2)},
        {"HucreKodu", GetMessageText(1877), ptString, true},
    };
    TKavGridBoxParams box;
    box.Caption = GetMessageText(30027);
    for (const Column& column : columns)
      if (column.shown)
        box.Columns.push_back(
            {.FieldName = column.field, .Caption = column.title, .PropertiesType = column.type});
    const auto quantity = [](double value) { return FloatToStrDec(-1, true, value); };
    // A line without serials opens the box with its headings and no rows.
    for (const TSeri_Rec& serial : lines_[record].SeriList) {
      // Holds a value for every column, hidden ones included, so that positions stay aligned; the
      // loop below then drops the hidden ones by the same flag that left out their headings. An
      // expiry date not above kNoExpiry becomes an empty text.
      const QStringList all = {serial.SeriNo,
                               serial.SeriAciklama1,
                               serial.SeriAcik,
                               serial.SeriAciklama2,
                               serial.SeriNo3,
                               serial.Aciklama4,
                               serial.SeriNo4,
                               serial.Aciklama5,
                               quantity(serial.Miktar),
                               quantity(serial.Miktar2),
                               serial.SKT > kNoExpiry ? DateToStr(serial.SKT) : QString(),
                               serial.HucreKodu};
      QStringList row;
      for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].shown) row.append(all[static_cast<int>(i)]);
      box.ListSource.push_back(row);
    }
    box.FormBorderStyle = bsSizeable;
    box.Width = 1440;
    box.Height = 500;
    box.SelectionField = false;
    box.ApplyBestFit = false;
    box.ColumnAutoWidth = false;
    box.ViewTag = -9999;
    KavGridBoxGoster(box);
  }

  const SayimPreviewList& lines_;
  // Affects only the balance column; the balance itself is loaded in either case.
  bool with_balance_;
  int fields_ = -1;
  TMemDataSet rows_;
};

}  // namespace

// The form lives on the stack and ShowModal returns once it is closed, so the borrowed list needs
// to last only for this call.
void ShowCountMonitor(QWidget* owner, const SayimPreviewList& lines, bool with_balance) {
  TSayimIzlemeFrm monitor(owner, lines, with_balance);
  monitor.ShowModal();
}
