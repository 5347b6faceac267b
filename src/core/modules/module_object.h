#pragma once

#include "core/session/session.h"
#include "scripting/bridge/module_settings.h"

class TKavrelBaseDbConnection;

// Which of the two dimensions, date and branch, the stock side uses.
enum TCSKulTip { csTSYok, csTarihVar, csSubeVar, csTSVar };

TCSKulTip CombineCSKulTip(bool by_date, bool by_branch);

// The session of the commercial programs: the general settings, and those of the company, its business
// unit and its branch (TTSVMGlobal).
class TG_VClass : public TBasisClass, public TTSVMGlobal {
 public:
  // Stand-alone, or over the settings that a host hands in.
  TG_VClass();
  TG_VClass(const TFRVMGlobal& session_settings, const TTSVMGlobal& module_settings);
  ~TG_VClass() override;

  // The session's branch.
  int Kavrel_Sube() const { return TblWhrFNValue.toInt(); }
  void SetKavrel_Sube(int branch) { TblWhrFNValue = branch; }
  int Sube_Sayisi() const { return static_cast<int>(SubelerListesi.size()); }
  int GetSube_Kodu(int index) const;
  // The level above all business units.
  bool HoldingMi() const { return Isletme_Kodu == 0; }
  // " (ISLETME_KODU = 1 ) "
  QString WhrIsletmeVal() const;

  bool ParamLoaded() const { return YuvarlamaBazi != -1; }
  // The rate of a VAT slot (1 to 7), to two decimals.
  double KdvOranArr(int slot) const;
  TCSKulTip CSKulTip() const;

  // Reads the company's parameter tables for the session's branch and unit, and forgets what was cached.
  void ParamDoldur();
  // Writes the session's record in the company database, or removes it.
  void KavSessionAyarla(bool guncelle);
  QString SessionRecordSQL(bool guncelle) const;

  void FillIslemHesKodlari() override;
  void FillKWIPrograms() override;
  QString GetSGProviderClassName() const override;
  void ChangeLookUpDefinition(QObject* lookup) override;
  void InternalOpenMasterCard(const QString& code) override;

 protected:
  QString GetOwnTblWhrFN() const override { return "SUBE_KODU"; }

 private:
  void Attach();

  // The session record belongs to a connection, which must stay open as long as the record does.
  std::shared_ptr<TKavrelBaseDbConnection> record_connection_;
};

// The same object as CurrentBasisClass on a thread that works for the commercial family.
extern constinit thread_local TG_VClass* CurrentGVClass;

// The calling thread's module object: if (GV().Seri_Takibi) ...
TG_VClass& GV();

bool IsCariKulTipiSubeli();
