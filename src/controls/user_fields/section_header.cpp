/*
 * Builds a bar that folds the widget below it and, when that widget is a TPnlCRMKulAlan, can open
 * the same fields in a modal window. FoldingSection makes the bar, builds the content and hands it
 * over through SetOwnedPanel; with no panel, folding and enlarging do nothing. A click on the fold
 * button stores the state in the registry, and the first show reads it back. The window's size and
 * place are kept there too, under a key of their own.
 */
#include "controls/user_fields/section_header.h"

#include <QBoxLayout>
#include <QEvent>

#include "controls/edits/screen.h"
#include "controls/grids/grid.h"
#include "controls/user_fields/user_field_panel.h"
#include "core/baselib/messages.h"
#include "core/baselib/warning.h"
#include "core/session/session.h"
#include "core/support/module_numbers.h"
#include "forms/base_form.h"
#include "forms/services/form_tools.h"
#include "platform/base/text.h"
#include "platform/ui/components.h"
#include "platform/ui/guard.h"
#include "scripting/bridge/settings_registry.h"

namespace {

constexpr int kFoldHint = -9702;
constexpr int kEnlargeHint = -9703;
constexpr int kWindowTextModule = 23;
constexpr QSize kWindowSize(643, 326);

// The fields of a panel once more, on the same record.
class TCrmKulAlanForm : public TBasisKavForm {
 public:
  TCrmKulAlanForm(const TPnlCRMKulAlan& fields, const QString& caption)
      : TBasisKavForm({.text_modul = kWindowTextModule, .caption = caption}), fields_(fields) {
    // Enlarge stores the size and place itself, under its own registry key.
    CanDoSaveFormLayout = false;
  }

 private:
  void BuildScreen() override {
    TPnlCRMKulAlan* panel = nullptr;
    // The shadow edit stands after the fields, so moving the focus past the last of them closes
    // the window with mrOk.
    SetContent(Column{
        UserFields("PnlCrmKulTanimliAlan", *fields_.DataSource(), fields_.TableName).As(panel),
        ShadowEdit("GolgeText").OnEnter([this] { SetModalResult(mrOk); }),
    });
    // The cast limits the assignment to the UserFieldTables part; the widget itself is not
    // assigned.
    static_cast<UserFieldTables&>(*panel) = fields_;
    // UserFieldEntry puts this name before the column, so it must be set before the fields are
    // drawn.
    panel->SuppViewName = fields_.SuppViewName;
    panel->SetIzleme(fields_.Izleme());
    // Both panels work on one data source, so this one stays off the record's before-post and
    // after-insert events.
    panel->SetAttachOnBeforePost(false);
    panel->SetAttachOnAfterInsert(false);
    panel->DrawUserDefinedFields();
  }

  // What was typed last must reach the record before its editor is gone.
  bool CloseQuery() override { return CommitActiveControl(this) && TBasisKavForm::CloseQuery(); }

  // Held by reference: the source panel has to outlive the window, which is a local of Enlarge.
  const TPnlCRMKulAlan& fields_;
};

// A bar's button shows its sign, and its caption as a hint.
std::function<void(TKavSpeedButton&)> Sign(const QString& sign) {
  return [sign](TKavSpeedButton& button) {
    // The hint must be taken before the sign replaces the text, or it would read "+" or "*".
    button.setToolTip(StripMnemonic(button.text()));
    button.setText(sign);
    button.setToolButtonStyle(Qt::ToolButtonTextOnly);
    QFont font("Arial Black", 10);
    font.setBold(true);
    button.setFont(font);
    QPalette palette = button.palette();
    palette.setColor(QPalette::ButtonText, Qt::black);
    button.setPalette(palette);
    button.setFixedSize(15, 15);
  };
}

}  // namespace

// The bar and its caption stand on the desktop's grey that lies below the window's face.
TCRMSeperator::TCRMSeperator(QWidget* parent) : TPanel(parent) {
  setBackgroundRole(QPalette::Midlight);
  setAutoFillBackground(true);
  Fill(*this,
       ToolBar{
           ToolButton("LeftBtn", kFoldHint).With(Sign("+")).As(fold_).OnClick([this] { Fold(); }),
           ToolButton("EnlargeBtn", kEnlargeHint).With(Sign("*")).Visible(false).As(enlarge_).OnClick([this] {
             Enlarge();
           }),
           Label("").Bold().As(caption_),
       });
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setFixedHeight(16);
}

QString TCRMSeperator::Caption() const { return caption_->Caption(); }

void TCRMSeperator::SetCaption(const QString& caption) { caption_->SetCaption(caption); }

void TCRMSeperator::SetOwnedPanel(QWidget* panel) {
  panel_ = panel;
  // The cast of a null panel gives null, so the button is hidden for no panel as well as for a
  // panel of another kind.
  enlarge_->setVisible(dynamic_cast<TPnlCRMKulAlan*>(panel));
}

// Without a panel the state is still recorded, but no event is raised. With one, the event runs at
// each call, even if the state does not change.
void TCRMSeperator::SetIsPnlExpand(bool expanded) {
  expanded_ = expanded;
  if (!panel_) return;
  panel_->setVisible(expanded);
  if (const TNotifyEvent& event = expanded ? OnPanelExpand : OnPanelCollapse) event();
}

// Module 3, form "frmStok" and bar "Seperator" give "CrmSeperator3_FRMSTOK_SEPERATOR". Renaming
// the form or the bar therefore loses the state that users have stored.
QString TCRMSeperator::SettingsKey() const {
  const QWidget* form = ParentForm(this);
  return "CrmSeperator" + QString::number(Session().Kavrel_Modul) + '_' +
         AsciiUpper((form ? form->objectName() : QString()) + '_' + objectName());
}

void TCRMSeperator::LoadInfoFromRegistry() {
  KavrelRegistry settings;
  settings.OpenKey(SettingsKey());
  // IsExist tells a stored "folded" from nothing stored; in the latter case the bar keeps its
  // present state.
  if (settings.ReadString("IsExist") == "Y") SetIsPnlExpand(settings.ReadBool("IsExpand"));
}

void TCRMSeperator::showEvent(QShowEvent* event) {
  TPanel::showEvent(event);
  // Waits for the first show because the key needs the object name and the parent form, which the
  // constructor does not have yet. The flag is set before loading, so a failed load is not
  // repeated.
  if (!std::exchange(loaded_, true)) Guarded([this] { LoadInfoFromRegistry(); });
}

void TCRMSeperator::Fold() {
  if (!panel_) return;
  // isHidden reads the panel's own flag, whatever its parents show, and it also holds after
  // WndProc has hidden the panel without touching expanded_.
  SetIsPnlExpand(panel_->isHidden());
  KavrelRegistry settings;
  settings.OpenKey(SettingsKey());
  settings.WriteString("IsExist", "Y");
  settings.WriteBool("IsExpand", expanded_);
}

void TCRMSeperator::Enlarge() {
  const auto* fields = dynamic_cast<TPnlCRMKulAlan*>(panel_.data());
  // Commits the text still being typed before the second panel opens on the same record; if that
  // is refused, no window opens.
  if (!fields || !fields->DataSource() || !CommitActiveControl(this)) return;
  TCrmKulAlanForm window(*fields, Caption());
  window.EnsureCreated();

  KavrelRegistry settings;
  // Unlike SettingsKey this leaves out the form: bars of the same name in one program share one
  // window place, such as "KulAlanForm3_120_SEPERATOR".
  settings.OpenKey(Format("KulAlanForm%d_%d_%s", Session().Kavrel_Modul, Session().Kavrel_Program,
                          AsciiUpper(objectName())));
  // The default size holds until a window has been closed once; the position is then left to the
  // system.
  window.resize(kWindowSize);
  if (settings.ReadString("IsExist") == "Y") {
    window.resize(settings.ReadInteger("Width"), settings.ReadInteger("Height"));
    window.move(settings.ReadInteger("Left"), settings.ReadInteger("Top"));
  }
  if (const QWidget* form = ParentForm(this)) ShowKFDForm(window, false, form->objectName());

  window.ShowModal();
  // Stored whatever the modal result was.
  settings.WriteString("IsExist", "Y");
  settings.WriteInteger("Top", window.y());
  settings.WriteInteger("Left", window.x());
  settings.WriteInteger("Height", window.height());
  settings.WriteInteger("Width", window.width());
}

// Lets column security show, hide, enable or disable the bar and its panel together. The result is
// set to 1 even when there is no panel to act on.
void TCRMSeperator::WndProc(TMessage& message) {
  if (message.Msg != WM_COLUMNSECURITY) return;
  message.Result = 1;
  if (!panel_) return;
  try {
    // Data of another type throws std::bad_any_cast, which ends in the warning below.
    const auto security = std::any_cast<ColumnSecurity>(message.Data);
    for (QWidget* part : {static_cast<QWidget*>(this), panel_.data()}) {
      part->setVisible(security.visible);
      part->setEnabled(security.enabled);
    }
  } catch (const std::exception& error) {
    RaiseWarning(GetModulMessageText(16833, kStockModule) + kLineBreak + ExceptionText(error));
  }
}

WidgetNode<TPanel> FoldingSection(const QString& name, const Caption& caption, const Node& content) {
  // The node is built later, so the name, the text and the content are captured by value.
  return WidgetNode<TPanel>([name, text = caption.Text(), content](const BuildContext& context) {
    auto* header = new TCRMSeperator;
    header->setObjectName(name);
    header->SetCaption(StripMnemonic(text));
    // Wrapping the content lets it be built in the column's own context and still be handed to the
    // bar. The capture by reference holds because Build runs before this lambda returns.
    const Node owned([&](const BuildContext& inside) {
      header->SetOwnedPanel(content.Build(inside));
      return header->OwnedPanel();
    });
    QWidget* section = Column{header, owned}.Build(context);
    // Keeps the bar at the top while the content is folded away.
    static_cast<QBoxLayout*>(section->layout())->addStretch(0);
    return section;
  });
}
