#include "stock/pricing/lists/price_list_form.h"

#include "controls/edits/check_box.h"
#include "controls/edits/combo_box.h"
#include "controls/edits/custom_edit.h"
#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "controls/lookups/lookup.h"
#include "controls/lookups/lookup_button.h"
#include "controls/restrictions/view_kisit.h"
#include "controls/shared/background_worker.h"
#include "core/baselib/messages.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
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
}  // namespace msg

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
}

TFrmStokFiyatYonetim::~TFrmStokFiyatYonetim() { worker_.reset(); }

void TFrmStokFiyatYonetim::BuildScreen() {
  SetContent(Column{
      ToolBar{
          ToolButton("tbListelerim", "Fiyat Listelerim").OnClick([this] { ShowLists(lftAlisSatis); }),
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
      Group("Fiyat Listesi",
            Fields({
                       {Label(msg::kCode),
                        Edit("neFiyatListeKod")
                            .As(code_)
                            .MaxLength(kPriceListCodeLength)
                            .Visible(editor_->Detailed())
                            .Button("rbFiyatListeKod", [this] { ListCodeLookup(code_, type_); })
                            .OnExit([this] { CodeLeft(); })},
                       {Label(msg::kDescription), Edit("dbFiyatListeAcik").As(description_).Width(40)},
                       {Label(msg::kType), Combo("cmbFiyatTipi", types).As(type_)},
                       {Label(msg::kStart), Date("dtBasTar").As(start_).OnExit([this] { HeaderLeft(); })},
                       {Label(msg::kEnd), Date("cxBitTar").As(end_).OnExit([this] { HeaderLeft(); })},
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
                      Date("dtKaynakBasTar").As(source_start_).Visible(!editor_->Detailed())},
                     {Label(msg::kEnd), Date("dtKaynakBitTar").As(source_end_).Visible(!editor_->Detailed())},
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
      ListGrid({{.Title = msg::kChoose, .GridColumnType = CtypeBoolean, .EnableEditing = true, .Width = 60},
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
      ListGrid({{.Title = msg::kChoose, .GridColumnType = CtypeBoolean, .EnableEditing = true, .Width = 60},
                {.Title = msg::kStockCode},
                {.Title = msg::kStockName, .TakesSpareRoom = true}})
          .Name("cxStokSecim")
          .As(stock_grid_)
          .Stretch(),
  };
}

Node TFrmStokFiyatYonetim::PricePage() {
  return Column{
      ToolBar{
          ToolButton("tbFiyatTumunuSec", "Tümünü Seç").Visible(!editor_->InWorkflow()).OnClick([this] {
            for (auto& row : editor_->Rows().StokFiyatList()) row->SetSecim(true);
            price_grid_->ApplyChanges();
          }),
          ToolButton("tbFiyatTumunuKaldir", "Tümünü Kaldır").Visible(!editor_->InWorkflow()).OnClick([this] {
            for (auto& row : editor_->Rows().StokFiyatList()) row->SetSecim(false);
            price_grid_->ApplyChanges();
          }),
          ToolButton("tbExcelOku", "Excel'den Aktar").Visible(!editor_->InWorkflow()).OnClick([this] {
            editor_->ImportFiyatlar();
            BuildPriceGrid();
            BindPrices();
          }),
          ToolButton("tbYansitTum", "Aktif Satırı Tüm Satırlara Yansıt")
              .Visible(!editor_->InWorkflow())
              .OnClick([this] {
                const int record = price_grid_->FocusedRecord();
                if (record < 0 || !AskYesNo(msg::kCopyAll)) return;
                editor_->ReflectActiveRow(*editor_->Rows().StokFiyatList()[record], false);
                price_grid_->ApplyChanges();
              }),
          ToolButton("tbYansitSecili", "Aktif Satırı Seçili Satırlara Yansıt")
              .Visible(!editor_->InWorkflow())
              .OnClick([this] {
                const int record = price_grid_->FocusedRecord();
                if (record < 0 || !AskYesNo(msg::kCopyChosen)) return;
                editor_->ReflectActiveRow(*editor_->Rows().StokFiyatList()[record], true);
                price_grid_->ApplyChanges();
              }),
          ToolButton("tbFiyatYansit", "Seçili Satırlara Fiyat Yansıt")
              .Visible(!editor_->InWorkflow())
              .OnClick([this] {
                if (const auto parameters = FiyatYansitmaParametreleriAl(editor_->Filter())) {
                  SeciliSatirlaraFiyatYansit(editor_->Rows(), *parameters);
                  price_grid_->ApplyChanges();
                }
              }),
          ToolButton("tbOnayla", "Tümünü Onayla").Visible(editor_->InWorkflow()).OnClick([this] {
            if (!AskYesNo(msg::kAllDecisions)) return;
            editor_->SetAllDecisions("O");
            price_grid_->ApplyChanges();
          }),
          ToolButton("tbHepsiniKaydet", "Hepsini Kaydet").OnClick([this] { Save(fksHepsi); }),
          ToolButton("tbSeciliKaydet", "Seçili Satırları Kaydet").OnClick([this] { Save(fksSecili); }),
          ToolButton("tbDegisenKaydet", "Değişenleri Kaydet").Visible(!editor_->InWorkflow()).OnClick([this] {
            Save(fksDegisen);
          }),
      }
          .Name("TBFiyatGirisIslemler"),
      ListGrid({}).Name("cxFiyatGiris").As(price_grid_).Stretch(),
  };
}

Node TFrmStokFiyatYonetim::ListsPage() {
  return SplitColumn{
      ListGrid({}).Name("cxFiyatListeTableViewMas").As(lists_grid_),
      ListGrid({}).Name("cxFiyatListeTableViewTra").As(list_rows_grid_),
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
    if (code == 0) column.GridColumnType = CtypeBoolean;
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
  lists_ = std::make_unique<TXQuery>(editor_->ListsSql(side));
  list_rows_ = std::make_unique<TXQuery>(editor_->ListRowsSql(side));
  lists_grid_->BindToQuery(*lists_);
  list_rows_grid_->BindToQuery(*list_rows_);
  pages_->SetActivePage(lists_page_);
}
