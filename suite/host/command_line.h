#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "platform/base/exception.h"
#include "suite/siblings/language.h"

enum class Command {
  kDesktop,
  kOpen,
  kPrograms,
  kReport,
  kSql,
  kMrp,
  kDocument,
  kSms,
  kSustainability,
  kInit,
  kPasswd,
  kHelp,
  kVersion
};

// What the command line asks for. Texts that it did not give are empty.
struct Invocation {
  Command command = Command::kDesktop;
  QString data_folder;
  QString company;
  QString user;
  std::optional<int> branch;

  int module = 4;              // open: "5/14" is program 14 of module 5, which the stock module serves
  int program = 0;             // open
  QString screenshot;          // the desktop, open, sustainability
  int draft = 0;               // report
  QString out_file;            // report
  QString name;                // init, passwd
  QString from, to;            // mrp: the plan's days, as YYYY-MM-DD
  QStringList checks;          // mrp
  QString store;               // mrp: memory or redis
  QString plant;               // mrp
  QString capacity;            // mrp: the folder of the capacity pages
  bool show_capacity = false;  // mrp: open the capacity pages in a window
  QString operation;           // document: cancel, renumber, copy, invoice or deliver; sms: credit or status
  QString kind;                // document: the kind letter of the stored document
  QString number, account, new_number, new_account;  // document
  bool open_only = false;                            // document copy: only what is not delivered yet
  QList<int> lines;                                  // document invoice: the places of the lines
  QString into;                                      // document deliver: the kind letter to make
  QString charged_to, charge_code;                   // document deliver into a warehouse slip
  QString date;                                      // document invoice and deliver, YYYY-MM-DD
  QString assortment, value;                         // document assortment
  int sets = 1;                                      // document assortment
  double price = -1;                                 // document assortment: below 0 looked up

  // The Name=Value pairs and the switches, which the module reads itself.
  QStringList module_arguments;
};

class EUsageError : public Exception {
 public:
  using Exception::Exception;
};

// Takes the arguments without the program's name; throws EUsageError.
Invocation ParseCommandLine(const QStringList& arguments);

// The language that the arguments ask for, else the system's. Never fails, so that errors can be worded.
Language LanguageOf(const QStringList& arguments);

QString UsageText();
