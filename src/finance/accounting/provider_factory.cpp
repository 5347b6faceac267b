#include "finance/accounting/provider_factory.h"

#include "core/baselib/not_available.h"
#include "core/modules/module_object.h"

namespace {

TProviderMaker& Maker() {
  static TProviderMaker maker;
  return maker;
}

}  // namespace

PackAccountData EntegrasyonAyarKaydiOlustur(bool for_voucher) {
  const TG_VClass& session = GV();
  PackAccountData settings;
  settings.SubeliMuh = session.SubeliMuhasebe;
  settings.cariheskod = session.Ent_C.must_hes_kod;
  settings.saticiheskod = session.Ent_C.sat_hes_kod;
  settings.yuvheskod = session.Ent_F.yuvarlamakodu;
  settings.FirmaDovTipi = session.Firma_Dov_Tipi;
  settings.yuvalacakheskod = session.Ent_F.alacakyuvarlamakodu;
  if (for_voucher) {
    settings.User_Sor = session.user_sor ? u'E' : u'H';
    settings.MerkezKodu = session.MerkezKodu;
  }
  return settings;
}

void SetProviderMaker(TProviderMaker maker) { Maker() = std::move(maker); }

std::unique_ptr<TBaseARProvider> TTicariProviderFactory::createARProvider(bool in_transaction,
                                                                          bool exact_search_for_key,
                                                                          bool with_log, bool from_table) {
  if (!Maker()) NotAvailable("TTicariProviderFactory.createARProvider");
  return Maker()(EntegrasyonAyarKaydiOlustur(true), in_transaction, exact_search_for_key, with_log,
                 from_table);
}
