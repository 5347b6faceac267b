#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QStringList>
#include <optional>

#include "reporting/data/view_type.h"
#include "reporting/drafts/dynamic_dates.h"

// RAPORTASLAK holds the numbers of these two.
enum TRaporTaslakYetkilendirmeTipi { tytBanaOzel, tytTumKullanicilar, tytGrupBazinda, tytKullaniciBazinda };
// A draft of a module's report is bound to the report's id, one of the report module to its program.
enum TRaporTaslakTipi { rttModulRaporlari, rttRaporModulu };

QString YetkilendirmeTipiToStr(TRaporTaslakYetkilendirmeTipi kind);

// An authorised entry is "number;branch", where the number is a user's or a group's.
struct TParsedKulNoSubeIsyeri {
  QString KulNo;
  QString SubeIsyeri;
};
TParsedKulNoSubeIsyeri ParseKulNoSubeIsyeri(const QString& entry);
QString JoinKulNoSubeIsyeri(const QString& number, const QString& branch);

// A saved set-up of one report: a row of RAPFORDATA in the system database, whose SIRANO is the draft's
// number, and a row of the company's RAPORTASLAK. TRaporTaslakEngine finds, saves and deletes drafts.
class TRaporTaslakBilgi {
 public:
  // A new draft of the session's user and current program.
  explicit TRaporTaslakBilgi(TRaporTaslakTipi kind = rttModulRaporlari);

  // Both are 0 until the draft is stored.
  int Inckeyno = 0;
  int RapForDataSirano = 0;

  TRaporTaslakTipi RaporTaslakTipi;
  QString RapForDataRapno;  // the report's id
  QString RapForDataAciklama;
  QString GrupAciklama;
  int ModulNo;
  int ProgramNo;
  int KullaniciNo;  // the owner
  // Filled when the draft is read.
  QString ModulAd;
  QString ProgramAd;
  QString KullaniciAdi;

  int RapForDataPrgno;
  QString RapForDataSirket;
  QString RapForDataSube;
  int RapForDataKulno;
  TDateTime RapForDataTarih;
  bool RapForDataYtl1;
  bool RapForDataYtl2 = true;
  bool RapForDataYtl3 = false;
  bool RapForDataYtl4 = false;

  TRaporTaslakYetkilendirmeTipi YetkilendirmeTipi = tytBanaOzel;
  QStringList YetkiliKullanicilar;
  bool SubelerOrtak = false;
  bool VarsayilanTaslak = false;  // the current user's default for the report

  // The draft stands in a module's menu as a program of its own.
  bool ModulRaporunaEkle = false;
  int ModulRaporunaEklenecekModulNo = -1;
  int ModulRaporunaEklenecekProgNo = -1;

  std::optional<TRaporTaslakDinamikTarihList> DinamikTarih;
  int WebNavigatorRaportId = 0;
  TRaporViewType RaporViewType = rvtSheet;
  std::optional<QByteArray> Layout;  // of the grid or the pivot
  QJsonObject ExtraFilter;           // never stored

  // Whether the kind of authorisation goes by the list.
  bool YetkilendirmeTipiListelimi() const;
  // Whether the session's user is the owner or an administrator.
  bool CanBeManaged() const;
  bool IsOfSameReport(const TRaporTaslakBilgi& other) const;
  // Unless the draft is common to the branches, drops the authorised entries of the other ones.
  void RemoveOtherBranchYetkililer();

  bool WebNavigatorReport() const { return WebNavigatorRaportId > 0; }
  QString VarsayilanTaslakEkr() const;
  QString YetkilendirmeTipiEkr() const { return YetkilendirmeTipiToStr(YetkilendirmeTipi); }

  // The pre-query contents, which only the layout library understands, and the link data: both are read on
  // first use, and written by the next save when they were set.
  const QByteArray& RapForDataOnSorgu() const;
  void SetRapForDataOnSorgu(const QByteArray& contents);
  const QByteArray& RaporLinkData() const;
  void SetRaporLinkData(const QByteArray& data);

  // The user-defined columns in their stored form. These three go to the database at once.
  QByteArray LoadCustomColumns() const;
  void SaveCustomColumns(const QByteArray& columns) const;
  void DeleteCustomColumns() const;

  const QString& DbObjectName() const { return db_object_name_; }
  // A stored draft's row gets the name at once.
  void SetDbObjectName(const QString& name);

  // These two check no right and begin no transaction; the engine does both. They throw when they fail.
  void SaveToDB();
  void DeleteFromDB() const;

  // The web report navigator. Publishing asks for the name and the schedule, and tells how it went.
  void PublisAsNavigatorReport(const QJsonObject& RaporTemplate, const QJsonObject& RaporData);
  // Sends new data to the web report, if there is one. Throws when they do not arrive.
  void UpdateNavigatorReport(const QJsonObject& RaporData) const;
  // Throws when the service does not delete it.
  void DeleteNavigatorReport(bool UpdateTaslak);
  // Forgets the web report when the service says that it has none of that id.
  void CheckNavigatorReport();

 private:
  friend class TRaporTaslakEngine;

  struct Blob {
    std::optional<QByteArray> bytes;
    bool changed = false;
  };

  void SaveRapForData();
  void SaveRaporTaslak();
  void SaveYetkililer() const;
  void SaveVarsayilan() const;
  void ClearOtherDefaults() const;
  int GetEklenecekProgNo() const;
  void LoadLayout();
  void StoreWebReportId(int id);

  QString db_object_name_;
  mutable Blob pre_query_;
  mutable Blob link_data_;
};
