/*
 * Shows a modal form for typing quantities of many variants of one stock and turns what was typed
 * into order lines. ShowCombinationForm runs the steps in order: PrepForm reads the stock and its
 * features, BuildScreen picks one of four entries by the stock's data and the program parameters,
 * and after OK FillOutList collects the lines. The chosen entry is kept in mode_, on which
 * painting, keys, closing and collecting depend. The fixed and dynamic entries keep their
 * quantities in the grid itself. The two assortment entries keep them in matrix_ or sets_model_,
 * and the grid is refilled from there after each edit.
 */
#include "combination_entry/combination_form.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>

#include "combination_entry/assortment_sets.h"
#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "controls/grids/grid_texts.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/baselib/versions.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "forms/kav_form.h"
#include "platform/base/exception.h"
#include "platform/base/text.h"
#include "platform/ui/focus.h"
#include "platform/ui/popup_menu.h"
#include "stock/assortments/assortment_matrix.h"
#include "stock/variants/variant_features.h"
#include "stock/variants/variant_finder.h"
#include "stock/warehouses/warehouse_lookup.h"
#include "trade/lines/warehouse_check.h"

namespace {

namespace msg {
constexpr int kFixedValue = 16676;
constexpr int kDelete = -361;
constexpr int kAdd = -359;
constexpr int kDynamicValue = 16625;
constexpr int kSureToLeave = 16627;
constexpr int kProductEntry = 90954;
constexpr int kAssortedEntry = -94036;
constexpr int kInclude = -94037;
constexpr int kSetCount = -94038;
constexpr int kAssortmentPrice = -94039;
constexpr int kClearQuantities = -94040;
constexpr int kSets = -95424;
constexpr int kSetBalance = -95425;
constexpr int kUnknownWarehouse = -95426;
constexpr int kPriceGroup = 1472;
constexpr int kGroupName = 1473;
constexpr int kGroupCode = 1474;
constexpr int kWarehouse = 508;  // of module 1
constexpr int kProject = -95427;
}  // namespace msg

const LookupRequest kPriceGroups{
    "FIATGRUP", {{"FGRUP", msg::kGroupCode}, {"GACIKLAMA", msg::kGroupName}}, msg::kPriceGroup};
// The filter TUR='M' must stay in step with the check that SetsPanel makes when the project edit
// is left; a project offered here but refused there could be picked and never kept.
const LookupRequest kProjects{
    "PROJE", {{"PROJE_KODU", {40, 447}}, {"PROJE_ACIKLAMA", {40, 448}}}, {40, 224}, "TUR='M'"};

// The columns of the two-feature assortment before its cells.
enum SetColumn { kSetValue, kSetTotal, kSetPrice, kSetCount, kSetBalanceColumn, kFirstCell };

constexpr int kCommon = 255;
constexpr int kQuantityTitle = 320;
constexpr int kEntered = 2480;
constexpr int kBalance = 2481;
constexpr int kCodeTitle = 1878;

// The mode decides where the quantities live: kFixed and kDynamic read them back from the grid,
// kAssortment from matrix_, kSets from sets_model_. A new mode needs a branch in FillOutList,
// Paint, KeyDown and CloseQuery.
enum class Mode { kFixed, kDynamic, kAssortment, kSets };
// The columns of the fixed grid before those of the features.
enum FixedColumn { kQuantity, kStockBalance, kCode, kFirstFeature };

// These numbers are the kinds that AssortmentSets::InputValue lists, 0 for the quantity up to 4
// for the currency, and GetInputValue receives them from the models as plain integers. Their order
// must not change on one side only.
struct InputKind {
  enum { kQuantity, kKey, kPrice, kCurrencyPrice, kCurrency };
};

// The form is the stock module's, also where a trade document or production opens it.
constexpr int kStockModule = 4;

template <typename... Args>
QString StockText(int number, const Args&... args) {
  return GetModulMessageText(number, kStockModule, args...);
}

QString Title(const QString& first, const QString& second) { return first + "\n" + second; }

// A feature's values, as its column offers them. Filtered to the stock's stored configurations, a value is
// offered once for each configuration that uses it.
std::vector<DropDownItem> ValueChoices(const QString& stock, const TEsnOzellik& feature) {
  QString sql = "SELECT TRA.* FROM ESNOZTRA TRA ";
  if (GetPrgParamBool("STOK", "YAPKOD_URUNGIRISI_MEVCUTKAYITFILTRE"))
    sql +=
        "\nINNER JOIN TBLESNYAPTRA YT ON (YT.OZKOD=TRA.OZKOD) AND (YT.DEGERKOD=TRA.DEGERKOD)\nINNER JOIN "
        "TBLESNYAPMAS Y ON (Y.YPLNDRSTOKKOD =" +
        SQLQuotedStr(stock) + ") AND (Y.YAPKOD=YT.YAPKOD)\n";
  std::vector<DropDownItem> items;
  for (auto& row : TXQuery(sql + " WHERE TRA.OZKOD = " + SQLQuotedStr(feature.Kod))) {
    const QString code = row["DEGERKOD"].AsString();
    // An item pairs the bare code with a text for the user, for example the code "01" with "01 -
    // Red".
    items.push_back({code, code + " - " + row["DEGERACIK"].AsString()});
  }
  return items;
}

// The quantities of many variants of one stock: every combination of its values in the fixed entry, rows that
// the user adds in the dynamic one.
class TfrmComb : public TKavForm {
 public:
  explicit TfrmComb(const CombinationRequest& request)
      : TKavForm({.text_modul = kStockModule, .caption = StockText(msg::kProductEntry)}), request_(request) {}

  // Must succeed before the form is shown, because BuildScreen reads stock_name_ and features_. It
  // gives false when the stock has no row in ESNYAPSTSABIT or when its features cannot be read,
  // and the caller then shows nothing.
  bool PrepForm() {
    const TXQuery card("SELECT STOK_ADI FROM ESNYAPSTSABIT WHERE STOK_KODU = $0", request_.StokKodu);
    if (!card.Found()) return false;
    stock_name_ = card.Field(0).AsString();
    return features_.StokKodunaGoreOzellikOku(
        request_.StokKodu, {.AsrtKodu = request_.AsortiKodu,
                            .forArama = GetPrgParamBool("STOK", "YAPKOD_URUNGIRISI_MEVCUTKAYITFILTRE")});
  }

  // The lines of the active mode; false when the dynamic entry could not store a typed value.
  bool FillOutList(std::vector<TKombinasyonKalemRec>& lines) {
    // A value still open in the cell editor has to reach the grid before anything is collected,
    // otherwise the last typed quantity would be missing from the lines.
    grid_->PostEditor();
    if (mode_ == Mode::kSets) {
      std::ranges::move(sets_model_.Lines(), std::back_inserter(lines));
      return true;
    }
    if (mode_ == Mode::kAssortment) {
      // The matrix asks back for the caller's values through the lambda. The assortment is passed
      // empty here, so only input lines without an assortment code can match.
      std::ranges::move(
          matrix_.Lines([this](int kind, const QString& code) { return GetInputValue(kind, code, {}); }),
          std::back_inserter(lines));
      return true;
    }
    return mode_ == Mode::kFixed ? FixedLines(lines) : DynamicLines(lines);
  }

  // Looks a value up in the caller's lines. Quantities of all matching lines are added, so two
  // lines of 5 and 3 for one code give 8, while the key, the prices and the currency come from the
  // first match. An empty code or no match gives 0. The result is a double for every kind, so
  // FixedLines casts the key back to int.
  double GetInputValue(int kind, const QString& code, const QString& assortment) const {
    if (code.isEmpty()) return 0;
    double sum = 0;
    bool found = false;
    for (const TCmbFrmInputRec& line : request_.InputList) {
      // All five conditions must hold. Price group and project are compared in upper case on both
      // sides, code and assortment exactly. Outside the sets entry price_group_ and project_ stay
      // empty, so there only lines without a group and a project count.
      const bool matches = line.YapKod == code && line.AsortiKod == assortment &&
                           TurkishUpper(line.FiyatKod) == TurkishUpper(price_group_) &&
                           TurkishUpper(line.ProjeKod) == TurkishUpper(project_) &&
                           line.DepoKod == request_.DepoKodu.toInt();
      if (!matches) continue;
      if (kind == InputKind::kQuantity)
        sum += line.Miktar;
      else if (!found && kind == InputKind::kKey)
        return line.KeyValue;
      else if (!found && kind == InputKind::kPrice)
        return line.Fiyat;
      else if (!found && kind == InputKind::kCurrencyPrice)
        return line.DovFiyat;
      else if (!found && kind == InputKind::kCurrency)
        return line.DovTip;
      else
        sum += line.Fiyat;
      found = true;
    }
    return sum;
  }

 private:
  // SetContent comes first because its As calls fill the widget pointers that the Build methods
  // below use at once. The entry is then chosen in a fixed order: a dynamic feature wins over any
  // assortment, the sets grid over the matrix, and the plain dynamic entry is what remains.
  void BuildScreen() override {
    SetContent(Column{
        Row{Label(request_.StokKodu).Bold().Name("lbUrunKod").As(code_label_),
            Label(stock_name_).Name("lbUrunAdi").As(name_label_), Spacer(),
            ToolBar{
                ToolButton("tbEkle", msg::kAdd, kbtnAddRow).As(add_).OnClick([this] { AddRow(); }),
                ToolButton("tbSil", msg::kDelete, kbtnDeleteRow).As(remove_).OnClick([this] { DeleteRow(); }),
                ToolButton("tbDinamik", msg::kDynamicValue, kbtnEdit).As(to_dynamic_).OnClick([this] {
                  Build(Mode::kDynamic, false);
                }),
                ToolButton("tbSabitGec", msg::kFixedValue, kbtnEdit).As(to_fixed_).OnClick([this] {
                  Build(Mode::kFixed, false);
                }),
            }},
        SetsPanel(),
        Row{Label(msg::kSetCount).Name("neSetmik_L").As(sets_label_),
            Integer("neSetmik").Value(1).Width(8).As(sets_).OnExit([this] { SetAllSets(); }), Spacer()},
        ListGrid({}).Name("ncGiris").As(grid_).OnGetContentStyle(
            [this](int record, int column, CellStyle& style) { Paint(record, column, style); }),
        Label("").Name("sbBakiye").As(status_),
        Buttons{OkButton("btnOK").OnClick([this] { ok_ = true; }), CancelButton("btnIpt")},
    });
    resize(900, 520);
    if (HasDynamicFeature()) return Build(Mode::kDynamic, true);
    // The matrix opens in two ways. In modules 1, 4 and 16 the version and the ESNEKYAP parameter
    // are enough together with a column feature, even when the request is no assortment. In module
    // 1 a request with IsAsorti opens it without that parameter. HasColumnFeature stands after the
    // cheaper tests so that its query runs only when they hold.
    const int module = Session().Kavrel_Modul;
    const bool assortment_matrix = IsVersionAtLeast(4, 0, 10) && GetPrgParamBool("ESNEKYAP", "ASORTI") &&
                                   HasColumnFeature() && (module == 4 || module == 1 || module == 16);
    const bool assortment =
        assortment_matrix || (Session().Kavrel_Modul == 1 && request_.IsAsorti && HasColumnFeature());
    if (assortment && GetPrgParamBool("FATURA", "ASORTIGRID2")) return BuildSets();
    // BuildAssortment gives false before it has changed the mode or the columns, so the dynamic
    // entry can still be built below.
    if (assortment && BuildAssortment()) return;
    ShowSetCount(false);
    Build(Mode::kDynamic, true);
  }

  // The price group, the warehouse and the project of the two-feature assortment's lines.
  Node SetsPanel() {
    return Row{
        Row{Label(msg::kPriceGroup),
            Edit("fiyatgrubu")
                .Width(12)
                .As(price_group_edit_)
                .Lookup(kPriceGroups, "fgrupRehber")
                .OnExit([this] { PriceGroupLeft(); }),
            Label("").Name("fiyatgrubu_isim").As(price_group_name_)}
            .Name("pnlFiyatGrup")
            .As(price_group_panel_),
        Label(GetModulMessageText(msg::kWarehouse, 1)),
        Integer("neAsorti2DepoKodu")
            .Width(6)
            .As(warehouse_)
            .Lookup([] { return BranchWarehouseLookup().Where("I_YEDEK1=1"); }, "DepoKodRehBtn")
            .OnExit([this] {
              // The warehouse is checked before the model takes it, because SetWarehouse reads the
              // balance of every row again for the new number. FillSets then shows those balances.
              if (!WarehouseValid()) Abort();
              sets_model_.SetWarehouse(warehouse_->AsInteger());
              FillSets();
            }),
        Label(msg::kProject),
        Edit("PrjKod").Width(15).As(project_edit_).Lookup(kProjects, "rhbrPrjKod").OnExit([this] {
          const QString code = project_edit_->Text().trimmed();
          if (!QueryExists(SQLWithNoLock("SELECT PROJE_KODU FROM PROJE WHERE PROJE_KODU=$0 AND TUR=$1"), code,
                           QString("M")))
            Abort();
          // The model and the form each keep the project: the model for its lines, the form for
          // the comparison in GetInputValue. Both must be set together.
          sets_model_.SetProject(code);
          project_ = code;
        }),
        Spacer()}
        .Name("pnlAsorti2")
        .As(sets_panel_)
        .Visible(false);
  }

  // The query object is only there to receive the warehouse's row and is dropped afterwards; just
  // the answer counts. The check takes the session's branch into account and accepts active
  // warehouses only. Both leaving the edit and editing a cell rely on it.
  bool WarehouseValid() const {
    TXQuery warehouse;
    return DepoKoduGecerlimi(warehouse, warehouse_->AsInteger(), GV().Kavrel_Sube(), {.only_active = true});
  }

  // An empty group is accepted: it clears the name and makes the price column editable again,
  // since PriceTyped is true only without a group. An unknown group clears the shown name and
  // stops before price_group_ and the model are touched, so the rows keep the prices of the group
  // before.
  void PriceGroupLeft() {
    const QString group = price_group_edit_->Text().trimmed();
    if (!group.isEmpty()) {
      const TXQuery found("SELECT * FROM FIATGRUP WHERE FGRUP=$0", group);
      if (!found.Found()) {
        price_group_name_->SetCaption({});
        Abort();
      }
      price_group_name_->SetCaption(found["GACIKLAMA"].AsString());
    } else {
      price_group_name_->SetCaption({});
    }
    price_group_ = group;
    // The model prices every row by the new group, so the grid has to be filled again afterwards
    // or it would go on showing the old prices.
    sets_model_.SetPriceGroup(group);
    FillSets();
  }

  // A row for each value of the assortment feature: its sets, their price and balance, and its cells.
  void BuildSets() {
    // The mode is set before the grid gets any content, since Paint and the other handlers choose
    // their columns by it.
    mode_ = Mode::kSets;
    SetCaption(StockText(msg::kAssortedEntry));
    if (request_.IsAsorti) {
      code_label_->SetCaption(request_.AsortiKodu);
      const TXQuery assortment("SELECT ASORTIACIK FROM TBLASORTIMAS WHERE ASORTIKOD=$0", request_.AsortiKodu);
      name_label_->SetCaption(assortment.Found() ? assortment["ASORTIACIK"].AsString() : QString());
    }
    // The rows here are the values of the assortment feature, so the user can neither add nor
    // remove one, nor change to another entry.
    for (QWidget* button : {add_, remove_, to_dynamic_, to_fixed_}) button->setVisible(false);
    ShowSetCount(false);
    sets_panel_->setVisible(true);
    price_group_panel_->setVisible(GV().Fiat_Sistemi);
    warehouse_->SetText(request_.DepoKodu);
    // The input lines are not handed over; the model asks for single values through the lambda. It
    // is told separately whether there are any input lines, because a 0 from the lambda cannot
    // tell a missing line from a quantity of 0.
    sets_model_.Load({.stock = request_.StokKodu,
                      .assortment = request_.AsortiKodu,
                      .warehouse = request_.DepoKodu.toInt(),
                      .document = request_.FatObj,
                      .line = request_.KalemSira,
                      .price_system = GV().Fiat_Sistemi},
                     !request_.InputList.empty(),
                     [this](int kind, const QString& code, const QString& assortment) {
                       return GetInputValue(kind, code, assortment);
                     });
    // The group and the project are copied from the model after Load, so that the edits on the
    // screen and the comparison in GetInputValue agree with what the model holds.
    price_group_ = sets_model_.PriceGroup();
    project_ = sets_model_.Project();
    price_group_edit_->SetText(price_group_);
    project_edit_->SetText(project_);
    const auto& rows = sets_model_.Rows();
    const QString first_title =
        rows.empty() ? QString() : Title(rows.front().Aozdeger, rows.front().AozdegerAciklama);
    // These five columns must keep the order of SetColumn, because FillSets and the edit handlers
    // address them by those constants. The cells follow from kFirstCell on, which is 5, so the
    // third cell stands in column 7.
    GridColumns columns{{.Title = first_title, .Width = 140, .Name = "AOZDEGER"},
                        {.Title = GetModulMessageText(997, 1),
                         .GridColumnType = CtypeDouble,
                         .Width = 90,
                         .Alignment = Qt::AlignRight,
                         .Name = "TOPLAM"},
                        {.Title = StockText(msg::kAssortmentPrice),
                         .KDSType = kdstFiyat,
                         .GridColumnType = CtypeDouble,
                         .EnableEditing = true,
                         .Width = 80,
                         .Alignment = Qt::AlignRight,
                         .Name = "FIYAT"},
                        {.Title = StockText(msg::kSets),
                         .GridColumnType = CtypeInt,
                         .EnableEditing = true,
                         .Width = 90,
                         .Alignment = Qt::AlignRight,
                         .Name = "SETMIK"},
                        {.Title = StockText(msg::kSetBalance),
                         .GridColumnType = CtypeDouble,
                         .Width = 90,
                         .Alignment = Qt::AlignRight,
                         .Name = "BAKIYE"}};
    // The columns come from the cells of the first row alone. Without rows there are no cell
    // columns, and rows.front() must not be called.
    if (!rows.empty())
      for (const TBozdeger& cell : rows.front().fbozdegerArr)
        columns.push_back({.Title = cell.BozdegerKod + "  ",
                           .GridColumnType = CtypeDouble,
                           .Width = 60,
                           .Alignment = Qt::AlignRight,
                           .Name = "B_" + cell.BozdegerKod});
    grid_->SetColumns(columns);
    // Asked at the time of each edit, so choosing a price group locks the price column without
    // building the grid again. The cells are not editable; their quantities belong to the
    // assortment, and the user changes the number of sets instead.
    grid_->OnCanEdit = [this](int record, int column) {
      if (record < 0 || record >= int(sets_model_.Rows().size())) return false;
      return column == kSetCount || (column == kSetPrice && sets_model_.PriceTyped());
    };
    grid_->OnCellEdited = [this](int record, int column) { SetsEdited(record, column); };
    FillSets();
  }

  // An edit counts only with a valid warehouse. Without one the typed value is thrown away by
  // filling the grid from the model again, and the focus goes to the warehouse edit.
  void SetsEdited(int record, int column) {
    if (!WarehouseValid()) {
      ShowMesaj(StockText(msg::kUnknownWarehouse), mkError);
      FillSets();
      SetFocus(warehouse_);
      return;
    }
    const QVariant entered = grid_->Value(record, column);
    if (column == kSetCount) {
      // The warning only informs. The edit is not undone here, and FillSets below shows whatever
      // count and balance the model then holds.
      const QString warning = sets_model_.SetSets(record, entered.toInt());
      if (!warning.isEmpty()) ShowMesaj(warning, mkInformation);
    } else if (column == kSetPrice) {
      sets_model_.SetPrice(record, entered.toDouble());
    }
    FillSets();
  }

  // Writes the whole model into the grid. It is called after every change, because one edit can
  // alter other columns of the row and a new group or warehouse alters all rows.
  void FillSets() {
    const auto& rows = sets_model_.Rows();
    grid_->SetRowCount(int(rows.size()));
    for (int record = 0; record < int(rows.size()); ++record) {
      const TAozdeger& row = rows[record];
      grid_->SetCells(kSetValue, record, row.AozdegerKod + " [ " + row.AozdegerKodAciklama + " ]");
      grid_->SetCells(kSetTotal, record, sets_model_.RowTotal(record));
      grid_->SetCells(kSetPrice, record, row.ffiyat);
      grid_->SetCells(kSetCount, record, row.fSetmik);
      grid_->SetCells(kSetBalanceColumn, record, row.fDepoBakiye);
      // The second condition guards against a row with more cells than the first one, which gave
      // the columns. With 3 cells in the first row there are 8 columns, so a fourth cell would
      // need column 8 and is left out.
      for (int cell = 0; cell < int(row.fbozdegerArr.size()) && kFirstCell + cell < grid_->ColumnCount();
           ++cell)
        grid_->SetCells(kFirstCell + cell, record, row.fbozdegerArr[cell].miktar);
    }
  }

  // Alt with the arrows sorts the fixed entry by the current column, before the grid's own use of them;
  // Insert and Delete add and remove rows of the dynamic entry.
  bool KeyDown(const QKeyEvent& key) override {
    // The base class gets the key first, and what it handles goes no further.
    if (TKavForm::KeyDown(key)) return true;
    // The keys count only while the table inside the grid has the focus. In a cell's line edit the
    // cast gives null, so Insert and Delete keep their meaning for the text being typed.
    auto* table = qobject_cast<QAbstractItemView*>(QApplication::focusWidget());
    if (!table || !grid_->isAncestorOf(table)) return false;
    if (mode_ == Mode::kFixed &&
        (IsKey(key, Qt::Key_Up, Qt::AltModifier) || IsKey(key, Qt::Key_Down, Qt::AltModifier)))
      return SortFixed(grid_->FocusedColumn(), key.key() == Qt::Key_Up), true;
    if (mode_ == Mode::kDynamic && IsKey(key, Qt::Key_Insert)) return AddRow(), true;
    if (mode_ == Mode::kDynamic && IsKey(key, Qt::Key_Delete)) return DeleteRow(), true;
    return false;
  }

  // By the text of the column, then by every cell from the quantity on, ordinal; the combination goes with
  // its row. The quantity and the balance do not sort.
  void SortFixed(int column, bool ascending) {
    if (column < kCode || column >= grid_->ColumnCount()) return;
    const int records = grid_->RecordCount();
    std::vector<std::pair<QString, int>> lines;
    for (int record = 0; record < records; ++record) {
      // The sort key is the column's text, then all cells of the row and its combination number,
      // each closed by the character 0x1b so that neighbouring cells cannot run together.
      // Everything is compared as text, so "10" comes before "9". Equal values in the column are
      // thus put in order by the rest of the row.
      QString line = grid_->Value(record, column).toString() + "=";
      for (int cell = 0; cell < grid_->ColumnCount(); ++cell)
        line += grid_->Value(record, cell).toString() + '\x1b';
      lines.emplace_back(line + QString::number(combinations_[record]) + '\x1b', record);
    }
    std::ranges::sort(lines, [ascending](const auto& a, const auto& b) {
      return ascending ? a.first < b.first : b.first < a.first;
    });
    // All cells are copied before the first is written back, since writing in place would
    // overwrite rows that are still to be read. The combinations are moved in the same order,
    // because FixedLines finds the feature values of a record through combinations_[record].
    std::vector<std::vector<QVariant>> cells(records);
    std::vector<int> combinations(records);
    for (int record = 0; record < records; ++record) {
      const int from = lines[record].second;
      combinations[record] = combinations_[from];
      for (int cell = 0; cell < grid_->ColumnCount(); ++cell)
        cells[record].push_back(grid_->Value(from, cell));
    }
    combinations_ = std::move(combinations);
    for (int record = 0; record < records; ++record)
      for (int cell = 0; cell < grid_->ColumnCount(); ++cell)
        grid_->SetCells(cell, record, cells[record][cell]);
  }

  bool CloseQuery() override {
    // Only the fixed and the dynamic entry hold quantities that leaving would lose unasked.
    if (ok_ || features_.OzellikSayisi() == 0 || (mode_ != Mode::kFixed && mode_ != Mode::kDynamic))
      return TKavForm::CloseQuery();
    // Column 0 is the quantity in both of these modes. The first quantity other than 0 is enough
    // to ask, and the question comes once however many rows are filled.
    for (int record = 0; record < grid_->RecordCount(); ++record)
      if (grid_->Value(record, 0).toDouble() != 0)
        return AskYesNo(StockText(msg::kSureToLeave)) && TKavForm::CloseQuery();
    return TKavForm::CloseQuery();
  }

  // One feature of the stock's profile marked 'E' in ESNOZMAS is enough. HasColumnFeature tests a
  // field of the same name in ESNYAPPROF, which is a different mark; the two must not be mixed up.
  bool HasDynamicFeature() const {
    return QueryExists(
        "SELECT * FROM ESNYAPPROF PROF,ESNOZMAS MAS\nWHERE STOK_KODU = $0\nAND PROF.OZKOD = "
        "MAS.OZKOD\nAND " +
            SQLIsNull("MAS.C_YEDEK1", ftString) + " = 'E'",
        request_.StokKodu);
  }

  // An assortment's own values go across; otherwise the profile's column feature does.
  bool HasColumnFeature() const {
    if (request_.IsAsorti)
      return AssortmentMatrix::AssortmentHasColumns(request_.StokKodu, request_.AsortiKodu);
    // The join with ESNOZTRA means that a marked feature without any value does not count, as it
    // would give no columns.
    return QueryExists(
        "SELECT ESNOZTRA.* FROM ESNOZTRA,ESNOZMAS,ESNYAPPROF WHERE ESNOZMAS.OZKOD = ESNYAPPROF.OZKOD "
        "AND ESNOZMAS.OZKOD = ESNOZTRA.OZKOD AND STOK_KODU = $0 AND " +
            SQLIsNull("ESNYAPPROF.C_YEDEK1", ftString) + " = 'E'",
        request_.StokKodu);
  }

  // A typed value keeps to its feature's type: one character, any text, a whole or a decimal number.
  static void TypedEditor(GridColumn& column, int value_type) {
    switch (value_type) {
      case kWholeNumber:
        column.GridColumnType = CtypeInt;
        break;
      case kDecimal:
        column.GridColumnType = CtypeDouble;
        break;
      case kOneCharacter:
        column.GridColumnType = CtypeString;
        // Only a text longer than one character is refused, by an exception; an empty one passes
        // here and is dealt with in DynamicLines.
        column.OnValidate = [](int, QVariant& value) {
          if (value.toString().size() > 1)
            throw EConvertError(GridText("Invalid value") + ": " + value.toString());
        };
        break;
      default:
        column.GridColumnType = CtypeString;
    }
  }

  // The dynamic entry that opens by itself types the values of a dynamic feature; the one that the user
  // chooses picks every value from its list.
  void Build(Mode mode, bool automatic) {
    mode_ = mode;
    // Adding and removing rows belongs to the dynamic entry only. Of the two change buttons, the
    // one that leads to the other entry is shown.
    add_->setVisible(mode == Mode::kDynamic);
    remove_->setVisible(mode == Mode::kDynamic);
    to_dynamic_->setVisible(mode == Mode::kFixed);
    to_fixed_->setVisible(mode == Mode::kDynamic);
    const QString quantity = Title(GetModulMessageText(kQuantityTitle, kCommon), StockText(kEntered));
    GridColumns columns{{.Title = quantity,
                         .GridColumnType = CtypeDouble,
                         .EnableEditing = true,
                         .Width = 80,
                         .Alignment = Qt::AlignRight,
                         .Name = "MIKTAR"}};
    if (mode == Mode::kFixed) {
      columns.push_back({.Title = Title(GetModulMessageText(kQuantityTitle, kCommon), StockText(kBalance)),
                         .GridColumnType = CtypeDouble,
                         .Width = 80,
                         .Alignment = Qt::AlignRight,
                         .Name = "BAKIYE"});
      columns.push_back({.Title = GetModulMessageText(kCodeTitle, kCommon), .Width = 80, .Name = "YAPKOD"});
    }
    // In the dynamic entry the features follow the quantity directly, so feature c, counted from
    // 0, is column 1 + c, as DynamicLines expects. In the fixed entry the balance and the code
    // stand between, and the features start at kFirstFeature, which is 3.
    for (const TEsnOzellik& feature : features_) {
      GridColumn column{
          .Title = Title(feature.Kod, feature.Aciklama), .Alignment = Qt::AlignCenter, .Name = feature.Kod};
      if (mode == Mode::kDynamic) {
        column.EnableEditing = true;
        // The column type chosen here is also a signal: DynamicLines stores new values only for
        // columns that are not drop-downs.
        if (automatic && feature.Dinamik) {
          TypedEditor(column, feature.VeriTipi);
        } else {
          column.GridColumnType = CtypeDropDown;
          column.Items = ValueChoices(request_.StokKodu, feature);
        }
      }
      columns.push_back(column);
    }
    grid_->SetColumns(columns);
    // The fixed entry has a row for each combination that FillFixed lets through; the dynamic one
    // starts with a single row for the user to fill.
    mode == Mode::kFixed ? FillFixed() : grid_->SetRowCount(1);
  }

  // The lines' codes go to a movement of this stock, which takes only its own codes and, where shared codes
  // count, the shared ones; another stock's code would have the whole entry refused.
  bool MovementTakes(const TDataSet& row) const {
    const QString owner = row["YPLNDRSTOKKOD"].AsString().trimmed();
    return owner.isEmpty() ? GetPrgParamBool("ESNEKYAP", "ORTAK_YAPKOD")
                           : owner == request_.StokKodu.trimmed();
  }

  void FillFixed() {
    // The search is limited to the request's warehouse only when that is not "0" and the parameter
    // asks for balances by warehouse.
    const QString warehouse = request_.DepoKodu != "0" && GetPrgParamBool("STOK", "YAPKOD_BAKIYE_DEPOBAZINDA")
                                  ? request_.DepoKodu
                                  : QString();
    // Maps a combination of values to its stored code and balance. Where several stored
    // configurations have the same key, try_emplace keeps the first one found.
    std::map<QStringList, std::pair<QString, double>> stored;
    TXQuery found;
    if (MevcutYapilandirmaBul(features_,
                              {.StokKodu = request_.StokKodu,
                               .StokluOnly = GetPrgParamBool("ESNEKYAP", "SADECE_STOK"),
                               .DepoKodu = warehouse},
                              found))
      for (auto& row : found)
        if (MovementTakes(row))
          stored.try_emplace(YapilandirmaSatirAnahtari(features_, row, false), row["YAPKOD1"].AsString(),
                             row["STOKBAKIYE"].AsFloat());
    combinations_.clear();
    const bool only_stored = GetPrgParamBool("ESNEKYAP", "SADECE_YAPKOD");
    struct Row {
      int combination;
      QString code;
      double balance, quantity;
    };
    std::vector<Row> rows;
    for (int r = 1; r <= features_.ToplamOzellikSayisi(); ++r) {
      // The key alternates feature and value codes, such as F1, 01, F2, 03, and must be built just
      // as YapilandirmaSatirAnahtari builds it, or no combination would find its code.
      // GetOzellikler counts features from 0 and GetOzKalDet from 1, hence the c - 1 beside c.
      QStringList key;
      for (int c = 1; c <= features_.OzellikSayisi(); ++c)
        key << features_.GetOzellikler(c - 1).Kod << features_.GetOzKalDet(r, c).DegerKod;
      const auto code = stored.find(key);
      const QString yapkod = code == stored.end() ? QString() : code->second.first;
      const double quantity = GetInputValue(InputKind::kQuantity, yapkod, {});
      // When the caller brought lines, only combinations with a quantity in them are shown. Under
      // SADECE_YAPKOD those without a stored code are left out as well. A combination without a
      // code has quantity 0, because GetInputValue gives 0 for an empty code.
      if ((!request_.InputList.empty() && quantity == 0) || (only_stored && yapkod.isEmpty())) continue;
      rows.push_back({r, yapkod, code == stored.end() ? 0 : code->second.second, quantity});
    }
    grid_->SetRowCount(int(rows.size()));
    for (int record = 0; record < int(rows.size()); ++record) {
      const Row& row = rows[record];
      // Rows can be left out, so a record's number is not its combination's number. If only
      // combinations 2 and 5 remain, combinations_ holds 2 and 5, and record 1 stands for
      // combination 5.
      combinations_.push_back(row.combination);
      grid_->SetCells(kQuantity, record, row.quantity);
      grid_->SetCells(kStockBalance, record, row.balance);
      grid_->SetCells(kCode, record, row.code);
      for (int c = 1; c <= features_.OzellikSayisi(); ++c) {
        const TEsnOzKalemRec& value = features_.GetOzKalDet(row.combination, c);
        grid_->SetCells(
            kFirstFeature + c - 1, record,
            value.DegerKod + "\n" + value.DegerAcik + " " + features_.GetOzellikler(c - 1).OlcuBR);
      }
    }
  }

  void ShowSetCount(bool shown) {
    sets_label_->setVisible(shown);
    sets_->setVisible(shown);
  }

  // The matrix of the assortment, or of the column feature; false when the stock has neither.
  bool BuildAssortment() {
    const auto input = [this](int kind, const QString& code) { return GetInputValue(kind, code, {}); };
    // Nothing of the form is changed until Load has succeeded, so that the caller can fall back to
    // another entry.
    if (!matrix_.Load(request_.StokKodu, request_.AsortiKodu, request_.IsAsorti, request_.DepoKodu,
                      !request_.InputList.empty(), input))
      return false;
    mode_ = Mode::kAssortment;
    SetCaption(StockText(msg::kAssortedEntry));
    // An assortment line is headed by its assortment.
    if (request_.IsAsorti) {
      code_label_->SetCaption(request_.AsortiKodu);
      name_label_->SetCaption(matrix_.AssortmentName());
    }
    for (QWidget* button : {add_, remove_, to_dynamic_, to_fixed_}) button->setVisible(false);
    ShowSetCount(matrix_.IsAsorti());
    // The two layouts differ. With packs and three values, the label, include, total and sets
    // columns are 0 to 3, the values 4 to 6 and the price 7. Without packs, two row features and
    // three values give values in 2 to 4, the price in 5 and the total in 6. The handlers
    // therefore use the stored column members, never fixed numbers.
    const bool packs = matrix_.IsAsorti();
    GridColumns columns;
    if (packs) {
      const TEsnOzellik& main = matrix_.RowFeatures().GetOzellikler(0);
      columns.push_back({.Title = Title(main.Kod, main.Aciklama), .Width = 120, .Name = "ANADEGER"});
      include_col_ = 1, total_col_ = 2, sets_col_ = 3;
      columns.push_back({.Title = msg::kInclude, .Width = 60, .Alignment = Qt::AlignCenter, .Name = "DAHIL"});
      columns.push_back({.Title = GetModulMessageText(997, 1),
                         .GridColumnType = CtypeDouble,
                         .EnableEditing = true,
                         .Width = 80,
                         .Alignment = Qt::AlignRight,
                         .Color = Qt::red,
                         .Name = "TOPLAM"});
      columns.push_back({.Title = msg::kSetCount,
                         .GridColumnType = CtypeDouble,
                         .EnableEditing = true,
                         .Width = 70,
                         .Alignment = Qt::AlignRight,
                         .Color = Qt::red,
                         .Name = "SET"});
    } else {
      for (const TEsnOzellik& feature : matrix_.RowFeatures())
        columns.push_back({.Title = Title(feature.Kod, feature.Aciklama), .Width = 120, .Name = feature.Kod});
      // These columns do not exist in this layout, and -1 is the number of no column.
      include_col_ = sets_col_ = -1;
    }
    first_value_col_ = int(columns.size());
    for (const AssortmentMatrix::Column& value : matrix_.Columns())
      columns.push_back({.Title = Title(value.code, value.description),
                         .GridColumnType = CtypeDouble,
                         .EnableEditing = true,
                         .Width = 70,
                         .Alignment = Qt::AlignRight,
                         .Name = "V_" + value.code});
    price_col_ = int(columns.size());
    columns.push_back({.Title = StockText(msg::kAssortmentPrice),
                       .KDSType = kdstFiyat,
                       .GridColumnType = CtypeDouble,
                       .EnableEditing = true,
                       .Width = 80,
                       .Alignment = Qt::AlignRight,
                       .Name = "FIYAT"});
    if (!packs) {
      total_col_ = int(columns.size());
      columns.push_back(
          {.Title = GetModulMessageText(997, 1), .Width = 80, .Alignment = Qt::AlignRight, .Name = "TOPLAM"});
    }
    grid_->SetColumns(columns);
    grid_->SetLinesPerRow(std::max(1, matrix_.RowFeatures().OzellikSayisi()));
    // Hidden matrix rows get no record, so a record must be translated through shown_ before it is
    // used on the matrix. With four rows of which row 1 is hidden, shown_ is 0, 2, 3, and record 1
    // means row 2.
    shown_.clear();
    for (int row = 0; row < int(matrix_.Rows().size()); ++row)
      if (!matrix_.Rows()[row].hidden) shown_.push_back(row);
    grid_->OnCanEdit = [this](int record, int column) { return CanEditCell(record, column); };
    grid_->OnCellEdited = [this](int record, int column) { CellEdited(record, column); };
    grid_->OnDblClick = [this] {
      const int record = grid_->FocusedRecord();
      // A double click counts only in the include column and not on the totals row, whose record
      // number equals shown_.size().
      if (grid_->FocusedColumn() != include_col_ || record < 0 || record >= int(shown_.size())) return;
      matrix_.ToggleInclude(shown_[record]);
      FillMatrix();
    };
    grid_->OnFocusRowChanged = [this] { ShowCellStatus(); };
    QAction* clear = grid_->PopupMenu().Add("mnMiktarSifir", StockText(msg::kClearQuantities), [this] {
      const int column = grid_->FocusedColumn() - first_value_col_;
      if (column < 0 || column >= int(matrix_.Columns().size())) return;
      matrix_.ClearColumn(column);
      FillMatrix();
    });
    // Offered over a value column only, and named after it.
    grid_->PopupMenu().OnPopup = [this, clear] {
      const int column = grid_->FocusedColumn() - first_value_col_;
      const bool value = column >= 0 && column < int(matrix_.Columns().size());
      clear->setVisible(value);
      if (value)
        clear->setText(matrix_.Columns()[column].code + " " + matrix_.Columns()[column].description +
                       " için Miktarları Sıfırla ");
    };
    FillMatrix();
    return true;
  }

  // Decides for the grid and again for CellEdited. The totals row is refused by the range test. A
  // value cell needs a code, as without one there is no variant to take a quantity. The row total
  // can be typed only with packs; otherwise it is a plain sum.
  bool CanEditCell(int record, int column) const {
    if (record < 0 || record >= int(shown_.size())) return false;
    const AssortmentMatrix::Row& row = matrix_.Rows()[shown_[record]];
    const int value = column - first_value_col_;
    if (value >= 0 && value < int(matrix_.Columns().size())) return !row.codes[value].isEmpty();
    return column == price_col_ || (matrix_.IsAsorti() && (column == total_col_ || column == sets_col_));
  }

  void CellEdited(int record, int column) {
    // A cell that may not be edited is put back by filling the grid from the matrix.
    if (!CanEditCell(record, column)) return FillMatrix();
    const int row = shown_[record];
    const double entered = grid_->Value(record, column).toDouble();
    status_->SetCaption({});
    QString refusal;
    if (column == total_col_ && matrix_.IsAsorti()) {
      // The matrix turns a typed total into cell quantities and can refuse it. The message appears
      // only if it also gives a reason, and FillMatrix below shows the matrix's own figures again
      // in either case.
      if (!matrix_.ApplyRowTotal(row, entered, refusal) && !refusal.isEmpty()) ShowMesaj(refusal, mkError);
    } else if (column == sets_col_) {
      matrix_.ApplyRowSetCount(row, entered);
    } else if (column == price_col_) {
      // Rows() hands out constant rows, so the cast is needed to put the price into the row
      // itself. No method of the matrix runs for it.
      const_cast<AssortmentMatrix::Row&>(matrix_.Rows()[row]).price = entered;
    } else if (column >= first_value_col_) {
      // This test must stay last: the price column lies after the values and would pass it too.
      // With values in 4 to 6 and the price in 7, a typed price would otherwise arrive as the
      // quantity of a fourth value.
      matrix_.SetCell(row, column - first_value_col_, entered);
    }
    FillMatrix();
  }

  // Leaving the edit gives its number to every shown row, replacing what was typed row by row;
  // hidden rows are not touched.
  void SetAllSets() {
    if (mode_ != Mode::kAssortment || !matrix_.IsAsorti()) return;
    for (const int row : shown_) matrix_.ApplyRowSetCount(row, sets_->AsFloat());
    FillMatrix();
  }

  // On the totals row the status line keeps its last text. A balance is shown only without packs,
  // over a value cell with a code for which the matrix knows a balance; a null pointer from
  // Balance leaves the line empty.
  void ShowCellStatus() {
    const int record = grid_->FocusedRecord();
    if (mode_ != Mode::kAssortment || record < 0 || record >= int(shown_.size())) return;
    const int column = grid_->FocusedColumn();
    const int value = column - first_value_col_;
    if (column == price_col_) return status_->SetCaption(GetModulMessageText(3339, 1));
    if (matrix_.IsAsorti() || value < 0 || value >= int(matrix_.Columns().size()))
      return status_->SetCaption({});
    const QString code = matrix_.Rows()[shown_[record]].codes[value];
    const double* balance = code.isEmpty() ? nullptr : matrix_.Balance(code);
    status_->SetCaption(balance
                            ? GetModulMessageText(3338, 1, code, request_.DepoKodu, QString::number(*balance))
                            : QString());
  }

  void FillMatrix() {
    const int values = int(matrix_.Columns().size());
    // One record more than the shown rows, for the totals at the end.
    grid_->SetRowCount(int(shown_.size()) + 1);
    for (int record = 0; record < int(shown_.size()); ++record) {
      const AssortmentMatrix::Row& row = matrix_.Rows()[shown_[record]];
      if (matrix_.IsAsorti()) {
        grid_->SetCells(0, record, row.label);
        grid_->SetCells(include_col_, record, row.included ? "1" : "0");
        grid_->SetCells(sets_col_, record, row.sets);
      } else {
        // Without packs the label holds one part for each row feature, separated by line breaks,
        // and each part goes to that feature's column.
        const QStringList labels = row.label.split('\n');
        for (int f = 0; f < labels.size(); ++f) grid_->SetCells(f, record, labels[f]);
      }
      // A cell without a code stays null instead of 0. Paint tells the two apart by isNull, so 0
      // must not be written here. A price of 0 is shown as empty too.
      for (int c = 0; c < values; ++c)
        grid_->SetCells(first_value_col_ + c, record,
                        row.codes[c].isEmpty() ? QVariant() : QVariant(row.cells[c]));
      grid_->SetCells(price_col_, record, row.price == 0 ? QVariant() : QVariant(row.price));
      grid_->SetCells(total_col_, record, matrix_.RowTotal(shown_[record]));
    }
    const int totals = int(shown_.size());
    grid_->SetCells(0, totals, GetModulMessageText(997, 1));
    for (int c = 0; c < values; ++c) grid_->SetCells(first_value_col_ + c, totals, matrix_.ColumnTotal(c));
    grid_->SetCells(total_col_, totals, matrix_.GrandTotal());
  }

  void Paint(int record, int column, CellStyle& style) const {
    if (mode_ == Mode::kSets) return;
    if (mode_ == Mode::kAssortment) {
      const int value = column - first_value_col_;
      if (value >= 0 && value < int(matrix_.Columns().size()))
        style.text = grid_->Value(record, column).isNull() ? QColor(Qt::red) : QColor(Qt::blue);
      if (record == int(shown_.size())) style.background = QColor(230, 230, 230);
      return;
    }
    // A text that is no number gives 0 and so gets no colour. Column 0 is the quantity in both
    // remaining modes, but column 1 is the balance only in the fixed one, hence the extra test of
    // the mode below.
    const double value = grid_->Value(record, column).toDouble();
    if (column == kQuantity && value != 0) style.background = QColor(Qt::green);
    if (mode_ == Mode::kFixed && column == kStockBalance && value != 0)
      style.background = value > 0 ? QColor(192, 220, 192) : QColor(Qt::red);
  }

  void AddRow() {
    grid_->SetRowCount(grid_->RecordCount() + 1);
    grid_->FocusRecord(grid_->RecordCount() - 1);
  }

  void DeleteRow() {
    const int record = grid_->FocusedRecord();
    if (record < 0) return;
    // The last row is emptied instead of removed, so that the dynamic entry keeps a row to type
    // in.
    if (grid_->RecordCount() > 1) return grid_->DeleteRow(record);
    for (int column = 0; column < grid_->ColumnCount(); ++column) grid_->SetCells(column, record, QVariant());
  }

  bool FixedLines(std::vector<TKombinasyonKalemRec>& lines) const {
    for (int record = 0; record < grid_->RecordCount(); ++record) {
      const double quantity = grid_->Value(record, kQuantity).toDouble();
      const QString code = grid_->Value(record, kCode).toString();
      const int key = int(GetInputValue(InputKind::kKey, code, {}));
      // A row with a key goes out even with quantity 0, so that the caller learns that its line
      // was emptied. If the input had 5 under key 12 and the user types 0, a line with quantity 0
      // and key 12 results. Rows with neither are skipped.
      if (quantity == 0 && key == 0) continue;
      TKombinasyonKalemRec line{.Miktar = quantity, .HazirYapKod = code.left(15), .KeyValue = key};
      for (int c = 1; c <= features_.OzellikSayisi(); ++c)
        line.Yapilandirmalar.push_back(
            {.OzKod = features_.GetOzellikler(c - 1).Kod,
             .DegerKod = features_.GetOzKalDet(combinations_[record], c).DegerKod});
      lines.push_back(std::move(line));
    }
    return true;
  }

  // A value typed for a dynamic feature is stored with the lines, or not at all.
  bool DynamicLines(std::vector<TKombinasyonKalemRec>& lines) const {
    // The lines are gathered here and handed over only after the commit, so a failure or an
    // incomplete row leaves the caller's list as it was.
    std::vector<TKombinasyonKalemRec> made;
    std::vector<QStringList> seen;
    try {
      Transaction transaction;
      for (int record = 0; record < grid_->RecordCount(); ++record) {
        const double quantity = grid_->Value(record, 0).toDouble();
        // Rows without a quantity are skipped before their values are looked at, so an added row
        // that was never filled does not withdraw the others.
        if (quantity == 0) continue;
        TKombinasyonKalemRec line{.Miktar = quantity};
        QStringList values;
        for (int c = 0; c < features_.OzellikSayisi(); ++c) {
          const TEsnOzellik& feature = features_.GetOzellikler(c);
          // Only the first line of the cell's text counts, trimmed and cut to 15 characters. The
          // same shortened value is looked up, stored and put into the line, so the three agree.
          const QString value = grid_->Value(record, 1 + c).toString().section('\n', 0, 0).trimmed().left(15);
          // A row without a value withdraws the whole output, and the values typed for it.
          if (value.isEmpty()) return false;
          // Drop-down values come from ESNOZTRA already and need no insert. A typed value is
          // stored once, with its own text as the description: if two rows type the same new
          // value, the second finds the first's record within the transaction.
          if (grid_->ColumnAt(1 + c).GridColumnType != CtypeDropDown &&
              !QueryExists("SELECT 1 FROM ESNOZTRA WHERE OZKOD = $0 AND DEGERKOD = $1", feature.Kod, value))
            ExecuteSQL("INSERT INTO ESNOZTRA (OZKOD,DEGERKOD,DEGERACIK) VALUES ($0,$1,$1)", feature.Kod,
                       value);
          line.Yapilandirmalar.push_back({.OzKod = feature.Kod, .DegerKod = value});
          values << value;
        }
        // The values are compared one by one, so that "1","23" and "12","3" stay two rows.
        if (std::ranges::find(seen, values) != seen.end()) continue;
        seen.push_back(values);
        made.push_back(std::move(line));
      }
      transaction.Commit();
    } catch (const std::exception& error) {
      ShowError(QString::fromUtf8(error.what()));
      return false;
    }
    std::ranges::move(made, std::back_inserter(lines));
    return true;
  }

  // The form keeps its own copy of the request, but the calling document that FatObj points to is
  // not copied and must live as long as the form.
  CombinationRequest request_;
  QString stock_name_;
  // The price group and the project of the assortment entry, which lines must share to be summed.
  QString price_group_;
  QString project_;
  TEsnOzellikler features_;
  // The combination number, counted from 1, of each record of the fixed entry. Whatever reorders
  // the grid's rows must reorder this as well.
  std::vector<int> combinations_;
  Mode mode_ = Mode::kDynamic;
  bool ok_ = false;
  TKavrelCxGrid* grid_ = nullptr;
  AssortmentMatrix matrix_;
  AssortmentSets sets_model_;
  QWidget* sets_panel_ = nullptr;
  QWidget* price_group_panel_ = nullptr;
  TCustomEdit* price_group_edit_ = nullptr;
  TKavLabel* price_group_name_ = nullptr;
  TCustomEdit* warehouse_ = nullptr;
  TCustomEdit* project_edit_ = nullptr;
  std::vector<int> shown_;  // the matrix rows that the grid shows, the totals after them
  // Column numbers of the matrix, set by BuildAssortment. They mean nothing in the other modes, so
  // handlers check mode_ before they use them or are connected only by that method.
  int first_value_col_ = 0, price_col_ = 0, total_col_ = 0, sets_col_ = -1, include_col_ = -1;
  TKavLabel* sets_label_ = nullptr;
  TKavLabel* code_label_ = nullptr;
  TKavLabel* name_label_ = nullptr;
  TCustomEdit* sets_ = nullptr;
  TKavLabel* status_ = nullptr;
  QWidget* add_ = nullptr;
  QWidget* remove_ = nullptr;
  QWidget* to_dynamic_ = nullptr;
  QWidget* to_fixed_ = nullptr;
};

}  // namespace

// Gives true only when the user pressed OK and the lines could be collected. False covers a stock
// that could not be prepared, a cancelled form and a dynamic entry that was refused. New lines are
// added to the end of the list, which is not cleared first.
bool ShowCombinationForm(const CombinationRequest& request, std::vector<TKombinasyonKalemRec>& lines) {
  TfrmComb form(request);
  if (!form.PrepForm()) return false;
  if (form.ShowModal() != mrOk) return false;
  return form.FillOutList(lines);
}
