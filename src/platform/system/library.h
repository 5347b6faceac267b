#pragma once

#include <QHash>
#include <QString>
#include <any>
#include <functional>
#include <memory>
#include <type_traits>

// The name and the signature of a library's function, declared once for its callers and its supplier:
//   inline constexpr Export<int(const QString& code)> kShowCard{"ShowCard"};
template <typename Signature>
struct Export {
  const char* name;
};

// A sibling library of the suite: functions by name. The host supplies the libraries that it has, in process.
class Library {
 public:
  explicit Library(QString file_name);

  const QString& FileName() const { return file_name_; }
  // Counts the exports added, so that a caller that keeps one found can tell when it may have been replaced.
  int Additions() const { return additions_; }

  template <typename Signature>
  Library& Add(Export<Signature> entry, std::type_identity_t<std::function<Signature>> function) {
    exports_[entry.name] = std::move(function);
    ++additions_;
    return *this;
  }

  // Empty when the library has no export of that name. Throws Exception when it has another signature.
  template <typename Signature>
  std::function<Signature> Find(Export<Signature> entry) const {
    const std::any* found = FindChecked(entry.name, typeid(std::function<Signature>));
    return found ? std::any_cast<std::function<Signature>>(*found) : nullptr;
  }

 private:
  const std::any* FindChecked(const char* name, const std::type_info& type) const;

  QString file_name_;
  QHash<QString, std::any> exports_;
  int additions_ = 0;
};

// The library of that file name, made if need be, for its supplier to add exports to. A later export
// replaces an earlier one of the same name. Supply libraries before any worker thread starts.
Library& RegisterLibrary(const QString& file_name);
void UnregisterLibrary(const QString& file_name);
void UnregisterAllLibraries();

// Finds a library by the file name of the path, in any case; null when it is absent.
std::shared_ptr<const Library> OpenLibrary(const QString& path);
