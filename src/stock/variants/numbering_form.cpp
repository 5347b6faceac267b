#include "stock/variants/numbering_form.h"

#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "controls/lookups/branch_panel.h"
#include "controls/lookups/lookup_button.h"
#include "controls/restrictions/view_kisit.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/texts.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "database/cache/bulk_insert.h"
#include "database/dataset/transaction.h"
#include "platform/base/exception.h"
#include "platform/base/text.h"
#include "scripting/core/core_script.h"
#include "stock/variants/stock_restriction.h"

namespace {

namespace msg {
constexpr int kRestriction = -90121;
constexpr int kSelected = -9005;
constexpr int kClearAll = -5953;
constexpr int kSelectAll = -5684;
constexpr int kScript = -2472;
constexpr int kStockCode = 506;
constexpr int kStockName = 507;
constexpr int kGroupCode = 521;
constexpr int kCode1 = 522;
constexpr int kCode2 = 523;
constexpr int kCode3 = 1749;
constexpr int kCode4 = 1751;
constexpr int kCode5 = 1753;
constexpr int kRestrictionEntry = 16720;
constexpr int kSave = 2874;
constexpr int kParametersPage = 16636;
constexpr int kValidStocksPage = 16637;
constexpr int kStockCodeVariable = 16638;
constexpr int kFirstNumber = 16639;
constexpr int kEntryMethod = 16640;
constexpr int kAdvancedFilter = 16641;
constexpr int kFetchRecords = 16642;
constexpr int kLengthRange = -97992;
constexpr int kLastNumber = 16643;
constexpr int kLength = 16644;
constexpr int kActive = 16645;
constexpr int kTest = 16646;
}  // namespace msg

constexpr char kStockMarker[] = "($StokKodu)";
constexpr int kVariantCaption = 16990;
constexpr int kSerialCaption = 2414;
constexpr int kSerialPage = 2415;
constexpr int kNoRow = 2227;
constexpr int kSeveralColumns = 2225;
constexpr int kSeveralRows = 2226;
constexpr int kQueryFailed = 2228;
constexpr int kAskToSaveStocks = 2858;
constexpr int kMarkerCannotBeTested = 2948;
constexpr int kScriptFailed = -2504;
constexpr int kScriptHint = -5956;
constexpr int kLongestVariantCode = 15;
constexpr int kLongestSerial = 50;

enum PageIndex { kDefinitionPage, kStocksPage };

bool HasMarker(const QString& text) { return AsciiUpper(text).contains(AsciiUpper(kStockMarker)); }

// What a numbering script leaves in RESULT; the marker stands as a text of its own name. A script that fails
// is shown and ends the test.
QString ScriptPrefix(QString script) {
  if (script.isEmpty()) return {};
  script.replace("<br>", "\r\n").replace(kStockMarker, QString("\"") + kStockMarker + "\"");
  const auto engine = GetKavrelCoreScriptObject(CreateStackGlobal());
  try {
    engine->AddCode(script);
    return engine->Eval("typeof RESULT === 'undefined' ? '' : String(RESULT)").toString();
  } catch (const Exception& error) {
    ShowMesaj(GetMessageText(kScriptFailed) + "\r\n" + error.Message(), mkInformation);
    Abort();
  }
}

QString Padded(const QString& start, qint64 number, int length) {
  return start + PadLeft(QString::number(number), length - int(start.size()), '0');
}

}  // namespace

TfrmEsnKod::TfrmEsnKod(const FormOrigin& origin, TEkrType kind) : TFormChild(origin), kind_(kind) {
  SetCaption(GetMessageText(kind_ == etEsnek ? kVariantCaption : kSerialCaption));
}

QString TfrmEsnKod::View() const { return kind_ == etEsnek ? "ESNYAPNUMEKR" : "OTOSERINUMEKR"; }
QString TfrmEsnKod::AssignmentView() const { return kind_ == etEsnek ? "ESNYAPNUMSTOK" : "OTOSERINUMSTOK"; }
QString TfrmEsnKod::Code() const {
  return definitions_.Active() ? definitions_["YAPNUMKOD"].AsString().trimmed() : QString();
}

void TfrmEsnKod::BuildScreen() {
  SetUpDefinitions();
  SetContent(Tabs{
      Page(kind_ == etEsnek ? QString(GetMessageText(msg::kParametersPage)) : GetMessageText(kSerialPage),
           DefinitionPage())
          .Name("tsParametreler"),
      Page(msg::kValidStocksPage, StocksPage()).Name("tsGecerliStoklar"),
  }
                 .Name("pcEsnKod")
                 .As(pages_)
                 .OnChange([this] { PageChanged(); }));
  ActivateStockRestriction(*restriction_);
  UseRecords(definitions_);
  definitions_.Open();
  branch_->AfterOpen();
  // The row that opening started had no panel to fill it.
  if (definitions_.State() == dsInsert) branch_->AfterInsert();
  MethodChanged();
}

Node TfrmEsnKod::DefinitionPage() {
  const LookupRequest lookup{
      View(), {{"YAPNUMKOD", 2224}, {"BASLANGICKAREKTER", 2214}, {"SD", 2218}, {"ACIKLAMA", 592}}, 2213};
  return Column{
      Fields(definitions_,
             {
                 {Label(2224), Edit("YAPNUMKOD")
                                   .Name("OtoUret")
                                   .As(code_)
                                   .Lookup(
                                       lookup, [this](auto&) { CodeLeft(); }, "OtoUretRhb")
                                   .OnExit([this] { CodeLeft(); })},
                 {Label(592), Edit("ACIKLAMA").Width(40)},
                 {Label(2218), Radio("SD", {{2222, "S"}, {2223, "D"}, {-2472, "C"}})
                                   .As(prefix_kind_)
                                   .Columns(3)
                                   .OnClick([this] { KindChanged(); })},
             }),
      Fields(definitions_,
             {{Label(2214), Memo("BASLANGICKAREKTER")
                                .As(start_)
                                .Lines(3)
                                .Beside(ToolButton("StokKoduDegiskeni", msg::kStockCodeVariable, kbtnAdd)
                                            .OnClick([this] { start_->insertPlainText(kStockMarker); }))}})
          .As(start_panel_),
      Fields({{Label(msg::kScript),
               Memo("nscScriptctrl")
                   .As(script_)
                   .Lines(6)
                   .With([](QWidget& memo) { memo.setToolTip(GetMessageText(kScriptHint)); })
                   .OnExit([this] {
                     definitions_["SCRIPTCODE"] =
                         script_->Text().replace("\r\n", "<br>").replace('\n', "<br>");
                   })}})
          .As(script_panel_),
      Fields(definitions_,
             {
                 {Label(msg::kFirstNumber),
                  Integer("BASLANGICNUMARASI").Name("BasNum").As(start_number_).OnExit([this] {
                    if (definitions_["BASLANGICNUMARASI"].AsInteger() !=
                            definitions_["BASLANGICNUMARASI"].OldValue().toInt() ||
                        definitions_.State() == dsInsert)
                      definitions_["SONNUMARA"] = definitions_["BASLANGICNUMARASI"].AsInteger();
                  })},
                 {Label(msg::kLastNumber), Integer("SONNUMARA")},
                 {Label(msg::kLength), Integer("UZUNLUK").Name("Uzunluk").As(length_).OnExit([this] {
                    const int length = length_->AsInteger();
                    const int longest = kind_ == etEsnek ? kLongestVariantCode : kLongestSerial;
                    if (length <= 0 || length > longest)
                      RaiseWarning(msg::kLengthRange, QString::number(longest));
                  })},
                 {Check("AKTIF", msg::kActive)},
             })
          .Columns(2),
      Use(new TSubeIsletme(definitions_)).Name("SubeIsletme").As(branch_),
      Row{Button("btnTest", msg::kTest, kbtnRun).As(test_).OnClick([this] { Test(); }), Spacer()},
      ShadowEdit("golge_text").OnEnter([this] { pages_->SetActivePageIndex(kStocksPage); }),
      Grid(definitions_, {{"YAPNUMKOD", 2224},
                          {"ACIKLAMA", 592},
                          {"SD", 2218},
                          {"BASLANGICKAREKTEREKR", 2214},
                          {"SONNUMARA", msg::kLastNumber},
                          {"UZUNLUK", msg::kLength},
                          {"KISITEKR", msg::kRestriction}})
          .Name("xgOtoKod"),
  };
}

Node TfrmEsnKod::StocksPage() {
  return Column{
      Fields(definitions_, {{Label(msg::kEntryMethod), Radio("C_YEDEK2", {{2853, "0"}, {2854, "1"}})
                                                           .Name("rgSecim")
                                                           .As(method_)
                                                           .Columns(2)
                                                           .OnClick([this] { MethodChanged(); })}}),
      Group(msg::kRestrictionEntry, ViewKisit("vKisit").As(restriction_)).As(restriction_page_),
      Column{
          Group(msg::kAdvancedFilter, ViewKisit("vIleriKisit").As(stock_restriction_)),
          ToolBar{
              ToolButton("tbKayitlariGetir", msg::kFetchRecords, kbtnRefresh).OnClick([this] {
                ListStocks();
              }),
              ToolButton("tbTumunuSec", msg::kSelectAll, kbtnSelectAll).OnClick([this] {
                stock_grid_->CheckAll(0, true);
              }),
              ToolButton("tbTumunuKaldir", msg::kClearAll, kbtnUnselectAll).OnClick([this] {
                stock_grid_->CheckAll(0, false);
              }),
              ToolButton("tbKaydet", msg::kSave, kbtnOk).OnClick([this] { SaveStocks(); }),
          },
          ListGrid({{.DataField = "Secim",
                     .Title = msg::kSelected,
                     .GridColumnType = CtypeBoolean,
                     .EnableEditing = true},
                    {"StokKodu", msg::kStockCode},
                    {"StokAdi", msg::kStockName},
                    {"GrupKodu", msg::kGroupCode},
                    {"Kod1", msg::kCode1},
                    {"Kod2", msg::kCode2},
                    {"Kod3", msg::kCode3},
                    {"Kod4", msg::kCode4},
                    {"Kod5", msg::kCode5}})
              .Name("gridStoklar")
              .As(stock_grid_)
              .Bind([this](TKavrelCxGrid& grid) {
                grid.BindToList(stocks_, {{"Secim", &StockRow::Secim},
                                          {"StokKodu", &StockRow::StokKodu},
                                          {"StokAdi", &StockRow::StokAdi},
                                          {"GrupKodu", &StockRow::GrupKodu},
                                          {"Kod1", &StockRow::Kod1},
                                          {"Kod2", &StockRow::Kod2},
                                          {"Kod3", &StockRow::Kod3},
                                          {"Kod4", &StockRow::Kod4},
                                          {"Kod5", &StockRow::Kod5}});
              }),
      }
          .As(stock_page_),
  };
}

void TfrmEsnKod::SetUpDefinitions() {
  definitions_.setObjectName("xqOtoKod");
  definitions_.SetTable(View(), {"YAPNUMKOD"});
  definitions_.OprTableName = "TBLESNYAPNUM";
  definitions_.DefDBValExceptions = "ISLETME_KODU;SUBE_KODU";
  definitions_.AfterInsert = [this] {
    branch_->AfterInsert();
    definitions_["SD"] = "S";
    definitions_["AKTIF"] = "E";
    definitions_["C_YEDEK2"] = "0";
    restriction_->SetFullData({});
    // A definition begun by typing its code goes on where it was typed.
    if (!from_create_) {
      pages_->SetActivePageIndex(kDefinitionPage);
      SetFocus(code_);
    }
    from_create_ = false;
  };
  definitions_.BeforePost = [this] { CheckDefinition(); };
  definitions_.AfterPost = [this] { Posted(); };
  definitions_.Source().OnDataChange = [this](TField* field) {
    if (field) return;
    KindChanged();
    const bool stored = definitions_.State() != dsInsert;
    if (stored) restriction_->SetFullData(definitions_["KISIT"].AsString());
    script_->SetText(definitions_["SCRIPTCODE"].AsString().replace("<br>", "\n"));
    test_->setEnabled(stored);
    branch_->AfterDataChange();
    MethodChanged();
  };
}

void TfrmEsnKod::CodeLeft() {
  if (!exit_allowed_) return;
  const QString code = code_->Text().trimmed();
  if (code.isEmpty() || KeepsTypedRecord(*code_, definitions_) || definitions_.FindKey({code})) return;
  if (QueryExists("SELECT * FROM TBLESNYAPNUM\nWHERE YAPNUMKOD = $0", code)) Abort();
  from_create_ = true;
  definitions_.Insert();
  definitions_["YAPNUMKOD"] = code;
}

void TfrmEsnKod::KindChanged() {
  const bool script = prefix_kind_->Value() == "C";
  start_panel_->setVisible(!script);
  script_panel_->setVisible(script);
}

void TfrmEsnKod::Refuse(int page, QWidget* control, const QString& message) {
  exit_allowed_ = true;
  if (!message.isEmpty()) ShowError(message);
  pages_->SetActivePageIndex(page);
  SetFocus(control);
  Abort();
}

void TfrmEsnKod::CheckDefinition() {
  exit_allowed_ = false;
  const QString code = Code();
  if (code.isEmpty()) Refuse(kDefinitionPage, code_);
  if (definitions_.State() == dsInsert &&
      QueryExists("SELECT * FROM TBLESNYAPNUM\nWHERE YAPNUMKOD = $0", code))
    Refuse(kDefinitionPage, code_);
  const QString kind = definitions_["SD"].AsString();
  if (kind != "S" && kind != "D" && kind != "C") Refuse(kDefinitionPage, prefix_kind_);
  const QString start = definitions_["BASLANGICKAREKTER"].AsString();
  if (kind == "S" && start.trimmed().isEmpty()) Refuse(kDefinitionPage, start_);
  if (kind == "D" && !HasMarker(start)) {
    try {
      TXQuery answer(start);
      if (!answer.Found()) Refuse(kDefinitionPage, start_, GetMessageText(kNoRow));
      if (answer.FieldCount() > 1) Refuse(kDefinitionPage, start_, GetMessageText(kSeveralColumns));
      if (answer.RecordCount() > 1) Refuse(kDefinitionPage, start_, GetMessageText(kSeveralRows));
    } catch (const EAbort&) {
      throw;
    } catch (const std::exception& error) {
      Refuse(kDefinitionPage, start_,
             GetMessageText(kQueryFailed) + kLineBreak + QString::fromUtf8(error.what()));
    }
  }
  const int length = definitions_["UZUNLUK"].AsInteger();
  if (length <= 0 || length > (kind_ == etEsnek ? kLongestVariantCode : kLongestSerial))
    Refuse(kDefinitionPage, length_);
  if (kind == "C") {
    if (start.isEmpty()) definitions_["BASLANGICKAREKTER"] = " ";
    definitions_["SCRIPTCODE"] = script_->Text().replace("\r\n", "<br>").replace('\n', "<br>");
  }
  if (const QString condition = restriction_->SQLTxt().trimmed(); !condition.isEmpty()) {
    try {
      TXQuery test(
          "SELECT * FROM ESNSTOKANA WHERE 1=2\n AND ESNSTOKANA.STOK_KODU IN (SELECT STOK_KODU FROM "
          "ESNSTOKANA WHERE " +
          condition + ")");
    } catch (const std::exception& error) {
      Refuse(kStocksPage, restriction_, QString::fromUtf8(error.what()));
    }
    definitions_["KISIT"] = restriction_->FullData().remove('\r').remove('\n').trimmed();
  } else {
    definitions_["KISIT"] = QString();
  }
  if (definitions_["C_YEDEK2"].AsString() == "1") definitions_["KISIT"] = QString();
  switch (branch_->BeforePost()) {
    case TSubeIsletme::kBadBusinessUnit:
      Refuse(kDefinitionPage, &branch_->IsletmeKodu());
    case TSubeIsletme::kBadBranch:
      Refuse(kDefinitionPage, &branch_->SubeKodu());
    default:
      break;
  }
  if (kind_ == etSeri) definitions_["TIP"] = "S";
  posted_ = {Code(), definitions_["C_YEDEK2"].AsString() == "1"};
  exit_allowed_ = true;
}

void TfrmEsnKod::Posted() {
  if (!posted_.by_list)
    ExecuteSQL("DELETE FROM " + AssignmentView() + " WHERE YAPNUMKODSTOK=$0", posted_.code);
  SetFocus(code_);
}

void TfrmEsnKod::PageChanged() {
  if (pages_->ActivePageIndex() == kStocksPage && definitions_.Active()) {
    definitions_["C_YEDEK1"] = definitions_["C_YEDEK1"].AsString() == "X" ? "Y" : "X";
    MethodChanged();
  }
  ResetStockList();
}

void TfrmEsnKod::MethodChanged() {
  const bool by_list = method_ && method_->Value() == "1";
  restriction_page_->setVisible(!by_list);
  stock_page_->setVisible(by_list);
  if (by_list && !stock_restriction_->Activated()) ActivateStockRestriction(*stock_restriction_);
}

void TfrmEsnKod::ResetStockList() {
  if (stock_restriction_->Activated()) stock_restriction_->SetFullData({});
  stock_grid_->ClearFilter();
  stocks_.clear();
  stock_grid_->ApplyChanges();
}

void TfrmEsnKod::ListStocks() {
  const QString condition = CheckedStockRestriction(*stock_restriction_);
  const QString view = AssignmentView();
  const QString code = SQLQuotedStr(code_->Text().trimmed());
  const QString choice = "(CASE WHEN " + view + ".YAPNUMKODSTOK =" + code + " THEN 'E' ELSE 'H' END) SECIM,";
  const QString columns =
      "STSABIT.STOK_KODU,STSABIT.STOK_ADI,STSABIT.GRUP_KODU,STSABIT.KOD_1,STSABIT.KOD_2,STSABIT.KOD_3,"
      "STSABIT.KOD_4,STSABIT.KOD_5 FROM STSABIT";
  const QString assigned = " LEFT OUTER JOIN " + view + " ON (" + view + ".STOKKODU=STSABIT.STOK_KODU AND " +
                           view + ".YAPNUMKODSTOK =" + code + ")";
  QString sql;
  if (condition.isEmpty()) {
    sql = "SELECT " + choice + " " + columns + assigned +
          (kind_ == etEsnek ? " WHERE STSABIT.YAPILANDIR='E'"
                            : " WHERE ((CIKIS_SERI='E') OR (GIRIS_SERI='E'))");
  } else {
    sql = "SELECT DISTINCT " + choice + columns +
          " INNER JOIN ESNSTOKANA ON (ESNSTOKANA.STOK_KODU=STSABIT.STOK_KODU)" + assigned +
          " WHERE ESNSTOKANA.STOK_KODU IN (SELECT STOK_KODU FROM ESNSTOKANA WHERE " + condition + ")";
  }
  stocks_.clear();
  for (auto& row : TXQuery(sql))
    stocks_.push_back({.Secim = row["SECIM"].AsString() == "E",
                       .StokKodu = row["STOK_KODU"].AsString(),
                       .StokAdi = row["STOK_ADI"].AsString(),
                       .GrupKodu = row["GRUP_KODU"].AsString(),
                       .Kod1 = row["KOD_1"].AsString(),
                       .Kod2 = row["KOD_2"].AsString(),
                       .Kod3 = row["KOD_3"].AsString(),
                       .Kod4 = row["KOD_4"].AsString(),
                       .Kod5 = row["KOD_5"].AsString()});
  stock_grid_->ApplyChanges();
}

void TfrmEsnKod::SaveStocks() {
  stock_grid_->PostEditor();
  if (!stock_restriction_->SQLTxt().trimmed().isEmpty() && !AskYesNo(kAskToSaveStocks)) return;
  const QString code = code_->Text().trimmed();
  std::vector<QString> chosen;
  for (const StockRow& row : stocks_)
    if (row.Secim) chosen.push_back(row.StokKodu);
  if (!code.isEmpty()) {
    if (!definitions_.FindKey({code})) {
      from_create_ = true;
      definitions_.Insert();
      definitions_["YAPNUMKOD"] = code;
    }
    definitions_["KISIT"] = QString();
    definitions_["C_YEDEK2"] = "1";
    definitions_.Post();
  }
  // A definition without stocks is valid for none, so the list is replaced as a whole.
  Transaction transaction;
  ExecuteSQL("DELETE FROM " + AssignmentView() + " WHERE YAPNUMKODSTOK=$0", code);
  TKavSqlBulkInsertEngine bulk("TBLESNYAPNUMSTOK");
  bulk.DestinationColumnMappings = "YAPNUMKODSTOK;STOKKODU;SUBE_KODU;ISLETME_KODU;C_YEDEK1";
  for (const QString& stock : chosen)
    bulk.AddRow({code, stock, QString::number(GV().Kavrel_Sube()), QString::number(GV().Isletme_Kodu),
                 kind_ == etSeri ? "S" : ""});
  bulk.BulkInsertFromFile();
  transaction.Commit();
  ResetStockList();
  SetFocus(code_);
}

void TfrmEsnKod::Test() {
  const QString start = definitions_["BASLANGICKAREKTER"].AsString();
  if (HasMarker(start)) return ShowError(kMarkerCannotBeTested);
  const QString kind = definitions_["SD"].AsString();
  QString prefix = start;
  if (kind == "D") prefix = QueryString(SQLWithNoLock(start));
  if (kind == "C") prefix = ScriptPrefix(definitions_["SCRIPTCODE"].AsString());
  ShowMesaj(Padded(prefix, definitions_["SONNUMARA"].AsLargeInt(), definitions_["UZUNLUK"].AsInteger()),
            mkError);
}
