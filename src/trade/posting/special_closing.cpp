/*
 * Matches the debit and credit movements that a saved document left on the customer's account.
 * OzelHesapKapat tries the closing screen for open movements first, then the card collection, then
 * the settled invoice, and takes only the first that applies; OzelHesapKapatPenceresiz goes
 * through the last two alone. Both rely on the movement keys that the posting left in the engine,
 * so they belong after it.
 */
#include "trade/posting/special_closing.h"

#include "core/baselib/sql_dialect.h"
#include "database/dataset/xquery.h"
#include "finance/accounts/account_support.h"
#include "platform/base/text.h"
#include "trade/engine/document.h"
#include "trade/posting/card_postings.h"
#include "trade/posting/document_predicates.h"

namespace {

// An account whose movements are matched one by one.
bool KeptByClosing(const TGnlFat& fat) { return AsciiUpper(QString(fat.Ust.Cari.hesaptutmasekli)) == "K"; }

}  // namespace

bool OzelHesapKapat(TGnlFat& fat, QObject* owner) {
  const TUstBilgiler& ust = fat.Ust;
  const QStringList* keys = fat.CariIncKeyList();
  const bool invoice = ust.FtIrSip == afSFat || ust.FtIrSip == afAFat;
  // The null test on the keys has to come before isEmpty. An invoice that fails one of these
  // conditions can still be matched by the two steps below.
  if (keys && invoice && KeptByClosing(fat) && !fat.Flagler.Has(fgSakla) && !keys->isEmpty() &&
      ust.Tipi != ftKapali && !AcikFaturaTahsilatOzelHesap(ust))
    return CariOzelHesapKapatmaAc(ust.Cari.Kod, AltFatInfo(ust.FtIrSip).direction == u'C', -1, keys, owner);
  if (KrediKartiVar(ust, fat.Prm)) return KrediOzelHesapKapat(fat);
  if (KapaliFaturaCariyeYaz(ust, fat.Prm)) return KapaliFaturaOtoOzelHesKapYap(fat);
  return false;
}

void OzelHesapKapatPenceresiz(TGnlFat& fat) {
  const TUstBilgiler& ust = fat.Ust;
  if (ust.FtIrSip != afSFat && ust.FtIrSip != afAFat) return;
  if (KrediKartiVar(ust, fat.Prm))
    KrediOzelHesapKapat(fat);
  else if (KapaliFaturaCariyeYaz(ust, fat.Prm))
    KapaliFaturaOtoOzelHesKapYap(fat);
}

bool KapaliFaturaOtoOzelHesKapYap(TGnlFat& fat) {
  const QStringList* keys = fat.CariIncKeyList();
  // The two keys are read as one debit and one credit, so any other count leaves nothing to pair.
  if (!KeptByClosing(fat) || !keys || keys->size() != 2) return false;
  const TUstBilgiler& ust = fat.Ust;
  const bool sale = ust.FtIrSip == afSFat;
  // In a sale the first key is the debit, in a purchase the second: keys 41 and 42 give BORCNO 41
  // for a sale and 42 for a purchase.
  const int debit = (sale ? keys->at(0) : keys->at(1)).toInt();
  const int credit = (sale ? keys->at(1) : keys->at(0)).toInt();
  const double amount = ust.DovizTut > 0 && ust.Cari.yedek1 == u'E' ? ust.DovizTut : ust.GenelToplam;
  fat.Query().Execute(" INSERT INTO OZELHESAP (BORCNO, ALACAKNO, TUTAR, TUTAR_ALACAK) VALUES (" +
                      QString::number(debit) + ", " + QString::number(credit) + ", " + FloatToSQLStr(amount) +
                      ", " + FloatToSQLStr(amount) + ")");
  return false;
}
