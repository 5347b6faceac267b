/*
 * Collects a count date, an integration date, a warehouse range and a description, and hands them
 * to TStokSayimIptal, which does the cancelling. BuildScreen fills in the defaults; Run checks the
 * inputs in order, and the first that fails gets the focus and ends the run through Abort. The
 * outcome comes back through callbacks and exceptions, and Run closes the form only if a success
 * message is left at the end.
 */
#include "stock/counts/screens/difference_cancel_form.h"

#include "controls/edits/screen.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/modules/module_object.h"
#include "core/rights/date_locks.h"
#include "core/support/module_numbers.h"
#include "database/dataset/xquery.h"
#include "platform/ui/focus.h"
#include "stock/counts/cancellation/count_cancellation.h"

namespace {

// Serves both as the form's own program number and as the one whose date locks Run consults.
constexpr int kProgram = 275;

namespace msg {
constexpr int kCountDate = -93210;
constexpr int kIntegrationDate = 2692;
constexpr int kWarehouseRange = -93211;
constexpr int kDescription = 592;
constexpr int kWorking = 817;
constexpr int kOk = 896;
}  // namespace msg

LookupRequest WarehouseLookup() { return {"STOKDP", {{"DEPO_KODU", 556}, {"DEPO_ISMI", 646}}, 492}; }

// Never returns, which is why the checks in Run need no return of their own. The focus has to be
// set before Abort.
void Stay(QWidget* control) {
  SetFocus(control);
  Abort();
}

bool WarehouseExists(int warehouse) {
  return QueryExists("SELECT DEPO_KODU FROM STOKDP WHERE DEPO_KODU = #0", warehouse);
}

}  // namespace

// A negative program number means that the caller named none; the whole origin is then replaced,
// not just its number.
TSaySatIp_Form::TSaySatIp_Form(const FormOrigin& origin)
    : TKavForm(origin.program < 0 ? FormOrigin{kStockModule, kProgram} : origin) {}

void TSaySatIp_Form::BuildScreen() {
  const bool warehouses = GV().Local_Depo;
  // Sorted, so that the first and last codes span all warehouses: codes 1, 3 and 7 give the range
  // 1 to 7. Without local warehouses, or with none defined, both ends become 0.
  const QStringList codes =
      warehouses ? QueryStrings("SELECT DEPO_KODU FROM STOKDP ORDER BY DEPO_KODU") : QStringList();
  SetContent(Column{
      Fields({
          {Label(msg::kCountDate), Date("SayimTar").DateValue(Today()).As(count_date_)},
          {Label(msg::kIntegrationDate),
           Date("EntTar").DateValue(Session().Ent_Kayit_Tar()).As(integration_date_)},
          {Label(msg::kWarehouseRange), Row{Integer("depo__1")
                                                .Value(codes.isEmpty() ? 0 : codes.first().toInt())
                                                .Width(6)
                                                .Enabled(warehouses)
                                                .As(first_warehouse_)
                                                .Lookup(WarehouseLookup, "DepoRehberBtn1"),
                                            Integer("depo__2")
                                                .Value(codes.isEmpty() ? 0 : codes.last().toInt())
                                                .Width(6)
                                                .Enabled(warehouses)
                                                .As(last_warehouse_)
                                                .Lookup(WarehouseLookup, "DepoRehberBtn2")}},
          {Label(msg::kDescription), Edit("aciklama1").Width(40).As(description_)},
      }),
      Buttons{
          Button("tamambtn", msg::kOk, kbtnOk).Default().OnClick([this] { Run(); }),
          Button("CancelBtn1", Msg(255, 25), kbtnCancel).OnClick([this] { Close(); }),
      },
      Label("").Name("StatusBarInfo").As(status_),
  });
}

void TSaySatIp_Form::Run() {
  if (IsNoDate(count_date_->AsDate())) Stay(count_date_);
  if (!CheckDateLock(kStockModule, kProgram, LockOperation::kDelete, {.date = count_date_->AsDate()}))
    Stay(count_date_);
  // Zero skips the lookup, so the defaults of an installation without local warehouses pass. The
  // same holds for the upper end below.
  if (first_warehouse_->AsInteger() > 0 && !WarehouseExists(first_warehouse_->AsInteger()))
    Stay(first_warehouse_);
  if (last_warehouse_->AsInteger() >= 1 && !WarehouseExists(last_warehouse_->AsInteger()))
    Stay(last_warehouse_);
  status_->setText(GetMessageText(msg::kWorking));
  count_cancel::TStokSayimIptal cancellation;
  cancellation.SayimTarih = count_date_->AsDate();
  cancellation.EntegrasyonTarih = integration_date_->AsDate();
  cancellation.AltDepoKodu = first_warehouse_->Text();
  cancellation.UstDepoKodu = last_warehouse_->Text();
  cancellation.Aciklama = description_->Text();
  // The cancellation says it is done before its transaction ends: the user hears of it once it has.
  QString done;
  cancellation.OnSucces = [&done](const QString& message) { done = message; };
  // Turns a reported error into an exception, so that it is shown by the same handler as one
  // thrown by the cancellation itself.
  cancellation.OnError = [](const QString& message) { throw Exception(message); };
  try {
    cancellation.DoSayimIptal();
  } catch (const EAbort&) {
    // The success message may already have arrived when the work is broken off, so it is discarded
    // here and in the next handler. An abort ends quietly, without a message.
    done.clear();
  } catch (const Exception& error) {
    done.clear();
    ShowMesaj(error.Message(), mkInformation);
  }
  status_->setText({});
  // After an abort or an error the form stays open with its inputs, ready for another try.
  if (done.isEmpty()) return;
  ShowMesaj(done, mkError);
  Close();
}
