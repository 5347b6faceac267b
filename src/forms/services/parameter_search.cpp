#include "forms/services/parameter_search.h"

#include <QComboBox>
#include <QCompleter>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>

#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "forms/base_form.h"
#include "forms/form_navigator.h"
#include "forms/screen_roles.h"
#include "platform/base/text.h"
#include "platform/ui/components.h"
#include "platform/ui/containers.h"
#include "platform/ui/guard.h"
#include "platform/ui/icons.h"

namespace {

constexpr int kSearchHint = -7296;
constexpr int kBlinkMs = 200;
constexpr int kBlinkTicks = 6;

// Whichever i the user types finds all four.
QString Normalised(QString text) {
  text = DBUpperCase(text.replace(u'ı', u'i').replace(u'İ', u'I'));
  return text.replace(u'İ', u'I');
}

bool IsHiddenByScreen(const QWidget& control) {
  for (const QWidget* part = &control; part && !dynamic_cast<const TForm*>(part);
       part = part->parentWidget()) {
    const auto* page = dynamic_cast<const TTabSheet*>(part);
    if (page ? !page->TabVisible() : part->isHidden() && part->testAttribute(Qt::WA_WState_ExplicitShowHide))
      return true;
    if (dynamic_cast<const TKavrelFormNavigator*>(part)) return true;
  }
  return false;
}

QString CaptionOf(const QWidget& control) {
  if (control.inherits("QGroupBox")) return StripMnemonic(control.property("title").toString());
  const bool has_text =
      control.inherits("QLabel") || control.inherits("QCheckBox") || control.inherits("QRadioButton");
  return has_text ? StripMnemonic(control.property("text").toString()) : QString();
}

// A combo box that lists those of its stored items that hold what is typed.
class TSmartComboBox : public QComboBox, public TControl {
 public:
  explicit TSmartComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(NoInsert);
    setSizeAdjustPolicy(AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(30);
    completer()->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    Connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& typed) { Filter(typed); });
  }

  void SetStoredItems(const QStringList& items) {
    stored_ = items;
    Filter({});
  }

  bool WantsKey(const QKeyEvent& key) const override {
    return IsKey(key, Qt::Key_Return) && !currentText().isEmpty();
  }

 private:
  void Filter(const QString& typed) {
    const int caret = lineEdit()->cursorPosition();
    const QString part = Normalised(typed);
    const QString text = typed;
    const QSignalBlocker quiet(this);
    clear();
    for (const QString& item : stored_)
      if (Normalised(item).contains(part)) addItem(item);
    setCurrentIndex(-1);
    setEditText(text);
    lineEdit()->setCursorPosition(caret);
  }

  QStringList stored_;
};

class TfrmParamSearchFrame : public QWidget {
 public:
  TfrmParamSearchFrame(TBasisKavForm& form, QWidget& panel) : QWidget(&panel) {
    ListControls(form);
    combo_ = new TSmartComboBox(this);
    combo_->setObjectName("SearchCombo");
    combo_->lineEdit()->setPlaceholderText(GetMessageText(kSearchHint));
    combo_->SetStoredItems(captions_);
    combo_->OnKeyDown = [this](const QKeyEvent& key) { return combo_->WantsKey(key) && (Search(), true); };

    auto* button = new QToolButton(this);
    button->setObjectName("btnParamSearch");
    button->setIcon(ThemeIcon("edit-find"));
    button->setFocusPolicy(Qt::NoFocus);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins({});
    row->addWidget(combo_, 1);
    row->addWidget(button);

    timer_.setInterval(kBlinkMs);
    Connect(&timer_, &QTimer::timeout, this, [this] { Blink(); });
    Connect(button, &QToolButton::clicked, this, [this] { Search(); });
    Connect(combo_, &QComboBox::activated, this, [this] { Search(); });
  }

 private:
  void ListControls(TBasisKavForm& form) {
    for (TTabSheet* page : ComponentsOf<TTabSheet>(form)) page->EnsureBuilt();
    for (QWidget* control : form.findChildren<QWidget*>()) {
      const QString caption = CaptionOf(*control);
      if (caption.isEmpty() || IsHiddenByScreen(*control)) continue;
      captions_.append(caption);
      controls_.append(control);
    }
  }

  void Search() {
    const auto found = std::ranges::find_if(
        captions_,
        [typed = combo_->currentText()](const QString& caption) { return SameTurkish(caption, typed); });
    if (found == captions_.end()) return;
    if (QWidget* control = controls_[found - captions_.begin()]) PointAt(*control);
  }

  void PointAt(QWidget& control) {
    for (QWidget* holder = control.parentWidget(); holder; holder = holder->parentWidget()) {
      if (auto* page = dynamic_cast<TTabSheet*>(holder)) page->PageControl()->SetActivePage(page);
      if (auto* area = dynamic_cast<QScrollArea*>(holder)) area->ensureWidgetVisible(&control);
    }
    delete shape_.data();
    shape_ = new QFrame(control.parentWidget());
    shape_->setObjectName("Shape1");
    shape_->setStyleSheet("border: 2px solid red");
    shape_->setAttribute(Qt::WA_TransparentForMouseEvents);
    shape_->hide();
    target_ = &control;
    ticks_ = 0;
    timer_.start();
  }

  void Blink() {
    if (++ticks_ >= kBlinkTicks || !shape_ || !target_) {
      timer_.stop();
      delete shape_.data();
      return;
    }
    shape_->setGeometry(target_->geometry().adjusted(-2, -2, 2, 2));
    shape_->setVisible(ticks_ % 2 == 1);
  }

  QStringList captions_;
  QList<QPointer<QWidget>> controls_;
  TSmartComboBox* combo_ = nullptr;
  QPointer<QFrame> shape_;
  QPointer<QWidget> target_;
  QTimer timer_;
  int ticks_ = 0;
};

}  // namespace

void AddParameterSearch(TBasisKavForm& form) {
  if (!dynamic_cast<IKavrelParamNotification*>(&form) && !dynamic_cast<IParameterScreen*>(&form)) return;
  auto* panel = FindComponent<QWidget>(form, "pnlParamSearch");
  if (!panel || panel->findChild<QComboBox*>("SearchCombo")) return;
  if (!panel->layout()) (new QHBoxLayout(panel))->setContentsMargins({});
  panel->layout()->addWidget(new TfrmParamSearchFrame(form, *panel));
}
