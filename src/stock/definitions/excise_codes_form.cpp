/*
 * Keeps tax codes on one tab and the price ranges of the chosen code on the other. Moving to the
 * second tab takes the code of the current record, stores it in currKod and reopens the range
 * query for it; each range is stamped with that code before it is saved. On both tabs, reaching
 * the hidden edit after the last field saves the record. The BeforePost handlers check it first,
 * and a refusal moves the focus to the field at fault and abandons the save.
 */
#include "stock/definitions/excise_codes_form.h"

#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "core/baselib/sql_dialect.h"
#include "platform/ui/focus.h"

namespace {

namespace msg {
constexpr int kCode = 3063;
constexpr int kLookupCode = 3064;
constexpr int kRate = 3067;
constexpr int kDescription = 3068;
constexpr int kOverlaps = 3069;
constexpr int kLower = 3070;
constexpr int kUpper = 3071;
constexpr int kNoCode = 3072;
constexpr int kTaxCodePage = 1526;
constexpr int kLimitsPage = 16556;
}  // namespace msg

// The position of the ranges tab in BuildScreen, counted from 0; it must change if the tabs are
// reordered.
constexpr int kRangesPage = 1;

const LookupRequest kCodeLookup{
    "STOKOTVKODMAS", {{"OTVKOD", msg::kLookupCode}, {"OTVACIK", msg::kDescription}}, msg::kCode};

// Abort leaves by an exception, so a caller's later lines do not run; the checks before a post
// rely on this to stop the save. No message is shown here.
void Refuse(TCustomEdit* edit) {
  SetFocus(edit);
  Abort();
}

}  // namespace

// Two ranges overlap when a limit of either lies within the other, limits included. Against a
// stored 10 to 20, a new 20 to 30 is refused because 20 belongs to both. A new 5 to 25 has neither
// limit inside 10 to 20 and is caught by the last two tests, which look for the stored limits
// inside the new range. Leaving out own_key keeps an edited range from clashing with its own
// stored row.
bool LimitCakismiyorMu(const QString& code, double lower, double upper, int own_key) {
  const QString a = FloatToSQLStr(lower);
  const QString u = FloatToSQLStr(upper);
  return !QueryExists(SQLWithNoLock("SELECT * FROM STOKOTVKODTRA WHERE OTVKOD=$0 AND ((" + a +
                                    " BETWEEN ALTLIMIT AND USTLIMIT) OR (" + u +
                                    " BETWEEN ALTLIMIT AND USTLIMIT)OR(ALTLIMIT BETWEEN " + a + " AND " + u +
                                    ") OR (USTLIMIT BETWEEN " + a + " AND " + u + ")) AND INCKEYNO<>#1"),
                      code, own_key);
}

void TfrmOtvKodTanim::BuildScreen() {
  SetUpQueries();
  SetContent(Tabs{
      Page(msg::kTaxCodePage, CodesPage()).Name("tabOtv"),
      Page(msg::kLimitsPage, RangesPage()).Name("tabLimit"),
  }
                 .Name("PageControl1")
                 .As(pages_)
                 .OnChange([this] { PageChanged(); }));
}

Node TfrmOtvKodTanim::CodesPage() {
  return Column{
      Fields(xqOtvMas,
             {
                 {Label(msg::kCode),
                  Edit("OTVKOD").Name("OtvKodu").As(code_).Lookup(kCodeLookup, "OtvKoduRhb").OnExit([this] {
                    const QString code = code_->Text().trimmed();
                    if (!code.isEmpty() && !KeepsTypedRecord(*code_, xqOtvMas)) xqOtvMas.FindKey({code});
                  })},
                 {Label(msg::kDescription), Edit("OTVACIK").Name("OTVAcik")},
             }),
      ShadowEdit("masGolgetxt").OnEnter([this] {
        // Post is called only for a record being added or changed. If it is refused, the exception
        // skips the next line, so the focus stays on the field at fault.
        if (xqOtvMas.State() == dsInsert || xqOtvMas.State() == dsEdit) xqOtvMas.Post();
        SetFocus(code_);
      }),
      Grid(xqOtvMas, {{"OTVKOD", msg::kCode}, {"OTVACIK", msg::kDescription}}).Name("grdMas").Stretch(),
  };
}

Node TfrmOtvKodTanim::RangesPage() {
  return Column{
      Edit("infoEdt").Unbound().ReadOnly().Width(60).As(info_),
      Fields(xqOtvTra,
             {
                 {Label(msg::kLower), Number("ALTLIMIT", kdstFiyat).Name("AltLimit").As(lower_)},
                 {Label(msg::kUpper), Number("USTLIMIT", kdstFiyat).Name("UstLimit").As(upper_)},
                 {Label(msg::kRate), Number("ORAN", kdstOran).Name("Oran").As(rate_)},
             })
          .Columns(3),
      ShadowEdit("traGolgetxt").OnEnter([this] {
        if (xqOtvTra.State() == dsInsert || xqOtvTra.State() == dsEdit) xqOtvTra.Post();
        SetFocus(lower_);
      }),
      Grid(xqOtvTra, {{"ALTLIMIT", msg::kLower, kdstFiyat},
                      {"USTLIMIT", msg::kUpper, kdstFiyat},
                      {"ORAN", msg::kRate, kdstOran}})
          .Name("grdTra")
          .As(ranges_grid_)
          .Stretch(),
  };
}

void TfrmOtvKodTanim::SetUpQueries() {
  xqOtvMas.SetTable("STOKOTVKODMAS", {"OTVKOD"});
  xqOtvTra.SetTable("STOKOTVKODTRA", {"INCKEYNO"});
  // Returns no rows, so no ranges are listed until PageChanged puts in the query for a code.
  xqOtvTra.SetSQL("SELECT * FROM STOKOTVKODTRA WHERE 1 = 2");
  for (TXQuery* query : {&xqOtvMas, &xqOtvTra}) {
    query->AfterOpenOpr = aoInsert;
    query->AfterInsertOpr = aiInsert;
    query->AfterDeleteOpr = adInsert;
    query->AfterUpdateOpr = auNext;
  }
  // The codes are common to all branches and business units.
  xqOtvMas.BeforePost = [this] {
    if (xqOtvMas["OTVKOD"].AsString().trimmed().isEmpty()) Refuse(code_);
    xqOtvMas["SUBE_KODU"] = -1;
    xqOtvMas["ISLETME_KODU"] = -1;
  };
  xqOtvTra.BeforePost = [this] { CheckRange(); };
}

void TfrmOtvKodTanim::DoShow() {
  TFormChild::DoShow();
  pages_->SetActivePageIndex(0);
  // The codes alone are opened here; the ranges wait until their tab is chosen, as they need a
  // code.
  xqOtvMas.Open();
  SetFocus(code_);
}

void TfrmOtvKodTanim::Activate() {
  TFormChild::Activate();
  // On return to this window, the record set in use must again be the one of the visible tab.
  UseRecords(pages_->ActivePageIndex() == kRangesPage ? xqOtvTra : xqOtvMas);
}

void TfrmOtvKodTanim::PageChanged() {
  if (pages_->ActivePageIndex() != kRangesPage) return UseRecords(xqOtvMas);
  const QString code = xqOtvMas["OTVKOD"].AsString().trimmed();
  if (code.isEmpty()) {
    // Ranges cannot exist without a code, so the user is taken back to the first tab before the
    // message appears.
    pages_->SetActivePageIndex(0);
    ShowError(msg::kNoCode);
    return;
  }
  // CheckRange writes this value into each saved range, so it must match the code that the query
  // below is opened for.
  currKod = code;
  info_->SetText(code + " - " + xqOtvMas["OTVACIK"].AsString());
  xqOtvTra.Close();
  xqOtvTra.SetSQL(FormatSQL("SELECT * FROM STOKOTVKODTRA WHERE OTVKOD=$0 ORDER BY ALTLIMIT", currKod));
  xqOtvTra.Open();
  UseRecords(xqOtvTra);
}

void TfrmOtvKodTanim::CheckRange() {
  // Taken from the edit's text, so the checks below and the saved row use the lower limit as it
  // stands on the screen.
  xqOtvTra["ALTLIMIT"] = StrToFloatSafe(lower_->Text());
  xqOtvTra["OTVKOD"] = currKod;
  const double lower = xqOtvTra["ALTLIMIT"].AsFloat();
  const double upper = xqOtvTra["USTLIMIT"].AsFloat();
  if (lower < 0) Refuse(lower_);
  if (upper <= 0) Refuse(upper_);
  if (xqOtvTra["ORAN"].AsFloat() < 0) Refuse(rate_);
  // A lower limit of 0 and a rate of 0 are allowed, but 50 to 50 is refused. This test has to come
  // before the overlap check, because BETWEEN finds nothing when its limits are reversed.
  if (upper <= lower) Refuse(lower_);
  if (!LimitCakismiyorMu(currKod, lower, upper, xqOtvTra["INCKEYNO"].AsInteger())) {
    ShowError(msg::kOverlaps);
    Refuse(lower_);
  }
}
