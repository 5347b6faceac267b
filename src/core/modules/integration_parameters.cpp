#include "core/modules/integration_parameters.h"

#include "core/baselib/versions.h"
#include "database/cache/parameter_row.h"
#include "scripting/bridge/module_settings.h"

namespace {

QString Numbered(const QString& column, int number) { return column + QString::number(number); }

QChar Code(const ParameterRow& row, const QString& column) { return row.Letter(column, u' '); }

// A sales code that is stored as a number.
QChar Digit(const ParameterRow& row, const QString& column) {
  return QString::number(row.Integer(column)).front();
}

template <int kCount>
void ReadAccounts(const ParameterRow& row, const QString& column, OneBasedArray<QString, kCount>& accounts) {
  for (int number = 1; number <= kCount; ++number) accounts[number] = row.Text(Numbered(column, number));
}

TEnt PaperSettings(const ParameterRow& row, const QString& kind) {
  return {row.Yes(kind + "_ENT"), row.Text(kind + "_HES_KOD")};
}

void ReadCurrentAccounts(const ParameterRow& row, TCari_entegre& accounts) {
  accounts.muh_mustd = row.Yes("MUH_MUSTD");
  accounts.muh_satd = row.Yes("MUH_SATD");
  accounts.must_hes_kod = row.Text("MUST_HES_KOD");
  accounts.sat_hes_kod = row.Text("SAT_HES_KOD");
}

void ReadStockLines(const ParameterRow& row, TStok_entegre& stock) {
  stock.alis_hes_det = row.Yes("ALIS_HES_DET");
  stock.satis_hes_det = row.Yes("SATIS_HES_DET");
  stock.alis_hes_kod = row.Text("ALIS_HES_KOD");
  stock.iadeal_hes_kod = row.Text("IADEAL_HES_KOD");
  stock.satis_hes_kod = row.Text("SATIS_HES_KOD");
  stock.iadesat_hes_kod = row.Text("IADESAT_HES_KOD");
  stock.sat_hes_kod1 = row.Text("SAT_HES_KOD1");
  stock.sat_hes_kod2 = row.Text("SAT_HES_KOD2");
  stock.sat_hes_kod3 = row.Text("SAT_HES_KOD3");
}

void ReadInvoices(const ParameterRow& row, TFatura_entegre& invoice) {
  invoice.satis_fatura_ent = row.Yes("SATIS_FATURA_ENT");
  invoice.alis_fatura_ent = row.Yes("ALIS_FATURA_ENT");
  invoice.depo_trans_ent = row.Yes("DEPO_TRANS_ENT");
  invoice.mik_muha_gecsin = row.Yes("MIK_MUHA_GECSIN");
  invoice.hangi_miktar = Code(row, "HANGI_MIKTAR");
  invoice.okod1_satmuhkodd = row.Yes("OKOD1_SATMUHKODD");
  invoice.satis_kod_adeti = row.Integer("SATIS_KOD_ADEDI");
  for (int mapping = 1; mapping <= invoice.satis_kodu.Count(); ++mapping) {
    invoice.kodun_degeri[mapping] = Code(row, Numbered("KODUN_DEGERI_", mapping));
    invoice.satis_kodu[mapping] = Code(row, Numbered("SATIS_KODU_", mapping));
  }
  ReadAccounts(row, "ALISM_HES_KOD_", invoice.alism_hes_kod);
  ReadAccounts(row, "SATISM_HES_KOD_", invoice.satism_hes_kod);
  invoice.yuvarlamakodu = row.Text("YUVARLAMA_KODU");
  if (IsVersionAtLeast(9, 0, 26)) invoice.alacakyuvarlamakodu = row.Text("YUVARLAMA_KODU_ALACAK");
}

void ReadDiscounts(const ParameterRow& row, TFatura_entegre& invoice) {
  invoice.sat_isk_ent = row.Yes("SAT_ISK_ENT");
  invoice.alis_isk_ent = row.Yes("ALIS_ISK_ENT");
  invoice.sat_isk_al_degis = row.Yes("SAT_ISK_AL_DEGIS");
  invoice.ozelkod2degisim = row.Yes("OZELKOD2DEGISIM");
  invoice.malbazinda_iskonto = row.Yes("MALBAZINDA_ISKONTO");
  invoice.alisk_mbaz = row.Yes("ALISK_MBAZ");
  invoice.satisk_mbaz = row.Yes("SATISK_MBAZ");
  invoice.ozelkod2degeri = Code(row, "OZELKOD2DEGERI");
  invoice.hangi_iskonto = Code(row, "HANGI_ISKONTO");
  invoice.alisk_hangi_satkod = Code(row, "ALISK_HANGI_SATKOD");
  invoice.satisk_hangi_satkod = Code(row, "SATISK_HANGI_SATKOD");
  // The discount accounts come from the discount table alone (ReadDiscountAccounts).
}

void ReadVat(const ParameterRow& row, TFatura_entegre& invoice) {
  invoice.birden_fazla_kdv = row.Yes("BIRDEN_FAZLA_KDV");
  invoice.malBazKdv = row.Yes("MALBAZKDV");
  invoice.kod2_kdv = row.Yes("OZELKOD2BAZKDV");
  invoice.kac_kdv = row.Integer("KAC_KDV");
  for (int slot = 1; slot <= kVatSlots; ++slot)
    invoice.kdv_oran[slot] = row.Float(Numbered("KDV_ORAN_", slot));
  ReadAccounts(row, "IND_KDV_HES_KOD_", invoice.ind_kdv_hes_kod);
  ReadAccounts(row, "TAHED_KDV_HES_KOD_", invoice.tahed_kdv_hes_kod);
  ReadAccounts(row, "IADEKDVIND_", invoice.iadekdvind);
  ReadAccounts(row, "IADEKDVODE_", invoice.iadekdvode);
}

void ReadReturnDiscounts(const ParameterRow& row, TTSVMGlobal& settings) {
  settings.aliadeisk_mbaz = row.Yes("YEDEK18");
  settings.satiadeisk_mbaz = row.Integer("YEDEK25") == 1;
  settings.aliadeisk_hangi_satkod = Digit(row, "YEDEK21");
  settings.satiadeisk_hangi_satkod = Digit(row, "YEDEK22");
}

void ReadConsumptionTax(const ParameterRow& row, TTSVMGlobal& settings) {
  settings.AlOTVKod = row.Text("YEDEK1");
  settings.SatOTVKod = row.Text("YEDEK2");
  settings.AlIadeOTVKod = row.Text("YEDEK3");
  settings.SatIadeOTVKod = row.Text("YEDEK4");
  settings.alOtv_hangi_satkod = Digit(row, "YEDEK23");
  settings.SatOtv_hangi_satkod = Digit(row, "YEDEK24");
}

}  // namespace

void ReadIntegrationSettings(const ParameterRow& row, TTSVMGlobal& settings) {
  settings.Mh_Hes_Ent = row.Yes("MH_HES_ENT");
  settings.user_sor = row.Yes("USER_SOR");
  settings.CRapKod = row.Yes("CRAPKOD");
  settings.OzelHesapProjeKont = row.Yes("YEDEK17");
  settings.OzHesGostermesin = row.Yes("YEDEK19");
  settings.BankaEntegre = row.Yes("YEDEK20");
  settings.kf_ent_borckod = row.Text("KF_ENT_BORCKOD");
  settings.kf_ent_alackod = row.Text("KF_ENT_ALACKOD");
  settings.YuvarlamaBazi = row.Found() ? row.Integer("YEDEK33") : -1;
  settings.Ent_Ms = PaperSettings(row, "MSEN");
  settings.Ent_Mc = PaperSettings(row, "MCEK");
  settings.Ent_Bs = PaperSettings(row, "BSEN");
  settings.Ent_Bc = PaperSettings(row, "BCEK");
  ReadCurrentAccounts(row, settings.Ent_C);
  ReadStockLines(row, settings.Ent_S);
  ReadInvoices(row, settings.Ent_F);
  ReadDiscounts(row, settings.Ent_F);
  ReadVat(row, settings.Ent_F);
  ReadReturnDiscounts(row, settings);
  ReadConsumptionTax(row, settings);
}
