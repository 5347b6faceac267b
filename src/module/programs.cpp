// What each program of the menu opens: one include and one line a program.
//
//   programs.Add<TDepoDefForm>(70);
//   programs.Add<TfrmStokFiy>(280, ftAlis);
//
// A program that has no line here is disabled in the menu.

#include "core/support/module_numbers.h"
#include "dashboards/engine/proje360_form.h"
#include "document_labels/document_labels_form.h"
#include "finance/accounts/special_closing_form.h"
#include "finance/banks/quick/quick_collection_form.h"
#include "finance/banks/transfers/transfer_form.h"
#include "finance/papers/bordro_print_form.h"
#include "finance/papers/paper_entry_form.h"
#include "finance/papers/paper_kinds.h"
#include "module/cancel_movements.h"
#include "module/program_table.h"
#include "stock/assortments/assortment_balance.h"
#include "stock/assortments/assortment_form.h"
#include "stock/assortments/feature_prices_form.h"
#include "stock/cards/card_form.h"
#include "stock/costing/run/cost_run_form.h"
#include "stock/costing/tfrs_discounting_form.h"
#include "stock/counts/reports/count_result_report.h"
#include "stock/counts/reports/processed_counts_report.h"
#include "stock/counts/screens/carry_over_form.h"
#include "stock/counts/screens/count_delete_form.h"
#include "stock/counts/screens/count_difference_form.h"
#include "stock/counts/screens/count_entry_form.h"
#include "stock/counts/screens/difference_cancel_form.h"
#include "stock/counts/screens/old_count_form.h"
#include "stock/counts/screens/personnel_form.h"
#include "stock/counts/screens/processing_form.h"
#include "stock/counts/screens/uncounted_form.h"
#include "stock/counts/screens/zeroing_form.h"
#include "stock/counts/templates/template_form.h"
#include "stock/definitions/code_change_form.h"
#include "stock/definitions/code_table_form.h"
#include "stock/definitions/detail_code_audits.h"
#include "stock/definitions/detail_code_dialogs.h"
#include "stock/definitions/detail_code_form.h"
#include "stock/definitions/detail_code_reports.h"
#include "stock/definitions/excise_codes_form.h"
#include "stock/definitions/group_assignments_form.h"
#include "stock/definitions/mixed_parcels_form.h"
#include "stock/definitions/movement_check_form.h"
#include "stock/definitions/responsible_groups_form.h"
#include "stock/definitions/risky_materials_form.h"
#include "stock/definitions/stock_parameters_form.h"
#include "stock/gekap/gekap_definition_form.h"
#include "stock/gekap/gekap_entry_form.h"
#include "stock/gekap/gekap_report.h"
#include "stock/labels/barcode_parameters_form.h"
#include "stock/labels/design_files.h"
#include "stock/labels/label_design_form.h"
#include "stock/labels/price_list_labels_form.h"
#include "stock/labels/stock_labels_form.h"
#include "stock/labels/text_labels.h"
#include "stock/local/cost_offset_form.h"
#include "stock/local/local_balance_list.h"
#include "stock/local/local_cost_report.h"
#include "stock/maps/regional_report.h"
#include "stock/movements/movement_form.h"
#include "stock/partners/customer_stock_form.h"
#include "stock/planning/abc_analysis_form.h"
#include "stock/planning/abc_codes_form.h"
#include "stock/planning/order_parameters_form.h"
#include "stock/planning/order_suggestion_form.h"
#include "stock/planning/planning_record_form.h"
#include "stock/planning/suggestion_monitor_form.h"
#include "stock/planning/usage_rows_form.h"
#include "stock/planning/usage_run_form.h"
#include "stock/pricing/codes/price_codes_form.h"
#include "stock/pricing/codes/price_groups_form.h"
#include "stock/pricing/lists/price_compare_form.h"
#include "stock/pricing/lists/price_list_form.h"
#include "stock/pricing/older/older_price_form.h"
#include "stock/pricing/screens/current_price_list.h"
#include "stock/pricing/screens/price_creation.h"
#include "stock/pricing/screens/price_list_cancel.h"
#include "stock/pricing/screens/prices_from_cards.h"
#include "stock/pricing/screens/prices_to_cards.h"
#include "stock/pricing/screens/quick_change_form.h"
#include "stock/reports/branch_balance_list.h"
#include "stock/reports/branch_inventory_report.h"
#include "stock/reports/branch_sales_analysis.h"
#include "stock/reports/date_range_summary.h"
#include "stock/reports/general_summary.h"
#include "stock/reports/last_price_report.h"
#include "stock/reports/monthly_summary.h"
#include "stock/reports/movement_listing.h"
#include "stock/reports/movement_merge.h"
#include "stock/reports/movement_summary.h"
#include "stock/reports/price_list_report.h"
#include "stock/reports/profitability_report.h"
#include "stock/reports/quick_stock_deletion.h"
#include "stock/reports/sales_statistics.h"
#include "stock/reports/stock_warning_list.h"
#include "stock/reports/unsold_goods.h"
#include "stock/serials/barcode_form.h"
#include "stock/serials/fifo_serials_form.h"
#include "stock/serials/serial_change_form.h"
#include "stock/serials/serial_lists.h"
#include "stock/serials/serial_parameters_form.h"
#include "stock/serials/serial_records_form.h"
#include "stock/units/stock_units_form.h"
#include "stock/valuation/average_cost_movements.h"
#include "stock/valuation/average_cost_valuation.h"
#include "stock/valuation/cogs_voucher_form.h"
#include "stock/valuation/currency_conversion.h"
#include "stock/valuation/fifo_days_report.h"
#include "stock/valuation/free_cost_form.h"
#include "stock/valuation/inflation_cancel.h"
#include "stock/valuation/inflation_valuation.h"
#include "stock/valuation/layer_report.h"
#include "stock/valuation/product_material_costs.h"
#include "stock/variants/code_change_form.h"
#include "stock/variants/definition_form.h"
#include "stock/variants/feature_form.h"
#include "stock/variants/numbering_form.h"
#include "stock/variants/profile_codes_form.h"
#include "stock/variants/profile_form.h"
#include "stock/variants/wizard_form.h"
#include "stock/warehouses/warehouse_form.h"
#include "stock_transfers/free_transfer_form.h"
#include "stock_transfers/line_transfer_form.h"
#include "stock_transfers/quick_entry_form.h"
#include "suggestion_orders/suggestion_orders_form.h"

// Fills the table that Programs() passes in, before a program can be looked up there. No form is
// built here: Add stores a factory, which makes the form when it is called with an origin. Add
// assigns to the number's slot, so a number entered twice would silently keep only the later line,
// while lines with different numbers may stand in any order. The number must match the end of the
// item's name in the menu: StokKarlilikRap__4__188 belongs to the line for 188.
void WirePrograms(ProgramTable& programs) {
  // Records
  programs.Add<TStokPageForm>(16);
  programs.Add<TStokHarForm>(18);
  programs.Add<TStokHarHizForm>(102);
  programs.Add<THarVirmanForm>(46);
  programs.Add<TDepoDefForm>(70);
  // Six programs share this form, and the code table passed tells them apart. Add takes the
  // argument by value and the factory keeps a copy, so opening 22 makes TStokKod1Form(origin,
  // code_tables::kGroups) and opening 330 makes the same form with kCode5.
  programs.Add<TStokKod1Form>(22, code_tables::kGroups);
  programs.Add<TStokKod1Form>(24, code_tables::kCode1);
  programs.Add<TStokKod1Form>(26, code_tables::kCode2);
  programs.Add<TStokKod1Form>(328, code_tables::kCode3);
  programs.Add<TStokKod1Form>(329, code_tables::kCode4);
  programs.Add<TStokKod1Form>(330, code_tables::kCode5);
  programs.Add<TStokParamForm>(32);
  programs.Add<TfrmOtvKodTanim>(357);
  programs.Add<TfrmRiskliMalzeme>(366);
  programs.Add<TFrmSorumluGrup>(286);
  programs.Add<TFrmFiyatKoduTanmimlari>(285);
  programs.Add<TFGrupForm>(319);
  programs.Add<TFiyatKarsilastir>(349);
  programs.Add<TFrmAsorti>(346);
  // Wired whatever the company's settings are; ApplyPriceRules decides whether the item can be
  // used. From the menu the form gets its origin alone, while the workflow factory below also
  // hands it a side, a list and a date.
  programs.Add<TFrmStokFiyatYonetim>(354);
  programs.Add<TFiatSilFrm>(314);
  programs.Add<TFiyatOl_Form>(242);
  programs.Add<THizliFiyRecForm>(298);
  programs.Add<TSHizliDegForm>(100);
  programs.Add<TfHizliDegForm>(297);
  programs.Add<TGuncelFiatListesi>(316);
  programs.Add<TFiatToStokFrm>(318);
  // The caller passes no origin, so one is made here with the numbers of the menu's own item, 4
  // and 354. The factory takes start first but the constructor takes it last: a call with (start,
  // side, list) builds the form from (origin, side, list, start). Since side and list are both
  // QString, swapping them would still compile.
  programs.price_list_for_workflow = [](TDateTime start, const QString& side, const QString& list) {
    return std::make_unique<TFrmStokFiyatYonetim>(FormOrigin{.modul = 4, .program = 354}, side, list, start);
  };
  // These three are the price changes that ApplyPriceRules hides once the detailed price lists are
  // in use. The constant stands where the workflow factory below passes side.
  programs.Add<TfrmStokFiy>(280, ftAlis);
  programs.Add<TfrmStokFiy>(281, ftSatis);
  programs.Add<TfrmStokFiy>(336, ftAlisSatis);
  // The origin is 4/336 whichever side is asked for, so the form can learn the side from the
  // argument only, not from its program number.
  programs.prices_for_workflow = [](TDateTime start, const QString& side) {
    return std::make_unique<TfrmStokFiy>(FormOrigin{.modul = 4, .program = 336}, side, start);
  };
  programs.Add<TAsortiRapFrm>(348);
  programs.Add<TfrmEsnOzFiy>(333);
  programs.Add<Tbarkoddiz>(290, ftStok);
  programs.Add<TBarparam_Form>(292);
  programs.Add<TEtiketOnSorguForm>(322);
  programs.Add<TFrmBarStok>(294);
  programs.Add<TBarfiylist_Form>(296);
  programs.Add<TBarirsfat_form>(293);
  programs.Add<TstOrtMalStokDeg>(202);
  programs.Add<TFifoDurmafrm>(315);
  programs.Add<TOrtMalStokHrk>(204);
  programs.Add<TSerMalAmbRap>(164);
  programs.Add<TFrmSMM>(324);
  // The flag separates two programs of one form: 166 passes false and 168 passes true. Exchanging
  // the values would exchange what the two menu items open.
  programs.Add<TLIFORap>(166, false);
  programs.Add<TLIFORap>(168, true);
  programs.Add<TUrunMal_Form>(323);
  programs.Add<TStokKarZararIptal_Form>(201);
  programs.Add<TDovFiyOl_Form>(246);
  programs.Add<TStokKarZararOl_Form>(200);
  // A command has no screen: the entry's factory stays empty, so whoever opens an entry has to
  // check which of the two is set. The lambda is needed to bind the arguments, false for 320 and
  // true for 321.
  programs.AddCommand(320, [] { ShowDesignTransfer(false, ftStok); });
  programs.AddCommand(321, [] { ShowDesignTransfer(true, ftStok); });
  programs.Add<TStGrup2Form>(287, GroupAssignmentKind::kStocks);
  // The same form as 287 with the other kind, but stored under the pair of module and program.
  // Find(48) therefore gives null, and FindOutsideMenu(kStockModule, 48) gives this entry.
  programs.AddOutsideMenu<TStGrup2Form>(kStockModule, 48, GroupAssignmentKind::kCurrentAccounts);
  programs.Add<TKarmaKoliForm>(299);
  // Being wired is not enough for this one: CompanyOpensProgram refuses 273 unless
  // Proje_Uygulamasi is set.
  programs.Add<TLokMalMah_Form>(273);
  programs.Add<TSerbestVirmanForm>(356);

  // Accounting detail codes
  programs.Add<TStokMuhDetayForm>(20);
  // This program and the next two are wired under every version; ApplyAccountingRules hides their
  // items below 9.0.44.
  programs.Add<TFrmMuhDetayKodKopyalama>(367);
  programs.Add<TFrmMuhDetayKodSubeTransfer>(368);
  programs.Add<TFrmMuhDetayKodHizliDegisiklik>(369);
  programs.Add<TMuhasebeKodListesi>(172);
  programs.Add<TStokMuhDetayListesi>(174);
  programs.Add<TFatDenetForm>(288);
  programs.Add<TStMuhKar2Form>(289);

  // Other modules' programs
  programs.AddOutsideMenu<TCOzelFormEx>(5, 14);
  // The key is the pair, so a number may be used again in another module: 16/102 below is a
  // dashboard, while 102 in the stock menu is TStokHarHizForm. The dashboards all use one form
  // class, and the constant in the last place selects which of them it becomes.
  programs.AddOutsideMenu<TfrmProje360>(5, 121, ftCari360);
  programs.AddOutsideMenu<TfrmProje360>(12, 226, ftProje360);
  programs.AddOutsideMenu<TfrmProje360>(16, 102, ftUretim360);
  programs.AddOutsideMenu<TfrmProje360>(22, 82, ftMasraf360);
  // The scrap dashboard shares production's program; it answers to the stock program it makes current.
  programs.AddOutsideMenu<TfrmProje360>(kStockModule, 103, ftFire360);
  // Held in a member because an Add under 366 would overwrite TfrmRiskliMalzeme above. Unlike the
  // two workflow factories, this one passes on the origin that its caller gives.
  programs.sustainability_dashboard = [](const FormOrigin& origin) {
    return std::make_unique<TfrmProje360>(origin, ftSurdurebilirlik360);
  };
  programs.AddOutsideMenu<TfrmHizliTahsilat>(6, 15);
  // The kind of paper takes the module's place in the key, so cheques and notes share one program
  // number without colliding. The form gets no argument for the kind; only the origin can tell it.
  programs.AddOutsideMenu<TMusGiris>(kCustomerCheques, kPaperEntryProgram);
  programs.AddOutsideMenu<TMusGiris>(kCustomerNotes, kPaperEntryProgram);
  // Makes two entries, one for each kind, with the same arguments. The braces around kListBordros
  // make the deduced argument type a plain int, so the factory stores an int whatever type the
  // constant itself has.
  for (const int kind : {kCustomerCheques, kCustomerNotes})
    programs.AddOutsideMenu<Tbordro_form>(kind, kBordroListProgram, QString(), QString(), kEntryBordro,
                                          int{kListBordros}, QString());
  // Three entries under the bank module that differ only in the program number, so the form has to
  // tell them apart by its origin.
  for (const int program : {kCustomerTransfers, kAccountTransfers, kInternalTransfers})
    programs.AddOutsideMenu<TFrmBnkHavale>(kBankModule, program);

  // Recycling contribution
  programs.Add<TfrmGekapTanim>(363);
  programs.Add<TfrmGekapGiris>(364);
  programs.Add<TfrmGekapRapor>(365);
  programs.Add<TBarkodGirForm>(28);
  programs.Add<TSeriPrmFrm>(276);
  programs.Add<TSeriGirFrm>(277);

  // Variants
  programs.Add<TfrmOzellik>(339);
  programs.Add<TfrmConfigProfile>(340);
  // 338 and 340 stay wired for all companies, but ApplyFeatureRules shows each only with variants
  // in use and its own STOK parameter switched on: URUN_PROFIL_ESKI for 338,
  // URUN_YAPILANDIRMA_ESKI for 340.
  programs.Add<TfrmEsnProfYapKod>(338);
  // One form under two numbers, with etEsnek for 337 and etSeri for 343.
  programs.Add<TfrmEsnKod>(337, etEsnek);
  programs.Add<TfrmEsnKod>(343, etSeri);
  programs.Add<TfrmYapilandir>(341);
  // MayStartProgram asks for the rights of 98 when this program is started, so a change to the
  // rights of 98 reaches this screen too.
  programs.Add<TYapKodDegForm>(344);
  programs.Add<TfrmEsnYapSihirbaz>(352);

  // Operations
  programs.Add<THarKontrolForm>(351);
  programs.Add<TKodDegisForm>(98);
  programs.Add<TMaliyetOl_Form>(244);
  // The function itself is the command, as it needs no bound arguments. Before 350 starts,
  // MayStartProgram asks for the delete right.
  programs.AddCommand(350, CancelAllMovements);

  // Counting
  programs.Add<Tsayimlocaldform>(80);
  // This program and 275 below need the delete right on their own number. Both belong, with 80, 86
  // and 272, to the way of counting that ApplyCountRules hides when the detailed one is on.
  programs.Add<TSayimIptForm>(82);
  programs.Add<TSayFarkI_Form>(86);
  // ApplyCountRules names neither 88 nor 92, so it leaves both items as they are under either way
  // of counting.
  programs.Add<TSayBagBakSifir_Form>(88);
  programs.Add<TSayStokSifir_Form>(92);
  programs.Add<TSayDevIs_Form>(272);
  programs.Add<TSaySatIp_Form>(275);
  // 358 to 362 are the screens of the detailed counting and are shown or hidden together. A new
  // screen for it needs a line here and its item name in ApplyCountRules.
  programs.Add<TfrmPersonel>(358);
  programs.Add<TSayimSablonTanimlamaFrm>(359);
  programs.Add<TIslenenSayimKayitlari>(362);
  programs.Add<TSayimSonucRaporu>(270);
  programs.Add<TSayimGirisiFrm>(360);
  // The one dashboard of this form class that has a place in the stock menu's table, so Find(355)
  // reaches it without a module number.
  programs.Add<TfrmProje360>(355, ftStok360);
  programs.Add<TSayimIslemeFrm>(361);

  // Reports
  programs.Add<TStHarDokForm>(158);
  programs.Add<Tstaylikicmal>(160);
  programs.Add<TLokalDepoBakiyeLst>(182);
  programs.Add<TFrmHareketsizStokSil>(347);
  // The opposite of 200 and 201: CompanyOpensProgram lets 345 start only for the letters U and A,
  // and refuses the other two for exactly those.
  programs.Add<TfrmUFRSStokPesineIndirgeme>(345);
  // 230, 332 and 228 have their items shown at the head office only. That is a matter of the menu;
  // the lines here are the same in a branch.
  programs.Add<TMerkezSubeEnvRap>(230);
  programs.Add<TSonFiatAmbarRap>(162);
  programs.Add<TStokKarlilikRaporu>(188);
  programs.Add<TUrunBazindaSatForm>(317);
  programs.Add<TMerkezSubeSatAna>(332);
  programs.Add<TfrmBolgeSatRap>(342);
  programs.Add<TMerkezSubeBakiyeLst>(228);
  programs.Add<TStHarKumule>(327);
  programs.Add<TSeriNoDegisForm>(353);
  // Whether the item is shown follows Seri_Takibi and is settled each time the Islemler_Mi menu
  // opens, not when the other rules are applied.
  programs.Add<TFrmSeriTraEkle>(326);
  // As with 166 and 168, the flag is the only argument that differs: false for 192, true for 208.
  programs.Add<TSatilmayanMallar>(192, false);
  programs.Add<TSatilmayanMallar>(208, true);
  programs.Add<TstFiatListesi>(184);
  programs.Add<TGenelStokIcmali>(190);
  programs.Add<TStokIkazListesi>(211);
  programs.Add<TfrmStokBr>(331);
  programs.Add<TABCFrm>(312);
  programs.Add<TMadABCFrm>(308);
  programs.Add<TStokMadFrm>(306);
  programs.Add<TStokABCFrm>(307);
  programs.Add<TReplanishFrm>(309);
  programs.Add<TRepGirFrm>(310);
  programs.Add<TRepSiparisFrm>(311);
  programs.Add<TRepParamFrm>(313);
  programs.Add<TStPlanKayForm>(325);
  programs.Add<TCariStok_Form>(295);
  // The items of 278 and 279 are shown only when Seri_Takibi is set, which ApplyFeatureRules sees
  // to.
  programs.Add<TSeriBakListesi>(278);
  programs.Add<TSeriDenetList>(279);
  programs.Add<TLokDepoMalRapForm>(274);
  programs.Add<TStTarihAraligiicmal>(186);
  programs.Add<TstokHareketicmali>(268);
}
