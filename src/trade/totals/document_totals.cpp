/*
 * Runs a full computation of a document's totals: in currency when a line needs it, then in local
 * money, each as two runs so that the second can use the rounding result of the first. A run
 * clears the header, copies the current lines over the working copies, and lets the line pass and
 * then the header pass fill the shared header. Both currencies write to that same header and those
 * same copies, so the currency figures are taken out before the local runs replace them.
 */
#include "trade/totals/document_totals.h"

#include "core/baselib/messages.h"
#include "core/modules/module_object.h"
#include "trade/totals/totals_run.h"

// A kind listed neither here nor in AlisTarafi belongs to no side, so false does not mean a
// purchase.
bool SatisTarafi(TAltFat kind) {
  switch (kind) {
    case afSFat:
    case afSIrs:
    case afSSip:
    case afSSIrs:
    case afSatTalep:
    case afSatTeklif:
    case afSProforma:
    case afAProforma:
    case afAKProforma:
      return true;
    default:
      return false;
  }
}

bool AlisTarafi(TAltFat kind) {
  switch (kind) {
    case afAFat:
    case afAIrs:
    case afASip:
    case afSAIrs:
    case afAlTalep:
    case afAlTeklif:
      return true;
    default:
      return false;
  }
}

bool IadeMi(const TUstBilgiler& header) { return header.Tipi == ftIade; }

Ext Checked(Ext value) {
  // The test narrows to double first, so a long double too large for a double is caught along with
  // infinities and NaN.
  if (!std::isfinite(static_cast<double>(value))) throw EKavrelWarning(GetMessageText(-98938));
  return value;
}

bool OtvModulBayragi() { return GetPrgParamBool("FATURA", "OTVBRUTTENAYRI"); }

DocumentTotals::DocumentTotals(TotalsDocument& document)
    : doc_(document), ust_(*document.Ust), prm_(*document.Prm) {}

double DocumentTotals::TutarYuvarla(double value) const { return RoundDecimal(Decimals(kdstTutar), value); }
double DocumentTotals::FiyatYuvarla(double value) const { return RoundDecimal(Decimals(kdstFiyat), value); }

void DocumentTotals::Trace(int step, const char* area) const {
  if (doc_.Trace) doc_.Trace(QString::number(step), area);
}

void DocumentTotals::ToplamOlustur(bool ilk_atama, bool kosul_var, const TEkranToplamlari* ekran) {
  const auto iki_kez = [&](const TEkranToplam& screen, const std::function<void()>& after_backup) {
    const TYuvFarklari first =
        YTLToplamOlustur(ilk_atama, kosul_var, screen.GenelToplam, screen.KDVToplam, nullptr, after_backup);
    YTLToplamOlustur(ilk_atama, kosul_var, screen.GenelToplam, screen.KDVToplam, &first, after_backup);
  };

  Trace(1);
  const bool dovizli = DovizliKalemVarMi();
  Trace(2);
  if (dovizli) {
    Trace(3);
    // The currency runs use the same decimals table as the local ones, so it is kept here and put
    // back after success and after an exception alike.
    const TKDSVal saved = *doc_.KDSVal;
    Trace(4);
    const TEkranToplam screen = ekran ? ekran->DovizPara : TEkranToplam{};
    if (ekran) Trace(5);
    Trace(6);
    doviz_gecisi_ = true;
    try {
      iki_kez(screen, [this] { DovizBilgileriniAktifParaSistemineCevir(); });
    } catch (...) {
      *doc_.KDSVal = saved;
      doviz_gecisi_ = false;
      throw;
    }
    *doc_.KDSVal = saved;
    doviz_gecisi_ = false;
    doviz_ust_ = ust_;
    Trace(7);
    // The currency net prices must be read now, because the next run copies the current lines over
    // the working copies.
    for (std::size_t index = 0; index < doc_.Kalemler.size(); ++index)
      doc_.Kalemler[index]->KalemDetay.STHAR_DOVNF = doc_.YedekKalemler[index]->STra_NF;
    Trace(8);
  }

  Trace(9);
  const TEkranToplam screen = ekran ? ekran->AktifPara : TEkranToplam{};
  Trace(10);
  iki_kez(screen, {});

  if (GetPrgParamBool("FATURA", "RISKSIZARTIVADEBASIT")) RisksizArtiVadeUygula();

  if (dovizli) {
    Trace(11);
    TUstBilgiler doviz_ust = doviz_ust_;
    DovizliAltMaliyetDuzenle(doviz_ust);
    Trace(12);
    ust_.DovizBrutToplam = doviz_ust.BrutTutar;
    Trace(13);
    ust_.DovizKdvTut = doviz_ust.KDV;
    ust_.DovizOtvTut = doviz_ust.OTV;
    ust_.DovizTut = doviz_ust.GenelToplam;
  } else {
    ust_.DovizBrutToplam = 0;
    ust_.DovizKdvTut = 0;
    ust_.DovizOtvTut = 0;
    ust_.DovizTut = 0;
  }
  Trace(14);
}

TYuvFarklari DocumentTotals::YTLToplamOlustur(bool ilk_atama, bool kosul_var, double ekr_gnl_top,
                                              double ekr_kdv_top, const TYuvFarklari* onceki,
                                              const std::function<void()>& after_backup) {
  Run run;
  run.ilk_atama = ilk_atama;
  run.kosul_var = kosul_var;
  run.ekr_gnl_top = ekr_gnl_top;
  run.ekr_kdv_top = ekr_kdv_top;
  run.onceki = onceki;
  Trace(15);
  ToplamlariSifirla(ilk_atama);
  // Each run starts from the current lines again, so changes that an earlier run made to the
  // copies do not pile up. GercekKalem is set after the copy, which would otherwise overwrite it.
  for (std::size_t index = 0; index < doc_.Kalemler.size(); ++index) {
    *doc_.YedekKalemler[index] = *doc_.Kalemler[index];
    doc_.YedekKalemler[index]->GercekKalem = doc_.Kalemler[index];
  }
  if (after_backup) after_backup();
  Trace(16);
  LinePass(run);
  HeaderPass(run);
  return run.sonuc;
}

int DocumentTotals::KontrolNoGetir(bool siparis) const {
  int highest = 0;
  for (const TGnlKalem* line : doc_.Kalemler)
    highest = std::max(highest, siparis ? line->STra_SIPKONT : line->Stra_IrsKont);
  return highest;
}
