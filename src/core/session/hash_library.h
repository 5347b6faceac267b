#pragma once

#include <QString>
#include <memory>
#include <mutex>

class Library;

// The suite's hash function in KavHash.DLL, which is loaded from the folder of the first call. A hash is
// empty when the library has no answer; a missing library throws.
class TKavrelHashObj {
 public:
  static TKavrelHashObj& Instance();

  QString HashValue(const QString& folder, const QString& input);
  // The result is a password: never store it.
  QString DBPassWord(const QString& folder, const QString& user_name, const QString& key);
  void CloseDLL();

 private:
  QString Hash(const QString& folder, int mode, const QString& input);
  std::shared_ptr<const Library> Load(const QString& folder);

  std::mutex mutex_;
  std::shared_ptr<const Library> library_;
};
