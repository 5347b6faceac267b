#pragma once

#include <vector>

#include "core/baselib/siblings.h"
#include "reporting/printing/design_libraries.h"
#include "services/mail/mail_designs.h"

// The events of which the company's own users are told.
enum TIcIslemTipi {
  icitKarsiliksizCek = 0,
  icitRiskLimitiAsildi = 1,
  icitBnkTersIslem = 11,
  icitKasaIptal = 16,
  icitNone = 25,
  icitBnkHavaleIptal = 29,
};

// Prints one document by its design, or mails it to the document's contacts. A descendant names the library
// and supplies the pieces.
class TDizaynBasimObj {
 public:
  explicit TDizaynBasimObj(bool by_mail, TIcIslemTipi internal_event = icitNone);
  virtual ~TDizaynBasimObj();

  // False when a mail that was due did not go out; its sender has told the user why. Other failures throw.
  bool Print();
  bool Print(TVMPrintDataInfo& print_data);

  // Unloads the library that the calling thread has kept.
  static void DisposeDizaynDll();
  // What the scripting bridge hands to the libraries that this thread calls; null for nothing.
  static void SetBridgePrintInput(QObject* input);

  const bool EPostaMi;
  const TIcIslemTipi EPostaIcIslemTipi;
  // False keeps the library loaded for the thread's next document.
  bool AfterPrintDisposeDizaynDll = true;
  // Whether contacts may get a user's design in place of the standard page.
  bool OzelDizaynDesteklensin = true;
  bool ForIcIslem = false;
  // Further files for the contacts that take them, with ";" between them.
  QString FileAttachmentNames;

 protected:
  // The type of the family's designs.
  virtual int GetModulID() const = 0;
  virtual QString GetDLLName() const = 0;
  // Sets the subject, the kind of document, and the contacts or else the one recipient.
  virtual void EPostaHazirlik() = 0;
  virtual void BasimHazirlik() {}
  // These two set HTMLContent.
  virtual void StandartEPosta() = 0;
  virtual void DizaynEPosta() = 0;
  virtual void DizaynBasim() = 0;
  // An override calls ProtectFor, or throws when the file cannot be protected.
  virtual void DoSetPasswordToPDF(QString& /*file_name*/) {}

  void LoadBasimDLL();
  void FreeBasimDLL();
  // Refuses when the library, or the export, is missing.
  template <typename Signature>
  std::function<Signature> GetProcFromDLL(Export<Signature> entry) const {
    auto function = GuardedExport(library_, entry);
    if (!function) RefuseMissing(entry.name);
    return function;
  }
  // The export, or an empty function when the loaded library lacks it; refuses only when there is no library.
  template <typename Signature>
  std::function<Signature> FindProcInDLL(Export<Signature> entry) const {
    if (!library_) RefuseMissing(entry.name);
    return GuardedExport(library_, entry);
  }
  // Sets the account's PDF password, if it has one.
  static void ProtectFor(const QString& account, QString& file_name);

  std::vector<TMailList> IrtibatList;
  TMailList AdrList;  // the recipient being served
  TDisIslemTipi EPostaDisIslemTipi = disitNone;
  int EPostaDizaynId = -1;
  QString EPostaKonu;
  // The page; for a visual design, the path of the file that the library made.
  QString HTMLContent;
  bool GorselMi = false;

 private:
  [[noreturn]] void RefuseMissing(const char* export_name) const;
  void ResetEPostaState();
  bool DoEPostaOperations();
  bool MailToRecipient(bool is_contact);
  bool SendEPosta(bool as_attachment);
  QString ProtectIfPDF(QString file_name);
  QStringList ProtectedAttachments();

  std::shared_ptr<const Library> library_;
  // A file gets its password once, however many contacts receive it.
  std::optional<QStringList> protected_attachments_;
};

// A mail's subject as the name of a file, without an extension.
QString SubjectFileName(const QString& subject);
