/*
 * Serves finance screens with lookups on an account's card, the remembered template names and the
 * start of a special closing. The closing entry point checks its switches and keys first, then
 * hands over either to an external library or to the built-in form. The card lookups read casabit
 * on queries of their own and answer through reference parameters, so callers must heed how those
 * are left on failure. Session() and GV() supply the current module, paths and settings, so the
 * same account can give another result under another module.
 */
#include "finance/accounts/account_support.h"

#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "core/baselib/siblings.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"
#include "finance/accounts/special_closing_form.h"
#include "platform/system/registry.h"
#include "platform/ui/wait_cursor.h"

namespace {

constexpr int kVoucherModule = 11;
constexpr int kEmptyKeyList = 1360;
constexpr int kNoClosingExport = 1361;
constexpr int kNoClosingLibrary = 1362;
// Read through GetMessageText, without a module, unlike the three message numbers above, which go
// with kVoucherModule.
constexpr int kClosingUnderWay = -6378;

bool RunClosingLibrary(const QString& account, bool debits, int key, const QStringList* keys) {
  const WaitCursor cursor(ShowsWaitCursor());
  const QString path = Session().Prog_Dir + kSpecialClosingLibrary;
  // Held in a local until the return, so that the library is still loaded while its export runs.
  const auto library = LoadDLL(path);
  if (!library) {
    ShowError(path + GetModulMessageText(kNoClosingLibrary, kVoucherModule) + "\n" + LibraryLoadError(path));
    return false;
  }
  const auto close = GuardedExport(library, kOzelHesapKapatmaEx);
  if (!close) {
    ShowError(GetModulMessageText(kNoClosingExport, kVoucherModule));
    return false;
  }
  return close(CreateDataGlobal(), account, debits, key, keys);
}

// Customers pay into, and suppliers are paid from, the common control accounts unless each posts to its own.
QString AccountOfKind(QChar kind, const QString& own, const QString& bought, const QString& owed) {
  const TCari_entegre& settings = GV().Ent_C;
  const auto by = [&](bool detailed, const QString& common) {
    if (!detailed) return common;
    // A contract's accounts count only as a pair; with one blank the card's own account is used.
    // With both set the session's module chooses: 7 or 9 gives bought, 8 or 10 gives owed, and
    // module 5, for instance, gives an empty code.
    if (bought.isEmpty() || owed.isEmpty()) return own;
    const int module = Session().Kavrel_Modul;
    if (module == 7 || module == 9) return bought;
    if (module == 8 || module == 10) return owed;
    return QString();
  };
  if (QString("ADKTV").contains(kind)) return by(settings.muh_mustd, settings.must_hes_kod);
  if (kind == u'M' || kind == u'S') return by(settings.muh_satd, settings.sat_hes_kod);
  if (kind == u'I') return own;
  return {};
}

TRegistry TemplateKey(int module, int program) {
  return TRegistry(Session().FormInfoKey).SubKey(QString("%1.%2").arg(module).arg(program));
}

}  // namespace

// Null keys means that the single key is closed, while an empty list is refused with a message.
// The classic form branches off before the tblOZHESAP_TEMP check, so that check guards only the
// built-in form, which is also the only one to receive account_fixed.
bool CariOzelHesapKapatmaAc(const QString& account, bool debits, int key, const QStringList* keys, QObject*,
                            bool account_fixed, int) {
  if (GV().OzHesGostermesin) return false;
  if (keys && keys->isEmpty()) {
    ShowError(GetModulMessageText(kEmptyKeyList, kVoucherModule));
    return false;
  }
  if (GetPrgParamBool("OZELHES", "KLASIKFORM")) return RunClosingLibrary(account, debits, key, keys);
  if (!GetPrgParamBool("OZHES", "FLAGATILMASIN") &&
      QueryExists(SQLWithNoLock("SELECT * FROM tblOZHESAP_TEMP WHERE CARI_KOD=$0"), account)) {
    ShowError(GetMessageText(kClosingUnderWay));
    return false;
  }
  try {
    return OpenSpecialClosing(
        {account, debits, keys ? *keys : QStringList{QString::number(key)}, account_fixed});
  } catch (const Exception&) {
    // The caller sees the same false as for a refusal, and no message is shown here.
    return false;
  }
}

// The code is cleared first, so it stays empty when the integration is off, the card is not found
// or its kind is not handled. A positive contract number brings in the accounts of its active row.
void CariMuhasebeKoduBul(const QString& account, int contract, QString& code) {
  code.clear();
  if (!GV().Mh_Hes_Ent) return;
  QString bought;
  QString owed;
  if (contract > 0) {
    const TXQuery row(
        SQLWithNoLock("SELECT ALISHESAPKODU,BORCHESAPKODU FROM BAGLANTI WHERE BaglantiNo = #0 And "
                      "Status = 'A'"),
        contract);
    bought = row["ALISHESAPKODU"].AsString();
    owed = row["BORCHESAPKODU"].AsString();
  }
  TXQuery card;
  card.SetLog(false);
  if (!card.RecSQL("select m_kod,CARI_TIP from casabit where cari_kod = $0", {account})) return;
  const QChar kind = FirstCharOr(card["CARI_TIP"].AsString(), u'A');
  code = AccountOfKind(kind, card["M_KOD"].AsString(), bought, owed);
}

// On false both outputs keep the caller's values. A blank DOVIZLIMI reads as H.
bool CariDovizBilgisiGetir(const QString& account, QString& foreign, int& currency) {
  if (account.isEmpty()) return false;
  const TXQuery row(SQLWithNoLock("Select DovizliMi,Doviz_Tipi From CaSabit Where Cari_Kod=$0"), account);
  if (!row.Found()) return false;
  foreign = FirstCharOr(row["DOVIZLIMI"].AsString(), u'H');
  currency = row["DOVIZ_TIPI"].AsInteger();
  return true;
}

// Folds the card's kinds: T and K become A, M becomes S, and a blank one counts as D. A card that
// is not found resets the outputs to a space and 0, but an empty account leaves them untouched.
bool CariTipDovizGetir(QChar& kind, int& currency, const QString& account) {
  if (account.isEmpty()) return false;
  try {
    TXQuery row;
    row.SetLog(false);
    if (!row.RecSQL("select cari_tip, doviz_tipi from casabit where cari_kod = $0", {account})) {
      kind = u' ';
      currency = 0;
      return false;
    }
    kind = FirstCharOr(row["CARI_TIP"].AsString(), u'D');
    if (kind == u'T' || kind == u'K') kind = u'A';
    if (kind == u'M') kind = u'S';
    currency = row["DOVIZ_TIPI"].AsInteger();
    return true;
  } catch (const Exception&) {
    return false;
  }
}

void SablonAdiOku(int module, int program, bool batch, QString& name) {
  const TRegistry key = TemplateKey(module, program);
  // A missing key gives an empty name; batch and single templates have separate values under one
  // key, such as 11.3 for module 11 and program 3.
  name = key.KeyExists() ? key.ReadString(batch ? "TopluSablon" : "Sablon") : QString();
}

void SablonAdiYaz(int module, int program, const QString& name, bool batch) {
  TemplateKey(module, program).WriteString(batch ? "TopluSablon" : "Sablon", name);
}

double YuvarlaIsaretli(int decimals, double amount) {
  const double rounded = RoundDecimal(decimals, amount);
  return amount >= 0 ? rounded : -rounded;
}

// On true the caller's query holds the row, from which Cari_Kod is read. A database error looks
// the same as no match.
bool CariAltKoddanCariBul(TXQuery& query, const QString& sub_code) {
  try {
    return query.RecSQL("Select Cari_Kod From CariAltkod Where (CAltKod = " + SQLQuotedStr(sub_code) +
                        ") And ((Tip = 1) or (Tip = 3))");
  } catch (const Exception&) {
    return false;
  }
}
