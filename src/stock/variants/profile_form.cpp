/*
 * Edits the feature lines of one stock's profile, each with a position and a feature. Leaving the
 * stock field loads that stock's lines, and leaving the position field finds a line or starts a
 * new one. Reaching the shadow field posts the line, CheckLine refuses it or lets it through, and
 * after a save the focus returns to the position for the next one. Stock() reads the edit at each
 * call, so the checks work on what stands there at that moment.
 */
#include "stock/variants/profile_form.h"

#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/baselib/warning.h"
#include "platform/base/exception.h"

namespace {

constexpr int kFeatureOnAnotherLine = 2461;
constexpr int kCodeNeeded = -97991;
constexpr int kNoSuchStock = -95401;

const LookupRequest kStockLookup{"ESNYAPSTSABIT", {{"STOK_KODU", 506}, {"STOK_ADI", 2261}}, 506};
const LookupRequest kFeatureLookup{"TBLESNOZMAS", {{"OZKOD", 300}, {"OZACIK", 2016}}, 300};

void Refuse(QWidget* control) {
  SetFocus(control);
  Abort();
}

}  // namespace

void TfrmConfigProfile::BuildScreen() {
  lines_.setObjectName("xqProfil");
  lines_.SetTable("ESNYAPPROFEKR", {"STOK_KODU", "SIRANO"});
  lines_.OprTableName = "TBLESNYAPPROF";
  lines_.SetSQL("SELECT * FROM ESNYAPPROFEKR WHERE 1=2");
  lines_.AfterInsert = [this] {
    lines_["STOK_KODU"] = Stock();
    if (!Stock().isEmpty()) lines_["SIRANO"] = NextPosition();
  };
  lines_.BeforePost = [this] { CheckLine(); };
  lines_.AfterPost = lines_.AfterDelete = [this] { SetFocus(position_); };
  SetContent(Column{
      Fields({{Label(506), Edit("edtStokKodu")
                               .As(stock_)
                               .MaxLength(35)
                               .Lookup(kStockLookup, [this](auto&) { StockLeft(); })
                               .OnExit([this] { StockLeft(); })
                               .Beside(Description("edtStokAdi").As(stock_name_).Width(40))}}),
      Fields(lines_,
             {
                 {Label(963),
                  Integer("SIRANO").Name("dbnumSirano").As(position_).OnExit([this] { PositionLeft(); })},
                 {Label(300), Edit("OZKOD")
                                  .As(feature_)
                                  .Upper()
                                  .Lookup(kFeatureLookup, [this](auto&) { FeatureLeft(); })
                                  .OnExit([this] { FeatureLeft(); })
                                  .Beside(Description("CLC_OZACIK", lines_).As(feature_name_).Width(40))},
             }),
      ShadowEdit("edtGolge").OnEnter([this] {
        // The focus moves before the post, so a refusal in CheckLine can still send it to the
        // control at fault.
        SetFocus(position_);
        lines_.Post();
      }),
      Grid(lines_, {{"SIRANO", 963}, {"OZKOD", 300}, {"CLC_OZACIK", 2009}, {"STOK_KODU", 506}})
          .Name("XGConfig")
          .OnDblClick([this] { SetFocus(position_); }),
  });
  UseRecords(lines_);
}

// The insert handler is set before the stock edit is created, so the edit may still be null; an
// empty code is then returned.
QString TfrmConfigProfile::Stock() const { return stock_ ? stock_->Text().trimmed() : QString(); }

int TfrmConfigProfile::NextPosition() const {
  return QueryInt("SELECT MAX(SIRANO) SIRA FROM ESNYAPPROFEKR WHERE STOK_KODU = $0", Stock()) + 1;
}

// A stock with a card in STSABIT can be brought up here; CheckLine asks for it in ESNYAPSTSABIT as
// well before a line is saved.
void TfrmConfigProfile::StockLeft() {
  // A stock that is not there keeps the focus and says why.
  if (Stock().isEmpty()) RaiseWarning(kCodeNeeded);
  const TXQuery card("SELECT STOK_ADI FROM STSABIT WHERE STOK_KODU = $0", Stock());
  if (!card.Found()) RaiseWarning(kNoSuchStock, Stock());
  stock_name_->SetText(card.Field(0).AsString());
  lines_.RecSQL(FormatSQL("SELECT * FROM ESNYAPPROFEKR WHERE STOK_KODU = $0", Stock()));
  if (lines_.State() == dsInsert) lines_["SIRANO"] = NextPosition();
}

void TfrmConfigProfile::PositionLeft() {
  const int position = position_->AsInteger();
  if (lines_.State() == dsInsert && lines_.FindKey({Stock(), position})) return;
  if (lines_.State() != dsInsert && lines_["SIRANO"].AsInteger() == position) return;
  if (lines_.FindKey({Stock(), position})) return;
  feature_name_->Clear();
  lines_.Insert();
  // Written after Insert, whose handler has just put the next position here.
  lines_["SIRANO"] = position;
}

// The description follows the code; the save refuses a feature that is not there.
void TfrmConfigProfile::FeatureLeft() {
  if (feature_->IsEmpty()) return feature_name_->Clear();
  feature_name_->SetText(
      QueryString("SELECT OZACIK FROM ESNOZMAS WHERE OZKOD = $0", feature_->Text().trimmed()));
}

// The stock is written again because the edit may have changed since the row was inserted.
void TfrmConfigProfile::CheckLine() {
  lines_["STOK_KODU"] = Stock();
  if (Stock().isEmpty()) Refuse(stock_);
  const int position = lines_["SIRANO"].AsInteger();
  if (position == 0) Refuse(position_);
  if (!QueryExists("SELECT STOK_KODU FROM ESNYAPSTSABIT WHERE STOK_KODU = $0", Stock())) Refuse(stock_);
  const QString feature = lines_["OZKOD"].AsString().trimmed();
  if (feature.isEmpty() || !QueryExists("SELECT OZKOD FROM ESNOZMAS WHERE OZKOD = $0", feature))
    Refuse(feature_);
  // The line's own position is left out, so saving it again does not report its own feature as a
  // duplicate.
  const TXQuery other("SELECT SIRANO FROM ESNYAPPROF WHERE SIRANO <> #0 AND STOK_KODU = $1 AND OZKOD = $2",
                      position, Stock(), feature);
  if (other.Found()) {
    ShowError(kFeatureOnAnotherLine, other.Field(0).AsInteger());
    Refuse(feature_);
  }
}
