#include "controls/tags/tag_wizard.h"

#include <QLineEdit>
#include <QScopedValueRollback>

#include "controls/edits/screen.h"
#include "controls/tags/record_tags.h"
#include "controls/tags/tag_editor.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "forms/kav_form.h"

namespace {

constexpr int kCaption = -6133;
constexpr int kPlaceholder = -6134;

constexpr int kLongestTag = 100;
constexpr int kEditorHeight = 140;

bool Holds(const QStringList& tags, const QString& tag) {
  return std::ranges::any_of(tags, [&](const QString& other) { return DBCompareStr(other, tag) == 0; });
}

class TfrmTagWizard : public TKavForm {
 public:
  explicit TfrmTagWizard(const TKavrelTagDetailItem& item) : item_(item) { Tag = kCaption; }

 private:
  void BuildScreen() override {
    SetContent(Column{
        Use(new TTagEditor).Name("TagEditControl").Stretch().As(editor_),
        Buttons{CloseButton()},
    });
    TTagEditor::Look look = editor_->GetLook();
    look.MultiLine = true;
    look.TagBgColor = look.TagBorderColor = palette().color(QPalette::Highlight);
    look.TextColor = palette().color(QPalette::HighlightedText);
    editor_->SetLook(look);
    editor_->setMinimumHeight(kEditorHeight);
    editor_->SpaceAccepts = false;
    editor_->Editor().setPlaceholderText(GetMessageText(kPlaceholder) + "...");
    editor_->Editor().setMaxLength(kLongestTag);
    ShowStored();
    editor_->OnChange = [this] { StoreChanges(); };
  }

  void FormReady() override {
    TKavForm::FormReady();
    editor_->ShowEditor();
  }

  TKavrelTagList StoredTags() const {
    return TKavrelTagList::GetTags({.module = item_.ModulNo,
                                    .program = item_.ProgramNo,
                                    .type_letter = TagTypeLetter(item_.TagType),
                                    .tagged_data = item_.TaggedData,
                                    .parameter = item_.ParamVal});
  }

  void ShowStored() {
    const QScopedValueRollback quiet(editor_->OnChange, {});
    QStringList values;
    for (const TKavrelTag& tag : StoredTags()) values.append(tag.TagValue);
    editor_->SetTags(values);
  }

  // Tags also come and go several at a time, through the clipboard.
  void StoreChanges() {
    const QStringList shown = editor_->Tags();
    QStringList stored;
    try {
      for (const TKavrelTag& tag : StoredTags()) {
        stored.append(tag.TagValue);
        if (!Holds(shown, tag.TagValue)) RemoveUse(tag);
      }
      for (const QString& value : shown)
        if (!value.trimmed().isEmpty() && !Holds(stored, value)) TKavrelTag{value, {item_}}.SaveOrUpdate();
    } catch (...) {
      PostCall(this, [this] { ShowStored(); });
      throw;
    }
  }

  void RemoveUse(const TKavrelTag& tag) const {
    for (const TKavrelTagDetailItem& use : tag.Items)
      if (use.TagType == item_.TagType && DBCompareStr(use.TaggedData, item_.TaggedData) == 0)
        return TKavrelTag::DeleteTagTra(use.Inckeyno);
  }

  const TKavrelTagDetailItem& item_;
  TTagEditor* editor_ = nullptr;
};

}  // namespace

void ShowTagWizard(const TKavrelTagDetailItem& item) { TfrmTagWizard(item).ShowModal(); }
