/*
 * Asks for an old and a new configuration code and hands both to a stored procedure that makes the
 * change. Leaving either edit, or closing its lookup, reads the description from ESNYAPMAS. The
 * confirm button starts a chain of checks and questions, and only when all are answered does
 * anything get written. The old code's lines for shared features are then deleted and the
 * procedure is run in one transaction.
 */
#include "stock/variants/code_change_form.h"

#include "controls/edits/screen.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/session/session.h"
#include "database/dataset/stored_procedure.h"
#include "database/dataset/transaction.h"
#include "database/driver/internal_log.h"
#include "platform/base/exception.h"
#include "platform/ui/guard.h"
#include "stock/variants/variant_sql.h"

namespace {

namespace msg {
constexpr int kDeleteAfterTransfer = 16538;
constexpr int kDeleteOldCode = 16624;
constexpr int kOldVariantCode = 16622;
constexpr int kNewVariantCode = 16623;
}  // namespace msg

constexpr int kOkCaption = -44;

constexpr int kSharedFeatures = 2502;
constexpr int kConfirmModule = 37;
constexpr int kConfirm = 2080;
constexpr int kLogTitle = 2422;
constexpr int kStarted = 1028;
constexpr int kFinished = 1029;
constexpr int kOldCode = 2423;
constexpr int kNewCode = 2424;
constexpr int kDone = 1440;

// An empty optional means that no row has the code, while a stored code with a blank description
// still gives a value. Callers can therefore test for existence and get the text with one query.
std::optional<QString> DescriptionOf(const QString& code) {
  const TXQuery found("SELECT YAPACIK FROM ESNYAPMAS WHERE YAPKOD=$0", code);
  return found.Found() ? std::optional(found.Field(0).AsString()) : std::nullopt;
}

}  // namespace

void TYapKodDegForm::BuildScreen() {
  // The edits come in as references to the member pointers, which As fills later. The handlers
  // capture those references, so they reach the members themselves and stay valid after this
  // lambda has returned.
  const auto code = [this](const QString& name, TCustomEdit*& edit, TCustomEdit*& description, bool clear) {
    // The button's name replaces the first two letters with RB: NEEskiYapKod gets the button
    // RBEskiYapKod and the description NEEskiYapKodAck.
    return Edit(name)
        .As(edit)
        .MaxLength(15)
        .Width(16)
        .Button("RB" + name.mid(2),
                [this, &edit, &description, clear] {
                  const QString chosen = YapKodSecimListesi();
                  // An empty choice keeps what was typed before, and its description is still read
                  // again.
                  if (!chosen.isEmpty()) edit->SetText(chosen);
                  ShowDescription(*edit, *description, clear);
                  SetFocus(edit);
                })
        .OnExit([this, &edit, &description, clear] { ShowDescription(*edit, *description, clear); })
        .Beside(Description(name + "Ack").As(description).Width(30));
  };
  SetContent(Column{
      Fields({
          {Label(msg::kOldVariantCode), code("NEEskiYapKod", old_, old_name_, true)},
          {Label(msg::kNewVariantCode), code("NEYeniYapKod", new_, new_name_, false)},
          {Check("Sil_CB", msg::kDeleteAfterTransfer).As(delete_)},
      }),
      Buttons{Button("tamambtn", kOkCaption, kbtnOk).Default().OnClick([this] { Change(); }),
              CancelButton("iptalbtn")},
  });
}

// An unknown old code is wiped from its edit, because there would be nothing to change. An unknown
// new code stays with an empty description, since Change does not require it to exist.
void TYapKodDegForm::ShowDescription(TCustomEdit& code, TCustomEdit& description, bool clear_code) {
  const std::optional<QString> found = DescriptionOf(code.Text().trimmed());
  description.SetText(found.value_or(QString()));
  if (!found && clear_code) code.Clear();
}

// All questions are asked before the transaction starts, so none is held open while the user
// thinks.
void TYapKodDegForm::Change() {
  const QString old_code = old_->Text().trimmed();
  const QString new_code = new_->Text().trimmed();
  if (!DescriptionOf(old_code)) {
    SetFocus(old_);
    return;
  }
  // Collects the features that have a line under both codes, quoted for the IN list below. If the
  // old code has F1 and F2 and the new one F2 and F3, the list holds just F2.
  QStringList shared;
  for (auto& row : TXQuery("SELECT A.OZKOD FROM ESNYAPTRA A INNER JOIN ESNYAPTRA B ON(B.YAPKOD= $0 AND "
                           "B.OZKOD=A.OZKOD ) WHERE A.YAPKOD=$1",
                           new_code, old_code))
    shared << SQLQuotedStr(row.Field(0).AsString());
  // Agreeing means that the old code's lines for these features are dropped and the new code's
  // lines stay, so the user is asked only when there are some.
  if (!shared.isEmpty() && !AskYesNo(kSharedFeatures)) Abort();
  if (!AskYesNo(GetModulMessageText(kConfirm, kConfirmModule))) {
    SetFocus(new_);
    return;
  }
  if (delete_->Checked() && !AskYesNo(GetMessageText(msg::kDeleteOldCode))) {
    SetFocus(delete_);
    Abort();
  }
  // Read once, so the start and finish entries depend on the same setting. A change that fails
  // leaves a start entry without a finish entry.
  const bool logging = Session().Log_Tutulacak;
  const QString title = GetMessageText(kLogTitle);
  if (logging)
    WriteInternalLog(title, GetMessageText(kStarted) + " " + GetMessageText(kOldCode) + " = " + old_code +
                                " " + GetMessageText(kNewCode) + " = " + new_code);
  try {
    // The old code loses its lines for the shared features only together with the change itself.
    Transaction transaction;
    // With nothing shared the list would be an empty IN (), which is not valid SQL, so the delete
    // is skipped.
    if (!shared.isEmpty())
      ExecuteSQL("DELETE FROM ESNYAPTRA WHERE YAPKOD=$0 AND OZKOD IN (" + shared.join(" , ") + ")", old_code);
    TKSPCall("KSP_YAPKOD_CHANGE")
        .Add(old_code)
        .Add(new_code)
        .Add(delete_->Checked() ? "E" : "H")
        .Add(Session().Kavrel_User_Name)
        .Run();
    transaction.Commit();
  } catch (const std::exception& error) {
    // A failure in either statement skips the commit and ends here. The form stays open with both
    // codes still entered.
    ShowMesaj(QString::fromUtf8(error.what()));
    return;
  }
  if (logging) WriteInternalLog(title, GetMessageText(kFinished));
  ShowMesaj(GetMessageText(kDone), mkError);
  Close();
}
