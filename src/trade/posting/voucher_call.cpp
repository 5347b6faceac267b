/*
 * Creates an accounting provider when accounting integration is on or one of the three card tests
 * holds; otherwise the pointer comes back empty, so test it before use.
 */
#include "trade/posting/voucher_call.h"

#include "core/modules/module_object.h"
#include "finance/accounting/provider.h"
#include "finance/accounting/provider_factory.h"
#include "trade/engine/document.h"
#include "trade/posting/card_postings.h"
#include "trade/posting/document_predicates.h"

std::unique_ptr<TBaseARProvider> VoucherProvider(const TGnlFat& fat) {
  const bool cards =
      KrediKartiVar(fat.Ust, fat.Prm) || FirmaKrediKartiVar(fat.Ust, fat.Prm) || FirmaKrediKartiIadeVar(fat);
  if (!GV().Mh_Hes_Ent && !cards) return {};
  return TTicariProviderFactory::createARProvider(true, true, false, true);
}
