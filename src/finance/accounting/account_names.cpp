/*
 * Brings account codes into the level form of the session's chart, reads posting accounts from the
 * chart and converts voucher numbers. MuhHesapAdiGetir puts the code in order first, then reads
 * the account, then tests the row just read for being open. Functions that take a query run on the
 * caller's, or on a temporary one of their own when given null.
 */
#include "finance/accounting/account_names.h"

#include <memory>

#include "core/baselib/messages.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "platform/base/exception.h"

namespace {

// Message 216 of the accounting module: the account is not open for posting.
constexpr int kAccountingModule = 11;
constexpr int kAccountNotOpen = 216;

// Walks a code with "-" by the level widths, passing over one separator after each level. With
// widths 3, 2, 3, "120-01-001" leaves "01-001", then "001", then nothing, and fits. "120-1" fails
// at the second level, where one character is left for a width of 2. A code may end after any
// level.
bool LevelFormFits(const QString& code, const TMuhRec& chart) {
  if (!chart.Hes_Sev_Sab) return true;
  QString rest = code;
  int walked = 0;
  for (int level = 1; level <= chart.Hs_Sev && level <= chart.Seviyeler.Count(); ++level) {
    const int width = chart.Seviyeler[level];
    if (rest.size() < width) return false;
    rest = rest.mid(width + 1);
    walked += width + 1;
    if (rest.isEmpty()) break;
  }
  return rest.size() <= walked - 1;
}

// Cuts a code without "-" into levels. With widths 3, 2, 3, "12001" becomes "120-01", while
// "120010" fails because one character is left for the third level. The code is written only on
// success.
bool IntoLevelForm(QString& code, const TMuhRec& chart) {
  int total = 0;
  for (int level = 1; level <= chart.Hs_Sev && level <= chart.Seviyeler.Count(); ++level)
    total += chart.Seviyeler[level];
  // The upper bound is needed because the loop below stops after the last level and would drop the
  // characters beyond it.
  if (code.size() < chart.Seviyeler[1] || code.size() > total) return false;
  QString rest = code;
  QString result;
  for (int level = 1; level <= chart.Hs_Sev && level <= chart.Seviyeler.Count() && !rest.isEmpty(); ++level) {
    const int width = chart.Seviyeler[level];
    if (rest.size() < width) return false;
    if (!result.isEmpty()) result += u'-';
    result += rest.left(width);
    rest = rest.mid(width);
  }
  code = result;
  return true;
}

}  // namespace

// A code with "-" is only tested, never changed. One without it is rewritten where the widths are
// fixed, and otherwise just has to be non-empty.
bool HesapKoduSeviyeDuzenle(QString& code) {
  const TMuhRec& chart = Session().Muh_Ozel;
  if (code.contains(u'-')) return LevelFormFits(code, chart);
  if (!chart.Hes_Sev_Sab) return !code.isEmpty();
  return IntoLevelForm(code, chart);
}

// Leaves the query on the row it read, from which MuhHesapAdiGetir takes calis_bag.
bool PostingAccountName(const QString& code, QString& name, TXQuery* query) {
  name.clear();
  std::unique_ptr<TXQuery> own;
  if (!query) query = (own = std::make_unique<TXQuery>()).get();
  if (!query->RecSQL(TXQuery::SQLWithNoLock("select HS_ADI,agm,calis_bag from muplan where hesap_kodu=$0 And "
                                            "agm='M'"),
                     {SqlParam(code)}))
    return false;
  name = (*query)["HS_ADI"].AsString();
  return true;
}

bool MuhHesapAdiGetir(QString& code, QString& name, TXQuery* query, bool check_open) {
  name.clear();
  // Stricter than HesapKoduSeviyeDuzenle: without fixed widths, a code that has no "-" is refused
  // here.
  if (!Session().Muh_Ozel.Hes_Sev_Sab && !code.contains(u'-')) return false;
  // From here on the code may be in level form, and it stays so even if the account is then not
  // found.
  if (!HesapKoduSeviyeDuzenle(code) || code.isEmpty()) return false;
  std::unique_ptr<TXQuery> own;
  if (!query) query = (own = std::make_unique<TXQuery>()).get();
  QString found;
  if (!PostingAccountName(code, found, query)) return false;
  if (check_open && (*query)["calis_bag"].AsString() != "E") {
    ShowError(GetModulMessageText(kAccountNotOpen, kAccountingModule));
    return false;
  }
  // Set only after the last check, so a refused account leaves the name empty.
  name = found;
  return true;
}

bool StokHesDegVarMi(const QString& code, TXQuery* query) {
  std::unique_ptr<TXQuery> own;
  if (!query) query = (own = std::make_unique<TXQuery>()).get();
  return query->RecSQL(TXQuery::SQLWithNoLock("SELECT * FROM STOKHESDEG WHERE HESAPKODU = $0"),
                       {SqlParam(code)});
}

// Blanks around the number and leading zeros are accepted: " 0012 " gives 12. A value too large
// for 64 bits raises like any other text that is no number.
qint64 ShortStrToInt64(const QString& text) {
  bool number = false;
  const qint64 value = text.trimmed().toLongLong(&number);
  if (!number) throw EConvertError(QString("'%1' is not a valid integer value").arg(text));
  return value;
}

// 42 becomes 000000000000042; a number with more than 15 digits is not cut.
QString PaddedInt64ShortStr(qint64 value) { return QString::number(value).rightJustified(15, u'0'); }
