#include "trade/conversions/stored_conversions.h"

#include <QScopedValueRollback>

#include "controls/dialogs/error_list.h"
#include "core/baselib/messages.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "platform/base/exception.h"
#include "trade/conversions/order_conversion.h"
#include "trade/conversions/partial_invoice.h"
#include "trade/conversions/pre_posting_checks.h"
#include "trade/conversions/waybill_to_invoice.h"
#include "trade/documents/document_loading.h"
#include "trade/engine/document.h"
#include "trade/engine/document_numbers.h"
#include "trade/library/document_kinds.h"
#include "trade/lines/document_lines.h"
#include "trade/posting/order_to_warehouse.h"
#include "trade/posting/posting_run.h"
#include "trade/posting/reduced_vat.h"
#include "trade/posting/special_closing.h"
#include "trade/totals/engine_totals.h"

namespace {

constexpr int kNotFound = 2136;
constexpr int kBeforeSource = -97963;
// The invoice is stored; what follows its save could not be finished.
constexpr int kStoredFollowUpUnfinished = 19912;

// The document made of a stored one is dated `date`, which may not come before the source's own date.
template <typename Operation>
DocumentOperationOutcome OnSource(const StoredDocument& source, TAltFat target, const QString& number,
                                  TDateTime date, const Operation& operation) {
  THataForm errors(true);
  DocumentOperationOutcome outcome{.number = number, .account = source.account};
  int module = 1, program = 0;
  BelgeModulProgramBul(target, module, program);
  const QScopedValueRollback keep_module(Session().Kavrel_Modul, module);
  const QScopedValueRollback keep_program(Session().Kavrel_Program, program);
  TGnlFat fat(&errors, ParametersFor(source.kind), source.kind);
  fat.Flagler += fgKavOpen;
  try {
    if (!LoadStoredDocument(fat, source)) {
      errors.Ekle(htHata, GetModulMessageText(kNotFound, 1));
    } else {
      fat.KalemleriGetir(false);
      fat.Kalemler().KalemBackUp();
      outcome.account = fat.Ust.Cari.Kod;
      TFaturaDocNumber numbers(&errors);
      if (DateOf(date) < DateOf(fat.Ust.Tarih))
        errors.Ekle(htHata, GetMessageText(kBeforeSource, DateToStr(date), DateToStr(fat.Ust.Tarih)));
      else if (AcceptableNewNumber(number, errors)) {
        outcome.number = NewNumberForm(target, number, outcome.account);
        outcome.done = operation(fat, numbers, outcome.number);
        // A warehouse slip is stored under the code that it is charged to.
        if (outcome.done) outcome.account = fat.Ust.Cari.Kod;
      }
    }
  } catch (const EAbort&) {
    outcome.done = false;
  } catch (const std::exception& error) {
    outcome.done = false;
    errors.Ekle(htHata, ExceptionText(error));
  }
  outcome.messages = errors.HatalariGetir(true);
  return outcome;
}

TAltFat InvoiceKindOf(TAltFat waybill) { return waybill == afAIrs ? afAFat : afSFat; }

// A conversion that writes its document without posting it is followed by the posting that a screen's save
// would bring, inside the conversion's transaction, so that a refused posting leaves the source as it was. As
// a waybill turned into an invoice, an invoice takes the number given as its official number unless it has
// one; a waybill keeps none, so that the invoice made of it later can take its own.
bool PostConverted(TAltFat kind, const QString& number, const QString& account, THataForm& errors) {
  return PostStoredDocument({kind, number, account}, errors, KindIn(kind, {afSFat, afAFat}));
}

}  // namespace

DocumentOperationOutcome InvoiceStoredWaybill(const StoredDocument& waybill, const QString& number,
                                              const QList<int>& places, TDateTime date) {
  const TAltFat kind = InvoiceKindOf(waybill.kind);
  return OnSource(waybill, kind, number, date,
                  [&](TGnlFat& fat, TFaturaDocNumber& numbers, const QString& stored) {
                    if (places.isEmpty()) {
                      if (!Irs_Fat(fat, stored, kind, &numbers, date, date, false, 0)) return false;
                      // The engine holds the invoice as posted; a save's caller matches and registers it
                      // after the posting. The invoice stands by then: what of that cannot be finished is
                      // told beside it.
                      try {
                        OzelHesapKapatPenceresiz(fat);
                        IndKDVBilgiGiris(fat);
                      } catch (const EAbort&) {
                        throw;
                      } catch (const std::exception& error) {
                        fat.HataForm()->Ekle(htHata, GetModulMessageText(kStoredFollowUpUnfinished, 1) +
                                                         kLineBreak + ExceptionText(error));
                      }
                      return true;
                    }
                    for (const auto& line : fat.Kalemler().KlmList())
                      if (!places.contains(line->Sira)) line->KalemFlag += kfSil;
                    fat.Kalemler().KalemleriSil(kfSil);
                    fat.Kalemler().KalemBackUp();
                    TXQuery query;
                    Transaction transaction(query);
                    if (!IrsParcali_Fat(fat, kind, stored, &numbers, date, {}, query) ||
                        !PostConverted(kind, stored, fat.Ust.Cari.Kod, *fat.HataForm()))
                      return false;
                    transaction.Commit();
                    return true;
                  });
}

DocumentOperationOutcome ConvertStoredOrder(const StoredDocument& order, TAltFat into, const QString& number,
                                            TDateTime date) {
  return OnSource(order, into, number, date,
                  [&](TGnlFat& fat, TFaturaDocNumber& numbers, const QString& stored) {
                    if (into == afDepo || into == afLokalDepo)
                      return Sip_DepTrans(fat, into, stored, &numbers, date, {}, true);
                    TXQuery query;
                    Transaction transaction(query);
                    if (!Sip_IrsFat(fat, into, stored, &numbers, date, {}, query, false) ||
                        !PostConverted(into, stored, fat.Ust.Cari.Kod, *fat.HataForm()))
                      return false;
                    transaction.Commit();
                    return true;
                  });
}

DocumentOperationOutcome SlipStoredOrder(const StoredDocument& order, TAltFat into, const QString& number,
                                         TDateTime date, QChar charged_to, const QString& charge_code) {
  return OnSource(order, into, number, date,
                  [&](TGnlFat& fat, TFaturaDocNumber& numbers, const QString& stored) {
                    fat.Ust.CikisYeri = charged_to;
                    fat.Ust.Cari.Kod = charge_code;
                    return Sip_Ambar(fat, into, stored, &numbers, date, {}, true);
                  });
}
