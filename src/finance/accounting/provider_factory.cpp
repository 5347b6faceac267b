/*
 * Chooses and builds the object that will post a document's accounting lines. A document module
 * enters through TTicariProviderFactory, which reads the posting settings from the session and
 * hands them to the maker that was set, if there is one. Otherwise TARProviderFactory builds the
 * class that ChooseProvider names from the session's switches and the user's letter. The maker is
 * the one piece of state kept between calls.
 */
#include "finance/accounting/provider_factory.h"

#include "core/modules/module_object.h"
#include "core/rights/program_rights.h"
#include "core/session/session.h"
#include "finance/accounting/legacy_provider.h"
#include "finance/accounting/offline_provider.h"
#include "finance/accounting/online_provider.h"

namespace {

// The static is built on the first call, so a maker can be set before anything else here has run.
// The reference lets SetProviderMaker replace the same object that createARProvider reads.
TProviderMaker& Maker() {
  static TProviderMaker maker;
  return maker;
}

}  // namespace

// A letter other than the reversing one keeps the default: with MuhCevrimIci on, "E" or an empty
// letter still gives kOnline, and with it off, "H" gives kOffline.
TProviderChoice ChooseProvider() {
  const TBasisClass& session = Session();
  if (!session.MuhEnteg) return TProviderChoice::kLegacy;
  const QString letter = GetMuhCevrimRight(session.Kavrel_Modul, session.Kavrel_Program);
  if (session.MuhCevrimIci) return letter == "H" ? TProviderChoice::kOffline : TProviderChoice::kOnline;
  return letter == "E" ? TProviderChoice::kOnline : TProviderChoice::kOffline;
}

// Ownership of the connection passes to the provider; a null one leaves it on the session's
// database.
std::unique_ptr<TBaseARProvider> TARProviderFactory::createARProvider(const PackAccountData& settings,
                                                                      const ProviderOptions& options,
                                                                      std::unique_ptr<Connect_Rec> connect) {
  switch (ChooseProvider()) {
    case TProviderChoice::kLegacy:
      return std::make_unique<TLegacyProvider>(settings, options.in_transaction, options.exact_search_for_key,
                                               options.with_log, options.from_table, std::move(connect));
    case TProviderChoice::kOffline:
      return std::make_unique<TOfflineARProvider>(settings, options.in_transaction,
                                                  options.exact_search_for_key, options.with_log,
                                                  options.from_table, std::move(connect));
    case TProviderChoice::kOnline:
      return std::make_unique<TOnlineARProvider>(settings, options.in_transaction,
                                                 options.exact_search_for_key, options.with_log,
                                                 options.from_table, std::move(connect));
  }
  return {};
}

// The values are copied at the time of the call, so a later change in the session does not reach a
// provider already made.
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

// An empty function brings the choice by ChooseProvider back.
void SetProviderMaker(TProviderMaker maker) { Maker() = std::move(maker); }

std::unique_ptr<TBaseARProvider> TTicariProviderFactory::createARProvider(bool in_transaction,
                                                                          bool exact_search_for_key,
                                                                          bool with_log, bool from_table) {
  const PackAccountData settings = EntegrasyonAyarKaydiOlustur(true);
  // A set maker bypasses ChooseProvider, whatever the session's switches say.
  if (Maker()) return Maker()(settings, in_transaction, exact_search_for_key, with_log, from_table);
  return TARProviderFactory::createARProvider(settings, {.in_transaction = in_transaction,
                                                         .exact_search_for_key = exact_search_for_key,
                                                         .with_log = with_log,
                                                         .from_table = from_table});
}
