#pragma once

#include <QString>
#include <array>
#include <memory>

#include "core/modules/integration_record.h"
#include "platform/system/library.h"

// The suite's automation server, KavApi50, through which other program families reach a commercial company.

// A recordset; it closes when it is destroyed.
class IKavRS {
 public:
  virtual ~IKavRS() = default;
  // Whether the statement has rows.
  virtual bool Open(const QString& sql) = 0;
  virtual QString Text(const QString& column) const = 0;
  virtual int Integer(const QString& column) const = 0;
  virtual bool Eof() const = 0;
  virtual void Next() = 0;
};

// A current account. This library only hands it on.
class ICari {
 public:
  virtual ~ICari() = default;
};

class IAccountIntegration {
 public:
  virtual ~IAccountIntegration() = default;
  // Appends a record with this first number.
  virtual void AddRecord(int number, const Enteg_rec& record) = 0;
};

// A lookup in the server's window.
struct ServerLookup {
  struct Column {
    QString FieldName;
    QString DispName;
    int FieldType = 0;
  };

  QString TableName;
  std::array<Column, 5> Columns;
  QString FormCaption;
  QString Restriction;
  int RetType = 0;
  QString MasterFields;
};

// An open company.
class ISirket {
 public:
  virtual ~ISirket() = default;
  virtual void IntegrateOldRecords(int, const QString& reference_key, const QString& yes_or_no, int, int) = 0;
  virtual QString DateToDBStr(TDateTime date) = 0;
  virtual QString Lookup(const ServerLookup& lookup) = 0;
};

// The server closes when its kernel is destroyed.
class IKernel {
 public:
  virtual ~IKernel() = default;
  // The database type is 0 for SQL Server and 1 for the others.
  virtual std::unique_ptr<ISirket> OpenCompany(int database_type, const QString& database,
                                               const QString& database_user, const QString& database_password,
                                               const QString& user, const QString& password, int branch) = 0;
  virtual std::unique_ptr<IKavRS> NewRecordset(ISirket& company) = 0;
  virtual std::unique_ptr<ICari> NewCari(ISirket& company) = 0;
};

inline constexpr char kAutomationLibrary[] = "KavApi50.DLL";
inline constexpr Export<std::unique_ptr<IKernel>()> kCreateKernel{"CreateKernel"};

// The fixed-asset programs' link to the server. Links that live at the same time share the company that
// the first of them opened. Throws when the server is not installed.
class TDemKavOpObj {
  struct Server;
  // First, so that it outlives the objects below.
  std::shared_ptr<Server> server_;

 public:
  TDemKavOpObj(const QString& database, const QString& user, const QString& password, bool more_query);

  IKernel& Kernel() const;
  ISirket& Sirket() const;
  static constexpr bool AccountRegistrationSupported = true;

  static void AddAccountRecordToList(IAccountIntegration& integration, const Enteg_rec& record);
  bool EntegrasyonEskiKayitlar(const QString& reference_key, const QString& yes_or_no) const;
  QString KavDateToDBStr(TDateTime date) const { return Sirket().DateToDBStr(date); }
  // The chosen value.
  QString rehberAc(const ServerLookup& lookup) const { return Sirket().Lookup(lookup); }

  std::unique_ptr<IKavRS> Query;
  // These three are made with more_query only.
  std::unique_ptr<ICari> Cari;
  std::unique_ptr<IKavRS> Casabit_q;
  std::unique_ptr<IKavRS> MuPlan_q;
};
