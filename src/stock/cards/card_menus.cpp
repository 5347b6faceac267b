/*
 * Builds the title bar, the popup menus and the system menu item of the stock card form, and ties
 * them to the other programs. The jumps read the code when an item is chosen, so they follow the
 * card on the screen without the menus being built again. The quick access menu is shared through
 * quick_access_: AddQuickAccessMenu creates it, and the title bar's button opens it, so it has to
 * exist before that button can be clicked.
 */
#include "controls/edits/screen.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/suite_programs.h"
#include "core/baselib/switches.h"
#include "core/baselib/versions.h"
#include "core/baselib/window_services.h"
#include "core/support/module_numbers.h"
#include "database/driver/database_errors.h"
#include "platform/ui/guard.h"
#include "platform/ui/popup_menu.h"
#include "reporting/drafts/draft_dialogs.h"
#include "stock/cards/card_form.h"
#include "stock/cards/card_jumps.h"
#include "stock/cards/card_messages.h"
#include "stock/cards/card_storage.h"

namespace {

constexpr int kLastBeginningWith = 1402;
constexpr int kShownBeginning = 8;
constexpr char kPackageKind[] = "H";

}  // namespace

Node TStokPageForm::TitleBar() {
  return Row{
      Label("").Name("KartBasligi").Bold().As(title_),
      Spacer(),
      ToolButton("imgStokTarihceGoruntule", 16170, kbtnShowDetail).OnClick([this] {
        ShowCodeHistory(Code());
      }),
      ToolButton("HizliErisim", 16171, kbtnRun).With([this](TKavSpeedButton& button) {
        button.OnClick = [this, &button] { quick_access_->PopupBelow(button); };
      }),
  };
}

void TStokPageForm::AddCodeMenu() {
  auto* menu = new TPopupMenu(this, "StokPop");
  menu->Add("SeriBakiyezleme1", GetMessageText(16172),
            [this] { ShowSerialBalances(code_->Text().trimmed()); });
  menu->Add("StokKartKopyalama1", GetMessageText(16173), [this] { StartCopy(); });
  QAction* last = menu->Add("BalayanlarnSonuncusu1", {}, [this] { ShowLastCodeWithBeginning(); });
  menu->Add("YabancDilGirii1", GetMessageText(16174), [this] { EditForeignNames(Code()); })
      ->setVisible(GetPrgParamBool("SABITKART", "YABANCIDILGIRISI") && IsMsSQL());
  QAction* customers =
      menu->Add("OzelStokIslemi", GetMessageText(16175), [this] { RunCustomerLibrary(Code()); });
  // Runs whenever the menu opens, because the caption and the customer item depend on the state at
  // that moment. The item pointers are captured by value, as the local variables are gone by then.
  menu->OnPopup = [=, this] {
    // Only the caption is cut to eight characters: for HM-0012345 it shows (HM-00123), while the
    // search takes the whole text.
    last->setText(" (" + code_->Text().left(kShownBeginning) + ")" + GetMessageText(kLastBeginningWith));
    last->setEnabled(!code_->IsEmpty());
    customers->setVisible(HasCustomerLibrary());
  };
  menu->AttachTo(*code_);
}

void TStokPageForm::AddQuickAccessMenu() {
  quick_access_ = new TPopupMenu(this, "StokPop1");
  // Below version 9.0.34 only the free cost report, which is added without this condition, stays
  // visible.
  const bool all_items = IsVersionAtLeast(9, 0, 34);
  const auto add = [this](const char* name, int caption, void (*show)(const QString&)) {
    return quick_access_->Add(name, GetMessageText(caption), [this, show] { show(Code()); });
  };
  add("BarkodKayitlari1", 28, ShowBarcodeRecords)->setVisible(all_items);
  add("Hareketkontrol1", 96, ShowMovementCheck)->setVisible(all_items);
  add("StokHareketleriDkm1", 158, ShowMovementReport)->setVisible(all_items);
  add("SerbestmaliyetAmbarRaporu1", 164, ShowFreeCostReport);
  quick_access_->Add("aslakRaporlar1", GetMessageText(16176), [] { OpenChosenDraft(kStockModule); })
      ->setVisible(all_items);
  quick_access_->AttachTo(*tabs_);
}

void TStokPageForm::AddRunPackageItem() {
  // Without an item there is nothing to connect, so the pointer is tested first.
  if (QAction* item = AddRunPackageMenuItem(SystemMenu(), kPackageKind))
    Connect(item, &QAction::triggered, this, [] { RunPackage(kPackageKind); });
}

void TStokPageForm::ShowLastCodeWithBeginning() {
  SetFocus(code_);
  try {
    // With no match the text stays as the user typed it instead of being emptied.
    if (const QString last = LastCodeBeginningWith(code_->Text()); !last.isEmpty()) code_->SetText(last);
  } catch (const EKavDataBaseError& error) {
    ShowError(GetMessageText(card_msg::kSearchFailed) + kLineBreak + error.Message());
  }
}
