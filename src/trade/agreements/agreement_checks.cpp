/*
 * Connects trade documents with the agreement balance and answers yes-or-no questions that depend
 * on the kind of a document. BaglantiTeslimTutariVer reduces a document to its account, kind
 * letter and waybill numbers before it calls BaglantiKalanTutar. The two checks share
 * KalemYeriKodu, whose group code selects the line relations in one and is compared with a
 * parameter in the other.
 */
#include "trade/agreements/agreement_checks.h"

#include "core/baselib/sql_dialect.h"
#include "database/dataset/xquery.h"
#include "trade/agreements/agreement_amounts.h"
#include "trade/engine/document.h"
#include "trade/lines/document_lines.h"

namespace {

constexpr char kUpdated[] = "Y";

}  // namespace

double BaglantiTeslimTutariVer(QChar direction, int agreement, const TGnlFat* document, bool subtract_orders,
                               AgreementTables tables, TDateTime date) {
  // Only a pointer to this goes into the calculation, so it has to live until the call returns.
  std::optional<AgreementDocument> own;
  if (document) {
    own.emplace();
    own->account = document->Ust.Cari.Kod;
    own->kind = KindLetter(document->Ust.FtIrSip);
    for (const auto& [number, day] : document->Kalemler().IrsNoTarihler()) own->waybills << number;
  }
  // Every open order line counts, whatever its kind.
  return BaglantiKalanTutar(direction, agreement, date, tables == AgreementTables::kAll, subtract_orders,
                            own ? &*own : nullptr, true);
}

bool FatKalemIliskisiYokMu(const TGnlFat& document, bool only_updated) {
  const TUstBilgiler& header = document.Ust;
  // The parts are joined without a separator: number A1, letter 1 and account C1 give "A11C1",
  // which must equal the stored ANAHTAR.
  const QString key = QString(header.FatIrs_No) + KindLetter(header.FtIrSip) + header.Cari.Kod;
  QString place;
  KalemYeriKodu(header.FtIrSip, place);
  QString sql = "SELECT COUNT(*) FROM FATKALEMILISKI WHERE ANAHTAR = " + SQLQuotedStr(key) +
                " AND KALEMYERI = " + SQLQuotedStr(place);
  if (only_updated) sql += " AND UPDATE_KODU = " + SQLQuotedStr(kUpdated);
  const TXQuery count(TXQuery::SQLWithNoLock(sql));
  return !count.Found() || count.Field(0).AsInteger() == 0;
}

void KalemYeriKodu(TAltFat kind, QString& code) {
  switch (kind) {
    case afASip:
    case afSSip:
      code = "1";
      break;
    case afSIrs:
    case afAIrs:
      code = "2";
      break;
    case afSFat:
    case afAFat:
      code = "3";
      break;
    case afAlTalep:
    case afAlTeklif:
    case afSatTalep:
    case afSatTeklif:
      code = "4";
      break;
    default:
      break;
  }
}

bool KosulGrupUygulanirMi(TAltFat kind, const PARAM& parameters) {
  QString group;
  KalemYeriKodu(kind, group);
  // The empty test keeps a kind of no group from matching an empty parameter.
  return !group.isEmpty() && group == QString(parameters.KOSGRUPUYGULAMAYERI);
}
