#pragma once

#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

class Library;

enum TKWINesneTipi { nntEkran, nntRehber };

// A screen or a lookup that a user designed and the dynamic-application kernel runs.
struct TKWIProgramlari {
  int ModulNo = 0;
  int ProgNo = 0;
  QString GrupAdi;
  TKWINesneTipi NesneTipi = nntEkran;
  QString NesneKod;
  QString Baslik;
  int I_YEDEK1 = 0;
};

// The dynamic-application kernel, which KWIExec.DLL hands out.
class IKWIKernel {
 public:
  virtual ~IKWIKernel() = default;
  virtual QVariant GetCompany(const QString& company, const QString& user, const QString& password) = 0;
};

// The session's dynamic-application programs, and the way to their kernel.
class TKWIPrgObj {
 public:
  explicit TKWIPrgObj(int kwi_modul_no) : KWIModulNo(kwi_modul_no) {}

  // The kernel's library stays loaded while a returned pointer lives.
  std::shared_ptr<IKWIKernel> OpenKernel();
  QVariant NewCurrentCompany(IKWIKernel& kernel) const;

  std::vector<TKWIProgramlari> Items;
  int KWIModulNo;
  // The common connection: whether it is used, its user, password and company.
  bool OrtakBaglanti = false;
  QString OrtakKulAdi;
  QString OrtakKulSifre;
  QString KWISirketAdi;

 private:
  std::weak_ptr<const Library> library_;
};

// For this operation type, postings to the source account go to the target account instead.
struct TIslemHesKodRec {
  QString IslemTipi;
  QString KaynakMuhKod;
  QString HedefMuhKod;
};

class TIslemHesKodlari {
 public:
  std::vector<TIslemHesKodRec> Items;
};

// The operation type that the posting code is working on.
extern QString CurrentIslemTipi;
