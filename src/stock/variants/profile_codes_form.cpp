/*
 * Drives a three-page screen for one configurable stock: its feature lines, the values ticked for
 * each feature, and a matrix whose cells hold the configuration codes. stock_code_, set once a
 * stock has been accepted, is the key by which the pages query. MayLeavePage guards a change of
 * page, and PageChanged then rebuilds the tree or the matrix from the database. The ticks in the
 * tree feed both the restriction on the matrix rows and the choice of its columns, and also the
 * work table of the automatic run. Codes are made and deleted cell by cell through ToggleCell.
 */
#include "stock/variants/profile_codes_form.h"

#include <QTreeWidget>

#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/baselib/versions.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "database/dataset/stored_procedure.h"
#include "database/dataset/transaction.h"
#include "platform/base/exception.h"
#include "platform/ui/popup_menu.h"
#include "stock/variants/variant_code.h"
#include "stock/variants/variant_finder.h"

namespace {

namespace msg {
constexpr int kColumn = -1287;
constexpr int kProfilesPage = 2063;
constexpr int kPosition = 16657;
constexpr int kAssortmentFeature = 16658;
constexpr int kValuesPage = 16662;
constexpr int kCodesPage = 16663;
constexpr int kFirstCode = 16664;
constexpr int kCreateAutomatically = 16665;
constexpr int kTickRow = 16666;
constexpr int kTickColumn = 16667;
constexpr int kTickAll = 16668;
constexpr int kClearRow = 16669;
constexpr int kClearColumn = 16670;
constexpr int kClearAll = 16671;
constexpr int kCodeNeeded = -97991;
constexpr int kNotConfigured = -97996;
constexpr int kColumnNotAssortment = 16672;
constexpr int kStarted = 16673;
constexpr int kDone = 16674;
constexpr int kFinished = 16675;
}  // namespace msg

constexpr int kSecondSpecialFeature = 2234;
constexpr int kFeatureOnAnotherLine = 2461;
constexpr int kDeleteFailed = 2467;
// Counts the line break as well: a cell shows at most 16 characters of the value's code, then the
// break, which leaves at least 50 of the 67 for the description.
constexpr int kLongestCellCode = 17;
constexpr int kLongestCell = 67;

// The order must follow that of the pages in BuildScreen, because these values are compared with
// the active page's index.
enum PageIndex { kProfilePage, kValuePage, kCodePage };

const LookupRequest kStockLookup{"ESNYAPSTSABIT", {{"STOK_KODU", 506}, {"STOK_ADI", 2261}}, 506};
const LookupRequest kFeatureLookup{"TBLESNOZMAS", {{"OZKOD", 300}, {"OZACIK", 2016}}, 300};

// Abort ends the caller's work by an exception, which is why callers go on without a return and
// may then count on the checked condition.
void Refuse(QWidget* control, const QString& message = {}) {
  if (!message.isEmpty()) ShowError(message);
  SetFocus(control);
  Abort();
}

}  // namespace

TfrmEsnProfYapKod::TfrmEsnProfYapKod(const FormOrigin& origin, const QString& stock)
    : TFormChild(origin), fstokkodu_(stock) {}

void TfrmEsnProfYapKod::BuildScreen() {
  SetUpProfile();
  SetContent(Tabs{
      Page(msg::kProfilesPage, ProfilePage()).Name("tsProfil"),
      Page(msg::kValuesPage, ValuePage()).Name("tsOzellik"),
      Page(msg::kCodesPage, CodePage()).Name("tsYapKod"),
  }
                 .Name("pcProfYapKod")
                 .As(pages_)
                 .OnChanging([this] { return MayLeavePage(); })
                 .OnChange([this] { PageChanged(); }));
  UseRecords(profile_);
  profile_.Open();
  if (!fstokkodu_.isEmpty()) {
    stock_->SetText(fstokkodu_);
    StockLeft();
  }
}

Node TfrmEsnProfYapKod::ProfilePage() {
  const bool assortments = GV().EsnekYapVarMi && IsVersionAtLeast502();
  return Column{
      Fields({{Label(506), Edit("StokKodu")
                               .As(stock_)
                               .MaxLength(35)
                               .Lookup(
                                   kStockLookup, [this](auto&) { StockLeft(); }, "StokKodRhb")
                               .OnExit([this] { StockLeft(); })
                               .Beside(Description("StokKoduAck").As(stock_name_).Width(40))}}),
      Fields(profile_,
             {
                 {Label(msg::kPosition),
                  Integer("SIRANO").Name("SiraNo").As(position_).OnExit([this] { PositionLeft(); })},
                 {Label(300), Edit("OZKOD")
                                  .Name("OzellikKodu")
                                  .As(feature_)
                                  .Upper()
                                  .Lookup(
                                      kFeatureLookup, [this](auto&) { FeatureLeft(); }, "OzellikKoduRhb")
                                  .OnExit([this] { FeatureLeft(); })
                                  .Beside(Description("OzellikKoduAck").As(feature_name_).Width(40))},
                 {Check("C_YEDEK1", msg::kColumn).Name("cbSutun").As(column_)},
                 {Check("C_YEDEK2", msg::kAssortmentFeature)
                      .Name("CbAsortiOz")
                      .As(assortment_)
                      .Visible(assortments)},
             }),
      ShadowEdit("golge_text").OnEnter([this] {
        // Reaching this field after the last one saves the line. The focus moves first, so that
        // when CheckLine refuses the line, the focus it sets on the control at fault comes later
        // and stays.
        SetFocus(position_);
        profile_.Post();
      }),
      Grid(profile_, {{"SIRANO", 963},
                      {"OZKOD", 300},
                      {"CLC_OZACIK", 2009},
                      {"C_YEDEK1", msg::kColumn},
                      {.DataField = "C_YEDEK2", .Title = msg::kAssortmentFeature, .ColVisible = assortments},
                      {"STOK_KODU", 506}})
          .Name("xgProfil"),
  };
}

Node TfrmEsnProfYapKod::ValuePage() {
  return Column{
      Use(new QTreeWidget).Name("tvOzellik").As(tree_).Stretch(),
      Row{
          Label(msg::kFirstCode).Name("edtYapkod_l"),
          Integer("edtYapkod").As(start_code_).OnExit([this] {
            if (QueryExists("Select yapkod from tblesnyapmas where yapkod=$0", start_code_->Text().trimmed()))
              Abort();
          }),
          Button("btnOtoOlus", msg::kCreateAutomatically, kbtnProcess).OnClick([this] {
            MakeAutomatically();
          }),
          Edit("edtInfo").As(info_).ReadOnly().Width(60),
      }
          .Name("pnlOtoUret")
          .Visible(GetPrgParamBool("STOK", "OTOYAPKOD")),
  };
}

Node TfrmEsnProfYapKod::CodePage() {
  return ListGrid({})
      .Name("ncYapKod")
      .As(matrix_)
      .OnGetContentStyle([this](int record, int column, CellStyle& style) {
        if (IsCodeColumn(column))
          style.text =
              matrix_->Value(record, column).toString().isEmpty() ? QColor(Qt::red) : QColor(Qt::darkGreen);
      })
      .Bind([this](TKavrelCxGrid& grid) {
        grid.OnDblClick = [this] { ToggleCell(matrix_->FocusedRecord(), matrix_->FocusedColumn()); };
        auto* menu = new TPopupMenu(&grid, "ppEsnek");
        menu->Add("TumSatirIsaretle", GetMessageText(msg::kTickRow),
                  [this] { ForCells(true, matrix_->FocusedRecord(), -1); });
        menu->Add("TumSutunIsaretle", GetMessageText(msg::kTickColumn),
                  [this] { ForCells(true, -1, matrix_->FocusedColumn()); });
        menu->Add("TumHucreIsaretle", GetMessageText(msg::kTickAll), [this] { ForCells(true, -1, -1); });
        menu->Add("TumSatirKaldir", GetMessageText(msg::kClearRow),
                  [this] { ForCells(false, matrix_->FocusedRecord(), -1); });
        menu->Add("TumSutunKaldir", GetMessageText(msg::kClearColumn),
                  [this] { ForCells(false, -1, matrix_->FocusedColumn()); });
        menu->Add("TumHucreKaldir", GetMessageText(msg::kClearAll), [this] { ForCells(false, -1, -1); });
        grid.SetPopupMenu(*menu);
      });
}

void TfrmEsnProfYapKod::SetUpProfile() {
  profile_.setObjectName("xqProfil");
  profile_.SetTable("ESNYAPPROFEKR", {"STOK_KODU", "SIRANO"});
  profile_.OprTableName = "TBLESNYAPPROF";
  profile_.SetSQL("SELECT * FROM ESNYAPPROFEKR WHERE 1=2");
  // from_create_ keeps the focus where it is for one new row: it starts as true for the first row,
  // and PositionLeft sets it before its own insert. Other new rows take the user to the position.
  profile_.AfterInsert = [this] {
    profile_["STOK_KODU"] = Stock();
    if (!Stock().isEmpty()) profile_["SIRANO"] = NextPosition();
    if (!from_create_) SetFocus(position_);
    from_create_ = false;
  };
  profile_.BeforePost = [this] { CheckLine(); };
  // A null field means that the record as a whole has changed, and not that one field was edited.
  // The description control is not bound to the dataset, so it has to be looked up again for the
  // current record.
  profile_.Source().OnDataChange = [this](TField* field) {
    if (field || !profile_.Active()) return;
    feature_name_->SetText(
        QueryString("SELECT OZACIK FROM ESNOZMAS WHERE OZKOD = $0", profile_["OZKOD"].AsString()));
  };
}

int TfrmEsnProfYapKod::NextPosition() const {
  return QueryInt(SQLWithNoLock("SELECT MAX(SIRANO) SIRA FROM ESNYAPPROFEKR WHERE STOK_KODU = $0"), Stock()) +
         1;
}

// Accepts the stock only if it has a card in ESNYAPSTSABIT. Until both checks have passed,
// stock_code_ and the lines stay those of the stock accepted before.
void TfrmEsnProfYapKod::StockLeft() {
  const QString stock = stock_->Text().trimmed();
  // A stock that cannot be taken keeps the focus and says why.
  if (stock.isEmpty()) RaiseWarning(msg::kCodeNeeded);
  const TXQuery card(SQLWithNoLock("SELECT STOK_ADI FROM ESNYAPSTSABIT WHERE STOK_KODU = $0"), stock);
  if (!card.Found()) RaiseWarning(msg::kNotConfigured, stock);
  // Has to be set before RecSQL and NextPosition, because the insert handler and the position
  // count read it through Stock().
  stock_code_ = stock;
  stock_name_->SetText(card.Field(0).AsString());
  profile_.RecSQL(FormatSQL("SELECT * FROM ESNYAPPROFEKR WHERE STOK_KODU = $0 ORDER BY SIRANO", stock));
  if (profile_.State() == dsInsert) profile_["SIRANO"] = NextPosition();
}

void TfrmEsnProfYapKod::PositionLeft() {
  const int position = position_->AsInteger();
  if (profile_.FindKey({Stock(), position})) return;
  from_create_ = true;
  profile_.Insert();
  profile_["SIRANO"] = position;
}

void TfrmEsnProfYapKod::FeatureLeft() {
  if (feature_->IsEmpty()) return;
  const TXQuery found("SELECT OZACIK FROM ESNOZMAS WHERE OZKOD = $0", feature_->Text().trimmed());
  if (!found.Found()) Refuse(feature_);
  feature_name_->SetText(found.Field(0).AsString());
}

void TfrmEsnProfYapKod::CheckLine() {
  const QString stock = profile_["STOK_KODU"].AsString().trimmed();
  if (stock.isEmpty() || !QueryExists(" SELECT STOK_KODU FROM ESNYAPSTSABIT  WHERE STOK_KODU = $0", stock))
    Refuse(stock_);
  const int position = profile_["SIRANO"].AsInteger();
  if (position == 0) Refuse(position_);
  const QString feature = profile_["OZKOD"].AsString().trimmed();
  if (feature.isEmpty() || !QueryExists(" SELECT OZKOD FROM ESNOZMAS  WHERE OZKOD = $0", feature))
    Refuse(feature_);
  const bool column = profile_["C_YEDEK1"].AsString() == "E";
  const bool assortment = profile_["C_YEDEK2"].AsString() == "E";
  const auto other_marked = [&](const char* flag) {
    return QueryInt(" SELECT COUNT(*) FROM ESNYAPPROFEKR WHERE STOK_KODU = $0 AND " +
                        SQLIsNull(flag, ftString) + " = 'E'\nAND SIRANO <> #1",
                    stock, position) > 0;
  };
  // A stock has one column feature at most: BuildMatrix holds a single column_feature_ and would
  // mix the values of two.
  if (column && other_marked("C_YEDEK1")) Refuse(column_, GetMessageText(kSecondSpecialFeature));
  if (column && assortment) Refuse(column_, GetMessageText(msg::kColumnNotAssortment));
  if (assortment && other_marked("C_YEDEK2")) Refuse(assortment_, GetMessageText(kSecondSpecialFeature));
  // A feature stands on one line of a stock only, and the message gives the position of the line
  // that has it. BuildTree relies on this when it groups values by feature.
  const TXQuery other(" SELECT SIRANO FROM ESNYAPPROF  WHERE SIRANO <> #0 AND STOK_KODU = $1 AND OZKOD = $2",
                      position, stock, feature);
  if (other.Found()) Refuse(feature_, GetMessageText(kFeatureOnAnotherLine, other.Field(0).AsInteger()));
}

// Counts saved lines in the database, so a tick on a line that has not been posted does not count
// yet.
bool TfrmEsnProfYapKod::HasColumnFeature() const {
  return QueryInt(" SELECT COUNT(*) FROM ESNYAPPROFEKR WHERE STOK_KODU = $0 AND " +
                      SQLIsNull("C_YEDEK1", ftString) + " = 'E'",
                  Stock()) > 0;
}

// The test depends on the page being left and not on the one being opened, so going back from the
// values to the profile also needs a tick under each feature.
bool TfrmEsnProfYapKod::MayLeavePage() {
  switch (pages_->ActivePageIndex()) {
    case kProfilePage:
      return !Stock().isEmpty() && HasColumnFeature();
    case kValuePage:
      return EveryFeatureTicked();
    default:
      return true;
  }
}

// The tree and the matrix are built anew at each visit. Ticks are therefore not kept: on return
// from the codes, the tree again shows the values found in saved codes.
void TfrmEsnProfYapKod::PageChanged() {
  const int page = pages_->ActivePageIndex();
  UseRecords(profile_, page == kProfilePage ? RecordMode::kFull : RecordMode::kViewOnly);
  if (page == kValuePage) BuildTree();
  if (page == kCodePage) BuildMatrix();
}

// Builds stock, features and values as three levels. Each item keeps its bare code in
// Qt::UserRole, because the shown text has the description added and cannot serve as a key.
void TfrmEsnProfYapKod::BuildTree() {
  tree_->clear();
  tree_->setHeaderHidden(true);
  const QString name = stock_name_->Text();
  auto* root = new QTreeWidgetItem(tree_, {name.isEmpty() ? Stock() : Stock() + " : " + name});
  root->setData(0, Qt::UserRole, "ROOT");
  // Feature and value are joined by a line break so that pairs stay apart: A with BC and AB with C
  // would both read ABC otherwise.
  QStringList in_use;
  for (auto& row :
       TXQuery(" SELECT DISTINCT OZKOD,DEGERKOD FROM ESNYAPMAS MAS,ESNYAPTRA TRA WHERE MAS.YAPKOD = "
               "TRA.YAPKOD AND YPLNDRSTOKKOD = $0",
               Stock()))
    in_use << row["OZKOD"].AsString() + '\n' + row["DEGERKOD"].AsString();
  // Rows come sorted by profile position, so the values of a feature follow each other and a
  // change of code starts the next node. A feature without values in ESNOZTRA yields no row and so
  // no node.
  QTreeWidgetItem* feature = nullptr;
  for (auto& row :
       TXQuery(" SELECT TRA.OZKOD,TRA.DEGERKOD,TRA.DEGERACIK,MAS.OZACIK FROM ESNYAPPROF PROF,ESNOZMAS "
               "MAS,ESNOZTRA TRA WHERE STOK_KODU = $0 AND MAS.OZKOD = TRA.OZKOD AND PROF.OZKOD = "
               "TRA.OZKOD ORDER BY PROF.SIRANO, TRA.DEGERKOD",
               Stock())) {
    const QString code = row["OZKOD"].AsString();
    if (!feature || feature->data(0, Qt::UserRole).toString() != code) {
      const QString description = row["OZACIK"].AsString();
      feature = new QTreeWidgetItem(root, {description.isEmpty() ? code : code + " : " + description});
      feature->setData(0, Qt::UserRole, code);
    }
    const QString value = row["DEGERKOD"].AsString();
    auto* item = new QTreeWidgetItem(feature, {value + " : " + row["DEGERACIK"].AsString()});
    item->setData(0, Qt::UserRole, value);
    item->setCheckState(0, in_use.contains(code + '\n' + value) ? Qt::Checked : Qt::Unchecked);
  }
  tree_->expandAll();
  tree_->setFocus();
}

bool TfrmEsnProfYapKod::EveryFeatureTicked() const {
  QTreeWidgetItem* root = tree_->topLevelItem(0);
  if (!root || root->childCount() == 0) return false;
  for (int f = 0; f < root->childCount(); ++f) {
    bool ticked = false;
    for (int v = 0; v < root->child(f)->childCount(); ++v)
      ticked |= root->child(f)->child(v)->checkState(0) == Qt::Checked;
    if (!ticked) return false;
  }
  return true;
}

// Returns a condition for a query that knows the alias TRA. Each turn closes the bracket left open
// before it; a feature F1 with A and B ticked gives AND ((1=2) OR (TRA.OZKOD = 'F1' AND
// TRA.DEGERKOD IN ('@','A','B'))). The 1=2 lets each feature start with OR and matches nothing
// when the tree is empty, and '@' keeps the list valid for a feature without ticks.
QString TfrmEsnProfYapKod::TickedRestriction() const {
  QString restriction = "AND ((1=2";
  QTreeWidgetItem* root = tree_->topLevelItem(0);
  for (int f = 0; root && f < root->childCount(); ++f) {
    QTreeWidgetItem* feature = root->child(f);
    restriction += ") OR (TRA.OZKOD = " + SQLQuotedStr(feature->data(0, Qt::UserRole).toString()) +
                   " AND TRA.DEGERKOD IN ('@'";
    for (int v = 0; v < feature->childCount(); ++v)
      if (feature->child(v)->checkState(0) == Qt::Checked)
        restriction += "," + SQLQuotedStr(feature->child(v)->data(0, Qt::UserRole).toString());
    restriction += ")";
  }
  return restriction + "))";
}

void TfrmEsnProfYapKod::MakeAutomatically() {
  std::vector<std::pair<QString, QString>> pairs;
  QTreeWidgetItem* root = tree_->topLevelItem(0);
  for (int f = 0; root && f < root->childCount(); ++f)
    for (int v = 0; v < root->child(f)->childCount(); ++v)
      if (root->child(f)->child(v)->checkState(0) == Qt::Checked)
        pairs.emplace_back(root->child(f)->data(0, Qt::UserRole).toString(),
                           root->child(f)->child(v)->data(0, Qt::UserRole).toString());
  if (pairs.empty()) return;
  const QString started = DateTimeToSQLLiteral(true, Now());
  info_->SetText(GetMessageText(msg::kStarted) + started);
  try {
    // The work tables are the company's, so two users must not fill them at once.
    Transaction transaction;
    ExecuteSQL("DELETE FROM TBLKISIT");
    for (const auto& [feature, value] : pairs)
      ExecuteSQL("INSERT INTO TBLKISIT VALUES($0,$1)", feature, value);
    ExecuteSQL("DELETE FROM TYAPMAS");
    ExecuteSQL("DELETE FROM TYAPTRA");
    // Counts features, not pairs: F1 with A and B, and F2 with X, are three rows but give 2.
    const int features = QueryInt("SELECT COUNT(DISTINCT OZKOD) FROM TBLKISIT");
    TKSPCall("ESNKOD").Add(QString()).Add(0).Add(features).Add(Stock()).Add(GV().Isletme_Kodu).Run();
    transaction.Commit();
  } catch (const std::exception& error) {
    RaiseWarning(QString::fromUtf8(error.what()));
  }
  info_->SetText(GetMessageText(msg::kDone) + started + GetMessageText(msg::kFinished) +
                 DateTimeToSQLLiteral(true, Now()));
}

// first_code_column_ is 0 until a matrix has been built, and then no column counts. With two row
// features, column 0 is the number, 1 and 2 are the features, and codes start at 3.
bool TfrmEsnProfYapKod::IsCodeColumn(int column) const {
  return first_code_column_ > 0 && column >= first_code_column_;
}

void TfrmEsnProfYapKod::BuildMatrix() {
  features_.StokKodunaGoreOzellikOku(Stock(), {.Kisit = TickedRestriction(), .SutunDahil = false});
  column_feature_.clear();
  column_values_.clear();
  // Only the cells of the codes can be chosen.
  GridColumns columns{{.Title = "No", .ColEnabled = false, .Name = "NO"}};
  for (const TEsnOzellik& feature : features_)
    columns.push_back({.Title = feature.Kod + " - " + feature.Aciklama,
                       .ColEnabled = false,
                       .Alignment = Qt::AlignCenter,
                       .Name = feature.Kod});
  // Must be taken after the feature columns and before the value columns are added.
  first_code_column_ = int(columns.size());
  QStringList ticked;
  QTreeWidgetItem* root = tree_->topLevelItem(0);
  for (int f = 0; root && f < root->childCount(); ++f)
    for (int v = 0; v < root->child(f)->childCount(); ++v)
      if (root->child(f)->child(v)->checkState(0) == Qt::Checked)
        ticked << root->child(f)->data(0, Qt::UserRole).toString() + '\n' +
                      root->child(f)->child(v)->data(0, Qt::UserRole).toString();
  for (auto& row :
       TXQuery(" SELECT ESNOZTRA.* FROM ESNOZTRA,ESNOZMAS,ESNYAPPROF WHERE ESNOZMAS.OZKOD = "
               "ESNYAPPROF.OZKOD AND ESNOZMAS.OZKOD = ESNOZTRA.OZKOD AND STOK_KODU = $0 AND " +
                   SQLIsNull("ESNYAPPROF.C_YEDEK1", ftString) + " = 'E' ORDER BY ESNOZTRA.DEGERKOD",
               Stock())) {
    column_feature_ = row["OZKOD"].AsString();
    const QString value = row["DEGERKOD"].AsString();
    // An unticked value gets no column. column_values_ and the code columns grow together, so
    // column first_code_column_ + v belongs to column_values_[v], which CreateCode relies on.
    if (!ticked.contains(column_feature_ + '\n' + value)) continue;
    column_values_ << value;
    columns.push_back({.Title = value + " - " + row["DEGERACIK"].AsString(),
                       .Font = QFont(QString(), -1, QFont::Bold),
                       .Name = "V_" + value});
  }
  codes_.clear();
  TXQuery found;
  // If two codes have the same combination, try_emplace keeps the first one found.
  if (MevcutYapilandirmaBul(features_, {.StokKodu = Stock(), .EkOzKod = column_feature_}, found))
    for (auto& row : found)
      codes_.try_emplace(YapilandirmaSatirAnahtari(features_, row, true), row["YAPKOD1"].AsString());
  matrix_->SetColumns(columns);
  // At least one row is shown; when there are no combinations it carries only its number, and
  // ToggleCell ignores it.
  const int rows = std::max(features_.ToplamOzellikSayisi(), 1);
  matrix_->SetRowCount(rows);
  for (int r = 1; r <= rows; ++r) {
    matrix_->SetCells(0, r - 1, r);
    if (features_.ToplamOzellikSayisi() == 0) continue;
    QStringList key;
    // Combinations and their features count from 1, grid records from 0. Grid column c fits
    // feature c because column 0 holds the row number.
    for (int c = 1; c <= features_.OzellikSayisi(); ++c) {
      const TEsnOzKalemRec& value = features_.GetOzKalDet(r, c);
      // The key alternates feature and value and ends with the column's value, such as F1, A, F2,
      // X, K. It has to match what YapilandirmaSatirAnahtari returns, or an existing code would
      // show as an empty cell.
      key << features_.GetOzellikler(c - 1).Kod << value.DegerKod;
      matrix_->SetCells(
          c, r - 1, (value.DegerKod.left(kLongestCellCode - 1) + "\n" + value.DegerAcik).left(kLongestCell));
    }
    for (int v = 0; v < column_values_.size(); ++v) {
      const auto code = codes_.find(key + QStringList{column_values_[v]});
      matrix_->SetCells(first_code_column_ + v, r - 1, code == codes_.end() ? QString() : code->second);
    }
  }
}

void TfrmEsnProfYapKod::ToggleCell(int record, int column) {
  if (record < 0 || !IsCodeColumn(column) || features_.ToplamOzellikSayisi() == 0) return;
  matrix_->Value(record, column).toString().isEmpty() ? CreateCode(record, column)
                                                      : DeleteCode(record, column);
}

// Takes the choices from features_ and column_values_, not from the cell texts, which are cut.
// With codes starting at column 3, record 0 and column 4 mean combination 1 and the second column
// value.
void TfrmEsnProfYapKod::CreateCode(int record, int column) {
  TEsnYapMas code = TEsnYapMas::NewFor(Stock(), "Otomatik");
  for (int c = 1; c <= features_.OzellikSayisi(); ++c)
    code.OzList.AddChoice(features_.GetOzellikler(c - 1).Kod, features_.GetOzKalDet(record + 1, c).DegerKod);
  code.OzList.AddChoice(column_feature_, column_values_[column - first_code_column_]);
  try {
    Transaction transaction;
    code.InsertIntoDB();
    transaction.Commit();
    // Filled after the commit, so the cell shows the code only once it is saved. An error is shown
    // and goes no further, which lets ForCells carry on with the next cell.
    matrix_->SetCells(column, record, code.YapKod);
  } catch (const std::exception& error) {
    ShowMesaj(QString::fromUtf8(error.what()));
  }
}

// If the delete fails, the cell keeps its code and the message names it; the error stops here, so
// ForCells goes on.
void TfrmEsnProfYapKod::DeleteCode(int record, int column) {
  const QString code = matrix_->Value(record, column).toString();
  try {
    ExecuteSQL("DELETE FROM ESNYAPMAS WHERE YAPKOD = $0", code);
    matrix_->SetCells(column, record, QString());
  } catch (const std::exception&) {
    ShowMesaj(GetMessageText(kDeleteFailed, code), mkInformation);
  }
}

// Passing -1 for the record or the column means no limit on it. A chosen column that holds no
// codes ends the call at once.
void TfrmEsnProfYapKod::ForCells(bool create, int only_record, int only_column) {
  if (only_column >= 0 && !IsCodeColumn(only_column)) return;
  for (int record = 0; record < matrix_->RecordCount(); ++record) {
    if (only_record >= 0 && record != only_record) continue;
    for (int column = first_code_column_; column < matrix_->ColumnCount(); ++column) {
      if (only_column >= 0 && column != only_column) continue;
      const bool has_code = !matrix_->Value(record, column).toString().isEmpty();
      // Toggling a cell already in the wanted state would undo it, so creating passes over cells
      // with a code and clearing passes over empty ones. The cells decide this and not codes_,
      // which is not updated after the build.
      if (create != has_code) ToggleCell(record, column);
    }
  }
}
