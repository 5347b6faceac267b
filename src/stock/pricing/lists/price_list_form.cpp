#include "stock/pricing/lists/price_list_form.h"

#include <QHeaderView>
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
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "core/rights/date_locks.h"
#include "core/rights/program_rights.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "forms/links/form_link.h"
#include "forms/links/link_factory.h"
#include "platform/base/scope_exit.h"
#include "platform/ui/focus.h"
#include "platform/ui/guard.h"
#include "platform/ui/popup_menu.h"
#include "stock/pricing/lists/price_reflection.h"

namespace {

namespace msg {
constexpr int kCaption = -93601;
constexpr int kUnit = 757;
constexpr int kUnit4 = 2078;
constexpr int kUnit5 = 2079;
constexpr int kCalculations[] = {2883, 2884, 2441, 2885, 2886};
constexpr int kMargin = 1227;
constexpr int kCode = 2826;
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
}  // namespace msg

// The footer of a check column counts its rows.
QString CountFooter() { return '"' + GetMessageText(msg::kRecordCount) + "\" : #,####"; }

constexpr TDateTime kGridEmptyDate = 2.0;

void AddViewActions(TKavrelCxGrid& grid);

const LookupRequest kGroupLookup{
    "FIATGRUP", {{"FGRUP", msg::kGroupCode}, {"GACIKLAMA", msg::kGroupName}}, msg::kGroupLookup};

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
          ToolButton("tbListelerim", "Fiyat Listelerim").As(lists_button_).OnClick([this] {
            lists_menu_->PopupBelow(*lists_button_);
          }),
          ToolButton("tbYeni", "Yeni Fiyat Listesi Oluştur").OnClick([this] { NewList(); }),
          ToolButton("tbSil", "Fiyat Listesini Sil").OnClick([this] { DeleteList(); }),
      }
          .Name("TBIslemler")
          .Visible(!editor_->InWorkflow()),
      Tabs{
          Page("Fiyat Seçenekleri", OptionsPage()).Name("tsFiyatSecenek").As(options_page_),
          Page("Şube Seçimi", BranchPage()).Name("tsSubeSecim").As(branch_page_).Visible(false),
          Page("Stok Seçimi", StockPage()).Name("tsStokSecim").As(stock_page_).Visible(false),
          Page("Fiyat Girişi", PricePage()).Name("tsFiyatGiris").As(price_page_).Visible(false),
          Page("Fiyat Listelerim", ListsPage()).Name("tsFiyatListelerim").As(lists_page_),
      }
          .Name("pcStokFiyatYonetim")
          .As(pages_),
      Buttons{
          Check("chkEsnekYapilandirBazindaTanim", "Esnek Yapılandırma Bazında Tanımlama Yapılsın")
              .As(variants_)
              .Visible(GV().EsnekYapVarMi && editor_->Detailed()),
          Spacer(),
          Button("btnIleri", "İleri  ").As(next_).Default().OnClick([this] { Next(); }),
      }
          .Name("pnlAlt"),
  });
  resize(1000, 640);
  lists_menu_ = new TPopupMenu(this, "pmListelerim");
  lists_menu_->Add("mnListelerimAlis", "Alış", [this] { ShowLists(lftAlis); });
  lists_menu_->Add("mnListelerimSatis", "Satış", [this] { ShowLists(lftSatis); });
  lists_menu_->Add("mnListelerimHepsi", "Hepsi", [this] { ShowLists(lftAlisSatis); });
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
    if (pages_->ActivePage() == lists_page_ && !lists_shown_) ShowLists(lftAlisSatis);
  };
  // The stocks are chosen by conditions on the stock view's fields, which the editor writes.
  TXQuery stock_fields("SELECT * FROM STOKANA WHERE 1=2");
  restriction_->Activate(stock_fields, {}, "STOKANA");
  restriction_->SetShowOrderTab(false);
  ShowOptions();
  if (editor_->InWorkflow()) {
    options_page_->SetTabVisible(false);
    lists_page_->SetTabVisible(false);
    next_->setVisible(false);
    BuildPriceGrid();
    editor_->LoadFiyatlar();
    BindPrices();
    price_page_->SetTabVisible(true);
    pages_->SetActivePage(price_page_);
  }
}

Node TFrmStokFiyatYonetim::OptionsPage() {
  std::vector<Choice> types;
  for (const auto& [text, value] : editor_->PriceTypes()) types.emplace_back(text, QString::number(value));
  std::vector<Choice> sources;
  for (const auto& [text, value] : editor_->SourceTypes()) sources.emplace_back(text, QString::number(value));
  std::vector<Choice> calculations;
  for (const int message : msg::kCalculations) calculations.emplace_back(message);
  calculations.emplace_back(msg::kMargin);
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
      Group(
          "Fiyat Listesi",
          Fields(
              {
                  {Label(msg::kCode), Edit("neFiyatListeKod")
                                          .As(code_)
                                          .MaxLength(kPriceListCodeLength)
                                          .Visible(editor_->Detailed())
                                          .Button("rbFiyatListeKod", [this] { ListCodeLookup(code_, type_); })
                                          .OnExit([this] { CodeLeft(); })},
                  {Label(msg::kDescription), Edit("dbFiyatListeAcik").As(description_).Width(40)},
                  {Label(msg::kType), Combo("cmbFiyatTipi", types).As(type_)},
                  {Label(msg::kStart),
                   Date("dtBasTar").Calendar().As(start_).OnExit([this] { HeaderLeft(); })},
                  {Label(msg::kEnd), Date("cxBitTar").Calendar().As(end_).OnExit([this] { HeaderLeft(); })},
                  {Label(msg::kGroup),
                   Edit("FiyatGrup").As(group_).Lookup(kGroupLookup, "FiyatGrupRhb").OnExit([this] {
                     HeaderLeft();
                   })},
              })
              .Columns(2))
          .Name("PnlTemelBilgi"),
      Group(
          "Kaynak",
          Fields({
                     {Check("chkFiyatKaynakListedenGetir", "Fiyatlar Kaynak Fiyat Listesinden Getirilsin")
                          .As(from_source_)},
                     {Label("Kaynak Alınacak Fiyat"), Combo("cmbKaynakFiyatTipi", sources).As(source_type_)},
                     {Label(msg::kCode), Edit("neKaynakFiyatListeKod")
                                             .As(source_code_)
                                             .Visible(editor_->Detailed())
                                             .Button("rbKaynakFiyatListeKod",
                                                     [this] { ListCodeLookup(source_code_, source_type_); })},
                     {Label(msg::kStart),
                      Date("dtKaynakBasTar").Calendar().As(source_start_).Visible(!editor_->Detailed())},
                     {Label(msg::kEnd),
                      Date("dtKaynakBitTar").Calendar().As(source_end_).Visible(!editor_->Detailed())},
                     {Label(msg::kGroup),
                      Edit("neKaynakFiyatGrup").As(source_group_).Visible(!editor_->Detailed())},
                 })
              .Columns(2)),
      Group("Hesaplama",
            Fields({
                       {Check("chkFiyatDegistirilsin", "Fiyatlar Değiştirilsin").As(change_)},
                       {Label("Hesaplama"), Combo("cmbHesaplamaTipi", calculations).As(calculation_)},
                       {Label("Değer"), Number("neHesaplamaDeger", kdstOran).As(value_)},
                   })
                .Columns(3)),
      Group("Ölçü Birimi", Row(unit_nodes)).Name("GrpOlcuBirim").Visible(editor_->Detailed()),
      Group("Döviz Birimi", Row(currency_nodes)),
  };
}

Node TFrmStokFiyatYonetim::BranchPage() {
  return Column{
      ToolBar{
          ToolButton("tbSubeTumunuSec", "Tümünü Seç").OnClick([this] {
            for (auto& row : editor_->SubeRows())
              if (row->IsEditable) row->Secim = true;
            branch_grid_->ApplyChanges();
          }),
          ToolButton("tbSubeTumunuKaldir", "Tümünü Kaldır").OnClick([this] {
            for (auto& row : editor_->SubeRows())
              if (row->IsEditable) row->Secim = false;
            branch_grid_->ApplyChanges();
          }),
      },
      ListGrid({{.Title = msg::kChoose,
                 .GridColumnType = CtypeBoolean,
                 .FooterKind = fkCount,
                 .FooterFormat = CountFooter(),
                 .EnableEditing = true,
                 .Width = 60},
                {.Title = msg::kBusinessUnit, .Width = 80},
                {.Title = msg::kBranch, .Width = 80},
                {.Title = "Ünvan", .Width = 160, .TakesSpareRoom = true}})
          .Name("cxSubeSecim")
          .As(branch_grid_)
          .Stretch(),
  };
}

Node TFrmStokFiyatYonetim::StockPage() {
  return Column{
      Group("Ek Kısıtlar",
            Fields({
                       {Label(msg::kRestriction), ViewKisit("VkStokSecim").As(restriction_)},
                       {Label(msg::kPriceCode), Edit("FiyatKodu").As(price_code_)},
                       {Label("Satıcı Kodu"), Edit("neSaticiKod").As(supplier_)},
                       {Check("chkFiyatBilgisiOlanStoklar", "Sadece Fiyat Bilgisi Tanımlı Stoklar Gelsin")
                            .As(priced_only_)},
                   })
                .Columns(2)),
      ToolBar{
          ToolButton("tbKayitlariGetir", "Kayıtları Getir").OnClick([this] {
            editor_->LoadStoklar({.where = restriction_->SQLTxt().trimmed(),
                                  .price_code = price_code_->Text(),
                                  .supplier = supplier_->Text(),
                                  .priced_only = priced_only_->Checked()});
            BindStocks();
          }),
          ToolButton("tbStokTumunuSec", "Tümünü Seç").OnClick([this] {
            for (auto& row : editor_->StokRows()) row->Secim = true;
            stock_grid_->ApplyChanges();
          }),
          ToolButton("tbStokTumunuKaldir", "Tümünü Kaldır").OnClick([this] {
            for (auto& row : editor_->StokRows()) row->Secim = false;
            stock_grid_->ApplyChanges();
          }),
          ToolButton("tbFiyatTanimli", "Fiyat Tanımlı Kayıtları Seç").OnClick([this] {
            for (auto& row : editor_->StokRows()) row->Secim = row->FiyatTanim;
            stock_grid_->ApplyChanges();
          }),
      },
      ListGrid({{.Title = msg::kChoose,
                 .GridColumnType = CtypeBoolean,
                 .FooterKind = fkCount,
                 .FooterFormat = CountFooter(),
                 .EnableEditing = true,
                 .Width = 60},
                {.Title = msg::kStockCode},
                {.Title = msg::kStockName, .TakesSpareRoom = true}})
          .Name("cxStokSecim")
          .As(stock_grid_)
          .Stretch(),
  };
}

Node TFrmStokFiyatYonetim::PricePage() {
  const bool workflow = editor_->InWorkflow();
  return Column{
      ToolBar{
          ToolButton("tbFiyatTumunuSec", "Tümünü Seç").Visible(!workflow).OnClick([this] { MarkAll(true); }),
          ToolButton("tbFiyatTumunuKaldir", "Tümünü Kaldır").Visible(!workflow).OnClick([this] {
            MarkAll(false);
          }),
          ToolButton("tbExcelGonder", "Excel'e Gönder").Visible(!workflow).OnClick([this] {
            ExportPrices();
          }),
          ToolButton("tbExcelOku", "Excel'den Aktar").Visible(!workflow).OnClick([this] {
            editor_->ImportFiyatlar();
            BuildPriceGrid();
            BindPrices();
          }),
          ToolButton("tbSatirlaraYansit", "Satırlara Yansıt")
              .Visible(!workflow)
              .As(reflect_button_)
              .OnClick([this] { reflect_menu_->PopupBelow(*reflect_button_); }),
          ToolButton("tbDurumDegistir", "Durumu Değiştir")
              .Visible(workflow)
              .As(status_button_)
              .OnClick([this] { status_menu_->PopupBelow(*status_button_); }),
          ToolButton("tbKaydet", workflow ? GetMessageText(msg::kSaveDecisions) : QString("Kaydet"))
              .As(save_button_)
              .OnClick([this] { save_menu_->PopupBelow(*save_button_); }),
      }
          .Name("TBFiyatGirisIslemler"),
      ListGrid({}).Name("cxFiyatGiris").As(price_grid_).Stretch(),
  };
}

// The drop-down menus of the price page's tool bar, and the price grid's own.
void TFrmStokFiyatYonetim::BuildMenus() {
  const bool workflow = editor_->InWorkflow();
  reflect_menu_ = new TPopupMenu(this, "pmSatirlaraYansit");
  reflect_menu_->Add("tbYansitSecili", "Aktif Satırı Seçili Satırlara Yansıt",
                     [this] { ReflectActive(true); });
  reflect_menu_->Add("tbYansitTum", "Aktif Satırı Tüm Satırlara Yansıt", [this] { ReflectActive(false); });
  reflect_menu_->Add("tbFiyatYansit", "Seçili Satırlara Fiyat Yansıt", [this] {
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
                  workflow ? GetMessageText(msg::kSaveAllDecisions) : QString("Hepsini Kaydet"), [this] {
                    if (PricesShown()) Save(fksHepsi);
                  });
  save_menu_->Add("tbSeciliKaydet",
                  workflow ? GetMessageText(msg::kSaveChosenDecisions) : QString("Seçili Satırları Kaydet"),
                  [this] {
                    if (PricesShown() && std::ranges::any_of(editor_->Rows().StokFiyatList(),
                                                             [](const auto& row) { return row->Secim(); }))
                      Save(fksSecili);
                  });
  save_menu_
      ->Add("tbDegisenKaydet", "Değişenleri Kaydet",
            [this] {
              if (PricesShown()) Save(fksDegisen);
            })
      ->setVisible(!workflow);

  TPopupMenu& grid_menu = price_grid_->PopupMenu();
  QAction* mark = grid_menu.Add("pmTumunuSec", "Tümünü Seç", [this] { MarkAll(true); });
  QAction* unmark = grid_menu.Add("pmTumunuKaldir", "Tümünü Kaldır", [this] { MarkAll(false); });
  grid_menu.Add("pmStokKarti", "Stok Kartını Görüntüle", [this] { ShowStockCard(); });
  QAction* variant = grid_menu.Add("pmYapKod", "Yapılandırma Kodu Görüntüle", [this] { ShowVariant(); });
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

void TFrmStokFiyatYonetim::ReflectActive(bool chosen_only) {
  if (!PricesShown()) return;
  const int record = price_grid_->FocusedRecord();
  if (record < 0 || !AskYesNo(chosen_only ? msg::kCopyChosen : msg::kCopyAll)) return;
  editor_->ReflectActiveRow(*editor_->Rows().StokFiyatList()[record], chosen_only);
  price_grid_->ApplyChanges();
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
  if (!HasExcelExportRight(4, program)) return ShowInfo(msg::kNoExportRight);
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
      {.DataField = "FIYATLISTEKODU", .Title = "Fiyat Liste Kodu", .ColVisible = detailed},
      {.DataField = "A_S",
       .Title = "Fiyat Tipi",
       .Items = {{"A", GetMessageText(msg::kPurchaseType)}, {"S", GetMessageText(msg::kSaleType)}}},
      {.DataField = "BASTAR", .Title = "Başlangıç Tarihi"},
      {.DataField = "BITTAR", .Title = "Bitiş Tarihi"},
      {.DataField = "FIYATLISTEACIK", .Title = "Açıklama", .TakesSpareRoom = true},
      {.DataField = "FIYATGRUBU", .Title = "Fiyat Grubu"},
      {.DataField = "KAYIT_SUBE_KODU", .Title = "Kayıt Şube Kodu"},
  };
  GridColumns rows{
      {.DataField = "STOK_KODU", .Title = msg::kStockCode},
      {.DataField = "STOK_ADI", .Title = msg::kStockName, .TakesSpareRoom = true},
      {.DataField = "FIYATLISTEKODU", .Title = "Fiyat Liste Kodu", .ColVisible = detailed},
      {.DataField = "YAPKOD", .Title = 1982, .ColVisible = variants},
      {.DataField = "YAPACK", .Title = 2401, .ColVisible = variants},
      {.DataField = "CLC_OLCUBR", .Title = "Ölçü Br", .ColVisible = detailed},
      {.DataField = "CLC_DOVIZISIM", .Title = "Fiyat Döviz Tipi"},
  };
  for (int n = 1; n <= 4; ++n)
    rows.push_back(
        {.DataField = "FIYAT" + QString::number(n), .Title = msg::kPrice + n - 1, .KDSType = kdstFiyat});
  rows.push_back({.DataField = "FIYATKODU", .Title = msg::kPriceCode});
  rows.push_back({.DataField = "SATICI_KODU", .Title = "Satıcı Kodu"});
  rows.push_back({.DataField = "GRUP_KODU", .Title = "Grup Kodu"});
  for (int n = 1; n <= 5; ++n)
    rows.push_back({.DataField = "KOD_" + QString::number(n), .Title = "Kod " + QString::number(n)});
  rows.push_back({.DataField = "ISLETME_KODU", .Title = msg::kBusinessUnit});
  rows.push_back({.DataField = "SUBE_KODU", .Title = msg::kBranch});
  rows.push_back({.DataField = "INCKEYNO", .Title = "INCKEYNO", .ColVisible = false});
  return Column{
      ToolBar{ToolButton("actQuery", "Sorgula").OnClick([this] { ShowLists(list_side_); })},
      SplitColumn{
          ListGrid(lists).Name("cxFiyatListeTableViewMas").As(lists_grid_).OnFocusRowChanged([this] {
            ShowListRows();
          }),
          ListGrid(rows).Name("cxFiyatListeTableViewTra").As(list_rows_grid_),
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
  code_->SetText(o.FiyatListeKodu);
  description_->SetText(o.Aciklama);
  type_->SetValue(o.FiyatTipi < 0 ? QString() : QString::number(o.FiyatTipi));
  start_->SetAsDate(o.BasTar);
  end_->SetAsDate(o.BitTar == kNoPriceListDate ? 0 : o.BitTar);
  group_->SetText(o.FiyatGrup);
  for (int i = 0; i < 5; ++i) units_[i]->SetChecked(o.Birimler[i]);
  for (size_t i = 0; i < currencies_.size(); ++i)
    currencies_[i]->SetChecked(i < o.Dovizler.size() && o.Dovizler[i]);
  ApplyStatus();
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
}

void TFrmStokFiyatYonetim::CodeLeft() {
  if (code_->IsEmpty()) return;
  ReadOptions();
  const bool numbered = editor_->LoadByCode(code_->Text());
  ShowOptions();
  if (numbered) SetFocus(code_);
}

void TFrmStokFiyatYonetim::HeaderLeft() {
  if (editor_->Detailed()) return;
  ReadOptions();
  if (editor_->Options().FiyatTipi < 0) return;
  editor_->LoadByHeader();
  ApplyStatus();
}

void TFrmStokFiyatYonetim::ApplyStatus() {
  const TListeFiyatDurumu status = editor_->Status();
  const bool browse = status == lftDurumBrowse;
  start_->setEnabled(!browse);
  end_->setEnabled(!browse);
  type_->setEnabled(status != lftDurumEdit);
  from_source_->setEnabled(status != lftDurumEdit);
  if (status == lftDurumEdit) from_source_->SetChecked(false);
  priced_only_->setVisible(status == lftDurumEdit);
  priced_only_->SetChecked(status == lftDurumEdit);
}

void TFrmStokFiyatYonetim::ShowPage(TTabSheet* page) {
  page->SetTabVisible(true);
  pages_->SetActivePage(page);
}

void TFrmStokFiyatYonetim::Next() {
  ReadOptions();
  TTabSheet* page = pages_->ActivePage();
  if (page == options_page_) {
    if (editor_->CheckOptions() != MissingOption::kNone) return;
    if (editor_->Status() == lftDurumInactive) editor_->Detailed() ? CodeLeft() : HeaderLeft();
    editor_->BuildFiyatMas();
    editor_->Rows();
    if (editor_->Detailed()) {
      editor_->LoadSubeler();
      BindBranches();
      ShowPage(branch_page_);
    } else {
      ShowPage(stock_page_);
    }
    return;
  }
  if (page == branch_page_) {
    if (!editor_->CollectSubeSecim()) return;
    if (editor_->Status() != lftDurumInsert || editor_->Options().KaynakListedenGetir) {
      editor_->LoadStoklar({.priced_only = priced_only_->Checked()});
      BindStocks();
    }
    ShowPage(stock_page_);
    return;
  }
  if (page == stock_page_) {
    if (!editor_->CollectStokSecim()) return;
    BuildPriceGrid();
    editor_->LoadFiyatlar();
    BindPrices();
    ShowPage(price_page_);
  }
}

void TFrmStokFiyatYonetim::BindBranches() {
  branch_grid_->SetSource(std::make_unique<BranchSource>(editor_->SubeRows()));
}

void TFrmStokFiyatYonetim::BindStocks() {
  stock_grid_->SetSource(std::make_unique<StockSource>(editor_->StokRows()));
}

void TFrmStokFiyatYonetim::BuildPriceGrid() {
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
    if (code == 6 || code == 8 || code == 36) column.ColVisible = false;
    column.EnableEditing = workflow ? (code == 33 || code == 34) : !browse && (code == 0 || price || rate);
    if (code == 33)
      column.Items = {{"B", GetModulMessageText(17, 38)},
                      {"O", GetModulMessageText(18, 38)},
                      {"R", GetModulMessageText(19, 38)},
                      {"I", GetModulMessageText(93, 38)}};
    columns.push_back(column);
  }
  price_grid_->SetColumns(columns);
}

void TFrmStokFiyatYonetim::BindPrices() {
  price_grid_->SetSource(std::make_unique<PriceRowsSource>(editor_->Rows(), price_codes_));
}

void TFrmStokFiyatYonetim::Save(TFiyatKayitSecenek choice) {
  if (worker_ && worker_->IsWorking()) return;
  choice_ = choice;
  if (editor_->InWorkflow() && AskYesNo(GetMessageText(msg::kAskDecisions) + GetMessageText(-603))) {
    editor_->SaveWorkflowDecisions(choice);
    ShowInfo(msg::kDecisionsSaved);
    editor_->LoadFiyatlar();
    BindPrices();
    return;
  }
  worker_ = std::make_unique<TKavBackgroundWorker>("FiyatKaydet");
  saved_ = false;
  pages_->setEnabled(false);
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
  price_grid_->ApplyChanges();
  if (!saved_) {
    if (!editor_->LastError().isEmpty()) ShowError(editor_->LastError());
    return;
  }
  if (cancelled) return;
  ShowInfo(msg::kSaved);
  Guarded([this] { editor_->SendNotifications(); });
  NewList();
}

void TFrmStokFiyatYonetim::NewList() {
  editor_->Reset();
  ShowOptions();
  branch_page_->SetTabVisible(false);
  stock_page_->SetTabVisible(false);
  price_page_->SetTabVisible(false);
  pages_->SetActivePage(options_page_);
}

void TFrmStokFiyatYonetim::DeleteList() {
  ReadOptions();
  editor_->BuildFiyatMas();
  if (editor_->DeleteList()) NewList();
}

void TFrmStokFiyatYonetim::ShowLists(int side) {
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
