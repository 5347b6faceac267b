#include "stock/pricing/lists/price_list_form.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>

#include "controls/edits/check_box.h"
#include "controls/edits/combo_box.h"
#include "controls/edits/custom_edit.h"
#include "controls/edits/screen.h"
#include "controls/grids/column_customization.h"
#include "controls/grids/grid_nodes.h"
#include "controls/lookups/lookup.h"
#include "controls/lookups/lookup_button.h"
#include "controls/restrictions/view_kisit.h"
#include "controls/shared/background_worker.h"
#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/versions.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "core/rights/date_locks.h"
#include "core/rights/program_rights.h"
#include "core/session/session.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/xquery.h"
#include "forms/links/form_link.h"
#include "forms/links/link_factory.h"
#include "platform/base/scope_exit.h"
#include "platform/ui/focus.h"
#include "platform/ui/guard.h"
#include "platform/ui/popup_menu.h"
#include "stock/pricing/lists/price_reflection.h"
#include "stock/reports/stock_pre_query.h"

namespace {

namespace msg {
constexpr int kCaption = -93601;
constexpr int kUnit = 757;
constexpr int kUnit4 = 2078;
constexpr int kUnit5 = 2079;
constexpr int kCalculations[] = {2883, 2884, 2441, 2885, 2886};
constexpr int kMargin = 1227;
constexpr int kCode = 2826;
constexpr int kPriceType = 2112;
constexpr int kDescription = 1746;
constexpr int kType = 2966;
constexpr int kStart = 953;
constexpr int kEnd = 954;
constexpr int kGroup = 1229;
constexpr int kGroupLookup = 1472;
constexpr int kGroupCode = 1474;
constexpr int kGroupName = 1473;
constexpr int kSaved = 2132;
constexpr int kChoose = 2856;
constexpr int kBusinessUnit = 1907;
constexpr int kBranch = 1588;
constexpr int kStockCode = 1054;
constexpr int kStockName = 507;
constexpr int kPriceCode = 1202;
constexpr int kRestriction = 2855;
constexpr int kCopyAll = 2137;
constexpr int kCopyChosen = 2953;
constexpr int kAskDecisions = 2963;
constexpr int kAllDecisions = 2964;
constexpr int kDecisionsSaved = 2474;
constexpr int kSaveDecisions = 2475;
constexpr int kSaveAllDecisions = 2961;
constexpr int kSaveChosenDecisions = 2962;
constexpr int kStatusItem = 2970;
constexpr int kPurchaseType = -194;
constexpr int kSaleType = -195;
constexpr int kPrice = 511;  // to 514
constexpr int kNoExportRight = -7032;
constexpr int kListsFailed = -95202;
constexpr int kNoRows = -1429;
constexpr int kNoLists = 2956;
constexpr int kNoListRows = 2957;
constexpr int kStockCardProgram = 16;
constexpr int kVariantProgram = 341;
constexpr int kRecordCount = -6230;
constexpr int kSaveRunning = 2951;
constexpr int kDropPrices = 2113;
constexpr int kDropOptions = -96506;
constexpr int kHeaderSaved = -97475;
constexpr int kPageNotReached = -97476;
constexpr int kLeave = -1401;
constexpr int kListCodeHint = 2877;
constexpr int kSupplier = 587;
constexpr int kPriceCodeTitle = 1212;
constexpr int kPriceCodeName = 592;
// The stock grid's columns, by the data source's column numbers.
constexpr int kStockColumns[] = {2856, 1054, 507,  1991, 2398, 2038, 2887, 1202, 587,
                                 2710, 1960, 1961, 1962, 1963, 521,  2888, 2889};
}  // namespace msg

// The stock grid's columns that only some lists show.
constexpr int kVariantColumns[] = {3, 4, 5};
constexpr int kPricedColumn = 6;
constexpr int kPurchaseCurrencyColumn = 15;
constexpr int kSaleCurrencyColumn = 16;
constexpr int kMarginPosition = 5;  // fhtKarMarji, the entry after the five calculations

// The footer of a check column counts its rows.
QString CountFooter() { return '"' + GetMessageText(msg::kRecordCount) + "\" : #,####"; }

constexpr TDateTime kGridEmptyDate = 2.0;

void AddViewActions(TKavrelCxGrid& grid);

const LookupRequest kGroupLookup{
    "FIATGRUP", {{"FGRUP", msg::kGroupCode}, {"GACIKLAMA", msg::kGroupName}}, msg::kGroupLookup};
const LookupRequest kPriceCodeLookup{
    "STOKFIATKOD", {{"FIYATKODU", msg::kPriceCodeTitle}, {"ACIKLAMA", msg::kPriceCodeName}}, msg::kPriceCode};
const LookupRequest kSupplierLookup{"CASABIT", {{"CARI_KOD", -618}, {"CARI_ISIM", -243}}, msg::kSupplier};

// A field left with a value that its table does not hold keeps the focus, and says nothing.
void RequireRow(const QString& sql, const QString& value) {
  if (!value.isEmpty() && !QueryExists(TXQuery::SQLWithNoLock(sql + SQLQuotedStr(value)))) Abort();
}

// Caption message of a price grid column by its code, 0 for none.
constexpr int kPriceCaptions[39] = {2856, 1054, 507,  1982, 2401, 1202, -6212, 757,  603,  -807,
                                    2117, 2118, 779,  2119, 2120, 779,  2121,  2122, 779,  2123,
                                    2124, 0,    2117, 2127, 779,  2119, 2128,  779,  2121, 2129,
                                    779,  2123, 2130, 2472, 592,  2471, 0,     1213, 1214};

// Over the rows of the price data manager, a column a code.
class PriceRowsSource : public GridSource {
 public:
  PriceRowsSource(TStokFiyatDataManager& rows, std::vector<int> codes)
      : rows_(rows), codes_(std::move(codes)) {}
  int RecordCount() const override { return int(rows_.StokFiyatList().size()); }
  QVariant Value(int record, int column) const override {
    return PriceCell(*rows_.StokFiyatList()[record], codes_[column]);
  }
  void SetValue(int record, int column, const QVariant& value) override {
    SetPriceCell(*rows_.StokFiyatList()[record], codes_[column], value);
  }

 private:
  TStokFiyatDataManager& rows_;
  std::vector<int> codes_;
};

class BranchSource : public GridSource {
 public:
  explicit BranchSource(std::vector<std::unique_ptr<TSubeSecimData>>& rows) : rows_(rows) {}
  int RecordCount() const override { return int(rows_.size()); }
  QVariant Value(int record, int column) const override { return SubeDataValue(rows_, record, column); }
  void SetValue(int record, int column, const QVariant& value) override {
    SetSubeDataValue(rows_, record, column, value);
  }

 private:
  std::vector<std::unique_ptr<TSubeSecimData>>& rows_;
};

class StockSource : public GridSource {
 public:
  explicit StockSource(std::vector<std::unique_ptr<TStokSecimData>>& rows) : rows_(rows) {}
  int RecordCount() const override { return int(rows_.size()); }
  QVariant Value(int record, int column) const override { return StokDataValue(rows_, record, column); }
  void SetValue(int record, int column, const QVariant& value) override {
    SetStokDataValue(rows_, record, column, value);
  }

 private:
  std::vector<std::unique_ptr<TStokSecimData>>& rows_;
};

}  // namespace

TFrmStokFiyatYonetim::TFrmStokFiyatYonetim(const FormOrigin& origin)
    : TFormChild(origin), editor_(std::make_unique<PriceListEditor>()) {
  Tag = msg::kCaption;
}

TFrmStokFiyatYonetim::TFrmStokFiyatYonetim(const FormOrigin& origin, const QString& side, const QString& list,
                                           TDateTime start)
    : TFormChild(origin),
      editor_(std::make_unique<PriceListEditor>(PriceListEditor::Workflow{side, list, start})) {
  Tag = msg::kCaption;
  // The approver's window opens sizeable in the middle of the screen.
  SetDialogStyle({.screen_centre = true});
}

TFrmStokFiyatYonetim::~TFrmStokFiyatYonetim() { worker_.reset(); }

void TFrmStokFiyatYonetim::BuildScreen() {
  SetContent(Column{
      ToolBar{
          ToolButton("tbListelerim", -97980).As(lists_button_).OnClick([this] {
            lists_menu_->PopupBelow(*lists_button_);
          }),
          ToolButton("tbYeni", -97981).OnClick([this] {
            if (MayStartAfresh(false)) ResetForm();
          }),
          ToolButton("tbFiyatSecenek", -97982).OnClick([this] { GoTo(options_page_); }),
          ToolButton("tbSubeSecim", -97983).Visible(editor_->Detailed()).OnClick([this] {
            GoTo(branch_page_);
          }),
          ToolButton("tbStokSecim", -97984).OnClick([this] { GoTo(stock_page_); }),
          ToolButton("tbFiyatGiris", -97985).OnClick([this] { GoTo(price_page_); }),
      }
          .Name("TBIslemler")
          .As(tools_)
          .Visible(!editor_->InWorkflow()),
      Tabs{
          Page(-97555, OptionsPage()).Name("tsFiyatSecenek").As(options_page_),
          Page(-97554, BranchPage()).Name("tsSubeSecim").As(branch_page_).Visible(false),
          Page(-97553, StockPage()).Name("tsStokSecim").As(stock_page_).Visible(false),
          Page(-97552, PricePage()).Name("tsFiyatGiris").As(price_page_).Visible(false),
          Page(-97500, ListsPage()).Name("tsFiyatListelerim").As(lists_page_),
      }
          .Name("pcStokFiyatYonetim")
          .As(pages_),
      Buttons{
          Check("chkEsnekYapilandirBazindaTanim", -97551).As(variants_).Visible(false),
          Spacer(),
          Button("btnIleri", -97550).As(next_).Default().OnClick([this] { Next(); }),
      }
          .Name("pnlAlt")
          .As(bottom_),
  });
  // Insert starts a new list, post saves the header of the list being edited, delete deletes it.
  UseRecordCommands({0, 0, 0, 0, 1, 0, 1, 1});
  resize(1000, 640);
  lists_menu_ = new TPopupMenu(this, "pmListelerim");
  lists_menu_->Add("mnListelerimAlis", GetMessageText(-97549), [this] { RefreshListelerim(lftAlis); });
  lists_menu_->Add("mnListelerimSatis", GetMessageText(-97548), [this] { RefreshListelerim(lftSatis); });
  lists_menu_->Add("mnListelerimHepsi", GetMessageText(-97547), [this] { RefreshListelerim(lftAlisSatis); });
  BuildMenus();
  // What the empty grids say.
  for (TKavrelCxGrid* grid : {branch_grid_, stock_grid_, price_grid_})
    grid->NoDataText = GetMessageText(msg::kNoRows);
  lists_grid_->NoDataText = GetMessageText(msg::kNoLists);
  list_rows_grid_->NoDataText = GetMessageText(msg::kNoListRows);
  AddViewActions(*lists_grid_);
  AddViewActions(*list_rows_grid_);
  const auto open_date = [](QString& text) {
    if (text == DateToStr(kGridEmptyDate)) text.clear();
  };
  lists_grid_->SetOnGetDisplayText([this, open_date](int, int column, QString& text) {
    if (lists_grid_->ColumnAt(column).DataField == "BITTAR") open_date(text);
  });
  // Chosen by its tab the first time, the lists page shows the lists of both sides.
  pages_->OnChange = [this] {
    if (pages_->ActivePage() == lists_page_ && !lists_shown_) RefreshListelerim(lftAlisSatis);
    UpdatePageTabs();
  };
  PrepareStokKisit();
  restriction_->OnNeedGuide = [](const Restriction::Field& field, QString& value) {
    LookupRequest values{"STOKANATOPLAM", {{"DISTINCT " + field.name, field.description}}, field.description};
    if (const LookupChoice choice = OpenLookup(values)) value = choice.Key();
  };
  // The restriction folds away under its title.
  if (auto* folding = findChild<QGroupBox*>("pnlIleriKisit")) {
    folding->setCheckable(true);
    folding->setChecked(true);
    Connect(folding, &QGroupBox::toggled, this, [this](bool open) { restriction_->setVisible(open); });
  }
  // Only a branch that may be chosen takes a tick.
  branch_grid_->OnCanEdit = [this](int record, int column) {
    const auto& rows = editor_->SubeRows();
    return column == 0 && record >= 0 && record < int(rows.size()) && rows[record]->IsEditable;
  };
  for (const char* button : {"rbFiyatListeKod", "rbKaynakFiyatListeKod"})
    if (auto* lookup = findChild<QWidget*>(button)) lookup->setToolTip(GetMessageText(msg::kListCodeHint));
  ShowOptions();
  if (editor_->InWorkflow()) {
    options_page_->SetTabVisible(false);
    lists_page_->SetTabVisible(false);
    next_->setVisible(false);
    BuildFiyatGrid();
    editor_->LoadFiyatlar();
    BindPrices();
    price_page_->SetTabVisible(true);
    pages_->SetActivePage(price_page_);
  }
  UpdatePageTabs();
}

Node TFrmStokFiyatYonetim::OptionsPage() {
  std::vector<Choice> types;
  for (const auto& [text, value] : editor_->PriceTypes()) types.emplace_back(text, QString::number(value));
  std::vector<Choice> sources;
  for (const auto& [text, value] : editor_->SourceTypes()) sources.emplace_back(text, QString::number(value));
  std::vector<Choice> calculations;
  for (const int message : msg::kCalculations) calculations.emplace_back(message, int(calculations.size()));
  Row unit_row{};
  std::vector<Node> unit_nodes;
  const int unit_messages[5] = {msg::kUnit, msg::kUnit, msg::kUnit, msg::kUnit4, msg::kUnit5};
  for (int i = 0; i < 5; ++i)
    unit_nodes.push_back(Check("cblistOlcuBirim" + QString::number(i + 1),
                               i < 3 ? QString::number(i + 1) + ". " + GetMessageText(unit_messages[i])
                                     : GetMessageText(unit_messages[i]))
                             .As(units_[i]));
  std::vector<Node> currency_nodes;
  currencies_.assign(editor_->Currencies().size(), nullptr);
  for (int i = 0; i < editor_->Currencies().size(); ++i)
    currency_nodes.push_back(
        Check("cblistDoviz" + QString::number(i), editor_->Currencies()[i].section('=', 1))
            .As(currencies_[i]));
  return Column{
      Group(-97546,
            Fields({
                       {Label(msg::kCode),
                        Edit("neFiyatListeKod")
                            .As(code_)
                            .MaxLength(kPriceListCodeLength)
                            .Visible(editor_->Detailed())
                            .Button("rbFiyatListeKod", [this] { ListCodeLookup(code_, type_); })
                            .OnExit([this] { LoadFiyatListesi(); })},
                       {Label(msg::kDescription), Edit("dbFiyatListeAcik").As(description_).Width(40)},
                       {Label(msg::kType), Combo("cmbFiyatTipi", types).As(type_)},
                       {Label(msg::kStart), Date("dtBasTar").Calendar().As(start_).OnExit([this] {
                          PnlFiyatBilgiDetaysizExit();
                        })},
                       {Label(msg::kEnd),
                        Date("cxBitTar").Calendar().As(end_).OnExit([this] { PnlFiyatBilgiDetaysizExit(); })},
                       {Label(msg::kGroup),
                        Edit("FiyatGrup").As(group_).Lookup(kGroupLookup, "FiyatGrupRhb").OnExit([this] {
                          RequireRow("SELECT FGRUP FROM FIATGRUP WHERE FGRUP = ", group_->Text().trimmed());
                          PnlFiyatBilgiDetaysizExit();
                        })},
                   })
                .Columns(2))
          .Name("PnlTemelBilgi"),
      Group(-97545,
            Fields({
                       {Check("chkFiyatKaynakListedenGetir", -97544)
                            .As(from_source_)
                            .OnChange([this] { SourceRule(); })
                            .OnExit([this] { SourceRule(); })},
                       {Label(-97543), Combo("cmbKaynakFiyatTipi", sources).As(source_type_).OnChange([this] {
                          SourceTypeRule();
                        })},
                       {Label(msg::kCode), Edit("neKaynakFiyatListeKod")
                                               .As(source_code_)
                                               .Visible(editor_->Detailed())
                                               .Button("rbKaynakFiyatListeKod",
                                                       [this] { ListCodeLookup(source_code_, source_type_); })
                                               .OnExit([this] {
                                                 const QString code = source_code_->Text().trimmed();
                                                 const int side = source_type_->Value().isEmpty()
                                                                      ? lftAlisSatis
                                                                      : source_type_->Value().toInt();
                                                 if (!code.isEmpty() &&
                                                     !FiyatListeKoduVarMi(code,
                                                                          static_cast<unsigned char>(side)))
                                                   Abort();
                                               })},
                       {Label(msg::kStart),
                        Date("dtKaynakBasTar").Calendar().As(source_start_).Visible(!editor_->Detailed())},
                       {Label(msg::kEnd),
                        Date("dtKaynakBitTar").Calendar().As(source_end_).Visible(!editor_->Detailed())},
                       {Label(msg::kGroup), Edit("neKaynakFiyatGrup")
                                                .As(source_group_)
                                                .Visible(!editor_->Detailed())
                                                .Lookup(kGroupLookup, "rbkaynakFiyatGrup")
                                                .OnExit([this] {
                                                  RequireRow("SELECT FGRUP FROM FIATGRUP WHERE FGRUP = ",
                                                             source_group_->Text().trimmed());
                                                })},
                   })
                .Columns(2)),
      Group(-97541, Fields({
                               {Check("chkFiyatDegistirilsin", -97542)
                                    .As(change_)
                                    .OnChange([this] { ChangeRule(); })
                                    .OnExit([this] { ChangeRule(); })},
                               {Label(-97541),
                                Combo("cmbHesaplamaTipi", calculations).As(calculation_).OnChange([this] {
                                  ChangeRule();
                                })},
                               {Label(-97540), Number("neHesaplamaDeger", kdstOran).As(value_)},
                           })
                        .Columns(3)),
      Group(-97539, Row{Row(unit_nodes), Spacer(), CheckAllButtons("Olcu", units_)})
          .Name("GrpOlcuBirim")
          .Visible(editor_->Detailed()),
      Group(-97538, Row{Row(currency_nodes), Spacer(), CheckAllButtons("Doviz", currencies_)}),
  };
}

// "&Hepsi" ticks every item of a list, "Hiç&biri" none.
template <typename Boxes>
Node TFrmStokFiyatYonetim::CheckAllButtons(const QString& list, Boxes& boxes) {
  const auto tick = [&boxes](bool on) {
    for (TKavCheckBox* box : boxes) box->SetChecked(on);
  };
  return Row{Button("btn" + list + "Hepsi", -97559).OnClick([tick] { tick(true); }),
             Button("btn" + list + "Hicbiri", -97560).OnClick([tick] { tick(false); })};
}

Node TFrmStokFiyatYonetim::BranchPage() {
  return Column{
      Label("").Name("pnlInfoStokFiyat1").As(info_[0]),
      Buttons{
          Button("tbSubeTumunuSec", -97531).OnClick([this] {
            for (auto& row : editor_->SubeRows())
              if (row->IsEditable) row->Secim = false;
            branch_grid_->CheckAll(0, true);
            branch_grid_->ApplyChanges();
          }),
          Button("tbSubeTumunuKaldir", -97537).OnClick([this] {
            for (auto& row : editor_->SubeRows())
              if (row->IsEditable) row->Secim = false;
            branch_grid_->ApplyChanges();
          }),
          Spacer(),
      },
      ListGrid({{.Title = msg::kChoose,
                 .GridColumnType = CtypeBoolean,
                 .FooterKind = fkCount,
                 .FooterFormat = CountFooter(),
                 .EnableEditing = true,
                 .Width = 60},
                {.Title = msg::kBusinessUnit, .Width = 80},
                {.Title = msg::kBranch, .Width = 80},
                {.Title = -97536, .Width = 160, .TakesSpareRoom = true}})
          .Name("cxSubeSecim")
          .As(branch_grid_)
          .Stretch(),
  };
}

Node TFrmStokFiyatYonetim::StockPage() {
  GridColumns columns;
  for (const int caption : msg::kStockColumns) columns.push_back({.Title = caption});
  columns[0].GridColumnType = CtypeBoolean;
  // The count comes with the stocks that it counts.
  columns[0].FooterFormat = CountFooter();
  columns[0].EnableEditing = true;
  columns[0].Width = 60;
  columns[2].TakesSpareRoom = true;
  return Column{
      Label("").Name("pnlInfoStokFiyat2").As(info_[1]),
      Group(-97535, Fields({{Label(msg::kRestriction), ViewKisit("VkStokSecim").As(restriction_)}}))
          .Name("pnlIleriKisit"),
      Group(
          -97534,
          Fields(
              {
                  {Label(msg::kPriceCode),
                   Edit("FiyatKodu").As(price_code_).Lookup(kPriceCodeLookup, "rhbFiyatKodu").OnExit([this] {
                     PriceCodeLeft();
                   })},
                  {Label(msg::kSupplier),
                   Edit("neSaticiKod").As(supplier_).Lookup(kSupplierLookup, "rhbSaticiKod").OnExit([this] {
                     SupplierLeft();
                   })},
                  {Check("chkFiyatBilgisiOlanStoklar", -97533).As(priced_only_)},
              })
              .Columns(3))
          .Name("pnlEkKisitlar"),
      Buttons{
          Button("tbKayitlariGetir", -97532).OnClick([this] { FetchStocks(); }),
          Button("tbStokTumunuSec", -97531).OnClick([this] { MarkStocks(false); }),
          Button("tbStokTumunuKaldir", -97530).OnClick([this] {
            for (auto& row : editor_->StokRows()) row->Secim = false;
            stock_grid_->ApplyChanges();
          }),
          Button("tbFiyatTanimli", -97529).OnClick([this] { MarkStocks(true); }),
          Spacer(),
      },
      ListGrid(columns).Name("cxStokSecim").As(stock_grid_).Stretch(),
  };
}

Node TFrmStokFiyatYonetim::PricePage() {
  const bool workflow = editor_->InWorkflow();
  return Column{
      Label("").Name("pnlInfoStokFiyat3").As(info_[2]),
      Buttons{
          Button("tbFiyatTumunuSec", -97531).Visible(!workflow).As(mark_button_).OnClick([this] {
            MarkAll(true);
          }),
          Button("tbFiyatTumunuKaldir", -97530).Visible(!workflow).As(unmark_button_).OnClick([this] {
            MarkAll(false);
          }),
          Button("tbExcelGonder", -96501).Visible(!workflow).OnClick([this] { ExportPrices(); }),
          Button("tbExcelOku", -96502).Visible(!workflow).As(import_button_).OnClick([this] {
            editor_->ImportFiyatlar();
            BuildFiyatGrid();
            BindPrices();
          }),
          Button("tbSatirlaraYansit", -96503).Visible(!workflow).As(reflect_button_).OnClick([this] {
            reflect_menu_->PopupBelow(*reflect_button_);
          }),
          Button("tbDurumDegistir", -96504).Visible(workflow).As(status_button_).OnClick([this] {
            status_menu_->PopupBelow(*status_button_);
          }),
          Button("tbKaydet", workflow ? GetMessageText(msg::kSaveDecisions) : GetMessageText(-96505))
              .As(save_button_)
              .OnClick([this] { save_menu_->PopupBelow(*save_button_); }),
          Spacer(),
      }
          .Name("TBFiyatGirisIslemler"),
      ListGrid({}).Name("cxFiyatGiris").As(price_grid_).Stretch(),
  };
}

// The drop-down menus of the price page's tool bar, and the price grid's own.
void TFrmStokFiyatYonetim::BuildMenus() {
  const bool workflow = editor_->InWorkflow();
  reflect_menu_ = new TPopupMenu(this, "pmSatirlaraYansit");
  reflect_menu_->Add("tbYansitSecili", GetMessageText(-97523), [this] { ReflectActiveRow(true); });
  reflect_menu_->Add("tbYansitTum", GetMessageText(-97522), [this] { ReflectActiveRow(false); });
  reflect_menu_->Add("tbFiyatYansit", GetMessageText(-97521), [this] {
    if (!PricesShown()) return;
    if (const auto parameters = FiyatYansitmaParametreleriAl(editor_->Filter())) {
      SeciliSatirlaraFiyatYansit(editor_->Rows(), *parameters);
      price_grid_->ApplyChanges();
    }
  });
  status_menu_ = new TPopupMenu(this, "pmDurumDegistir");
  const std::pair<const char*, int> statuses[] = {{"B", -4756}, {"R", 2971}, {"I", 2972}, {"O", 2973}};
  for (const auto& [letter, message] : statuses)
    status_menu_->Add(
        QString("tbDurum") + letter, GetMessageText(msg::kStatusItem, GetMessageText(message)),
        [this, letter = QString(letter)] {
          if (!PricesShown() || !AskYesNo(GetMessageText(msg::kAllDecisions) + GetMessageText(-603))) return;
          editor_->SetAllDecisions(letter);
          price_grid_->ApplyChanges();
        });
  save_menu_ = new TPopupMenu(this, "pmKaydet");
  save_menu_->Add("tbHepsiniKaydet",
                  workflow ? GetMessageText(msg::kSaveAllDecisions) : GetMessageText(-97520), [this] {
                    if (PricesShown()) Save(fksHepsi);
                  });
  save_menu_->Add("tbSeciliKaydet",
                  workflow ? GetMessageText(msg::kSaveChosenDecisions) : GetMessageText(-97519), [this] {
                    if (PricesShown() && std::ranges::any_of(editor_->Rows().StokFiyatList(),
                                                             [](const auto& row) { return row->Secim(); }))
                      Save(fksSecili);
                  });
  save_menu_
      ->Add("tbDegisenKaydet", GetMessageText(-97518),
            [this] {
              if (PricesShown()) Save(fksDegisen);
            })
      ->setVisible(!workflow);

  TPopupMenu& grid_menu = price_grid_->PopupMenu();
  QAction* mark = grid_menu.Add("pmTumunuSec", GetMessageText(-97517), [this] { MarkAll(true); });
  QAction* unmark = grid_menu.Add("pmTumunuKaldir", GetMessageText(-97516), [this] { MarkAll(false); });
  grid_menu.Add("pmStokKarti", GetMessageText(-97515), [this] { ShowStockCard(); });
  QAction* variant = grid_menu.Add("pmYapKod", GetMessageText(-97514), [this] { ShowVariant(); });
  variant->setVisible(GV().EsnekYapVarMi && editor_->Detailed());
  grid_menu.OnPopup = [this, mark, unmark, variant] {
    const bool browse = editor_->Status() == lftDurumBrowse || editor_->InWorkflow();
    mark->setVisible(!browse);
    unmark->setVisible(!browse);
    variant->setEnabled(editor_->Detailed() && editor_->Options().EsnekYapilandirma);
  };
}

namespace {

// The view commands of a grid of the lists page, each on that grid.
void AddViewActions(TKavrelCxGrid& grid) {
  TPopupMenu& menu = grid.PopupMenu();
  menu.addSeparator();
  const auto toggle = [&menu](const QString& name, const QString& caption, bool checked,
                              std::function<void(bool)> apply) {
    QAction* item = menu.Add(name, caption, {});
    item->setCheckable(true);
    item->setChecked(checked);
    QObject::connect(item, &QAction::toggled, &menu, [apply](bool on) { Guarded([&] { apply(on); }); });
  };
  toggle("actGridLines", "Show Grid &Lines", grid.Table().showGrid(),
         [&grid](bool on) { grid.Table().setShowGrid(on); });
  toggle("actGroupBox", "Show &GroupBox", grid.GroupBoxShown(), [&grid](bool on) { grid.ShowGroupBox(on); });
  toggle("actHeader", "Show &Header", true,
         [&grid](bool on) { grid.Table().horizontalHeader()->setVisible(on); });
  toggle("actAutoWidth", "Column Auto Width", grid.ColumnAutoWidth, [&grid](bool on) {
    grid.ColumnAutoWidth = on;
    grid.ApplyChanges();
  });
  menu.Add("actFullExpand", "Full &Expand", [&grid] { grid.ExpandGroups(true); });
  menu.Add("actFullCollapse", "Full &Collapse", [&grid] { grid.ExpandGroups(false); });
  menu.Add("actBestFit", "Best Fit (all columns)", [&grid] { grid.ApplyBestFit(); });
  menu.Add("actCustomization", "RunTime &Column Customization", [&grid] { ShowColumnCustomization(grid); });
}

}  // namespace

void TFrmStokFiyatYonetim::MarkAll(bool chosen) {
  for (auto& row : editor_->Rows().StokFiyatList()) row->SetSecim(chosen);
  price_grid_->ApplyChanges();
}

bool TFrmStokFiyatYonetim::PricesShown() const {
  return pages_->ActivePage() == price_page_ && editor_->Header() &&
         editor_->Filter().CurrStokFiyatMas == editor_->Header();
}

// Asks with the prices that go to the other rows, and says when they have gone.
void TFrmStokFiyatYonetim::ReflectActiveRow(bool chosen_only) {
  if (!PricesShown()) return;
  const int record = price_grid_->FocusedRecord();
  if (record < 0) return;
  const TStokData& active = *editor_->Rows().StokFiyatList()[record];
  QString question = GetMessageText(chosen_only ? msg::kCopyChosen : msg::kCopyAll);
  const int type = editor_->Options().FiyatTipi;
  const auto lines = [&question](const char* side, const TStokData::Side& prices) {
    for (int n = 0; n < 4; ++n)
      question += kLineBreak + QString(side) + ".Fiyat" + QString::number(n + 1) + " = " +
                  FloatToStrDec(-1, true, prices.Fiyat[n]);
  };
  if (type != lftSatis) lines("A", active.Alis);
  if (type != lftAlis) lines("S", active.Satis);
  if (!AskYesNo(question)) return;
  editor_->ReflectActiveRow(active, chosen_only);
  price_grid_->ApplyChanges();
  ShowInfo(msg::kSaved);
}

const TStokData* TFrmStokFiyatYonetim::FocusedPriceRow() const {
  const int record = price_grid_->FocusedRecord();
  const auto& rows = editor_->Rows().StokFiyatList();
  return record >= 0 && record < int(rows.size()) ? rows[record].get() : nullptr;
}

void TFrmStokFiyatYonetim::ShowStockCard() {
  const TStokData* row = FocusedPriceRow();
  if (!row || row->StokKodu.isEmpty()) return;
  if (!CheckDateLock(4, msg::kStockCardProgram, LockOperation::kView, {.date = Today()})) return;
  TKavFormlinkFactory::GetKavLink(ActStsabit, {row->StokKodu}).LinkExecute();
}

void TFrmStokFiyatYonetim::ShowVariant() {
  const TStokData* row = FocusedPriceRow();
  if (!row || row->YapKod.isEmpty()) return;
  if (!CheckDateLock(4, msg::kVariantProgram, LockOperation::kView, {.date = Today()})) return;
  TKavFormLink link{.ModulNo = 4, .ProgramNo = msg::kVariantProgram, .Controls = {{"dbYapKod", row->YapKod}}};
  link.LinkExecute();
}

// The rows as they are, with the currency and, for detailed lists, the unit numbers, which the grid hides.
void TFrmStokFiyatYonetim::ExportPrices() {
  if (!PricesShown()) return;
  const int program = editor_->Options().FiyatTipi == lftAlis    ? 280
                      : editor_->Options().FiyatTipi == lftSatis ? 281
                                                                 : 336;
  if (!HasExcelExportRight(4, program)) return ShowError(msg::kNoExportRight);
  std::vector<std::pair<int, bool>> shown;
  for (int column = 0; column < int(price_codes_.size()); ++column) {
    const int code = price_codes_[column];
    const bool visible = code == 0 ? false : code == 8 || (code == 6 && editor_->Detailed()) ? true : false;
    if (code == 0 || code == 8 || (code == 6 && editor_->Detailed())) {
      shown.emplace_back(column, price_grid_->ColumnAt(column).ColVisible);
      price_grid_->EditColumn(column).ColVisible = visible;
    }
  }
  const ScopeExit restore([&] {
    for (const auto& [column, visible] : shown) price_grid_->EditColumn(column).ColVisible = visible;
  });
  GridExcelAktar(this, *price_grid_, false);
}

Node TFrmStokFiyatYonetim::ListsPage() {
  const bool detailed = editor_->Detailed();
  const bool variants = detailed && GV().EsnekYapVarMi;
  GridColumns lists{
      {.DataField = "FIYATLISTEKODU", .Title = -97507, .ColVisible = detailed},
      {.DataField = "A_S",
       .Title = -97513,
       .Items = {{"A", GetMessageText(msg::kPurchaseType)}, {"S", GetMessageText(msg::kSaleType)}}},
      {.DataField = "BASTAR", .Title = -97512},
      {.DataField = "BITTAR", .Title = -97511},
      {.DataField = "FIYATLISTEACIK", .Title = -97510, .TakesSpareRoom = true},
      {.DataField = "FIYATGRUBU", .Title = -97509},
      {.DataField = "KAYIT_SUBE_KODU", .Title = -97508},
  };
  GridColumns rows{
      {.DataField = "STOK_KODU", .Title = msg::kStockCode},
      {.DataField = "STOK_ADI", .Title = msg::kStockName, .TakesSpareRoom = true},
      {.DataField = "FIYATLISTEKODU", .Title = -97507, .ColVisible = detailed},
      {.DataField = "YAPKOD", .Title = 1982, .ColVisible = variants},
      {.DataField = "YAPACK", .Title = 2401, .ColVisible = variants},
      {.DataField = "CLC_OLCUBR", .Title = -97506, .ColVisible = detailed},
      {.DataField = "CLC_DOVIZISIM", .Title = -97505},
  };
  for (int n = 1; n <= 4; ++n)
    rows.push_back(
        {.DataField = "FIYAT" + QString::number(n), .Title = msg::kPrice + n - 1, .KDSType = kdstFiyat});
  rows.push_back({.DataField = "FIYATKODU", .Title = msg::kPriceCode});
  rows.push_back({.DataField = "SATICI_KODU", .Title = -97504});
  rows.push_back({.DataField = "GRUP_KODU", .Title = -97503});
  for (int n = 1; n <= 5; ++n)
    rows.push_back(
        {.DataField = "KOD_" + QString::number(n), .Title = GetMessageText(-97502) + QString::number(n)});
  rows.push_back({.DataField = "ISLETME_KODU", .Title = msg::kBusinessUnit});
  rows.push_back({.DataField = "SUBE_KODU", .Title = msg::kBranch});
  rows.push_back({.DataField = "INCKEYNO", .Title = "INCKEYNO", .ColVisible = false});
  return Column{
      ToolBar{ToolButton("actQuery", -97986).OnClick([this] { RefreshListelerim(list_side_); })},
      SplitColumn{
          Group(-97500,
                ListGrid(lists).Name("cxFiyatListeTableViewMas").As(lists_grid_).OnFocusRowChanged([this] {
                  ShowListRows();
                })),
          Group(-97876, ListGrid(rows).Name("cxFiyatListeTableViewTra").As(list_rows_grid_)),
      }
          .Stretch(),
  };
}

void TFrmStokFiyatYonetim::ListCodeLookup(TCustomEdit* edit, TKavComboBox* side) {
  const int type = side->Value().isEmpty() ? lftAlisSatis : side->Value().toInt();
  LastLookupValue().clear();
  FiyatListeKoduRehberiAc(
      TListeFiyatTypeHelper::GetFiyatTipiSQLRehberRestriction(static_cast<unsigned char>(type)), false);
  if (!LastLookupValue().isEmpty()) edit->SetText(LastLookupValue());
  SetFocus(edit);
}

void TFrmStokFiyatYonetim::ShowOptions() {
  const PriceListOptions& o = editor_->Options();
  price_code_->SetText(o.FiyatKodu);
  code_->SetText(o.FiyatListeKodu);
  description_->SetText(o.Aciklama);
  type_->SetValue(o.FiyatTipi < 0 ? QString() : QString::number(o.FiyatTipi));
  start_->SetAsDate(o.BasTar);
  end_->SetAsDate(o.BitTar == kNoPriceListDate ? 0 : o.BitTar);
  group_->SetText(o.FiyatGrup);
  from_source_->SetChecked(o.KaynakListedenGetir);
  source_type_->SetValue(o.KaynakFiyatTipi < 0 ? QString() : QString::number(o.KaynakFiyatTipi));
  source_code_->SetText(o.KaynakFiyatListeKodu);
  source_group_->SetText(o.KaynakFiyatGrup);
  change_->SetChecked(o.FiyatlarDegistirilsin);
  UpdateMarginEntry(o.KaynakListedenGetir);
  calculation_->SetItemIndex(std::min<int>(o.HesaplamaTipi, int(calculation_->Items().size()) - 1));
  value_->SetText(o.HesaplamaDeger == 0 ? QString() : FloatToStr(o.HesaplamaDeger));
  for (int i = 0; i < 5; ++i) units_[i]->SetChecked(o.Birimler[i]);
  for (size_t i = 0; i < currencies_.size(); ++i)
    currencies_[i]->SetChecked(i < o.Dovizler.size() && o.Dovizler[i]);
  variants_->SetChecked(o.EsnekYapilandirma);
  SourceRule();
  ChangeRule();
  ApplyListeFiyatDurum();
}

void TFrmStokFiyatYonetim::ReadOptions() {
  PriceListOptions& o = editor_->Options();
  o.FiyatListeKodu = code_->Text().trimmed();
  o.Aciklama = description_->Text();
  o.FiyatTipi = type_->Value().isEmpty() ? -1 : type_->Value().toInt();
  o.BasTar = start_->AsDate();
  o.BitTar = end_->IsEmpty() ? kNoPriceListDate : end_->AsDate();
  o.FiyatGrup = group_->Text().trimmed();
  o.KaynakListedenGetir = from_source_->Checked();
  o.KaynakFiyatTipi = source_type_->Value().isEmpty() ? -1 : source_type_->Value().toInt();
  o.KaynakFiyatListeKodu = source_code_->Text().trimmed();
  o.KaynakBasTar = source_start_->AsDate();
  o.KaynakBitTar = source_end_->AsDate();
  o.KaynakFiyatGrup = source_group_->Text().trimmed();
  o.FiyatlarDegistirilsin = change_->Checked();
  o.HesaplamaTipi = static_cast<TFiyatHesaplamaTipi>(std::max(0, calculation_->ItemIndex()));
  o.HesaplamaDeger = value_->AsFloat();
  for (int i = 0; i < 5; ++i) o.Birimler[i] = units_[i]->Checked();
  o.Dovizler.assign(currencies_.size(), false);
  for (size_t i = 0; i < currencies_.size(); ++i) o.Dovizler[i] = currencies_[i]->Checked();
  o.EsnekYapilandirma = variants_->Checked();
  o.FiyatKodu = price_code_->Text().trimmed();
}

void TFrmStokFiyatYonetim::LoadFiyatListesi() {
  if (code_->IsEmpty()) return;
  ReadOptions();
  const bool numbered = editor_->LoadByCode(code_->Text());
  ShowOptions();
  if (numbered) SetFocus(code_);
}

void TFrmStokFiyatYonetim::PnlFiyatBilgiDetaysizExit() {
  if (editor_->Detailed()) return;
  ReadOptions();
  if (editor_->Options().FiyatTipi < 0) return;
  editor_->LoadByHeader();
  ApplyListeFiyatDurum();
}

// What the list's status lets the user change.
void TFrmStokFiyatYonetim::ApplyListeFiyatDurum() {
  const TListeFiyatDurumu status = editor_->Status();
  const bool detailed = editor_->Detailed();
  priced_only_->setVisible(status == lftDurumEdit);
  priced_only_->SetChecked(status == lftDurumEdit);
  const auto reset_stocks = [this] {
    stock_grid_->SetFooterKind(0, fkNone);
    PrepareStokKisit();
    stock_grid_->ClearFilter();
    editor_->ResetStockChoice();
    BindStocks();
    PrepareStokSecimColumns();
  };
  const auto reset_branches = [this] {
    editor_->ResetBranchChoice();
    BindBranches();
  };
  switch (status) {
    case lftDurumInsert:
      if (detailed) {
        for (QWidget* control : std::initializer_list<QWidget*>{start_, end_, type_, group_})
          control->setEnabled(true);
        if (type_->Items().size() == 1) type_->SetItemIndex(0);
        reset_branches();
      }
      change_->SetChecked(false);
      from_source_->setEnabled(true);
      variants_->SetChecked(false);
      reset_stocks();
      break;
    case lftDurumBrowse:
      if (detailed) {
        start_->setEnabled(false);
        end_->setEnabled(false);
        branch_page_->SetTabVisible(false);
        stock_page_->SetTabVisible(false);
      }
      break;
    case lftDurumEdit:
      if (detailed) type_->setEnabled(false);
      change_->SetChecked(false);
      from_source_->SetChecked(false);
      from_source_->setEnabled(false);
      source_type_->SetValue({});
      source_code_->SetText({});
      reset_branches();
      reset_stocks();
      break;
    case lftDurumInactive:
      break;
  }
  SourceRule();
  ChangeRule();
  // What the price page's tool bar offers.
  const bool marks = status != lftDurumBrowse;
  for (QWidget* button : {mark_button_, unmark_button_, reflect_button_, save_button_, import_button_})
    button->setEnabled(marks);
}

// The source's controls follow its box; the source list code needs a source type as well.
void TFrmStokFiyatYonetim::SourceRule() {
  const bool on = from_source_->Checked();
  for (QWidget* control :
       std::initializer_list<QWidget*>{source_type_, source_start_, source_end_, source_group_})
    control->setEnabled(on);
  source_code_->setEnabled(on && !source_type_->Value().isEmpty());
  UpdateMarginEntry(on);
}

void TFrmStokFiyatYonetim::SourceTypeRule() {
  source_code_->setEnabled(!source_type_->Value().isEmpty());
  UpdateMarginEntry(from_source_->isEnabled());
}

// A profit margin can be taken only on purchase prices copied from a source.
void TFrmStokFiyatYonetim::UpdateMarginEntry(bool offered) {
  const QString side = source_type_->Value();
  const bool shown = calculation_->Items().size() > kMarginPosition;
  if (!offered || side == QString::number(lftSatis)) {
    if (!shown) return;
    const int chosen = calculation_->ItemIndex();
    QStringList items = calculation_->Items();
    items.removeLast();
    QStringList values = calculation_->Values();
    values.removeLast();
    calculation_->SetItems(items, values);
    calculation_->SetItemIndex(chosen >= kMarginPosition ? 0 : chosen);
  } else if (side == QString::number(lftAlis) && !shown) {
    calculation_->AddItem(GetMessageText(msg::kMargin), QString::number(kMarginPosition));
  }
  ChangeRule();
}

// The calculation follows its box; a profit margin needs no value.
void TFrmStokFiyatYonetim::ChangeRule() {
  const bool on = change_->Checked();
  calculation_->setEnabled(on);
  value_->setEnabled(on && calculation_->ItemIndex() != kMarginPosition);
}

void TFrmStokFiyatYonetim::ShowPage(TTabSheet* page) {
  page->SetTabVisible(true);
  pages_->SetActivePage(page);
}

// A step's page is reached by Next from the steps before it; until then its button says so.
void TFrmStokFiyatYonetim::GoTo(TTabSheet* page) {
  if (!page->TabVisible()) {
    ShowInfo(GetMessageText(msg::kPageNotReached, page->Caption().remove('&')));
    return;
  }
  pages_->SelectPage(page->PageIndex());
}

bool TFrmStokFiyatYonetim::VariantBoxShown() const {
  return GV().EsnekYapVarMi && editor_->Detailed() && pages_->ActivePage() == stock_page_;
}

// A page chosen by the user hides the tabs of the later steps, which must be taken again.
void TFrmStokFiyatYonetim::UpdatePageTabs() {
  TTabSheet* active = pages_->ActivePage();
  if (!from_forward_) {
    bool later = false;
    for (TTabSheet* page : {options_page_, branch_page_, stock_page_, price_page_}) {
      if (later) page->SetTabVisible(false);
      later = later || page == active;
    }
  }
  variants_->setVisible(VariantBoxShown());
  next_->setVisible(active != price_page_ && !editor_->InWorkflow());
  bottom_->setVisible(active != price_page_);
}

void TFrmStokFiyatYonetim::Next() {
  from_forward_ = true;
  const ScopeExit done([this] {
    from_forward_ = false;
    UpdatePageTabs();
  });
  ReadOptions();
  TTabSheet* page = pages_->ActivePage();
  if (page == options_page_) {
    switch (editor_->CheckOptions()) {
      case MissingOption::kNone:
        break;
      case MissingOption::kCode:
        return (void)SetFocus(code_);
      case MissingOption::kUnit:
        return (void)SetFocus(units_[0]);
      case MissingOption::kType:
        return (void)SetFocus(type_);
      case MissingOption::kCurrency:
        return (void)SetFocus(currencies_[0]);
    }
    if (editor_->Status() == lftDurumInactive)
      editor_->Detailed() ? LoadFiyatListesi() : PnlFiyatBilgiDetaysizExit();
    editor_->BuildFiyatMas();
    editor_->Rows();
    if (editor_->Detailed()) {
      editor_->LoadSubeler();
      BindBranches();
      branch_grid_->ApplyBestFit();
    } else {
      PrepareStokSecimColumns();
    }
    editor_->SaveHeader();
    // What was typed into a list being edited is stored now.
    if (editor_->Status() == lftDurumEdit)
      for (QLineEdit* edit : options_page_->findChildren<QLineEdit*>()) edit->setModified(false);
    ShowStepInfo(editor_->Detailed() ? 0 : 1);
    ShowPage(editor_->Detailed() ? branch_page_ : stock_page_);
    return;
  }
  if (page == branch_page_) {
    if (!editor_->CollectSubeSecim()) return;
    PrepareStokSecimColumns();
    // A new list's stocks come at once only from a source list; the user fetches them otherwise.
    const PriceListOptions& o = editor_->Options();
    if (editor_->Status() != lftDurumInsert ||
        (o.KaynakListedenGetir && !o.KaynakFiyatListeKodu.isEmpty() && IsVersionAtLeast(9, 0, 34)))
      FetchStocks();
    ShowStepInfo(1);
    ShowPage(stock_page_);
    return;
  }
  if (page == stock_page_) {
    if (!editor_->CollectStokSecim()) return;
    BuildFiyatGrid();
    editor_->LoadFiyatlar();
    BindPrices();
    ShowStepInfo(2);
    ShowPage(price_page_);
  }
}

// The line above a page that says which list it is.
void TFrmStokFiyatYonetim::ShowStepInfo(int step) {
  const PriceListOptions& o = editor_->Options();
  if (!isVisible() || o.FiyatListeKodu.isEmpty()) return;
  const QString type = TListeFiyatTypeHelper::GetFiyatTipiAciklama(
      o.FiyatTipi < 0 ? kNoPriceType : static_cast<unsigned char>(o.FiyatTipi));
  const auto part = [](int label, const QString& value) { return GetMessageText(label) + " : " + value; };
  QString text = editor_->Detailed()
                     ? part(msg::kCode, o.FiyatListeKodu) + "   " + part(msg::kPriceType, type)
                     : part(msg::kStart, DateToStr(o.BasTar)) + "   " +
                           part(msg::kEnd, o.BitTar == kNoPriceListDate ? QString() : DateToStr(o.BitTar)) +
                           "   " + part(msg::kGroup, o.FiyatGrup) + "   " + part(msg::kType, type);
  text += "\n   " + part(msg::kDescription, o.Aciklama.trimmed()) + "   ";
  info_[step]->setText(text);
  info_[step]->setAutoFillBackground(true);
  QPalette white = info_[step]->palette();
  white.setColor(QPalette::Window, Qt::white);
  info_[step]->setPalette(white);
}

void TFrmStokFiyatYonetim::Activate() {
  TFormChild::Activate();
  Session().SetKavrel_Modul(4);
  Session().SetKavrel_Program(354);
  if (!activated_) {
    activated_ = true;
    KavFormFocus(editor_->Detailed() ? code_ : start_);
  }
}

void TFrmStokFiyatYonetim::BindBranches() {
  branch_grid_->SetSource(std::make_unique<BranchSource>(editor_->SubeRows()));
}

void TFrmStokFiyatYonetim::BindStocks() {
  stock_grid_->SetSource(std::make_unique<StockSource>(editor_->StokRows()));
}

// The variant columns with the variants, a currency column for each side of the list.
void TFrmStokFiyatYonetim::PrepareStokSecimColumns() {
  variants_->setVisible(VariantBoxShown());
  for (const int column : kVariantColumns) stock_grid_->EditColumn(column).ColVisible = GV().EsnekYapVarMi;
  const int type = editor_->Options().FiyatTipi;
  stock_grid_->EditColumn(kPurchaseCurrencyColumn).ColVisible = type == lftAlis || type == lftAlisSatis;
  stock_grid_->EditColumn(kSaleCurrencyColumn).ColVisible = type == lftSatis || type == lftAlisSatis;
  stock_grid_->ApplyChanges();
}

// The stocks are chosen by conditions on the fields of the stock totals, with a lookup of their values.
void TFrmStokFiyatYonetim::PrepareStokKisit() {
  TXQuery stock_fields("SELECT * FROM STOKANATOPLAM WHERE 1=2");
  restriction_->DeActivate();
  restriction_->Activate(stock_fields, StockTotalsFieldCaptions(stock_fields), "STOKANATOPLAM");
  restriction_->SetShowWhereTab(true);
}

// "Kayıtları Getir": a restriction that the database refuses says why, and nothing is read.
void TFrmStokFiyatYonetim::FetchStocks() {
  const QString where = restriction_->SQLTxt().trimmed();
  if (!where.isEmpty()) {
    try {
      TXQuery test(
          "SELECT * FROM STOKANATOPLAM WHERE 1=2 AND STOKANATOPLAM.STOK_KODU IN (SELECT STOK_KODU FROM "
          "STOKANATOPLAM WHERE " +
          where + ")");
    } catch (const Exception& error) {
      ShowError(error.Message());
      SetFocus(restriction_);
      return;
    }
  }
  stock_grid_->ClearFilter();
  editor_->LoadStoklar({.where = where,
                        .order = restriction_->OrderTxt().trimmed(),
                        .price_code = price_code_->Text(),
                        .supplier = supplier_->Text(),
                        .priced_only = priced_only_->Checked()});
  BindStocks();
  stock_grid_->SetFooterKind(0, fkCount);
  stock_grid_->ApplyBestFit();
  // What the grid's filter hides is not chosen.
  std::vector<int> shown = stock_grid_->FilteredRecords();
  std::ranges::sort(shown);
  auto& rows = editor_->StokRows();
  for (int record = 0; record < int(rows.size()); ++record)
    if (!std::ranges::binary_search(shown, record)) rows[record]->Secim = false;
  stock_grid_->ApplyChanges();
}

// Every stock that the grid's filter lets through, or those of them that have prices.
void TFrmStokFiyatYonetim::MarkStocks(bool priced_only) {
  for (auto& row : editor_->StokRows()) row->Secim = false;
  if (priced_only)
    stock_grid_->SetFilter(kPricedColumn, ColumnFilter{.texts = QSet<QString>{GetMessageText(-1558)}});
  stock_grid_->CheckAll(0, true);
  stock_grid_->ApplyChanges();
}

// A price code must exist; a margin calculation takes its margin.
void TFrmStokFiyatYonetim::PriceCodeLeft() {
  const QString code = price_code_->Text().trimmed();
  if (code.isEmpty()) return;
  ReadOptions();
  if (!editor_->TakePriceCodeMargin(code)) Abort();
  if (editor_->Options().HesaplamaTipi == fhtKarMarji)
    value_->SetText(FloatToStr(editor_->Options().HesaplamaDeger));
}

void TFrmStokFiyatYonetim::SupplierLeft() {
  RequireRow("SELECT CARI_KOD FROM CASABIT WHERE CARI_KOD = ", supplier_->Text().trimmed());
}

void TFrmStokFiyatYonetim::BuildFiyatGrid() {
  editor_->BuildParamData();
  price_codes_ = editor_->PriceGridCodes();
  const bool workflow = editor_->InWorkflow();
  const bool browse = editor_->Status() == lftDurumBrowse;
  GridColumns columns;
  for (const int code : price_codes_) {
    GridColumn column{.Title = kPriceCaptions[code] == 0 ? QString("Degisti")
                                                         : GetMessageText(kPriceCaptions[code])};
    column.Name = "Col_" + QString::number(code);
    const bool price = IsPriceCode(code), rate = IsRateCode(code);
    if (price || rate || (code >= 10 && code <= 32)) {
      column.KDSType = rate ? kdstOran : kdstFiyat;
      column.Alignment = Qt::AlignRight;
    }
    if (code == 0) {
      column.GridColumnType = CtypeBoolean;
      column.FooterKind = fkCount;
      column.FooterFormat = CountFooter();
    }
    if (code == 1) column.Width = 120;
    if (code == 2) column.Width = 200;
    if (code == 33 || code == 34) column.Width = 250;
    if (code == 6 || code == 8 || code == 36) column.ColVisible = false;
    // The approver gives each row its status; its comment is only read.
    column.EnableEditing = workflow ? code == 33 : !browse && (code == 0 || price || rate);
    if (code == 33)
      column.Items = {{"B", GetModulMessageText(17, 38)},
                      {"O", GetModulMessageText(18, 38)},
                      {"R", GetModulMessageText(19, 38)},
                      {"I", GetModulMessageText(93, 38)}};
    columns.push_back(column);
  }
  price_grid_->SetColumns(columns);
  // Each price and its old price and ratio in a colour of their own.
  price_grid_->OnGetContentStyle = [this](int, int column, CellStyle& style) {
    if (column < 0 || column >= int(price_codes_.size())) return;
    const int code = price_codes_[column] >= 22 ? price_codes_[column] - 12 : price_codes_[column];
    if (code == 10 || code == 11) style.background = QColor(72, 156, 223);
    if (code >= 12 && code <= 14) style.background = QColor(72, 191, 145);
    if (code >= 15 && code <= 17) style.background = QColor(72, 176, 223);
    if (code >= 18 && code <= 20) style.background = QColor(48, 174, 149);
  };
}

void TFrmStokFiyatYonetim::BindPrices() {
  price_grid_->SetSource(std::make_unique<PriceRowsSource>(editor_->Rows(), price_codes_));
}

void TFrmStokFiyatYonetim::Save(TFiyatKayitSecenek choice) {
  if (worker_ && worker_->IsWorking()) return;
  choice_ = choice;
  if (editor_->InWorkflow() && AskYesNo(GetMessageText(msg::kAskDecisions) + GetMessageText(-603))) {
    editor_->SaveWorkflowDecisions(choice);
    // The approver's work is done: the window closes, and says so.
    closing_message_ = GetMessageText(msg::kDecisionsSaved);
    Close();
    return;
  }
  worker_ = std::make_unique<TKavBackgroundWorker>("FiyatKaydet");
  saved_ = false;
  pages_->setEnabled(false);
  tools_->setEnabled(false);
  worker_->OnWork = [this] {
    TKavBackgroundWorker* worker = worker_.get();
    saved_ = editor_->SaveFiyatlar(choice_, [worker] { return worker->CancellationPending(); });
    if (worker->CancellationPending()) worker->AcceptCancellation();
  };
  worker_->OnWorkComplete = [this](bool cancelled) { SaveFinished(cancelled); };
  worker_->Execute();
}

void TFrmStokFiyatYonetim::SaveFinished(bool cancelled) {
  pages_->setEnabled(true);
  tools_->setEnabled(true);
  price_grid_->ApplyChanges();
  if (!saved_) {
    if (!editor_->LastError().isEmpty()) ShowError(editor_->LastError());
    return;
  }
  if (cancelled) return;
  ShowInfo(msg::kSaved);
  Guarded([this] { editor_->SendNotifications(); });
  ResetForm();
}

void TFrmStokFiyatYonetim::ResetForm() {
  // The grids go over the new, empty lists: the old ones are gone, also when the next list's code cannot be
  // had, which is said once the form stands on its options again.
  std::exception_ptr failure;
  try {
    editor_->Reset();
  } catch (...) {
    failure = std::current_exception();
  }
  BindBranches();
  BindStocks();
  BindPrices();
  supplier_->SetText({});
  ShowOptions();
  branch_page_->SetTabVisible(false);
  stock_page_->SetTabVisible(false);
  price_page_->SetTabVisible(false);
  pages_->SetActivePage(options_page_);
  KavFormFocus(editor_->Detailed() ? code_ : start_);
  if (failure) std::rethrow_exception(failure);
}

void TFrmStokFiyatYonetim::DeleteList() {
  ReadOptions();
  editor_->BuildFiyatMas();
  if (!editor_->DeleteList()) return;
  supplier_->SetText({});
  ShowOptions();
  pages_->SetActivePage(options_page_);
}

// Prices typed into the grid are not thrown away without a word.
bool TFrmStokFiyatYonetim::MayStartAfresh(bool header_saved) const {
  if (PricesTyped()) return AskYesNo(msg::kDropPrices);
  const bool stored = header_saved && editor_->Status() == lftDurumEdit;
  return stored || !OptionsTyped() || AskYesNo(msg::kDropOptions);
}

bool TFrmStokFiyatYonetim::PricesTyped() const {
  return std::ranges::any_of(editor_->Rows().StokFiyatList(),
                             [](const auto& row) { return row->DegistiSt == u'1'; });
}

bool TFrmStokFiyatYonetim::OptionsTyped() const {
  if (editor_->Status() == lftDurumBrowse) return false;
  const auto edits = options_page_->findChildren<QLineEdit*>();
  return std::ranges::any_of(edits,
                             [](const QLineEdit* edit) { return edit->isModified() && !edit->isReadOnly(); });
}

void TFrmStokFiyatYonetim::RecordCommand(TKavDS command) {
  // The save key saves the prices typed into the grid, as "Değişenleri Kaydet" does, with the list's header.
  if (command == ndsPost && PricesTyped() && !editor_->InWorkflow()) {
    if (worker_ && worker_->IsWorking()) return;
    ReadOptions();
    editor_->BuildFiyatMas();
    editor_->SaveHeader();
    return Save(fksDegisen);
  }
  if ((command == ndsInsert || command == ndsPost) && !MayStartAfresh(command == ndsPost)) return;
  switch (command) {
    case ndsInsert:
      return ResetForm();
    case ndsPost:
      ReadOptions();
      editor_->BuildFiyatMas();
      editor_->SaveHeader();
      // The header of a stored list lives on its price rows; the form then stands on a new list.
      if (editor_->Status() == lftDurumEdit) ShowInfo(msg::kHeaderSaved);
      return ResetForm();
    case ndsDelete:
      return DeleteList();
    default:
      return;
  }
}

// While the prices are being saved the user is asked before the save is cancelled; the approver's window
// closes with the word that his decisions are recorded.
bool TFrmStokFiyatYonetim::CloseQuery() {
  if (!TFormChild::CloseQuery()) return false;
  if (!closing_message_.isEmpty()) {
    ShowInfo(closing_message_);
  } else if (worker_ && worker_->IsWorking()) {
    if (!AskYesNo(editor_->InWorkflow() ? msg::kLeave : msg::kSaveRunning)) return false;
  }
  if (worker_ && worker_->IsWorking()) {
    worker_->Cancel();
    worker_->WaitFor();
  }
  return true;
}

bool TFrmStokFiyatYonetim::HasTypedChanges() const {
  return (editor_->Status() != lftDurumBrowse && PricesTyped()) || OptionsTyped();
}

void TFrmStokFiyatYonetim::RefreshListelerim(int side) {
  list_side_ = side;
  try {
    lists_ = std::make_unique<TXQuery>(editor_->ListsSql(side));
    lists_grid_->BindToQuery(*lists_);
    ShowListRows();
  } catch (const Exception& error) {
    ShowInfo(GetMessageText(msg::kListsFailed) + error.Message());
    return;
  }
  lists_shown_ = true;
  pages_->SetActivePage(lists_page_);
}

// The rows of the list that the master grid stands on.
void TFrmStokFiyatYonetim::ShowListRows() {
  const TQueryData* list = lists_grid_->GetItem(lists_grid_->FocusedRecord());
  if (!list) {
    list_rows_.reset();
    list_rows_grid_->ClearItems();
    return;
  }
  PriceListEditor::ListKey key{.FiyatListeKodu = list->Values.value("FIYATLISTEKODU").toString(),
                               .AlisSatis = list->Values.value("A_S").toString(),
                               .BasTar = VarToDateTime(list->Values.value("BASTAR")),
                               .FiyatGrup = list->Values.value("FIYATGRUBU").toString()};
  // The grid keeps an open end date as its first day.
  if (const TDateTime end = VarToDateTime(list->Values.value("BITTAR")); end > kGridEmptyDate)
    key.BitTar = end;
  list_rows_ = std::make_unique<TXQuery>(editor_->ListRowsSql(list_side_, key));
  list_rows_grid_->BindToQuery(*list_rows_);
}
