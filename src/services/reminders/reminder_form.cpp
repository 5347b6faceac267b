#include "services/reminders/reminder_form.h"

#include <algorithm>

#include "controls/edits/screen.h"
#include "core/baselib/messages.h"
#include "services/notifications/notification_form.h"

namespace {

namespace msg {
constexpr int kCaption = -93219;
constexpr int kUsers = -6742;
constexpr int kDate = -6161;
constexpr int kDaysBefore = -6741;
}  // namespace msg

constexpr int kMostDays = 99;

}  // namespace

std::unique_ptr<THatirlaticiKaydiFrm> THatirlaticiKaydiFrm::AlterCreate(QWidget* owner) {
  return std::unique_ptr<THatirlaticiKaydiFrm>(new THatirlaticiKaydiFrm(owner));
}

THatirlaticiKaydiFrm::THatirlaticiKaydiFrm(QWidget* owner)
    : TKavForm({.caption = GetMessageText(msg::kCaption)}) {
  setParent(owner, windowFlags());
}

void THatirlaticiKaydiFrm::BuildScreen() {
  SetContent(Column{
      Fields({
          {Label(msg::kUsers),
           Edit("txtKullanicilar2")
               .Width(40)
               .ReadOnly()
               .As(users_text_)
               .Beside(Button("rbKullanicilar", "…", kbtnRehber).OnClick([this] { ChooseUsers(); }))},
          {Label(msg::kDate),
           Integer("txtHatirlatmaTarihi").Width(4).Value("1").As(days_).Beside(Label(msg::kDaysBefore))},
      }),
      Buttons{Button("btnKaydet", "OK", kbtnOk).Default().OnClick([this] { Confirm(); })},
  });
  users_ = HatirlaticiKaydiParam.KullaniciNoSSoUserIdList;
  ShowUsers();
}

void THatirlaticiKaydiFrm::ShowUsers() {
  QStringList ids;
  for (const int id : users_) ids.append(QString::number(id));
  users_text_->SetText(ids.join(','));
}

void THatirlaticiKaydiFrm::ChooseUsers() {
  users_text_->SetText({});
  const std::vector<int> selected(users_.begin(), users_.end());
  users_.clear();
  const auto chosen = ShowLookupUserExt(&selected, skutUseSubeKoduRestriction);
  if (chosen)
    for (const TKullanP& user : *chosen) users_.append(user.SSOUSERID);
  ShowUsers();
}

void THatirlaticiKaydiFrm::Confirm() {
  if (users_.isEmpty()) return;
  const int days = std::clamp(days_->Text().trimmed().toInt(), 1, kMostDays);
  const THatirlaticiKaydiParam& p = HatirlaticiKaydiParam;
  HatirlaticilariKaydet({.Tarihler = p.TarihList,
                         .Kullanicilar = users_,
                         .Baslik = p.Baslik,
                         .TekrarlamaTipi = p.TekrarlamaTipi,
                         .LinkFile = p.LinkFile,
                         .GunOnce = days,
                         .ExitOnOneError = p.ExitOnOneError,
                         .OnBeforeSaveReminder = p.OnBeforeSaveReminder,
                         .OnAfterSaveSuccessfully = p.OnAfterSaveSuccessfully,
                         .OnAfterSaveUnsuccessfully = p.OnAfterSaveUnsuccessfully,
                         .Aciklama = p.Aciklama});
  SetModalResult(mrOk);
}
