/*
 * Lets the user give a lower and an upper project code, and turns them into an SQL condition on
 * PROJE_KODU. The controls hold the only state: the condition, the plain getters and the text kept
 * for a draft are read from them at each call. Leaving an edit looks its code up in PROJE, and a
 * known lower code is copied to the upper edit. Frame messages save this state as NAME=value lines
 * or load it back.
 */
#include "reporting/prequery/project_range.h"

#include "controls/edits/screen.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/session/session.h"
#include "core/support/cipher.h"
#include "database/dataset/xquery.h"
#include "platform/base/string_list.h"
#include "platform/base/text.h"
#include "reporting/prequery/control_state.h"

namespace {

constexpr int kCodeLength = 15;

const LookupRequest kProjectLookup{"PROJE", {{"PROJE_KODU", -1851}, {"PROJE_ACIKLAMA", -201}}, -2144};

}  // namespace

TProjeRehber::TProjeRehber() {
  setObjectName("PrjRhb");
  const auto lower_left = [this] {
    // An unknown code stops here and leaves the upper edit alone. A known one replaces whatever
    // the upper edit held, so leaving the lower edit with P1 gives the range P1 to P1.
    if (lower_->IsEmpty() || !CheckProject(*lower_)) return;
    upper_->SetText(lower_->Text());
  };
  const auto upper_left = [this] {
    if (!upper_->IsEmpty()) CheckProject(*upper_);
  };
  Fill(*this, Row{FromTo(Edit("edtProjealt")
                             .MaxLength(kCodeLength)
                             .As(lower_)
                             .Lookup(kProjectLookup, "RhbProjealt")
                             .OnExit(lower_left),
                         Edit("edtProjeust")
                             .MaxLength(kCodeLength)
                             .As(upper_)
                             .Lookup(kProjectLookup, "rhbprojeust")
                             .OnExit(upper_left))
                      .Beside(Check("chkproje", -90356).As(grouped_))});
}

bool TProjeRehber::CheckProject(TCustomEdit& edit) {
  // Trimmed as in SqlTableNameKisit, so the code looked up is the one that the condition compares.
  const bool known = QueryExists("SELECT PROJE_KODU FROM PROJE WHERE PROJE_KODU = $0", edit.Text().trimmed());
  if (!known) SetFocus(&edit);
  return known;
}

void TProjeRehber::SetKirilimEnable(bool enable) {
  grouped_->setVisible(enable);
  // GetKirilimYap does not ask whether the box is visible, so a hidden box must not stay checked.
  grouped_->SetChecked(false);
}

bool TProjeRehber::GetKirilimYap() const { return grouped_->Checked(); }

// As typed, spaces included; only the SQL condition trims it.
QString TProjeRehber::GetAltkisit() const { return lower_->Text(); }

QString TProjeRehber::GetUstKisit() const { return upper_->Text(); }

QString TProjeRehber::SqlTableNameKisit(const QString& table) const {
  const QString column = table.isEmpty() ? "PROJE_KODU" : table + ".PROJE_KODU";
  // Each bound counts by itself. For table H with only the lower code A1, the result is (
  // H.PROJE_KODU >= A1 ), with A1 quoted.
  QStringList bounds;
  if (!lower_->IsEmpty()) bounds.append(column + " >= " + SQLQuotedStr(lower_->Text().trimmed()));
  if (!upper_->IsEmpty()) bounds.append(column + " <= " + SQLQuotedStr(upper_->Text().trimmed()));
  return bounds.isEmpty() ? QString() : "( " + bounds.join(" AND ") + ')';
}

QString TProjeRehber::DurumVer() const {
  // DurumYukle finds the values by these names and undoes the two conversions in reverse order, so
  // both methods must change together.
  return JoinLines({"CHKPROJE=" + YesNoLetter(grouped_->Checked()),
                    "EDTPROJEALT=" + EncodeString(ToCodePage(lower_->Text())),
                    "EDTPROJEUST=" + EncodeString(ToCodePage(upper_->Text()))});
}

void TProjeRehber::DurumYukle(const QString& state) {
  const QStringList lines = SplitLines(state);
  grouped_->SetChecked(IsOffered(*grouped_) && ValueOfName(lines, "CHKPROJE") == u"E");
  lower_->SetText(FromCodePage(DecodeString(ValueOfName(lines, "EDTPROJEALT"))));
  upper_->SetText(FromCodePage(DecodeString(ValueOfName(lines, "EDTPROJEUST"))));
}

void TProjeRehber::WndProc(TMessage& message) {
  if (message.Msg != kFrameStateMessage) return;
  if (message.LParam == kGiveFrameState) message.Data = DurumVer();
  // The message must carry a QString here; any_cast throws on another type.
  if (message.LParam == kLoadFrameState) DurumYukle(std::any_cast<QString>(message.Data));
}

FieldEntry ProjectRange(TProjeRehber*& frame) {
  return {Label(-1851).Name("edtProjealt_L"),
          Use(new TProjeRehber).As(frame).Visible(Session().Proje_Uygulamasi)};
}
