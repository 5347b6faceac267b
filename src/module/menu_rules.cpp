/*
 * Decides what a company gets to see and start of the stock module, from the settings in GV(), the
 * cached parameters and the version. ApplyMenuRules works on the menu as a whole and mostly
 * changes Visible, leaving Enabled to the user's rights. MayStartProgram judges a single program
 * at the moment it is started: first the company's settings, then the rights that some programs
 * need in addition. Both sides share KeepsIfrsBooks, so the menu and the start agree on programs
 * 200, 201 and 345 for those books.
 */
#include "module/menu_rules.h"

#include "core/baselib/messages.h"
#include "core/baselib/switches.h"
#include "core/baselib/versions.h"
#include "core/modules/module_object.h"
#include "core/rights/date_locks.h"
#include "database/cache/parameter_cache.h"
#include "forms/menu/menu_item.h"
#include "module/entry_points.h"

namespace {

constexpr int kNeedsProjects = 2053;

using Names = std::initializer_list<const char*>;

// Sets Visible both ways, so a later call for the same name overrides an earlier one. Enabled is
// left alone, which ApplyPriceRules depends on.
void Show(TMenuItem& menu, bool visible, Names names) {
  for (const char* name : names) menu[name].Visible = visible;
}

// The letters "U" and "A" are the two kinds of bookkeeping by the international standards.
bool KeepsIfrsBooks() { return GV().Dovizli_Muhasebe == u'U' || GV().Dovizli_Muhasebe == u'A'; }

void ApplyAccountingRules(TMenuItem& menu) {
  // With the letter U or A this pair is hidden and 345 below is shown; with T all three are
  // hidden; with another letter only the pair is shown.
  Show(menu, MenuAyarla() && !KeepsIfrsBooks(),
       {"StokDeerlemeKarZararOluturma1__4__200", "StokDeerlemeKarZararptali1__4__201"});
  Show(menu, KeepsIfrsBooks(), {"StokTFRSPeinendirgime1__4__345"});
  Show(menu, IsVersionAtLeast(9, 0, 44),
       {"miMuhasebeDetayKodIslem", "DetayKodKopyala__4__367", "DetayKodSubeTransfer__4__368",
        "DetayKodHizliDegisiklik__4__369"});
}

void ApplyBranchRules(TMenuItem& menu) {
  const bool head_office = GV().MerkezMi;
  // The items too: a program opens by its number even from a hidden submenu.
  Show(menu, head_office,
       {"MerkezSubeBakiyeListesi", "MerkezSubeBakiyeListesi__4__228", "MerkezubeEnvanterRaporu__4__230",
        "MerkezubeSatAnalizi1__4__332"});
  Show(menu, GV().AdminMi && (GV().HoldingMi() || head_office), {"mnuHizStokSil__4__347"});
  // Hidden in one case only: a branch of a company that has SubeDahilMaliyetSis set.
  Show(menu, !GV().SubeDahilMaliyetSis || head_office, {"StokKarlilikRap__4__188"});
}

void ApplyFeatureRules(TMenuItem& menu) {
  Show(menu, GV().Seri_Takibi,
       {"sbSeriTakibi", "SeriDenetimListesi1__4__279", "SeriTakibiBakiyeListesi1__4__278"});
  Show(menu, GV().Karma_Koli_Uygulamasi, {"KarmaKoliKaytlar1__4__299"});
  Show(menu, IsVersionAtLeast(3, 0, 8), {"rkiyeinBlgeselAlSatRaporu1__4__342"});
  Show(menu, GetCachedQuery(PRM_STOK).Yes("OZEL_MALIYET"), {"MaliyetOluturma1__4__244"});

  const bool variants = GV().EsnekYapVarMi;
  Show(menu, variants, {"mnEsnek"});
  Show(menu, variants && IsVersionAtLeast502(), {"mnStokAsorti__4__348", "mnAsorti__4__346"});
  Show(menu, variants && GetPrgParamBool("STOK", "URUN_PROFIL_ESKI"),
       {"rnProfilveYaplandrmaKoduTanmlamalar1__4__338"});
  Show(menu, variants && GetPrgParamBool("STOK", "URUN_YAPILANDIRMA_ESKI"), {"mnEsnekProfil__4__340"});
}

void ApplyPriceRules(TMenuItem& menu) {
  const Names price_changes = {"AlFiyatDeiiklii1__4__280", "SatFiyatDeiiklii1__4__281",
                               "AlSatFiyatDeiiklii1__4__336"};
  const bool prices = GV().Fiat_Sistemi;
  const bool detailed = GV().Detay_Fiyat_Listesi;
  Show(menu, prices, {"StokFiyatlemleri1", "zellikFiyatTanmlamalar1__4__333"});
  if (prices) {
    // Without the price system these items keep the visibility they had.
    Show(menu, !detailed, price_changes);
    Show(menu, !detailed, {"HizliFiyatDeiiklii1__4__297", "FiyatListesiKarlatrma1__4__349"});
  }

  // The price lists take the place of the price changes, and their rights.
  TMenuItem& lists = menu["StokFiyatListesiTanımlama__4__354"];
  // Reads Enabled, not Visible, because the price changes have just been hidden when detailed is
  // set. A user with the right to only one of 280, 281 and 336 still gets 354. Enabled is
  // overwritten here, so the rights must have been applied to the menu beforehand.
  lists.Visible = lists.Enabled =
      IsVersionAtLeast(9, 0, 25) && prices && detailed &&
      std::ranges::any_of(price_changes, [&menu](const char* name) { return menu[name].Enabled; });
}

void ApplyCountRules(TMenuItem& menu) {
  // The two groups below get opposite values, so the company sees one way of counting and never
  // both.
  const bool detailed = GetCachedQuery(PRM_STOK).Letter("DETAYLI_SAYIM_SISTEMI", u'E') == u'E';
  Show(menu, detailed,
       {"mniPersonelTanimlama__4__358", "mniSayimSablonTanimlama__4__359", "mniSayimGirisi__4__360",
        "mniSayimIsleme__4__361", "mniSayimIslemeRaporu__4__362"});
  Show(menu, !detailed,
       {"Saygir__4__80", "SaymFarknSatHareketlereleme1__4__86", "sayipt__4__82",
        "SaymFarkSatHareketptali__4__275", "SaymdanDevirleme__4__272"});
}

// These two are judged again each time their menu opens.
void AddOpeningRules(TMenuItem& menu) {
  // The handlers keep a reference to menu, so it must outlive them. Each assignment also replaces
  // a handler that the item had before.
  menu["Kayit_Mi"].OnClick = [&menu] { menu["StokFiyatlemleri1"].Enabled = GV().Fiat_Sistemi; };
  menu["Islemler_Mi"].OnClick = [&menu] { Show(menu, GV().Seri_Takibi, {"nmFifoSeri__4__326"}); };
}

// Stops at the first operation that CheckDateLock refuses, so the ones after it are not asked.
bool HasRights(int program, std::initializer_list<LockOperation> operations) {
  return std::ranges::all_of(operations, [program](LockOperation operation) {
    return CheckDateLock(kStockModule, program, operation);
  });
}

}  // namespace

// The rule groups set the visibility of separate items, so their order among themselves is free.
// What matters is that the user's rights are already in Enabled when this is called.
void ApplyMenuRules(TMenuItem& menu) {
  ApplyAccountingRules(menu);
  ApplyBranchRules(menu);
  ApplyFeatureRules(menu);
  ApplyPriceRules(menu);
  ApplyCountRules(menu);
  AddOpeningRules(menu);
}

bool CompanyOpensProgram(int program) {
  switch (program) {
    case 200:  // revaluation, and its cancellation
    case 201:
      return !KeepsIfrsBooks();
    case 345:  // discounting to cash value
      return KeepsIfrsBooks();
    case 273:  // cost posting by warehouse
      return GV().Proje_Uygulamasi;
    default:
      return true;
  }
}

bool MayStartProgram(int program) {
  using enum LockOperation;
  if (!CompanyOpensProgram(program)) {
    // Only 273 gets a message, because no rule above hides its item for lack of projects. When
    // 200, 201 or 345 is refused, its item is already hidden.
    if (program == 273) ShowInfo(GetModulMessageText(kNeedsProjects, kStockModule));
    return false;
  }
  switch (program) {
    case 82:  // the cancellations
    case 275:
    case 350:
      return HasRights(program, {kDelete});
    case 98:  // the change of a stock code, whose rights also govern that of a configuration code
    case 344:
      // Passes 98 and not program: for 344 the rights of 98 are asked, and its own are not.
      return HasRights(98, {kInsert, kUpdate, kDelete});
    case 351:  // the movement check
      return HasRights(program, {kInsert, kUpdate, kDelete});
    default:
      return true;
  }
}

bool MenuAyarla() { return GV().Dovizli_Muhasebe != u'T'; }
