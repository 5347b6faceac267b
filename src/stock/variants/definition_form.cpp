/*
 * Maintains configuration codes on three tabs: the headers with their list, the feature lines of
 * the current header, and its user-defined fields. The header record leads: Code and Stock read
 * its current row, and lines, pictures and extra fields are fetched by that code. Moving to
 * another header refreshes the branch, pictures and extra fields at once, while the lines are read
 * when their tab opens. A header that is still being inserted keeps the user on the first tab, so
 * lines are entered under a stored code. Posting a header also links the code to its stock and
 * saves the extra fields.
 */
#include "stock/variants/definition_form.h"

#include "controls/attachments/attachment_panel.h"
#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "controls/lookups/branch_panel.h"
#include "controls/lookups/lookup_button.h"
#include "controls/selection/paged_grid.h"
#include "controls/user_fields/user_field_panel.h"
#include "core/baselib/messages.h"
#include "core/baselib/switches.h"
#include "core/baselib/versions.h"
#include "core/baselib/warning.h"
#include "core/support/module_numbers.h"
#include "database/dataset/transaction.h"
#include "platform/base/exception.h"
#include "stock/variants/code_history.h"
#include "stock/variants/variant_code.h"

namespace {

namespace msg {
constexpr int kPreviousCode = 1624;
constexpr int kNextCode = 1625;
constexpr int kExtrasPage = 16014;
constexpr int kHeaderPage = 16628;
constexpr int kLinesPage = 16629;
constexpr int kValidFrom = 16630;
constexpr int kValidUntil = 16631;
constexpr int kStockToConfigure = 16632;
constexpr int kLatestCode = 16633;
constexpr int kCodeHistory = 16634;
constexpr int kCaption = 16991;
}  // namespace msg

constexpr int kFamilyCodeStays = 2194;
constexpr int kCode = 649;
constexpr int kDescription = 592;
constexpr int kStockName = 507;
constexpr int kFirstDay = 2267;
constexpr int kLastDay = 2268;
constexpr int kFeature = 300;
constexpr int kFeatureName = 2269;
constexpr int kValue = 2020;
constexpr int kValueName = 2270;
constexpr int kStatusCode = 1982;

const LookupRequest kCodeLookup{"ESNYAPMASEKR",
                                {{"YAPKOD", kCode},
                                 {"YAPACIK", kDescription},
                                 {"GECBASTAR", kFirstDay},
                                 {"GECBITTAR", kLastDay},
                                 {"CLC_STOK_ADI", kStockName}},
                                kCode};
const LookupRequest kStockLookup{"ESNYAPSTSABIT", {{"STOK_KODU", 506}, {"STOK_ADI", kStockName}}, 506};

// Abort leaves by an exception, so the focus has to be set first and nothing after a call to
// Refuse runs. Called from a BeforePost handler, it stops the post.
void Refuse(QWidget* control) {
  SetFocus(control);
  Abort();
}

}  // namespace

TfrmYapilandir::TfrmYapilandir(const FormOrigin& origin) : TFormChild(origin) {
  SetCaption(GetMessageText(msg::kCaption));
}

// The order matters. The datasets are set up before the pages that bind to them, and the headers
// are opened near the end, because their events use the branch, picture and user field controls.
void TfrmYapilandir::BuildScreen() {
  SetUpHeaders();
  SetUpLines();
  SetContent(Tabs{
      Page(msg::kHeaderPage, HeaderPage()).Name("tsSabit"),
      Page(msg::kLinesPage, LinePage()).Name("tsDetay"),
      Page(msg::kExtrasPage, ExtrasPage()).Name("tsEkBilgiler"),
  }
                 .Name("pcYapi")
                 .As(pages_)
                 .OnChanging([this] { return MayLeaveHeaders(); })
                 .OnChange([this] { PageChanged(); }));
  UseRecords(headers_);
  extras_.setObjectName("xqEkBilgi");
  extras_.SetTable("TBLESNYAPMASEK", {"YAPKODEK"});
  extras_.RightChecking = false;  // the row is saved under the header's rights
  extras_.AfterOpenOpr = aoFirst;
  extras_.AfterInsertOpr = aiFirst;
  extras_.AfterUpdateOpr = auFirst;
  // The key is set again at the post, so the row follows the header's code even if that was
  // changed after OpenExtras started the row.
  extras_.BeforePost = [this] { extras_["YAPKODEK"] = Code(); };
  // A query without rows still brings the table's columns, so the user-defined fields can be drawn
  // before any code is known.
  extras_.RecSQL("SELECT * FROM TBLESNYAPMASEK WHERE 1=2");
  user_fields_->DrawUserDefinedFields();
  // Pages are known by position: 0 is the headers, 1 the lines and 2 the extra fields.
  // MayLeaveHeaders, PageChanged and the extras page rely on the same numbers, so a new tab in
  // between would shift them.
  pages_->PageAt(2)->SetTabVisible(user_fields_->UserDefinedFieldCount() > 0);
  headers_.Open();
  branch_->AfterOpen();
  // The row that opening started had no panel to fill it.
  if (headers_.State() == dsInsert) branch_->AfterInsert();
}

Node TfrmYapilandir::HeaderPage() {
  // Below 9.0.34 the previous, next and latest code and the history button are all hidden
  // together.
  const bool history = IsVersionAtLeast(9, 0, 34);
  return Column{
      Row{
          Column{
              Fields(
                  headers_,
                  {
                      {Label(kCode), Edit("YAPKOD")
                                         .Name("dbYapKod")
                                         .As(code_)
                                         .Lookup(kCodeLookup, [this](auto&) { CodeLeft(); })
                                         .OnExit([this] { CodeLeft(); })},
                      {Label(kDescription), Edit("YAPACIK").Width(40)},
                      {Label(msg::kValidFrom), Date("GECBASTAR")},
                      {Label(msg::kValidUntil), Date("GECBITTAR")},
                      {Label(msg::kStockToConfigure),
                       Edit("YPLNDRSTOKKOD")
                           .Name("dbStokKod")
                           .As(stock_)
                           .Lookup(kStockLookup, [this](auto&) { StockLeft(); })
                           .OnExit([this] { StockLeft(); })
                           .Beside(Description("CLC_STOK_ADI", headers_).As(stock_name_).Width(30))},
                      {Label(msg::kPreviousCode).Visible(history),
                       Edit("ONCEKI_KOD").ReadOnly().Visible(history)},
                      {Label(msg::kNextCode).Visible(history),
                       Edit("SONRAKI_KOD").ReadOnly().Visible(history)},
                      {Label(msg::kLatestCode).Visible(history),
                       Edit("SONYAPKOD")
                           .ReadOnly()
                           .Visible(history)
                           .Beside(ToolButton("imgYapKodTarihceGoruntule", msg::kCodeHistory, kbtnShowDetail)
                                       .Visible(history)
                                       .OnClick([this] { ShowHistory(); }))},
                  }),
              Use(new TSubeIsletme(headers_)).Name("SubeIsletme").As(branch_),
              ShadowEdit("GolgeEdit").OnEnter([this] {
                // Entering this edit, as Tab does after the last field, saves the record. The
                // focus moves before the post, so that a refusal in CheckHeader can still put it
                // on the field at fault.
                SetFocus(code_);
                headers_.Post();
              }),
          },
          Attachments("KavImage1", ttYapKod).As(pictures_),
      },
      HeaderList(),
  };
}

// Where the list is to be quick, the plain grid reads the rows straight from the records.
Node TfrmYapilandir::HeaderList() {
  GridColumns columns{{"YAPKOD", kCode},
                      {"YAPACIK", kDescription},
                      {"CLC_STOK_ADI", kStockName},
                      {"GECBASTAR", kFirstDay},
                      {"GECBITTAR", kLastDay}};
  if (IsGridPerformansKey(kStockModule, kVariantCodesProgram))
    return PagedGrid(headers_, std::move(columns)).Name("xgSabitPerformans");
  return Grid(headers_, std::move(columns)).Name("xgSabit");
}

Node TfrmYapilandir::ExtrasPage() {
  return Column{
      UserFields("PnlKulAlan", extras_, "TBLESNYAPMASEK").As(user_fields_),
      ShadowEdit("ekGolgeText").OnEnter([this] {
        // The header page comes to the front first, because a refused header puts the focus on a
        // control there. A changed header saves the extra fields through HeaderPosted; with an
        // unchanged one they are saved directly.
        pages_->SetActivePageIndex(0);
        headers_.Modified() ? headers_.Post() : SaveExtras();
      }),
      Spacer(),
  };
}

// Reads the extra row of the current code, or starts one where none is stored. A started row
// exists only in the dataset until it is posted.
void TfrmYapilandir::OpenExtras() {
  if (user_fields_->UserDefinedFieldCount() == 0) return;
  extras_.RecSQL("SELECT * FROM TBLESNYAPMASEK WHERE YAPKODEK = $0", {Code()});
  if (!extras_.Found() && !Code().isEmpty()) {
    extras_.Insert();
    extras_["YAPKODEK"] = Code();
  }
}

// The fields go to their own table by the code, once the header is stored.
void TfrmYapilandir::SaveExtras() {
  if (user_fields_->UserDefinedFieldCount() > 0 && extras_.Active() && extras_.Modified()) extras_.Post();
}

Node TfrmYapilandir::LinePage() {
  // The request is built by a function, so it sees the header that is current when the lookup asks
  // for it. Without a stock on the header all features are offered, DISTINCT because the view can
  // repeat one; with a stock, only those listed for this code. CheckLine distinguishes the same
  // two cases.
  const auto features = [this] {
    return Stock().isEmpty() ? LookupRequest{"ESNYAPMASOZVIEW_ALL",
                                             {{"DISTINCT OZKOD", kFeature}, {"OZACIK", kFeatureName}},
                                             kFeature}
                             : LookupRequest{"ESNYAPMASOZVIEW",
                                             {{"OZKOD", kFeature}, {"OZACIK", kFeatureName}},
                                             kFeature,
                                             FormatSQL("YAPKOD = $0", Code())};
  };
  // Takes the feature from the edit and not from the record, so the values fit what is on the
  // screen.
  const auto values = [this] {
    return LookupRequest{"ESNOZTRA",
                         {{"DEGERKOD", kValue}, {"DEGERACIK", kValueName}},
                         kValue,
                         FormatSQL("OZKOD = $0", feature_->Text().trimmed())};
  };
  // The value can be entered only while a feature is, because its lookup is narrowed to that
  // feature.
  return Column{
      Row{Label(kStatusCode), Label("").Bold().Name("lblDurum").As(status_)},
      Fields(lines_,
             {
                 {Label(kFeature), Edit("OZKOD")
                                       .Name("dbOzKod")
                                       .As(feature_)
                                       .Lookup(features, [this](auto&) { FeatureLeft(); })
                                       .OnExit([this] { FeatureLeft(); })
                                       .OnChange([this] { value_->setEnabled(!feature_->IsEmpty()); })
                                       .Beside(Description("CLC_OZACIK", lines_).Width(30))},
                 {Label(kValue), Edit("DEGERKOD")
                                     .Name("dbDegerKod")
                                     .As(value_)
                                     .Lookup(values)
                                     .Beside(Description("CLC_DEGERACIK", lines_).Width(30))},
             }),
      ShadowEdit("golgeDetay").OnEnter([this] {
        SetFocus(feature_);
        lines_.Post();
      }),
      Grid(lines_, {{"OZKOD", kFeature},
                    {"CLC_OZACIK", kFeatureName},
                    {"DEGERKOD", kValue},
                    {"CLC_DEGERACIK", kValueName}})
          .Name("xgDetay"),
  };
}

void TfrmYapilandir::SetUpHeaders() {
  headers_.setObjectName("xqSabit");
  headers_.SetTable("ESNYAPMASEKR", {"YAPKOD"});
  headers_.OprTableName = "TBLESNYAPMAS";
  headers_.AfterInsert = [this] {
    // Both days start as today, so a new code that is left as it is covers a single day.
    headers_["GECBASTAR"].SetAsDateTime(Today());
    headers_["GECBITTAR"].SetAsDateTime(Today());
    branch_->AfterInsert();
  };
  headers_.BeforePost = [this] { CheckHeader(); };
  headers_.AfterPost = [this] { HeaderPosted(); };
  headers_.BeforeDelete = [this] { CheckHeaderDelete(); };
  // The header and its link to the stock are deleted in one transaction, so that a failure of the
  // second delete does not leave the link without its header.
  headers_.AroundDelete = [this](const auto& write) {
    Transaction transaction;
    write();
    ExecuteSQL("DELETE FROM TBLESNSTMAS WHERE STOKKODU=$0 AND YAPKOD=$1", deleted_stock_, deleted_code_);
    transaction.Commit();
  };
  headers_.AfterDelete = [this] { SetFocus(code_); };
  // A null field means that the row as a whole changed. Changes of single fields are passed over,
  // since OpenExtras would otherwise read the extra row again during an edit and replace what the
  // user has entered there.
  headers_.Source().OnDataChange = [this](TField* field) {
    if (field) return;
    branch_->AfterDataChange();
    pictures_->SetCode(Code());
    OpenExtras();
  };
}

void TfrmYapilandir::SetUpLines() {
  lines_.setObjectName("xqDetay");
  lines_.SetTable("ESNYAPTRAEKR", {"YAPKOD", "OZKOD"});
  lines_.OprTableName = "TBLESNYAPTRA";
  lines_.AfterInsert = [this] { lines_["YAPKOD"] = Code(); };
  lines_.BeforePost = [this] { CheckLine(); };
  lines_.AfterPost = lines_.AfterDelete = [this] { SetFocus(feature_); };
}

QStringList TfrmYapilandir::GetLogKeyData() { return {Code()}; }

// Gives an empty string while the headers are closed, so callers need no check of their own.
QString TfrmYapilandir::Code() const {
  return headers_.Active() ? headers_["YAPKOD"].AsString().trimmed() : QString();
}

QString TfrmYapilandir::Stock() const {
  return headers_.Active() ? headers_["YPLNDRSTOKKOD"].AsString().trimmed() : QString();
}

// Turns the typed code into a record: a stored code is fetched by FindKey, and an unknown one
// starts a new row. The code is written after Insert, because the new row begins without it.
void TfrmYapilandir::CodeLeft() {
  const QString code = code_->Text().trimmed();
  if (!code.isEmpty() && KeepsTypedRecord(*code_, headers_)) return;
  pictures_->SetCode(code);
  if (code.isEmpty() || headers_.FindKey({code})) return;
  headers_.Insert();
  headers_["YAPKOD"] = code;
}

// Fetches the name directly, so that it shows before the header is posted. An unknown stock only
// gets an empty name here; CheckHeader is what refuses it.
void TfrmYapilandir::StockLeft() {
  stock_name_->SetText(QueryString(SQLWithNoLock("SELECT STOK_ADI FROM STSABIT WHERE STOK_KODU = $0"),
                                   stock_->Text().trimmed()));
}

// Each failed check leaves through Abort, so the header is not stored. The stock may stay blank,
// but one that is entered has to exist in STSABIT.
void TfrmYapilandir::CheckHeader() {
  if (Code().isEmpty()) Refuse(code_);
  // The comma keeps both calls under the if.
  if (headers_["YAPACIK"].AsString().trimmed().isEmpty()) headers_["YAPACIK"].FocusControl(), Abort();
  if (!Stock().isEmpty() && !QueryExists("SELECT STOK_KODU FROM STSABIT WHERE STOK_KODU = $0", Stock()))
    Refuse(stock_);
  // Refuse does not return, so the two cases that call it need no break.
  switch (branch_->BeforePost()) {
    case TSubeIsletme::kBadBusinessUnit:
      Refuse(&branch_->IsletmeKodu());
    case TSubeIsletme::kBadBranch:
      Refuse(&branch_->SubeKodu());
    default:
      break;
  }
}

void TfrmYapilandir::HeaderPosted() {
  const QString code = Code(), stock = Stock();
  // This runs after every post of a header, edits included. The link is looked for first, so
  // posting the same code and stock again adds no second row.
  if (!stock.isEmpty() &&
      !QueryExists(SQLWithNoLock("Select * from ESNSTMAS WHERE STOKKODU = $0 AND YAPKOD = $1"), stock,
                   code)) {
    // Logged where the company keeps its change log, as the code itself is.
    TXQuery link;
    link.SetDirectLog(true);
    link.Execute("INSERT INTO TBLESNSTMAS (STOKKODU, YAPKOD) VALUES ($0, $1)", {stock, code});
  }
  SaveExtras();
  SetFocus(code_);
}

void TfrmYapilandir::CheckHeaderDelete() {
  if (Code() == kFamilyCode) {
    ShowMesaj(GetMessageText(kFamilyCodeStays), mkInformation);
    Abort();
  }
  // Remembered for AroundDelete, which removes the link after the header's row has been deleted
  // and can no longer rely on the current record for its key.
  deleted_code_ = Code();
  deleted_stock_ = Stock();
}

// Only the header page can hold the user back. It does so while the headers are closed or a new
// one is not yet posted; a stored header with unsaved edits may be left.
bool TfrmYapilandir::MayLeaveHeaders() const {
  return pages_->ActivePageIndex() != 0 || (headers_.Active() && headers_.State() != dsInsert);
}

void TfrmYapilandir::PageChanged() {
  if (pages_->ActivePageIndex() == 0) {
    UseRecords(headers_);
    SetFocus(code_);
    return;
  }
  if (pages_->ActivePageIndex() == 2) {
    UseRecords(headers_);
    return;
  }
  status_->SetCaption(Code() + " - " + headers_["YAPACIK"].AsString());
  UseRecords(lines_);
  // The lines are read again each time the tab opens, so they belong to the header that is current
  // now and not to the one shown before.
  lines_.RecSQL(FormatSQL("SELECT * FROM ESNYAPTRAEKR WHERE YAPKOD = $0", Code()));
  SetFocus(feature_);
}

// Finds the line that the code already has for this feature, or starts a new one, so a feature is
// not entered twice under a code. A stored line whose feature is unchanged skips the search: with
// F1 stored, leaving F1 goes straight to the check, while F2 looks for the code's F2 line first.
void TfrmYapilandir::FeatureLeft() {
  const QString feature = feature_->Text().trimmed();
  if (feature.isEmpty()) return;
  if (lines_.State() == dsInsert || lines_["OZKOD"].OldValue().toString() != feature) {
    if (!lines_.FindKey({Code(), feature})) {
      lines_.Insert();
      lines_["OZKOD"] = feature;
    }
  }
  // Without a stock any feature in the view is accepted; with one, the feature must be listed for
  // this code.
  QString sql = FormatSQL("SELECT OZACIK FROM ESNYAPMASOZVIEW_ALL WHERE OZKOD = $0", feature);
  if (!Stock().isEmpty()) sql += FormatSQL(" AND YAPKOD = $0", Code());
  if (!QueryExists(sql)) Refuse(feature_);
}

// The last check before a line is stored. One join tests that the value belongs to the feature and
// that the feature is open to the code, so a failure of either puts the focus on the value.
void TfrmYapilandir::CheckLine() {
  // Set again for edited lines too, so that a line is always stored under the current header.
  lines_["YAPKOD"] = Code();
  const QString feature = lines_["OZKOD"].AsString().trimmed();
  const QString value = lines_["DEGERKOD"].AsString().trimmed();
  if (feature.isEmpty()) Refuse(feature_);
  if (value.isEmpty()) Refuse(value_);
  const QString sql =
      Stock().isEmpty()
          ? FormatSQL(
                "SELECT ESNOZTRA.OZKOD FROM ESNOZTRA INNER JOIN ESNYAPMASOZVIEW_ALL CTRL ON  (ESNOZTRA.OZKOD "
                "= CTRL.OZKOD) WHERE ESNOZTRA.OZKOD = $0 AND ESNOZTRA.DEGERKOD = $1",
                feature, value)
          : FormatSQL(
                "SELECT ESNOZTRA.OZKOD FROM ESNOZTRA INNER JOIN ESNYAPMASOZVIEW CTRL ON   (CTRL.YAPKOD = $0 "
                "AND ESNOZTRA.OZKOD = CTRL.OZKOD) WHERE ESNOZTRA.OZKOD = $1 AND ESNOZTRA.DEGERKOD = $2",
                Code(), feature, value);
  if (!QueryExists(sql)) Refuse(value_);
}

// Without a code there is no history to ask for, so no window opens.
void TfrmYapilandir::ShowHistory() {
  if (!Code().isEmpty()) OpenForm<TKodTarihcesi_Form>(Code(), CodeKind::kVariant);
}
