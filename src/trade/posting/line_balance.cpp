/*
 * Passes a line's stock, place and variant to the stock balance query, adding the document's date
 * and the parameters' say on history.
 */
#include "trade/posting/line_balance.h"

#include "stock/balance/stock_balance.h"
#include "trade/engine/document_header.h"
#include "trade/totals/document_parameters.h"

double KalemBakiye(const TUstBilgiler& ust, const PARAM& prm, bool in_transaction, const QString& stock,
                   int branch, int warehouse, const QString& variant, bool allocated, bool historic) {
  // The caller can ask for history but not refuse it: with TarihselBakiye "E", a false `historic`
  // changes nothing.
  return StokBakiyeVer({.StokKod = stock,
                        .SubeKod = branch,
                        .DepoKod = warehouse,
                        .YapKod = variant,
                        .StokAyirma = allocated,
                        .TarihselBakiye = historic || prm.TarihselBakiye == u'E',
                        .Tarih = ust.Tarih,
                        .InTransaction = in_transaction});
}
