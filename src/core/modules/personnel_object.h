#pragma once

#include "core/session/session.h"

class TKavrelBaseDbConnection;

// The session of the personnel programs, whose desktop may call this library. It works in a workplace
// instead of a branch, and on the personnel database.
class TPG_VClass : public TBasisClass {
 public:
  TPG_VClass();
  explicit TPG_VClass(const TFRVMGlobal& host_settings);
  ~TPG_VClass() override;

  const QString& IsYeri() const { return workplace_; }
  void SetIsYeri(const QString& code);
  bool ParamLoaded() const { return param_loaded_; }

  // The default decimals, and the company year, for the old or the new lira.
  static constexpr int kNewLiraFlag = 100;
  void InitKDSVals(int year, int month_flag);
  // Reads the workplace's parameter tables.
  void ParamDoldur();
  // Writes or removes the session's record, with ticari_ayar in the integrated commercial company too.
  // A failure is shown, not thrown.
  void KavSessionAyarla(bool guncelle, bool ticari_ayar);
  // Enters this login in the login table, or takes it out.
  void personelLoginInsert(bool guncelle);
  QStringList LoginTableSQL(bool guncelle) const;

  void FillKWIPrograms() override;
  QString GetSGProviderClassName() const override;
  const TKDSVal* GetKDSValPtr() const override { return &KDSVal; }
  QString GetSessInitPckInstructionSet(QVariantMap& parameters) const override;

  int Isletme_Kodu = 0;
  bool MerkezMi = false;
  bool Mh_Hes_Ent = false;
  // The enciphered database password.
  QString DBEncSifre;
  TKDSVal KDSVal{};

 protected:
  QString GetOwnTblWhrFN() const override { return "ISYERI"; }

 private:
  void Attach();
  void SetCommercialRecord(bool guncelle);

  QString workplace_;
  bool param_loaded_ = false;
  // A session record lasts as long as its connection.
  std::shared_ptr<TKavrelBaseDbConnection> commercial_connection_;
};

extern constinit thread_local TPG_VClass* CurrentPGVClass;

// The session record in the personnel database. The user's name is scrambled; forced writes "0" in place of
// the business unit's first spare value.
void UpdateSessionIsletme(const QString& user_name, const TPG_VClass& session, bool head_office, bool forced);
void DeleteSessionRecord();
