/*
 * Keeps a configuration code's controls in step with the edit of the stock that the code belongs
 * to. An event filter on that edit enables or disables the frame as the focus comes and goes. A
 * code that is typed, looked up or made by the wizard lands in code_, and ShowDescription checks
 * it and fills in the description. YapKod answers empty for a hidden or disabled frame, so those
 * two states are part of the value. A subclass constructor must build CodeControls first, because
 * the other methods use its controls unchecked.
 */
#include "stock/variants/code_frame.h"

#include <QEvent>
#include <QKeyEvent>

#include "controls/edits/screen.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "platform/ui/guard.h"
#include "stock/variants/variant_code.h"
#include "stock/variants/variant_finder.h"
#include "stock/variants/variant_sql.h"

namespace {

constexpr int kCodeCaption = 1991;
constexpr int kWizardCaption = 2859;
constexpr int kDetailCaption = 90953;

// SetStokKoduCtrl finds the watcher again by this name.
constexpr char kWatcherName[] = "StockWatcher";

// Follows the stock's edit: leaving it, and entering it.
class StockWatcher : public QObject {
 public:
  StockWatcher(QObject* parent, TNotifyEvent left, TNotifyEvent entered)
      : QObject(parent), left_(std::move(left)), entered_(std::move(entered)) {
    setObjectName(kWatcherName);
  }

 protected:
  // The filter only observes: each path passes the event on, so the edit still handles it.
  bool eventFilter(QObject* watched, QEvent* event) override {
    // A form that is being closed hides its controls and moves their focus as it goes, when the records
    // that the frame reads may be gone already.
    if (const auto* widget = qobject_cast<QWidget*>(watched); widget && widget->window()->isHidden())
      return QObject::eventFilter(watched, event);
    // Tab counts as leaving already at the key press. Qt skips disabled widgets when it moves the
    // focus, so the frame must be enabled by then for Tab to reach the code. The FocusOut that
    // follows runs the same handler again, which therefore has to bear repetition.
    const auto* key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event) : nullptr;
    if (event->type() == QEvent::FocusOut || (key && key->key() == Qt::Key_Tab))
      Guarded(left_);
    else if (event->type() == QEvent::FocusIn)
      Guarded(entered_);
    return QObject::eventFilter(watched, event);
  }

 private:
  TNotifyEvent left_;
  TNotifyEvent entered_;
};

}  // namespace

Node VariantLabel() { return Label(kCodeCaption); }

// Hiding the frame is enough to switch it off: YapKod then answers empty and the watcher's
// handlers do nothing.
VariantCodeFrame::VariantCodeFrame() {
  setFocusPolicy(Qt::NoFocus);
  if (!GV().EsnekYapVarMi) hide();
}

// The handlers reach the controls through this when they run, since details_ is made later in the
// same row than the edit that uses it.
Node VariantCodeFrame::CodeControls(const QString& edit_name, const Node& button, const QString& field) {
  return Row{
      (field.isEmpty() ? Edit(edit_name) : Edit(field).Name(edit_name))
          .As(code_)
          .Upper()
          .MaxLength(15)
          .Width(16)
          .Button("rbYapKodlari", [this] { ChooseCode(); })
          .OnExit([this] { CodeLeft(); })
          .OnChange([this] { details_->setEnabled(!code_->IsEmpty()); })
          .Beside(Description("edYapKodAcik").As(description_).Width(30)),
      ToolButton("sbWizard", kWizardCaption, kbtnProcess).IconOnly().OnClick([this] { RunWizard(); }),
      button,
      ToolButton("sbYapKodDetay", kDetailCaption, kbtnShowDetail)
          .IconOnly()
          .As(details_)
          .Enabled(false)
          .OnClick([this] { YapKodDetayGoster(code_->Text().trimmed()); }),
  };
}

// Moves the one watcher from the earlier edit to the new one, and with null only detaches it. The
// watcher is made at the first use and then kept as a child of the frame.
void VariantCodeFrame::SetStokKoduCtrl(TCustomEdit* stock) {
  // Found by its name: a class without its own meta-object would match any child, a layout among them.
  QObject* watcher = findChild<QObject*>(kWatcherName, Qt::FindDirectChildrenOnly);
  // A destroyed edit reads as null through the QPointer. If stock_ is set, an earlier call has
  // made the watcher.
  if (stock_) stock_->removeEventFilter(watcher);
  stock_ = stock;
  if (!stock) return;
  if (!watcher)
    watcher = new StockWatcher(
        this,
        [this] {
          if (!isHidden()) FollowStock();
        },
        [this] {
          if (!isHidden()) StockEntered();
        });
  stock->installEventFilter(watcher);
}

QString VariantCodeFrame::StokKodu() const { return stock_ ? stock_->Text().trimmed() : QString(); }

bool VariantCodeFrame::StokKoduYapMi() const {
  const QString stock = StokKodu();
  return !stock.isEmpty() && StokYapilandirilirMi(stock);
}

// Qt also reports a widget as disabled when its parent is, so the code vanishes with the parent
// too. The text stays in the edit and counts again once the frame is enabled.
QString VariantCodeFrame::YapKod() const {
  return !isHidden() && isEnabled() ? code_->Text().trimmed() : QString();
}

void VariantCodeFrame::SetYapKod(const QString& code) { code_->SetText(code); }

QString VariantCodeFrame::YapAcik() const { return description_->Text(); }

void VariantCodeFrame::SetYapKodEnabled(bool enabled) { setEnabled(enabled); }

// For the code K1 and the default column this gives ( YAPKOD = 'K1' ). An empty code matches both
// NULL and an empty string, and the blanks around the condition let it be joined to other SQL.
QString VariantCodeFrame::DBYapKod(const QString& column) const {
  const QString code = YapKod();
  if (code.isEmpty()) return " ( " + column + " IS NULL OR " + column + " = '' ) ";
  return " ( " + column + " = " + SQLQuotedStr(code) + " ) ";
}

// Reads the edit directly and not through YapKod, so the text of a disabled frame is checked as
// well.
bool VariantCodeFrame::CheckYapKod() const {
  if (!GV().EsnekYapVarMi) return true;
  return FindVariantDescription(StokKoduKisitli, code_->Text().trimmed(), StokKodu()).has_value();
}

bool VariantCodeFrame::CheckFamilyKod() const {
  return AcceptFamilyKod || code_->Text().trimmed() != kFamilyCode;
}

bool VariantCodeFrame::ShowDescription() {
  const std::optional<QString> found =
      FindVariantDescription(StokKoduKisitli, code_->Text().trimmed(), StokKodu());
  description_->SetText(found.value_or(QString()));
  return found.has_value();
}

// The description goes first, so an earlier one is never left beside an empty or refused code. A
// refused family code warns without a query.
void VariantCodeFrame::CodeLeft() {
  description_->Clear();
  if (code_->IsEmpty()) return;
  // A code that is not the stock's keeps the focus, and says so.
  if (!CheckFamilyKod() || !ShowDescription()) RaiseWarning(-97364);
}

// The focus ends in the edit, so leaving it later still runs the check in CodeLeft.
void VariantCodeFrame::ChooseCode() {
  const QString chosen = YapKodSecimListesi(RehberKisit, StokKodu(), StokKoduKisitli, AcceptFamilyKod);
  if (!chosen.isEmpty()) {
    code_->SetText(chosen);
    ShowDescription();
  }
  SetFocus(code_);
}

// OnBeforeWizard runs before the stock and the warehouse are read, so it can still change them. A
// wizard that returns no code empties the edit; the earlier code is not kept.
void VariantCodeFrame::RunWizard() {
  if (OnBeforeWizard) OnBeforeWizard();
  const std::optional<QString> chosen = core_.ShowWizard(StokKodu(), WizardWarehouse());
  code_->SetText(chosen.value_or(QString()));
  ShowDescription();
  if (OnAfterWizard) OnAfterWizard(chosen.has_value());
}

TEsnekYap::TEsnekYap() { Fill(*this, CodeControls("neYapKod")); }

// The edit's change handler only updates the details button, so the description has to be cleared
// as well.
void TEsnekYap::Clear() {
  code_->Clear();
  description_->Clear();
}

void TEsnekYap::SetYapKodAcikVisible(bool visible) { description_->setVisible(visible); }
