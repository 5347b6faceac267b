#include "trade/documents/stored_document_operations.h"

#include <QScopedValueRollback>

#include "controls/dialogs/error_list.h"
#include "core/baselib/messages.h"
#include "core/modules/module_object.h"
#include "platform/base/exception.h"
#include "trade/documents/document_cancel.h"
#include "trade/documents/document_duplicate.h"
#include "trade/documents/document_loading.h"
#include "trade/documents/key_change.h"
#include "trade/engine/document.h"
#include "trade/engine/document_numbers.h"
#include "trade/library/document_kinds.h"
#include "trade/lines/document_lines.h"

namespace {

constexpr int kNotFound = 2136;
constexpr int kNumberLength = 15;

// A new number as the posting stores every number: filled to its length with zeros in front.
QString StoredNumber(const QString& number) { return number.rightJustified(kNumberLength, u'0'); }

// Runs an operation on the stored document, under the program of its kind, whose rights it asks.
template <typename Operation>
DocumentOperationOutcome OnStored(const StoredDocument& document, const Operation& operation) {
  THataForm errors(true);
  DocumentOperationOutcome outcome{.number = document.number, .account = document.account};
  int module = 1, program = 0;
  BelgeModulProgramBul(document.kind, module, program);
  const QScopedValueRollback keep_module(Session().Kavrel_Modul, module);
  const QScopedValueRollback keep_program(Session().Kavrel_Program, program);
  TGnlFat fat(&errors, ParametersFor(document.kind), document.kind);
  try {
    if (!BulVeGetir(fat, document.kind, document.number, document.account)) {
      errors.Ekle(htHata, GetModulMessageText(kNotFound, 1));
    } else {
      fat.KalemleriGetir(false);
      fat.Kalemler().KalemBackUp();
      outcome.done = operation(fat, outcome);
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

}  // namespace

PARAM ParametersFor(TAltFat kind) {
  static constexpr std::pair<TAltFat, int> kOffers[] = {
      {afAlTalep, 0}, {afAlTeklif, 1}, {afSatTalep, 2}, {afSatTeklif, 3}};
  for (const auto& [offer, which] : kOffers) {
    if (kind != offer) continue;
    TTeklifParam records;
    FaturaParametreleriOku(nullptr, records, -1);
    return records[which];
  }
  TSatisAlisParam records;
  FaturaParametreleriCache(nullptr, records, GV().Kavrel_Sube());
  return records[AltFatInfo(kind).direction == QLatin1Char('C') ? 0 : 1];
}

DocumentOperationOutcome CancelStoredDocument(const StoredDocument& document) {
  return OnStored(document, [](TGnlFat& fat, DocumentOperationOutcome&) {
    TFaturaDocNumber numbers(fat.HataForm());
    return Iptal(fat, &numbers, true, false, true, fiFromkavApi);
  });
}

DocumentOperationOutcome ChangeStoredDocumentKey(const StoredDocument& document, const QString& number,
                                                 const QString& account) {
  return OnStored(document, [&](TGnlFat& fat, DocumentOperationOutcome& outcome) {
    TFaturaDocNumber numbers(fat.HataForm());
    outcome.number = number.isEmpty() ? QString(fat.Ust.FatIrs_No) : StoredNumber(number);
    outcome.account = account.isEmpty() ? QString(fat.Ust.Cari.Kod) : account;
    return KodNumaraDegistir(fat, &numbers, 0, outcome.number, outcome.account, {}, false, false, false,
                             true);
  });
}

DocumentOperationOutcome CopyStoredDocument(const StoredDocument& document, const QString& number,
                                            const QString& account, bool open_only) {
  return OnStored(document, [&](TGnlFat& fat, DocumentOperationOutcome& outcome) {
    TFaturaDocNumber numbers(fat.HataForm());
    outcome.number = StoredNumber(number);
    outcome.account = account.isEmpty() ? QString(fat.Ust.Cari.Kod) : account;
    return Faturakopyala(fat, outcome.number, outcome.account, &numbers, open_only, false, false, true, true);
  });
}
