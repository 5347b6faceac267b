#pragma once

#include <QString>

// The text log of the marketplace operations: one file a user and day, written when the marketplace
// parameters name the kinds of entry (LOGATILSIN holds "INFO", "ERROR", "REQUEST" or "RESPONSE").
class TMarketPlaceLog {
 public:
  TMarketPlaceLog();

  void InfoLog(const QString& info, const QString& info_detail);
  void ErrorLog(const QString& error, const QString& error_detail);
  // The detail of a request or a response entry is the body, never a header: no token reaches the file.
  void RequestLog(const QString& process, const QString& process_endpoint, const QString& request);
  void ResponseLog(const QString& process, const QString& process_endpoint, const QString& response);

  // Empty when nothing is logged.
  const QString& LogFile() const { return log_file_; }

 private:
  void Write(const QString& label, const QString& text, const QString& detail) const;

  QString log_file_;
  bool info_ = false;
  bool error_ = false;
  bool request_ = false;
  bool response_ = false;
};
