#pragma once

#include <QString>
#include <QStringList>

class TGnlFat;

// The questions asked of a document's lines before it is posted or cancelled. Each answers false at the
// first line that fails and names that line's index; the caller words the message.

// Every serial-tracked line with a quantity has serial rows.
bool HesapOncesiSeriKontrol(TGnlFat& fat, int& KalemInd);
// The line at `KalemInd` stays within its inward-processing permits: those of `fDiibList` that
// `fOldDiibList` does not hold, or else its own; `fOldMiktar` is what the line counted before an edit.
bool HesapOncesiGiibBakiyeKontrol(TGnlFat& fat, int KalemInd, const QStringList* fDiibList,
                                  const QStringList& fOldDiibList, QString& HataliDiib, double fOldMiktar);
// Every line on a cell-managed warehouse that is processed automatically has its cell movement.
bool HesapOncesiDinamikDepoKontrol(TGnlFat& fat, int& KalemInd);
// Whether the warehouse is managed by cells; branch -1 is any.
bool DinamikDepoMu(TGnlFat& fat, int DepoKod, int SubeKodu);
// The kinds whose lines the cell-movement check looks at.
bool CheckDinamikDepoUstTip(const TGnlFat& fat);

// What the conversions and the screens ask of a document before its posting run: the customer's risk,
// official and e-document numbers and series, waybill dates, prices, return costs, warehouses, serials,
// quality control, order links and produce tags. Every refusal is one message in the engine's list, shown
// when `ShowHataForm` and the answer is no. Requests and offers always pass.
bool HesapOncesiKontroller(TGnlFat& fat, bool RiskBelgeTopDahilEt, bool ShowHataForm, bool SeriKontrol,
                           bool GrupKosulVar, bool GrpIskYansitildi, bool RiskKontroluYapma);
