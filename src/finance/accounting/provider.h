#pragma once

#include <QJsonObject>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "core/modules/integration_record.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "scripting/bridge/bridge_global.h"

class TKSPCall;

// The posting settings that a provider needs; it keeps its own copy.
struct PackAccountData {
  TMuhKod cariheskod;       // customer control account, which balances the CB and CA lines
  TMuhKod saticiheskod;     // supplier control account, which balances the SB and SA lines
  TMuhKod yuvheskod;        // rounding account when the debits exceed the credits
  bool SubeliMuh = false;   // accounting is kept per branch
  int FirmaDovTipi = 0;     // the firm's currency
  QChar User_Sor;           // E: voucher headers record the posting user
  int MerkezKodu = 0;       // the head office's business unit
  TMuhKod yuvalacakheskod;  // rounding account when the credits exceed the debits
};

// Another company database for a provider to work on.
struct Connect_Rec {
  TDataBaseType Db_Type = dtMsSQL;
  ShortText<50> Db_Name;
  ShortText<50> Db_UserName;
  ShortText<50> Db_Password;
};

// A dataset of the providers: on the other company database that a provider was given, else on the session's.
class TMuhXQuery : public TXQuery {
 public:
  explicit TMuhXQuery(const Connect_Rec* connect_info);
};

// What turns a document's accounting lines into staged lines or a voucher. A module asks the factory for one,
// hands it the document's key (ProcessOldRecord), adds every line (AddToAccList), posts them
// (ProcessNewRecord or ProcessLogRecord), reads LastError and XFisNo, and drops it. With InTransaction the
// caller holds the transaction: the provider neither begins, commits nor rolls back, and raises a failure as
// a warning.
class TBaseARProvider {
 public:
  TBaseARProvider(const PackAccountData& settings, bool in_transaction, bool exact_search_for_key,
                  bool with_log, bool from_table, std::unique_ptr<Connect_Rec> connect_info = {});
  virtual ~TBaseARProvider();
  TBaseARProvider(const TBaseARProvider&) = delete;
  TBaseARProvider& operator=(const TBaseARProvider&) = delete;

  // Keeps a copy of the line.
  void AddToAccList(const Enteg_rec& line);
  void ClearAccList() { lines_.clear(); }
  // The last line added, for callers that change it in place; null when there is none.
  Enteg_rec* GetLastAccountRecord() { return lines_.empty() ? nullptr : &lines_.back(); }
  const std::vector<Enteg_rec>& AccList() const { return lines_; }

  // Finds what was posted before under the key, so that the new posting replaces it.
  void ProcessOldRecord(const QString& integration_key);
  // Posts the lines and empties the list, so that the provider can take the next document.
  void ProcessNewRecord(const QString& branch);
  // Writes a log entry in place of the lines, and empties the list.
  void ProcessLogRecord(const QString& branch, const QString& message);

  bool GetOldRecFound() const { return old_found_; }
  const QString& GetLastError() const { return last_error_; }
  const QString& GetXFisNo() const { return voucher_number_; }
  int GetAccCount() const { return static_cast<int>(lines_.size()); }
  const QString& GetTableName() const { return table_name_; }
  const Connect_Rec* GetConnectInfo() const { return connect_info_.get(); }
  // Moves the provider to another company database; null brings it back to the session's.
  void SetConnectInfo(std::unique_ptr<Connect_Rec> connect_info);
  const PackAccountData& AccountData() const { return settings_; }

  bool InTransaction() const { return in_transaction_; }
  bool ExactSearchForEnRefKey() const { return exact_search_; }
  bool WithLog() const { return with_log_; }
  bool FromTable() const { return from_table_; }

  // Settings of one posting, which the callers set before posting.
  bool GetGuidByDesc = false;
  bool GetWithoutGuid = false;
  bool ForSecondRec = false;
  bool Gunbaz = false;
  bool MahsupKapatma = false;  // a closing entry: no balancing line
  bool CanDoPrint = true;
  bool ErefKodGetir = false;
  int XPrintYilKodu = 0;
  int XPrintAyKodu = 0;
  QString KasaGenelAcik;
  QString KasaFatGenelProje;

  // The provider as a JSON object, for traces; a connection's password stays out of it.
  QJsonObject ToJson() const;

 protected:
  virtual void DoProcessOld(const QString& integration_key) = 0;
  virtual void DoProcessNew(const QString& branch) = 0;
  virtual void DoProcessLog(const QString& branch, const QString& message) = 0;

  // Empties the texts that hold only a NUL, blanks such characters, and drops a project code that the
  // company does not keep.
  static void NormalizeAccItem(Enteg_rec& line);
  // "Null" for a blank text, else the text quoted.
  static QString QuotedOrNull(const QString& text);
  static QString NewGuidText();
  // The moment of a row's writing as a bound argument, to the minute on SQL Server and to the second on
  // Oracle, as the literal of DateTimeToSQLLiteral gives it.
  static QVariant StampArgument();
  bool HasVoucherPrintRight() const;
  // The posting identifier of the document's earlier posting in a table, empty when there is none.
  QString FindGuidByEntegRef(const QString& integration_key, const QString& table);
  // The condition that finds the rows of the key: equal, or beginning with it.
  QString KeyCondition(const QString& integration_key) const;
  // Stages one line through KSP_MUHAGEC_DBOP.
  void StageLine(Enteg_rec line);
  // The keys of general vouchers, whose rows are kept per branch.
  static bool IsGeneralVoucherKey(const QString& integration_key);
  // The operation type that the module sets for all its lines, else, with automatic operation types, the
  // active form's common one; `given` tells whether either applies.
  static QString CommonOperationType(bool& given);
  // The account that the operation type's rules choose; a changed account must be a posting account.
  void ApplyOperationTypeAccount(Enteg_rec& line) const;
  // Points a stored-procedure call at the provider's database.
  void OnProviderDatabase(TKSPCall& call) const;
  // A transaction of the provider's own, on its database.
  void BeginOwnTransaction(std::optional<Transaction>& own) const;

  std::vector<Enteg_rec> lines_;
  bool old_found_ = false;
  QString last_error_;
  QString table_name_;
  QString voucher_number_;
  bool guid_exist_ = false;
  QString branch_code_;
  TDateTime guid_date_ = 0;

 private:
  PackAccountData settings_;
  std::unique_ptr<Connect_Rec> connect_info_;
  bool in_transaction_;
  bool exact_search_;
  bool with_log_;
  bool from_table_;
  std::unique_ptr<TKSPCall> stage_call_;
};
