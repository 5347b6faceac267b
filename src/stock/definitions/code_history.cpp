/*
 * Keeps the list of code history entries for one stock and writes the user's changes to
 * STOKKODUCHANGELOG. TarihceKayitlariniOlustur must load the list first; after that each write
 * goes to the database and, once committed, to the list in memory, so the two stay in step. The
 * free functions answer the questions asked before a write: which companies may be named, whether
 * a code exists in another company's database, and whether an entry may be edited.
 */
#include "stock/definitions/code_history.h"

#include <QRegularExpression>

#include "core/baselib/sql_dialect.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "platform/system/registry.h"

namespace {

constexpr char kRestrictionValue[] = "SirketKisit";

// A company is a database: only such a name may stand in a statement.
bool IsDatabaseName(const QString& name) {
  // At most 128 characters, beginning with a letter or underscore: "FIRMA_2" passes, "2FIRMA" and
  // "A.B" do not. The name is joined into the SQL text because a database name cannot be passed as
  // a parameter.
  static const QRegularExpression pattern("^[A-Za-z_][A-Za-z0-9_]{0,127}$");
  return pattern.match(name).hasMatch();
}

// Company ABC and TBLSTSABIT give ABC..TBLSTSABIT, where the empty middle part means the default
// owner, or ABC.TBLSTSABIT on Oracle. A name that fails the pattern raises a warning before any
// SQL is built.
QString OtherTable(const QString& company, const QString& table) {
  if (!IsDatabaseName(company)) RaiseWarning(company);
  return company + (IsOracle() ? "." : "..") + table;
}

// Runs the work in one transaction and turns database errors into warnings, while a warning raised
// inside passes through unchanged. Because failure leaves by an exception, code after a Guarded
// call runs only when the commit succeeded.
template <typename Work>
void Guarded(const Work& work) {
  try {
    Transaction transaction;
    work();
    transaction.Commit();
  } catch (const EKavrelWarning&) {
    throw;
  } catch (const std::exception& error) {
    RaiseWarning(ExceptionText(error));
  }
}

}  // namespace

// Oracle reads a table function through TABLE(), the other dialect by its name alone.
QString TStokTarihceEngine::PrepareTarihceQuery(const QString& pStokKodu) {
  const QString prefix = IsOracle() ? " TABLE(" : QString();
  const QString suffix = IsOracle() ? ") " : QString();
  return "SELECT * FROM " + prefix + SQLOwnerPrefix() + "KSF_STOKKODUCHANGELOG(" + SQLQuotedStr(pStokKodu) +
         ")" + suffix;
}

bool TStokTarihceEngine::TarihceKayitlariniOlustur(const QString& pStokKodu) {
  FStokKodu = pStokKodu;
  FKayitList.clear();
  FillKayitList();
  return true;
}

void TStokTarihceEngine::FillKayitList() {
  TXQuery rows(PrepareTarihceQuery(FStokKodu));
  // FIndex takes the list size before the entry is added, so it equals the entry's position: 0, 1,
  // 2 and so on.
  for (auto& row : rows)
    FKayitList.push_back({.FIndex = KayitSayisi(),
                          .FInckeyno = row["INCKEYNO"].AsInteger(),
                          .FOncekiStok = row["ONCEKI_STOK_KODU"].AsString(),
                          .FSonrakiStok = row["SONRAKI_STOK_KODU"].AsString(),
                          .FSirketKodu = row["SIRKET_KODU"].AsString(),
                          .FStokKodu = row["CURRENT_STOK_KODU"].AsString(),
                          .FDegisiklikTarihi = row["DEGISIKLIK_TARIHI"].AsDateTime(),
                          .FSystemData = row["SYSTEMDATA"].AsString()});
}

// The pointer leads into the list and is valid only until an entry is added or removed or the list
// is reloaded.
const TStokTarihceKayit* TStokTarihceEngine::KayitGetir(int pIndex) const {
  return pIndex >= 0 && pIndex < KayitSayisi() ? &FKayitList[pIndex] : nullptr;
}

int TStokTarihceEngine::GecerliKayit(const QString& pSirketKodu) const {
  int found = -1;
  // The loop runs on after a match so that the last one wins: for companies A, B, A, asking for A
  // gives 2.
  for (const TStokTarihceKayit& kayit : FKayitList)
    if (kayit.FSirketKodu == pSirketKodu) found = kayit.FIndex;
  return found;
}

bool TStokTarihceEngine::TarihceKaydet(TStokTarihceKayit& Kayit) {
  // An entry that already has a place in the list must go through TarihceGuncelle instead.
  if (Kayit.FIndex != -1) return false;
  Guarded([&] {
    TXQuery row;
    row.SetTable("STOKKODUCHANGELOG", {"INCKEYNO"});
    row.AfterInsertOpr = aiNone;
    row.GetLastRecordId = true;
    row.SequenceName = "TBLSTOKKODUCHANGELOG_SEQ";
    // The condition is never true; the query supplies the columns for the insert without reading
    // rows.
    row.SetSQL("SELECT * FROM STOKKODUCHANGELOG WHERE 1 = 2");
    row.Open();
    row.Insert();
    row["SONRAKI_STOK_KODU"] = Kayit.FSonrakiStok;
    row["SIRKET_KODU"] = Kayit.FSirketKodu;
    row["CURRENT_STOK_KODU"] = Kayit.FStokKodu;
    row["DEGISIKLIK_TARIHI"].SetAsDateTime(Kayit.FDegisiklikTarihi);
    row.Post();
    Kayit.FInckeyno = row.LastRecordId;
  });
  // Index and list change only after the commit, so a failed insert leaves the caller's entry at
  // -1 and it can be saved again.
  Kayit.FIndex = KayitSayisi();
  FKayitList.push_back(Kayit);
  return true;
}

bool TStokTarihceEngine::TarihceGuncelle(const TStokTarihceKayit& Kayit) {
  if (Kayit.FIndex < 0 || Kayit.FIndex >= KayitSayisi()) return false;
  // An empty code or company leaves its column as it is, so neither can be blanked here. The date
  // and the editor's name are set on every update.
  QStringList sets;
  if (!Kayit.FSonrakiStok.isEmpty()) sets << "SONRAKI_STOK_KODU=" + SQLQuotedStr(Kayit.FSonrakiStok);
  if (!Kayit.FSirketKodu.isEmpty()) sets << "SIRKET_KODU=" + SQLQuotedStr(Kayit.FSirketKodu);
  sets << "DEGISIKLIK_TARIHI=" + DateTimeToSQL(Kayit.FDegisiklikTarihi)
       << "DUZELTMEYAPANKUL=" + SQLQuotedStr(GV().Kavrel_User_Name)
       << "DUZELTMETARIHI=" + DateTimeToSQL(Today());
  Guarded([&] {
    ExecuteSQL("UPDATE STOKKODUCHANGELOG SET " + sets.join(",") + " WHERE INCKEYNO=#0", Kayit.FInckeyno);
  });
  TStokTarihceKayit& stored = FKayitList[Kayit.FIndex];
  if (!Kayit.FSonrakiStok.isEmpty()) stored.FSonrakiStok = Kayit.FSonrakiStok;
  if (!Kayit.FSirketKodu.isEmpty()) stored.FSirketKodu = Kayit.FSirketKodu;
  stored.FDegisiklikTarihi = Kayit.FDegisiklikTarihi;
  stored.FEdited = false;
  return true;
}

bool TStokTarihceEngine::TarihceKaydiSil(int pIndex) {
  const TStokTarihceKayit* kayit = KayitGetir(pIndex);
  if (!kayit) return false;
  // The key is copied out because erasing from the list invalidates the pointer.
  const int key = kayit->FInckeyno;
  Guarded([&] { ExecuteSQL("DELETE  FROM STOKKODUCHANGELOG WHERE INCKEYNO = #0", key); });
  std::erase_if(FKayitList, [key](const TStokTarihceKayit& each) { return each.FInckeyno == key; });
  KayitReIndex();
  return true;
}

// After a deletion the later entries move up. Their FIndex must follow, since GecerliKayit returns
// it and TarihceGuncelle uses it to find the stored entry.
void TStokTarihceEngine::KayitReIndex() {
  for (int index = 0; index < KayitSayisi(); ++index) FKayitList[index].FIndex = index;
}

// The user's restriction lists the companies that he may name, separated by commas or semicolons.
QString SirketlerKisitAl() {
  // A value of "A; B,,C" gives a condition on A, B and C: blanks and empty parts drop out, and
  // quotes are removed before SQLQuotedStr adds its own. An empty value means no restriction. The
  // text starts with "and", so it fits only behind an existing condition.
  const QString value = TRegistry(Session().KavrelKey).ReadString(kRestrictionValue).trimmed();
  if (value.isEmpty()) return {};
  QStringList names;
  for (QString name : value.split(QRegularExpression("[,;]"), Qt::SkipEmptyParts)) {
    name = name.trimmed().remove('\'');
    if (!name.isEmpty()) names << SQLQuotedStr(name);
  }
  return names.isEmpty() ? QString() : " and sirket in (" + names.join(",") + ")";
}

bool SirketKontrol(const QString& company) {
  try {
    return QueryExists("SELECT Sirket FROM " + KavrelTableName("SIRKETLER30") + NoLockHint() +
                           "WHERE sirket = $0 AND sirket <> $1" + SirketlerKisitAl(),
                       company, GetCurrentCompanyName());
  } catch (const EKavrelWarning&) {
    throw;
  } catch (const std::exception& error) {
    RaiseWarning(ExceptionText(error));
  }
}

bool OncekiStokKoduKontrol(const QString& company, const QString& code) {
  // Tested first, because OtherTable raises a warning for an empty company name.
  if (company.isEmpty() || code.isEmpty()) return false;
  return QueryExists(
      "SELECT STOK_KODU FROM " + OtherTable(company, "TBLSTSABIT") + NoLockHint() + " WHERE STOK_KODU = $0",
      code);
}

TDateTime DegisiklikTarihiGetir(const QString& company, const QString& code) {
  if (company.isEmpty()) return Now();
  // A stock without movements gives a NULL maximum, which is replaced by the database server's
  // current date.
  const QString last =
      IsOracle() ? "NVL(MAX(STHAR_TARIH),SysDate)" : "ISNULL(MAX(STHAR_TARIH),(Select GetDate()))";
  return QueryDate(
      "SELECT " + last + " FROM " + OtherTable(company, "TBLSTHAR") + NoLockHint() + " WHERE STOK_KODU = $0",
      code);
}

bool CanEdit(int key) {
  const TXQuery row(SQLWithNoLock("SELECT SYSTEMDATA FROM STOKKODUCHANGELOG WHERE INCKEYNO = #0"), key);
  // A key that has no row counts as editable.
  return !row.Found() || row.Field(0).AsString() != "E";
}

// Only entries marked H count; one that the system wrote does not stop the user from adding his
// own.
bool StokKoduDegistirildi(const QString& company, const QString& stock) {
  return QueryExists(SQLWithNoLock("SELECT INCKEYNO FROM STOKKODUCHANGELOG WHERE SIRKET_KODU = $0 AND "
                                   "CURRENT_STOK_KODU = $1 AND SYSTEMDATA = 'H'"),
                     company, stock);
}
