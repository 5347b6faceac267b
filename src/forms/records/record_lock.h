#pragma once

#include <functional>
#include <vector>

#include "core/rights/user_list.h"
#include "platform/base/date_time.h"

enum TBelgeKilitDurumu {
  bkdKilitliDegil,
  bkdSadeceBanaAcik,           // open only to its owner
  bkdSeciliKullanicilaraAcik,  // open to the selected users
  bkdTumKullanicilardaKilitli,
  bkdSystem,  // set by a program; no user can lift it
};

// What the lock blocks: everything, updating or deleting.
enum TBelgeKilitlenecekIslem { bkiTumu, bkiGuncelleme, bkiSilme };

// A user to whom a locked record may stay open; it does when SECIM is set.
struct TYetkiliKullanici : TKullanP {
  // Who granted that, and when.
  QString YetkiVerenKullanici;
  TDateTime YetkiTarihi = 0;
  bool SecimOrg = false;
};

// The lock of one record of a program.
class TBelgeKilitlemeAyarlarEngine {
 public:
  // The key is the record's key values joined by JoinHashDollar. Unprepared, the stored lock is not read.
  TBelgeKilitlemeAyarlarEngine(const QString& key, int modul, int program, bool prepare = true);

  TBelgeKilitDurumu KilitDurumu = bkdKilitliDegil;
  TBelgeKilitlenecekIslem KilitlenecekIslem = bkiTumu;
  // The administrators, and the users who have any right on the program.
  std::vector<TYetkiliKullanici> KullaniciListesi;
  QString Aciklama;
  // After a lock was stored, or removed.
  std::function<void(bool locked)> OnLockUnlockData;

  // Reads the users and the lock of another record.
  void PrepareEngine(const QString& key);
  bool Edited() const;
  // Stores or removes the lock, in one transaction.
  void LockOrUnLockData();

  // Whether the record exists in its program's table and meets the SQL condition.
  bool KontrolBelge(const QString& restriction) const;
  bool KontrolKullaniciExists(const QString& user_name) const;
  // Selects exactly the named users.
  void PrepareKullaniciSecimList(const QStringList& user_names);

 private:
  void LoadUsers();
  void LoadLock();
  void RememberAsStored();
  // 0 when the record has no lock.
  int FindLock() const;
  void SaveLock() const;
  void AdjustSelection();
  void SaveUsers(int lock) const;

  QString key_;
  int modul_;
  int program_;
  TBelgeKilitDurumu stored_state_ = bkdKilitliDegil;
  TBelgeKilitlenecekIslem stored_operations_ = bkiTumu;
};
