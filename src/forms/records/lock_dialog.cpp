#include "forms/records/lock_dialog.h"

#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "core/baselib/texts.h"
#include "core/session/session.h"
#include "forms/base_form.h"
#include "forms/records/record_lock.h"
#include "forms/records/record_services.h"
#include "platform/base/variant.h"

namespace {

// While the user list does not count it is silver, with grey text; the style's own disabled text would be
// lost on silver.
void PaintSilverWhileDisabled(QWidget& grid) {
  constexpr QRgb kSilver = 0xC0C0C0;
  constexpr QRgb kGreyText = 0x6D6D6D;
  QPalette palette = grid.palette();
  for (const QPalette::ColorRole role : {QPalette::Base, QPalette::AlternateBase, QPalette::Window})
    palette.setColor(QPalette::Disabled, role, QColor(kSilver));
  palette.setColor(QPalette::Disabled, QPalette::Text, QColor(kGreyText));
  grid.setPalette(palette);
}

QVariant GrantDate(const TYetkiliKullanici& user) {
  return user.YetkiTarihi > EncodeDate(1900, 1, 1) ? VarFromDateTime(user.YetkiTarihi) : QVariant();
}

class TFrmBelgeKilitlemeAyarlari : public TBasisKavForm {
 public:
  explicit TFrmBelgeKilitlemeAyarlari(TBelgeKilitlemeAyarlarEngine& lock)
      : TBasisKavForm({.text_modul = kCommonModule}), lock_(lock) {
    Tag = -6415;
  }

 private:
  void BuildScreen() override {
    const bool changeable = lock_.KilitDurumu != bkdSystem;
    SetContent(Column{
        Group(-6416, Radio("rgKilitDurumu", {-6417, -6418, -6419, -7273})
                         .Columns(4)
                         .Index(changeable ? lock_.KilitDurumu : -1)
                         .As(state_)
                         .OnClick([this] { StateChosen(); }))
            .Enabled(changeable),
        Group(-7274, Radio("rgKilitlenecekIslemler", {-6434, -7101, -1636})
                         .Columns(3)
                         .Index(lock_.KilitlenecekIslem)
                         .As(operations_))
            .Enabled(changeable),
        ListGrid(
            {{.DataField = "SECIM", .Title = -9005, .GridColumnType = CtypeBoolean, .EnableEditing = true},
             {"KULLANICI_NO", -9006},
             {"KULLANICI_ISIM", -9007},
             {"ISIM_SOYAD", -9008},
             {"GRUPKODU", -9009},
             {"GRUP_ISIM", -9010},
             {"YetkiVerenKullanici", -9011},
             {.DataField = "YetkiTarihi", .Title = -9012, .GridColumnType = CtypeDate}})
            .Name("cxgrdBelgeKilitlemeAyarlari")
            .As(users_)
            .Enabled(lock_.KilitDurumu == bkdSeciliKullanicilaraAcik),
        Buttons{Button("btnOk", -363, kbtnOk).Result(mrOk).Enabled(changeable).OnClick([this] { Save(); }),
                CancelButton("btnIptal")},
    });
    PaintSilverWhileDisabled(*users_);
    if (changeable) BindUsers();
    resize(820, 460);
  }

  void BindUsers() {
    using User = TYetkiliKullanici;
    users_->SetMultiSelect(true);
    users_->OnCanEdit = [this](int record, int) {
      return lock_.KullaniciListesi[record].KULLANICI_NO != Session().Kavrel_User;
    };
    users_->BindToList(lock_.KullaniciListesi, {{"SECIM", &User::SECIM},
                                                {"KULLANICI_NO", &User::KULLANICI_NO},
                                                {"KULLANICI_ISIM", &User::KULLANICI_ISIM},
                                                {"ISIM_SOYAD", &User::ISIM_SOYAD},
                                                {"GRUPKODU", &User::GRUPKODU},
                                                {"GRUP_ISIM", &User::GRUP_ISIM},
                                                {"YetkiVerenKullanici", &User::YetkiVerenKullanici},
                                                {"YetkiTarihi", GrantDate}});
  }

  void StateChosen() {
    lock_.KilitDurumu = static_cast<TBelgeKilitDurumu>(state_->ItemIndex());
    users_->setEnabled(lock_.KilitDurumu == bkdSeciliKullanicilaraAcik);
  }

  void Save() {
    lock_.KilitlenecekIslem = static_cast<TBelgeKilitlenecekIslem>(operations_->ItemIndex());
    if (lock_.Edited()) lock_.LockOrUnLockData();
  }

  TBelgeKilitlemeAyarlarEngine& lock_;
  TRadioGroup* state_ = nullptr;
  TRadioGroup* operations_ = nullptr;
  TKavrelCxGrid* users_ = nullptr;
};

}  // namespace

void ShowLockSettings(TBasisKavForm& form, int modul, int program) {
  TBelgeKilitlemeAyarlarEngine lock(JoinHashDollar(form.GetLogKeyData()), modul, program);
  lock.OnLockUnlockData = [&form](bool locked) { ChangeCaptionForLock(form, locked); };
  TFrmBelgeKilitlemeAyarlari(lock).ShowModal();
}
