#include "forms/records/record_lock.h"

#include "core/baselib/sql_dialect.h"
#include "core/baselib/texts.h"
#include "core/session/session.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace {

QSet<int> UsersOfProgram(int modul, int program) {
  const QString has_right = Format(
      "%0:s(SORGU,'H')='E' OR %0:s(KAYIT,'H')='E' OR %0:s(DUZELTME,'H')='E' OR "
      "%0:s(SILME,'H')='E'",
      SQLIsNullFuncName());
  QSet<int> users;
  for (const auto& row : TXQuery(
           "SELECT DISTINCT K.KULLANICI_NO FROM (SELECT KULLANICI_NO,ADMINMI,SUBE_KODU FROM KULLANP WHERE " +
               Session().WhereXValue() +
               " AND KULLANICI_NO>0) K LEFT JOIN KULLANPROGP KP ON K.KULLANICI_NO=KP.KULLANICI_NO AND "
               "K.SUBE_KODU=KP.SUBE_KODU AND KP.MODUL_NO=#0 AND KP.PROGRAM_NO=#1 "
               "WHERE (K.ADMINMI='E' OR (MODUL_NO=#0 AND PROGRAM_NO=#1 AND (" +
               has_right + ")))",
           modul, program))
    users.insert(row["KULLANICI_NO"].AsInteger());
  return users;
}

// Stands on the row with that number, or on a new one for 0.
void OpenForWriting(TXQuery& query, const QString& name, int number) {
  query.RightChecking = false;
  query.SetSQL(Format("SELECT * FROM %s WHERE INCKEYNO = %d", name, number));
  query.SetTable("TBL" + name, {"INCKEYNO"});
  query.SequenceName = "TBL" + name + "_SEQ";
  query.GetLastRecordId = true;
  query.Open();
  if (!query.Found()) query.Insert();
}

QString CheckedName(const QString& name) {
  if (!IsIdentifier(name)) throw Exception("TBLLOCKEDDATA_MAPPING holds an invalid name: " + name);
  return name;
}

bool IsOwn(const TKullanP& user) { return user.KULLANICI_NO == Session().Kavrel_User; }

}  // namespace

TBelgeKilitlemeAyarlarEngine::TBelgeKilitlemeAyarlarEngine(const QString& key, int modul, int program,
                                                           bool prepare)
    : key_(key), modul_(modul), program_(program) {
  LoadUsers();
  if (prepare) LoadLock();
}

void TBelgeKilitlemeAyarlarEngine::PrepareEngine(const QString& key) {
  key_ = key;
  LoadUsers();
  LoadLock();
}

void TBelgeKilitlemeAyarlarEngine::LoadUsers() {
  KullaniciListesi.clear();
  QSet<int> wanted = UsersOfProgram(modul_, program_);
  const TKullanPEngine users(
      {.by_branch = true, .prepare_data = true, .branch_usage = skutUseSubeKoduRestriction});
  for (const TKullanP& user : users.List)
    if (wanted.remove(user.KULLANICI_NO))
      KullaniciListesi.emplace_back(TYetkiliKullanici{user}).SECIM = IsOwn(user);
}

void TBelgeKilitlemeAyarlarEngine::LoadLock() {
  TXQuery rows(
      Format("SELECT LDM.INCKEYNO,%0:s(LDM.KILIT_DURUMU,1) KILIT_DURUMU,%0:s(LDM.KILITLENECEK_ISLEM,0) "
             "KILITLENECEK_ISLEM, LDY.YETKILI_KULLANICI_NO,LDY.KAYITYAPANKUL,LDY.KAYITTARIHI "
             "FROM LOCKEDDATAMAS LDM LEFT JOIN LOCKEDDATAYETKILILER LDY ON LDY.LOCKEDDATAMAS_ID=LDM.INCKEYNO "
             "WHERE LDM.MODUL_NO=#0 AND LDM.PROGRAM_NO=#1 AND LDM.KEYDATA=$2",
             SQLIsNullFuncName()),
      modul_, program_, key_);
  stored_state_ = KilitDurumu = static_cast<TBelgeKilitDurumu>(rows["KILIT_DURUMU"].AsInteger());
  stored_operations_ = KilitlenecekIslem =
      static_cast<TBelgeKilitlenecekIslem>(rows["KILITLENECEK_ISLEM"].AsInteger());
  if (KilitDurumu == bkdTumKullanicilardaKilitli) return AdjustSelection();

  for (const auto& row : rows) {
    const auto user =
        std::ranges::find(KullaniciListesi, row["YETKILI_KULLANICI_NO"].AsInteger(), &TKullanP::KULLANICI_NO);
    if (user == KullaniciListesi.end()) continue;
    user->SECIM = user->SecimOrg = true;
    user->YetkiVerenKullanici = row["KAYITYAPANKUL"].AsString();
    user->YetkiTarihi = row["KAYITTARIHI"].AsDateTime();
  }
}

bool TBelgeKilitlemeAyarlarEngine::Edited() const {
  return KilitDurumu != stored_state_ || KilitlenecekIslem != stored_operations_ ||
         std::ranges::any_of(KullaniciListesi, [](const auto& user) { return user.SECIM != user.SecimOrg; });
}

int TBelgeKilitlemeAyarlarEngine::FindLock() const {
  return QueryInt("SELECT INCKEYNO FROM LOCKEDDATAMAS WHERE MODUL_NO=#0 AND PROGRAM_NO=#1 AND KEYDATA=$2",
                  modul_, program_, key_);
}

// The rows are looked up again: others may have changed the lock since it was loaded.
void TBelgeKilitlemeAyarlarEngine::LockOrUnLockData() {
  const bool locking = KilitDurumu != bkdKilitliDegil;
  bool removed = false;
  Transaction transaction;
  if (locking) {
    SaveLock();
    AdjustSelection();
    if (KilitDurumu != bkdSystem) SaveUsers(FindLock());
  } else if (const int lock = FindLock()) {
    ExecuteSQL("DELETE FROM LOCKEDDATAYETKILILER WHERE LOCKEDDATAMAS_ID=#0", lock);
    ExecuteSQL("DELETE FROM LOCKEDDATAMAS WHERE INCKEYNO=#0", lock);
    removed = true;
  }
  transaction.Commit();

  const bool was_locked = stored_state_ != bkdKilitliDegil;
  RememberAsStored();
  if (OnLockUnlockData && (locking || was_locked || removed)) OnLockUnlockData(locking);
}

void TBelgeKilitlemeAyarlarEngine::RememberAsStored() {
  stored_state_ = KilitDurumu;
  stored_operations_ = KilitlenecekIslem;
  for (TYetkiliKullanici& user : KullaniciListesi) user.SecimOrg = user.SECIM;
}

void TBelgeKilitlemeAyarlarEngine::SaveLock() const {
  TXQuery lock;
  OpenForWriting(lock, "LOCKEDDATAMAS", FindLock());
  lock["MODUL_NO"] = modul_;
  lock["PROGRAM_NO"] = program_;
  lock["KEYDATA"] = key_;
  lock["KILIT_DURUMU"] = static_cast<int>(KilitDurumu);
  lock["KILITLENECEK_ISLEM"] = static_cast<int>(KilitlenecekIslem);
  lock["USERID"] = KilitDurumu == bkdSystem ? -1 : Session().Kavrel_User;
  lock["ACIKLAMA"] = Aciklama;
  lock.Post();
}

void TBelgeKilitlemeAyarlarEngine::AdjustSelection() {
  if (KilitDurumu == bkdSystem) return;
  for (TYetkiliKullanici& user : KullaniciListesi)
    user.SECIM = KilitDurumu != bkdTumKullanicilardaKilitli &&
                 (IsOwn(user) || (KilitDurumu == bkdSeciliKullanicilaraAcik && user.SECIM));
}

void TBelgeKilitlemeAyarlarEngine::SaveUsers(int lock) const {
  QSet<int> missing;
  for (const TYetkiliKullanici& user : KullaniciListesi)
    if (user.SECIM) missing.insert(user.KULLANICI_NO);

  for (const auto& row :
       TXQuery("SELECT INCKEYNO,YETKILI_KULLANICI_NO FROM LOCKEDDATAYETKILILER WHERE LOCKEDDATAMAS_ID=#0",
               lock)) {
    const int number = row["YETKILI_KULLANICI_NO"].AsInteger();
    // A selection says nothing of the users that it does not list, such as those of other branches.
    const bool unlisted = KilitDurumu == bkdSeciliKullanicilaraAcik &&
                          !std::ranges::count(KullaniciListesi, number, &TKullanP::KULLANICI_NO);
    if (!missing.remove(number) && !unlisted)
      ExecuteSQL("DELETE FROM LOCKEDDATAYETKILILER WHERE INCKEYNO=#0", row["INCKEYNO"].AsInteger());
  }
  for (const int number : missing) {
    TXQuery grant;
    OpenForWriting(grant, "LOCKEDDATAYETKILILER", 0);
    grant["LOCKEDDATAMAS_ID"] = lock;
    grant["YETKILI_KULLANICI_NO"] = number;
    grant.Post();
  }
}

bool TBelgeKilitlemeAyarlarEngine::KontrolBelge(const QString& restriction) const {
  const QStringList values = SplitHashDollar(key_);
  if (key_.isEmpty() || values.isEmpty()) return false;
  const TXQuery mapping("SELECT * FROM TBLLOCKEDDATA_MAPPING WHERE MODUL_NO=#0 AND PROGRAM_NO=#1", modul_,
                        program_);
  if (!mapping.Found()) return false;

  QString sql = "SELECT 1 DEGER FROM " + CheckedName(mapping["TABLENAME"].AsString()) + NoLockHint() +
                "WHERE (" + restriction + ")";
  for (int i = 0; i < values.size(); ++i) {
    const TField* column = mapping.FindField("COLUMN" + QString::number(i + 1));
    if (column && !column->AsString().isEmpty())
      sql += " AND " + SQLIsNull(CheckedName(column->AsString()), ftString) + "=" +
             SQLValueLiteral(values[i], ftString, true);
  }
  return QueryExists(sql);
}

bool TBelgeKilitlemeAyarlarEngine::KontrolKullaniciExists(const QString& user_name) const {
  return std::ranges::any_of(KullaniciListesi, [&](const TKullanP& user) {
    return DBCompareStr(user.KULLANICI_ISIM, user_name) == 0;
  });
}

void TBelgeKilitlemeAyarlarEngine::PrepareKullaniciSecimList(const QStringList& user_names) {
  for (TYetkiliKullanici& user : KullaniciListesi)
    user.SECIM = std::ranges::any_of(
        user_names, [&](const QString& name) { return DBCompareStr(user.KULLANICI_ISIM, name) == 0; });
}
