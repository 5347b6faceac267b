#pragma once

#include <QStringList>

class TDataSet;
class TEsnOzellikler;
class TXQuery;

struct VariantSearch {
  QString StokKodu;
  QString EkOzKod;         // one more feature, such as the one laid out as columns
  bool StokluOnly = true;  // else the other stocks' and the shared codes follow the stock's own
  QString DepoKodu;        // of the balance; empty for all
};

// Opens the query on the stored codes that have all these features. A row has OZKODn, DEGERKODn and YAPKODn
// for feature n (from 1, the extra one last), the columns of ESNYAPMAS and STSABIT, STOKLUYAPKOD and the
// balance STOKBAKIYE. False when there is none.
bool MevcutYapilandirmaBul(const TEsnOzellikler& features, const VariantSearch& search, TXQuery& query);

// The value codes of such a row, by which it is matched with a combination.
QStringList YapilandirmaSatirAnahtari(const TEsnOzellikler& features, const TDataSet& row, bool with_extra);

// The stock's code that has the first value of each feature and nothing else; empty when there is none.
QString FindVariantCode(const TEsnOzellikler& choices, const QString& stock);

// Shows what a code stands for, if the user may see the codes.
void YapKodDetayGoster(const QString& code);
