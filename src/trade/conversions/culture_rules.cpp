/*
 * Answers culture questions from the header and the first line alone, without changing the
 * document.
 */
#include "trade/conversions/culture_rules.h"

#include "core/session/local_calendar.h"
#include "trade/engine/document.h"
#include "trade/lines/document_lines.h"

bool UkraynaFaturasiMi(const TGnlFat& /*fat*/) { return false; }

QString UkraynaSipNum(const TGnlFat& fat) {
  const auto& lines = fat.Kalemler().KlmList();
  if (lines.empty()) return {};
  const TGnlKalem& first = *lines.front();
  // Both return types take the number from Ekalan1; every other type takes it from STra_SIPNUM.
  const bool return_document = fat.Ust.Tipi == ftIade || fat.Ust.Tipi == ftZIade;
  return return_document ? QString(first.Ekalan1) : QString(first.STra_SIPNUM);
}

bool UkraynaIhracatFaturasiMi(const TGnlFat& fat) {
  return IsCultureUkrayna() && fat.Ust.FtIrSip == afAIrs && fat.Ust.Tipi == ftIhracat;
}
