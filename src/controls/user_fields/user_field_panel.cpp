#include "controls/user_fields/user_field_panel.h"

#include <QAbstractButton>
#include <QLayout>
#include <QSplitter>

#include "controls/edits/screen.h"
#include "controls/user_fields/user_field_editors.h"
#include "core/baselib/warning.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "platform/base/text.h"
#include "platform/ui/guard.h"
#include "scripting/bridge/settings_registry.h"

namespace {

constexpr int kCrmModule = 22;
constexpr int kRequiredFieldEmpty = 1682;
constexpr int kBadChoiceQuery = 1799;
constexpr int kNotAtRunTime = -1922;

}  // namespace

TPnlCRMKulAlan::TPnlCRMKulAlan(QWidget* parent) : TPanel(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

TPnlCRMKulAlan::~TPnlCRMKulAlan() {
  Guarded([this] { SaveLayout(); });
}

TDataSource* TPnlCRMKulAlan::DataSource() const { return static_cast<TDataSource*>(source_.data()); }

void TPnlCRMKulAlan::SetDataSource(TDataSource* source) { source_ = source; }

TDataSet* TPnlCRMKulAlan::DataSet() const { return source_ ? DataSource()->DataSet() : nullptr; }

void TPnlCRMKulAlan::ChangeHook(bool& hook, bool attach) const {
  if (hooked_ && hook != attach) RaiseWarning(kNotAtRunTime);
  hook = attach;
}

void TPnlCRMKulAlan::SetAttachOnBeforePost(bool attach) { ChangeHook(attach_before_post_, attach); }

void TPnlCRMKulAlan::SetAttachOnAfterInsert(bool attach) { ChangeHook(attach_after_insert_, attach); }

void TPnlCRMKulAlan::SetLeftStart(int margin) {
  if (margin > 0) left_start_ = margin;
}

void TPnlCRMKulAlan::SetIzleme(bool view_only) {
  if (std::exchange(view_only_, view_only) == view_only) return;
  for (const TCRMKulAlanNesne& field : fields_) field.KulAlanObj->setEnabled(!view_only);
}

void TPnlCRMKulAlan::GetUserDefinedFields() {
  const TXQuery empty("SELECT * FROM " + TableName + " WHERE 1=2");
  columns_.clear();
  for (const TField* field : empty.Fields()) columns_.append(AsciiUpper(field->FieldName()));
}

int TPnlCRMKulAlan::GetUserDefinedFieldCount() { return field_count_ = CountFields(); }

void TPnlCRMKulAlan::DrawUserDefinedFields() {
  if (!DataSet()) return;
  GetUserDefinedFields();
  HookDataSet();
  if (GetUserDefinedFieldCount() == 0 || splitter_) return;
  ArrangeUserDefinedFields();
  RestoreLayout();
  CheckErrorCondition();
}

// The first half of the fields goes to the left. A group stays together, where its first field would be.
void TPnlCRMKulAlan::ArrangeUserDefinedFields() {
  TCRMKulAlanListe defined = ReadFields(columns_);
  const int half = (field_count_ + 1) / 2;
  std::vector<Node> columns[2];
  std::vector<TCRMKulAlanNesne*> loose;
  int side = 0;
  int groups = 0;
  const auto end_loose_fields = [&] {
    if (!loose.empty()) columns[side].push_back(Section(std::exchange(loose, {})));
  };

  for (int index = 0, placed = 0; index < defined.Count(); ++index) {
    TCRMKulAlanNesne& field = *defined.GetKulAlanNesne(index);
    if (field.Status == alanStAdded) continue;
    const bool grouped = field.GrupKullanimVar();
    const bool right = grouped ? placed > half : placed >= half;
    if (grouped || right != (side == 1)) end_loose_fields();
    side = right ? 1 : 0;
    if (grouped) {
      const auto members = defined.GetGroupKulAlanlar(field.GrupBaslik);
      columns[side].push_back(
          Group(field.GrupBaslik, Section(members)).Name("grp" + objectName() + QString::number(++groups)));
      placed += static_cast<int>(members.size());
    } else {
      loose.push_back(&field);
      ++placed;
    }
  }
  end_loose_fields();

  const auto column = [this](const std::vector<Node>& sections, const QString& name) -> Node {
    const auto indent = [this](QWidget& panel) { panel.layout()->setContentsMargins(left_start_, 0, 0, 0); };
    return Column(sections).Name(name).Stretch().With(indent);
  };
  Fill(*this,
       Scroll(SplitRow{column(columns[0], "PnlKulAlan1"), column(columns[1], "PnlKulAlan2")}
                  .Name("SpltKulAlan")
                  .As(splitter_))
           .Name("sbKulAlan"),
       DataSource());
  if (view_only_)
    for (const TCRMKulAlanNesne& field : fields_) field.KulAlanObj->setEnabled(false);
}

Node TPnlCRMKulAlan::Section(const std::vector<TCRMKulAlanNesne*>& fields) {
  std::vector<Node> parts;
  std::vector<FieldEntry> entries;
  for (TCRMKulAlanNesne* defined : fields) {
    defined->Status = alanStAdded;
    TCRMKulAlanNesne stored = *defined;
    stored.AlanAdi = WithSuffix(defined->AlanAdi);
    TCRMKulAlanNesne& drawn = fields_.KulAlanEkle(stored, TCRMKulAlanListe::Values::kLoad);
    entries.push_back(UserFieldEntry(*this, *defined, drawn.KulAlanObj, choice_errors_));
    if (defined->Cizgili || defined == fields.back()) parts.push_back(Fields(std::exchange(entries, {})));
    if (defined->Cizgili) parts.push_back(Separator());
  }
  return Column(parts);
}

void TPnlCRMKulAlan::HookDataSet() {
  if (std::exchange(hooked_, true)) return;
  const auto put_before = [this](TDataSet::Event& event, void (TPnlCRMKulAlan::*hook)()) {
    event = [panel = QPointer<QWidget>(this), this, hook, own = event] {
      if (panel) (this->*hook)();
      if (own) own();
    };
  };
  if (attach_before_post_) put_before(DataSet()->BeforePost, &TPnlCRMKulAlan::CheckBeforePost);
  if (attach_after_insert_) put_before(DataSet()->AfterInsert, &TPnlCRMKulAlan::SetUserFieldDefaultValues);
}

void TPnlCRMKulAlan::CheckBeforePost() {
  QWidget* editor = ControlFieldsMustBeEntered();
  if (!editor) return;
  if (!OnKulAlanBeforePostWarning) RaiseWarning(GetModulMessageText(kRequiredFieldEmpty, kCrmModule));
  OnKulAlanBeforePostWarning(*editor);
}

void TPnlCRMKulAlan::SetUserFieldDefaultValues() {
  if (!DataSet() || !DataSet()->Active()) return;
  for (const TCRMKulAlanNesne& field : fields_)
    if (field.OndegerVar()) (*DataSet())[field.AlanAdi] = field.OnDeger;
}

QWidget* TPnlCRMKulAlan::ControlFieldsMustBeEntered() {
  if (!DataSet()) return nullptr;
  const TCRMKulAlanNesne* empty = fields_.GetKulAlanNesne(fields_.ControlEkFieldsBeforeInsert(*DataSet()));
  if (!empty) return nullptr;
  QWidget* editor = empty->KulAlanObj;
  if (const auto* radio = dynamic_cast<TRadioGroup*>(editor); radio && !radio->Items().isEmpty())
    editor = radio->ButtonAt(0);
  if (isHidden()) show();
  SetFocus(editor);
  return editor;
}

bool TPnlCRMKulAlan::HasAnyEnableField() const {
  return std::ranges::any_of(fields_,
                             [this](const auto& field) { return field.KulAlanObj->isEnabledTo(this); });
}

bool TPnlCRMKulAlan::GetVisibleAndAnyEnableField() const { return CanFocus(this) && HasAnyEnableField(); }

bool TPnlCRMKulAlan::CheckErrorCondition() const {
  if (choice_errors_.isEmpty()) return false;
  ShowError(GetModulMessageText(kBadChoiceQuery, kCrmModule));
  return true;
}

void TPnlCRMKulAlan::RestoreLayout() {
  const QWidget* form = ParentForm(this);
  settings_ = std::make_unique<KavrelRegistry>();
  settings_->OpenKey("CrmKulAlan" + QString::number(Session().Kavrel_Modul) + '_' +
                     AsciiUpper((form ? form->objectName() : QString()) + '_' + objectName()));
  if (settings_->ReadString("IsExist") != "Y") return;
  resize(width(), settings_->ReadInteger("Height"));
  // The right column takes whatever room the left one does not.
  splitter_->setStretchFactor(0, 0);
  splitter_->setSizes({settings_->ReadInteger("SplitterLeft"), 1});
}

// A panel that was never on the screen has no sizes worth keeping.
void TPnlCRMKulAlan::SaveLayout() {
  if (!settings_ || !was_shown_) return;
  settings_->WriteString("IsExist", "Y");
  settings_->WriteInteger("Height", height());
  settings_->WriteInteger("SplitterLeft", splitter_->widget(0)->width());
}

void TPnlCRMKulAlan::showEvent(QShowEvent* event) {
  was_shown_ = true;
  TPanel::showEvent(event);
}

WidgetNode<TPnlCRMKulAlan> UserFields(const QString& name, SourceRef source, const QString& table) {
  WidgetNode<TPnlCRMKulAlan> node([source, table](const BuildContext& context) {
    auto* panel = new TPnlCRMKulAlan(context.parent);
    panel->SetDataSource(source.get());
    panel->TableName = table;
    return panel;
  });
  return node.Name(name);
}
