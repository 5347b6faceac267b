#include "trade/posting/voucher_call.h"

#include "core/baselib/not_available.h"
#include "core/modules/module_object.h"
#include "finance/accounting/provider.h"
#include "finance/accounting/provider_factory.h"
#include "trade/engine/document.h"
#include "trade/posting/card_postings.h"
#include "trade/posting/document_predicates.h"

bool MuhasebeFisiOlustur(TGnlFat& fat, const VoucherRequest& request) {
  const TG_VClass& session = GV();
  const TAltFat kind = fat.Ust.FtIrSip;
  if (!session.Mh_Hes_Ent) return true;
  if (request.direction == u'G' ? !session.Ent_F.alis_fatura_ent : !session.Ent_F.satis_fatura_ent)
    return true;
  if (kind >= afAlTalep && kind <= afSatTeklif) return true;
  if (fat.Flagler.Has(fgBedelsizFat)) return true;
  NotAvailable("MuhasebeFisOlustur");
}

std::unique_ptr<TBaseARProvider> VoucherProvider(const TGnlFat& fat) {
  const bool cards =
      KrediKartiVar(fat.Ust, fat.Prm) || FirmaKrediKartiVar(fat.Ust, fat.Prm) || FirmaKrediKartiIadeVar(fat);
  if (!GV().Mh_Hes_Ent && !cards) return {};
  return TTicariProviderFactory::createARProvider(true, true, false, true);
}
