#include "stock/planning/order_suggestion_form.h"

#include <QStatusBar>

#include "controls/edits/radio_group.h"
#include "core/baselib/messages.h"
#include "core/modules/module_object.h"
#include "platform/ui/focus.h"
#include "stock/planning/order_suggestion.h"

namespace {

namespace msg {
constexpr int kDetailed = 1855;
constexpr int kCumulative = 1856;
constexpr int kDone = 2132;
constexpr int kWorking = 2206;
}  // namespace msg

struct Refused {};

}  // namespace

TReplanishFrm::TReplanishFrm(const FormOrigin& origin) : TStokRap_OnSorguForm(origin) {}

Node TReplanishFrm::GeneralPage() {
  return Column{
      Fields({{Label("Tarih").Name("Tarih_L"), Date("Tarih").DateValue(Today()).As(Tarih)}}),
      Group("", Fields({
                    {Check("SubeDah", "Şubelerde Çalıştırılsın mı?").As(SubeDah)},
                    {Label("Şube Kodu Aralığı").Name("SubeAra_L"),
                     FromTo(Edit("SubeAra__1").Width(6).As(SubeAra__1),
                            Edit("SubeAra__2").Width(6).As(SubeAra__2))},
                    {Radio("SubeGrup", {msg::kDetailed, msg::kCumulative}).Columns(2).As(SubeGrup)},
                }))
          .Name("SubeGrupM")
          .As(SubeGrupM)
          .Enabled(GV().Sube_Sayisi() > 0 || GV().Kavrel_Sube() > 0),
      Group("", Fields({
                    {Label("Depo Kodu Aralığı").Name("DepoKod_L"),
                     FromTo(Edit("DepoKod__1").Width(6).As(DepoKod__1),
                            Edit("DepoKod__2").Width(6).As(DepoKod__2))},
                    {Radio("DepoGrup", {msg::kDetailed, msg::kCumulative}).Columns(2).As(DepoGrup)},
                }))
          .Name("DepoGrupM")
          .As(DepoGrupM)
          .Enabled(GV().Local_Depo),
      Spacer(),
  };
}

void TReplanishFrm::FormReady() {
  TStokRap_OnSorguForm::FormReady();
  SubeGrup->SetItemIndex(-1);
  DepoGrup->SetItemIndex(-1);
  for (TTabSheet* page : {KisitTabSheet, SiralamaTabSheet, PrintTabSheet})
    if (page) page->SetTabVisible(false);
  if (GenelKisit_TSheet) OnSorguPCont->SetActivePage(GenelKisit_TSheet);
  RaporBtn1->setText("&Tamam");
}

void TReplanishFrm::Refuse(QWidget* edit) {
  OnSorguPCont->SetActivePageIndex(0);
  SetFocus(edit);
  throw Refused{};
}

std::optional<std::pair<int, int>> TReplanishFrm::Range(TCustomEdit* first, TCustomEdit* last,
                                                        bool empty_allowed) {
  if (empty_allowed && (first->Text().trimmed().isEmpty() || last->Text().trimmed().isEmpty()))
    return std::nullopt;
  std::pair<int, int> range;
  for (auto [edit, value] : {std::pair{first, &range.first}, {last, &range.second}}) {
    bool number = false;
    *value = edit->Text().trimmed().toInt(&number);
    if (!number) Refuse(edit);
  }
  return range;
}

void TReplanishFrm::RaporBtn1Click() {
  try {
    OrderSuggestionOptions options{.date = Tarih->AsDate(), .variants = YapKodKisit()};
    if (options.date <= 0) Refuse(Tarih);
    if (SubeDah->Checked()) {
      options.branches = Range(SubeAra__1, SubeAra__2, false);
      options.per_branch = SubeGrup->ItemIndex() == 0;
    }
    options.warehouses = Range(DepoKod__1, DepoKod__2, true);
    options.per_warehouse = DepoGrup->ItemIndex() == 0;
    if (KlasikKisitVarMi()) {
      TXQuery condition;
      KisitStokKoduGrupKoduKod1Kod2(condition, true);
      options.stock_condition = " " + condition.SQL();
    }
    StatusBarInfo->show();
    RunOrderSuggestion(
        options,
        [this](const QString& stock) { StatusBarInfo->showMessage(GetMessageText(msg::kWorking) + stock); },
        [](const QString& stock, const QString& error) {
          ShowMesaj(stock + " Kodlu Mal Kayıt Edilemedi" + kLineBreak + error, mkError);
        });
    StatusBarInfo->showMessage(GetMessageText(msg::kDone));
    close();
  } catch (const Refused&) {
  }
}
