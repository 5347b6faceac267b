#include "stock/planning/usage_run_form.h"

#include <QStatusBar>

#include "controls/edits/radio_group.h"
#include "core/baselib/messages.h"
#include "core/modules/module_object.h"
#include "core/rights/date_locks.h"
#include "platform/ui/focus.h"

namespace {

namespace msg {
constexpr int kZeroDivisor = 1287;
constexpr int kDetailed = 1855;
constexpr int kCumulative = 1856;
constexpr int kComputing = 2206;
constexpr int kComputed = 2208;
}  // namespace msg

struct Refused {};

}  // namespace

TStokMadFrm::TStokMadFrm(const FormOrigin& origin) : TStokRap_OnSorguForm(origin) {}

Node TStokMadFrm::GeneralPage() {
  parameters_ = ReadUsageParameters();
  const int days_back = parameters_ ? parameters_->days_back : 0;
  return Column{
      Fields({
          {Label("Başlangıç Tarihi").Name("BasTar_L"),
           Date("BasTar").DateValue(Today() - days_back).As(BasTar)},
      }),
      Group("", Fields({
                    {Check("SubeDah", "Şubelerde Çalıştırılsın mı?").As(SubeDah)},
                    {Label("Şube Kodu Aralığı").Name("SubeAra_L"),
                     FromTo(Edit("SubeAra__1").Width(6).As(SubeAra__1),
                            Edit("SubeAra__2").Width(6).As(SubeAra__2))},
                    {Radio("SubeGrup", {msg::kDetailed, msg::kCumulative}).Columns(2).As(SubeGrup)},
                }))
          .Name("SubeGrupM")
          .As(SubeGrupM)
          .Enabled(GV().MerkezMi),
      Group("", Fields({
                    {Label("Depo Kodu Aralığı").Name("DepoKod_L"),
                     FromTo(Edit("DepoKod__1").Width(6).As(DepoKod__1),
                            Edit("DepoKod__2").Width(6).As(DepoKod__2))},
                    {Radio("DepoGrup", {msg::kDetailed, msg::kCumulative}).Columns(2).As(DepoGrup)},
                }))
          .Name("DepoGrupM")
          .As(DepoGrupM)
          .Enabled(GV().Local_Depo),
      Fields({{Check("Uretim", "Hammadde Çıkışları Dahil Edilsin ?").As(Uretim)}}),
      Spacer(),
  };
}

void TStokMadFrm::FormReady() {
  TStokRap_OnSorguForm::FormReady();
  SubeGrup->SetItemIndex(-1);
  DepoGrup->SetItemIndex(-1);
  if (parameters_ && parameters_->divisor != 0) return;
  ShowMesaj(GetMessageText(msg::kZeroDivisor), mkError);
  close();
}

void TStokMadFrm::Refuse(QWidget* edit) {
  OnSorguPCont->SetActivePageIndex(0);
  SetFocus(edit);
  throw Refused{};
}

std::optional<std::pair<int, int>> TStokMadFrm::Range(TCustomEdit* first, TCustomEdit* last,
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

void TStokMadFrm::RaporBtn1Click() {
  if (!parameters_ || parameters_->divisor == 0) return;
  try {
    const TDateTime start = BasTar->AsDate();
    if (start <= 0) Refuse(BasTar);
    if (!CheckDateLock(4, 306, LockOperation::kUpdate, {.date = start})) Refuse(BasTar);
    UsageRunOptions options{.start = start, .production = Uretim->Checked(), .variants = YapKodKisit()};
    if (SubeDah->Checked()) {
      options.branches = Range(SubeAra__1, SubeAra__2, false);
      options.per_branch = SubeGrupM->isEnabled() && SubeGrup->ItemIndex() == 0;
    }
    options.warehouses = Range(DepoKod__1, DepoKod__2, true);
    options.per_warehouse = DepoGrupM->isEnabled() && DepoGrup->ItemIndex() == 0;
    if (KlasikKisitVarMi()) {
      TXQuery condition;
      KisitStokKoduGrupKoduKod1Kod2(condition, false);
      options.stock_condition = " " + condition.SQL();
    }
    StatusBarInfo->show();
    RunUsage(options, *parameters_, [this](const QString& stock) {
      StatusBarInfo->showMessage(GetMessageText(msg::kComputing) + stock);
    });
    StatusBarInfo->showMessage(GetMessageText(msg::kComputed));
  } catch (const Refused&) {
  }
}
