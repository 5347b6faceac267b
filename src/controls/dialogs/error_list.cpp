#include "controls/dialogs/error_list.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QStyle>
#include <algorithm>
#include <iterator>

#include "controls/edits/screen.h"
#include "core/baselib/messages.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "database/driver/database_errors.h"
#include "forms/base_form.h"
#include "platform/base/text.h"
#include "platform/ui/popup_menu.h"

namespace {

constexpr int kTextModule = 1;
constexpr int kLongestText = 200;
// A refusal that is worded for the user, to which the statement adds nothing.
constexpr int kPlainRefusal = -1598;

constexpr const char* kPrefixes[] = {"(Info) ", "(Acik) ", "(Ikaz) "};
constexpr QStyle::StandardPixmap kIcons[] = {QStyle::SP_MessageBoxInformation, QStyle::SP_MessageBoxWarning,
                                             QStyle::SP_MessageBoxCritical};

class ErrorListDialog : public TForm {
 public:
  ErrorListDialog(const std::vector<THataItem>& items, int first) : items_(items), shown_(first) {}

 private:
  void BuildScreen() override {
    const CaptionModuleScope texts(kTextModule);
    SetCaption(Msg(kTextModule, 2606));
    SetContent(Column{
        Row{Label("").Name("Image").As(icon_), Label(2609), Label("").Name("HataNo_L").Bold().As(number_),
            Spacer(),
            Fields({{Label(863), Integer("HataKod1").As(code1_).ReadOnly()},
                    {Label(864), Integer("HataKod2").As(code2_).ReadOnly()}})
                .Columns(2)},
        Memo("memAciklama").As(text_).Lines(6).ReadOnly().With([](TMemo& memo) {
          memo.setMinimumWidth(460);
        }),
        Buttons{Button("GeriBtn", 2607).As(back_).OnClick([this] { HataGoster(shown_ - 1); }),
                Button("IleriBtn", 2608).As(forward_).OnClick([this] { HataGoster(shown_ + 1); }),
                Button("TamamBtn", 1015, kbtnOk).As(ok_).Result(mrOk).Default()},
    });
    auto* menu = new TPopupMenu(this, "PopupMenu1");
    menu->Add("Kopyala1", "Kopyala", [this] { Copy(); });
    menu->AttachTo(*text_);
    HataGoster(shown_);
    SetFocus(ok_);
  }

  bool KeyDown(const QKeyEvent& key) override {
    if (!key.matches(QKeySequence::Copy)) return TForm::KeyDown(key);
    Copy();
    return true;
  }

  void Copy() { QApplication::clipboard()->setText(text_->Text()); }

  void HataGoster(int index) {
    const THataItem& item = items_[shown_ = index];
    icon_->setPixmap(style()->standardIcon(kIcons[item.HataTip]).pixmap(32));
    number_->setText(QString("%1 / %2").arg(index + 1).arg(items_.size()));
    for (const auto& [edit, code] : {std::pair(code1_, item.HataKod1), std::pair(code2_, item.HataKod2)}) {
      edit->SetAsInteger(code);
      edit->setVisible(code != 0);
    }
    text_->SetText(item.Aciklama);
    back_->setEnabled(index > 0);
    forward_->setEnabled(index + 1 < std::ssize(items_));
  }

  const std::vector<THataItem>& items_;
  int shown_;
  QLabel* icon_ = nullptr;
  QLabel* number_ = nullptr;
  TCustomEdit* code1_ = nullptr;
  TCustomEdit* code2_ = nullptr;
  TMemo* text_ = nullptr;
  QWidget* back_ = nullptr;
  QWidget* forward_ = nullptr;
  QWidget* ok_ = nullptr;
};

}  // namespace

bool THataForm::IsPlainRefusal(const QString& text) {
  // The marker is one of the common texts: it changes only with the session's language.
  const int language = Session().Kavrel_Dil;
  if (refusal_language_ != language || refusal_marker_.isNull()) {
    refusal_marker_ = GetMessageText(kPlainRefusal);
    refusal_language_ = language;
  }
  return text.contains(refusal_marker_);
}

void THataForm::Ekle(THataTip kind, const QString& text, bool show, int code1, int code2) {
  QString kept = text.isEmpty() ? "(X)" : text.left(kLongestText);
  if (kind == htBilgi && !text.isEmpty() && !kept.endsWith('.')) kept += '.';
  if (IsPlainRefusal(kept)) kept = SplitLines(kept).mid(0, 2).join(kLineBreak);
  items_.push_back({kind, kept, code1, code2});
  if (show && !only_list_) Kontrol();
}

bool THataForm::EkleOK(bool ok, const QString& ok_text, const QString& failure_text) {
  Ekle(ok ? htBilgi : htHata, ok ? ok_text : failure_text);
  return ok;
}

bool THataForm::EkleOK(bool ok, const TXQuery& query, const QString& ok_text, const QString& failure_text) {
  if (const TXLastErr& error = query.LastErr; !ok && !error.ErrMes.isEmpty()) {
    // A number too large is said in the user's words; the statement still follows for whoever looks into it.
    const QString words = UserWordsForDBError(error.ErrMes);
    const QStringList head = words.isEmpty() ? QStringList{"NATIVE: ", error.ErrMes} : QStringList{words};
    Ekle(htHata, IsPlainRefusal(error.ErrMes)
                     ? error.ErrMes
                     : (head + QStringList{"STATEMENT:", error.ErrSQL}).join(kLineBreak));
  }
  return ok_text.isEmpty() && failure_text.isEmpty() ? ok : EkleOK(ok, ok_text, failure_text);
}

bool THataForm::Kontrol() {
  const auto first =
      std::ranges::find_if(items_, [](const THataItem& item) { return item.HataTip != htBilgi; });
  const bool found = first != items_.end();
  const bool importing = ActiveKavForm() && ActiveKavForm()->ImportDataFlag();
  if (found && !only_list_ && !importing) ErrorListDialog(items_, int(first - items_.begin())).ShowModal();
  // What a screen would have shown here stays for the caller of a list.
  if (only_list_) std::ranges::move(items_, std::back_inserter(held_));
  items_.clear();
  return found;
}

QStringList THataForm::HatalariGetir(bool all, THataTip kind) {
  QStringList texts;
  if (!only_list_) return texts;
  std::vector<THataItem> taken = std::exchange(held_, {});
  std::ranges::move(std::exchange(items_, {}), std::back_inserter(taken));
  for (const THataItem& item : taken)
    if (all || item.HataTip == kind) texts << kPrefixes[item.HataTip] + item.Aciklama;
  return texts;
}
