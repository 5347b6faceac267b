// The drop-down menus of the price page and the price grid's own: reflecting prices, the approver's statuses,
// the saves, the stock card and the variant.
#include "controls/grids/grid_nodes.h"
#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "core/rights/date_locks.h"
#include "forms/links/form_link.h"
#include "forms/links/link_factory.h"
#include "platform/ui/popup_menu.h"
#include "stock/pricing/lists/price_list_form.h"
#include "stock/pricing/lists/price_reflection.h"

namespace {

namespace msg {
constexpr int kSaved = 2132;
constexpr int kCopyAll = 2137;
constexpr int kCopyChosen = 2953;
constexpr int kAllDecisions = 2964;
constexpr int kSaveAllDecisions = 2961;
constexpr int kSaveChosenDecisions = 2962;
constexpr int kStatusItem = 2970;
constexpr int kStockCardProgram = 16;
constexpr int kVariantProgram = 341;
}  // namespace msg

}  // namespace

// The drop-down menus of the price page's tool bar, and the price grid's own.
void TFrmStokFiyatYonetim::BuildMenus() {
  const bool workflow = editor_->InWorkflow();
  reflect_menu_ = new TPopupMenu(this, "pmSatirlaraYansit");
  reflect_menu_->Add("tbYansitSecili", GetMessageText(-97523), [this] { ReflectActiveRow(true); });
  reflect_menu_->Add("tbYansitTum", GetMessageText(-97522), [this] { ReflectActiveRow(false); });
  reflect_menu_->Add("tbFiyatYansit", GetMessageText(-97521), [this] {
    if (!PricesShown()) return;
    if (const auto parameters = FiyatYansitmaParametreleriAl(editor_->Filter())) {
      SeciliSatirlaraFiyatYansit(editor_->Rows(), *parameters);
      price_grid_->ApplyChanges();
    }
  });
  status_menu_ = new TPopupMenu(this, "pmDurumDegistir");
  const std::pair<const char*, int> statuses[] = {{"B", -4756}, {"R", 2971}, {"I", 2972}, {"O", 2973}};
  for (const auto& [letter, message] : statuses)
    status_menu_->Add(
        QString("tbDurum") + letter, GetMessageText(msg::kStatusItem, GetMessageText(message)),
        [this, letter = QString(letter)] {
          if (!PricesShown() || !AskYesNo(GetMessageText(msg::kAllDecisions) + GetMessageText(-603))) return;
          editor_->SetAllDecisions(letter);
          price_grid_->ApplyChanges();
        });
  save_menu_ = new TPopupMenu(this, "pmKaydet");
  save_menu_->Add("tbHepsiniKaydet",
                  workflow ? GetMessageText(msg::kSaveAllDecisions) : GetMessageText(-97520), [this] {
                    if (PricesShown()) Save(fksHepsi);
                  });
  save_menu_->Add("tbSeciliKaydet",
                  workflow ? GetMessageText(msg::kSaveChosenDecisions) : GetMessageText(-97519), [this] {
                    if (PricesShown() && std::ranges::any_of(editor_->Rows().StokFiyatList(),
                                                             [](const auto& row) { return row->Secim(); }))
                      Save(fksSecili);
                  });
  save_menu_
      ->Add("tbDegisenKaydet", GetMessageText(-97518),
            [this] {
              if (PricesShown()) Save(fksDegisen);
            })
      ->setVisible(!workflow);

  TPopupMenu& branch_menu = branch_grid_->PopupMenu();
  branch_menu.Add("pmSubeTumunuSec", GetMessageText(-97531), [this] { ChooseAllBranches(true); });
  branch_menu.Add("pmSubeTumunuKaldir", GetMessageText(-97537), [this] { ChooseAllBranches(false); });

  TPopupMenu& grid_menu = price_grid_->PopupMenu();
  QAction* mark = grid_menu.Add("pmTumunuSec", GetMessageText(-97517), [this] { MarkAll(true); });
  QAction* unmark = grid_menu.Add("pmTumunuKaldir", GetMessageText(-97516), [this] { MarkAll(false); });
  grid_menu.Add("pmStokKarti", GetMessageText(-97515), [this] { ShowStockCard(); });
  QAction* variant = grid_menu.Add("pmYapKod", GetMessageText(-97514), [this] { ShowVariant(); });
  variant->setVisible(GV().EsnekYapVarMi && editor_->Detailed());
  grid_menu.OnPopup = [this, mark, unmark, variant] {
    const bool browse = editor_->Status() == lftDurumBrowse || editor_->InWorkflow();
    mark->setVisible(!browse);
    unmark->setVisible(!browse);
    variant->setEnabled(editor_->Detailed() && editor_->Options().EsnekYapilandirma);
  };
}

// Asks with the prices that go to the other rows, and says when they have gone.
void TFrmStokFiyatYonetim::ReflectActiveRow(bool chosen_only) {
  if (!PricesShown()) return;
  const int record = price_grid_->FocusedRecord();
  if (record < 0) return;
  const TStokData& active = *editor_->Rows().StokFiyatList()[record];
  QString question = GetMessageText(chosen_only ? msg::kCopyChosen : msg::kCopyAll);
  const int type = editor_->Options().FiyatTipi;
  const auto lines = [&question](const char* side, const TStokData::Side& prices) {
    for (int n = 0; n < 4; ++n)
      question += kLineBreak + QString(side) + ".Fiyat" + QString::number(n + 1) + " = " +
                  FloatToStrDec(-1, true, prices.Fiyat[n]);
  };
  if (type != lftSatis) lines("A", active.Alis);
  if (type != lftAlis) lines("S", active.Satis);
  if (!AskYesNo(question)) return;
  editor_->ReflectActiveRow(active, chosen_only);
  price_grid_->ApplyChanges();
  ShowInfo(msg::kSaved);
}

const TStokData* TFrmStokFiyatYonetim::FocusedPriceRow() const {
  const int record = price_grid_->FocusedRecord();
  const auto& rows = editor_->Rows().StokFiyatList();
  return record >= 0 && record < int(rows.size()) ? rows[record].get() : nullptr;
}

void TFrmStokFiyatYonetim::ShowStockCard() {
  const TStokData* row = FocusedPriceRow();
  if (!row || row->StokKodu.isEmpty()) return;
  if (!CheckDateLock(4, msg::kStockCardProgram, LockOperation::kView, {.date = Today()})) return;
  TKavFormlinkFactory::GetKavLink(ActStsabit, {row->StokKodu}).LinkExecute();
}

void TFrmStokFiyatYonetim::ShowVariant() {
  const TStokData* row = FocusedPriceRow();
  if (!row || row->YapKod.isEmpty()) return;
  if (!CheckDateLock(4, msg::kVariantProgram, LockOperation::kView, {.date = Today()})) return;
  TKavFormLink link{.ModulNo = 4, .ProgramNo = msg::kVariantProgram, .Controls = {{"dbYapKod", row->YapKod}}};
  link.LinkExecute();
}
