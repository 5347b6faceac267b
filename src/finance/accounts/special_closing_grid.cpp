/*
 * Ties the property names of the closing grids to the TGridKayit fields that supply their values,
 * so both sides of the form can share one list.
 */
#include "finance/accounts/special_closing_grid.h"

std::vector<ListProperty<TGridKayit>> ClosingRowProperties() {
  // Plain fields are given as member pointers; the two dates go through VarFromDateTime so that
  // they arrive as date variants, not as bare TDateTime numbers.
  return {
      {"Secim", &TGridKayit::Secim},
      {"VadeTarihi", [](const TGridKayit& row) { return QVariant(VarFromDateTime(row.VadeTarihi)); }},
      {"BelgeNo", &TGridKayit::BelgeNo},
      {"BelgeTipi", &TGridKayit::BelgeTipi},
      {"BorcGosterim", &TGridKayit::BorcGosterim},
      {"AlacakGosterim", &TGridKayit::AlacakGosterim},
      {"KapatilmisTutarGosterim", &TGridKayit::KapatilmisTutarGosterim},
      {"IncKeyNo", &TGridKayit::IncKeyNo},
      {"Aciklama", &TGridKayit::Aciklama},
      {"BakiyeGosterim", &TGridKayit::BakiyeGosterim},
      {"ProjeKodu", &TGridKayit::ProjeKodu},
      {"DovIsim", &TGridKayit::DovIsim},
      {"Tarih", [](const TGridKayit& row) { return QVariant(VarFromDateTime(row.Tarih)); }},
      {"RaporKodu2", &TGridKayit::RaporKodu2},
      {"PlasiyerKodu", &TGridKayit::PlasiyerKodu},
      {"VadeGunu", &TGridKayit::VadeGunu},
      {"SubeKodu", &TGridKayit::SubeKodu},
  };
}
