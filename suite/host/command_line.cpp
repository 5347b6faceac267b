/*
 * Turns the program's arguments into an Invocation, or throws EUsageError with a message in
 * Turkish or English. ParseCommandLine sorts the arguments into module arguments, options and
 * plain words; CheckedCommand then finds the command and refuses options that are not its own;
 * ReadOptions converts and checks the values, and CheckDocumentCommand tests the combinations that
 * a document operation needs. Later steps rely on earlier ones, so their order matters. LanguageOf
 * stands apart from this path and reads the language from the raw arguments. The lists at the top
 * drive the checks, while the help text is written by hand.
 */
#include "suite/host/command_line.h"

#include <QDate>
#include <QLocale>
#include <QMap>
#include <QRegularExpression>

#include "platform/base/format.h"
#include "platform/base/text.h"

namespace {

// With has_operand exactly one word must follow the command; without it none may. own_options
// holds what the command accepts beside the common options. They may be left out, except with
// report, where CheckedCommand demands each of them.
struct CommandSyntax {
  const char* word;
  Command command;
  bool has_operand;
  QStringList own_options;
};

// The empty word stands for a command line without a command: CheckedCommand looks up
// words.value(0), which is an empty string when there are no words. So "kavrel --screenshot a.png"
// finds the first entry.
const CommandSyntax kCommands[] = {
    {"", Command::kDesktop, false, {"--screenshot"}},
    {"open", Command::kOpen, true, {"--screenshot"}},
    {"programs", Command::kPrograms, false, {}},
    {"report", Command::kReport, false, {"--draft", "--out"}},
    {"sql", Command::kSql, false, {}},
    {"mrp",
     Command::kMrp,
     false,
     {"--from", "--to", "--checks", "--store", "--plant", "--capacity", "--show"}},
    {"document",
     Command::kDocument,
     true,
     {"--kind", "--number", "--account", "--new-number", "--new-account", "--quantities", "--lines", "--into",
      "--charged-to", "--charge-code", "--date", "--assortment", "--value", "--sets", "--price"}},
    {"sms", Command::kSms, true, {"--from", "--to"}},
    {"sustainability", Command::kSustainability, false, {"--screenshot"}},
    {"init", Command::kInit, true, {}},
    {"passwd", Command::kPasswd, true, {}},
};

// The common options go with every command and are not compared with own_options. TakeOption knows
// the names in this list and the next and no others, so a new option of a command has to be added
// to kCommandOptions as well as to the command's own_options: missing from the first it is
// unknown, missing from the second it is refused for that command.
const QStringList kCommonOptions{"--data", "--company", "--user", "--branch", "--language"};
const QStringList kCommandOptions{
    "--screenshot", "--draft",      "--out",         "--from",        "--to",
    "--checks",     "--store",      "--plant",       "--kind",        "--number",
    "--account",    "--new-number", "--new-account", "--quantities",  "--capacity",
    "--lines",      "--into",       "--date",        "--assortment",  "--value",
    "--sets",       "--price",      "--charged-to",  "--charge-code", "--show"};
// Options that take no value.
const QStringList kSwitchOptions{"--show"};
// What the command document does to a stored document.
const QStringList kDocumentOperations{"cancel",  "renumber",        "copy",
                                      "invoice", "deliver",         "assortment",
                                      "parcel",  "drop-assortment", "drop-parcel"};
// Those that work on one line of the document.
const QStringList kLineOperations{"assortment", "parcel", "drop-assortment", "drop-parcel"};
// What the checks of an MRP run are called on the command line.
const QStringList kMrpChecks{"stock",    "orders",    "work-orders", "requests",
                             "products", "min-stock", "max-stock",   "detailed"};

using Options = QMap<QString, QString>;

// Both texts need a %1 for the argument. Since the function never returns, the code after a call
// can count on the check having passed: Number reads its optional right after one, and
// CheckedCommand goes on to use the entry it found.
[[noreturn]] void Refuse(const char* turkish, const char* english, const QString& argument) {
  throw EUsageError(Localized(turkish, english).arg(argument));
}
[[noreturn]] void Refuse(const char* turkish, const char* english) {
  throw EUsageError(Localized(turkish, english));
}

bool IsModuleArgument(const QString& argument) {
  // The argument is compared in upper case, so VeriTabaniAdi=DEMO and /debug both match. A pair
  // may have a slash before it, a switch a slash or one dash. The pattern for a pair stops at the
  // equals sign and leaves the value open, while a switch must match to its end. --debug has two
  // dashes, so it does not match and goes to TakeOption, which refuses it.
  static const QRegularExpression kPairOrSwitch(
      "^/?(KOKDIZIN|PROGRAMDIZINI|PAKET|VERITABANI(ADI|TIPI|KULLANICISI|SIFRESI|SUNUCUSU))=|"
      "^[-/]?(NOTHEME|SHOWGRIDMETRICS|UIAUTOMATION|CREATETESTFILE|DEBUG|RIGHTTOLEFT)$");
  return kPairOrSwitch.match(AsciiUpper(argument)).hasMatch();
}

// Zero passes, so a caller that needs at least 1 has to test for it, as CheckDocumentCommand does
// for --sets. A negative number gets the same message as text that is no number.
int Number(const QString& text) {
  const std::optional<int> number = TryStrToInt(text);
  if (!number || *number < 0) Refuse("\"%1\" bir numara değil.", "\"%1\" is not a number.", text);
  return *number;
}

// The name must be in lower case: TR gives no language. ReadOptions takes the empty result as an
// error, LanguageOf as a reason to fall back on the system's language.
std::optional<Language> LanguageNamed(const QString& name) {
  if (name == "tr") return Language::kTurkish;
  if (name == "en") return Language::kEnglish;
  return {};
}

// Reads "--name value" or "--name=value".
void TakeOption(const QString& argument, QStringList& rest, Options& options) {
  // Without an equals sign section returns the whole argument, so name == argument further down
  // means that the value has to come from the next argument.
  const QString name = argument.section('=', 0, 0);
  if (!kCommonOptions.contains(name) && !kCommandOptions.contains(name))
    Refuse("Bilinmeyen seçenek: %1", "Unknown option: %1", name);
  // A switch leaves the next argument alone, so in "--show mrp" the word mrp is still read as the
  // command. The stored 1 is a filler: ReadOptions asks just whether the key is there.
  if (kSwitchOptions.contains(name)) {
    if (name != argument) Refuse("%1 bir değer almaz.", "%1 takes no value.", name);
    options[name] = "1";
    return;
  }
  // Everything after the first equals sign belongs to the value: --out=a=b.pdf gives a=b.pdf.
  QString value = argument.section('=', 1);
  // Taking the value out of rest keeps the loop in ParseCommandLine from reading it again as a
  // word. An argument that begins with two dashes is left there as the next option, so in "--user
  // --branch 2" the user has no value and is refused. One dash is allowed: "--price -5" arrives
  // whole and fails at the check of the price.
  if (name == argument && !rest.isEmpty() && !rest.first().startsWith("--")) value = rest.takeFirst();
  if (value.isEmpty()) Refuse("%1 bir değer ister.", "%1 needs a value.", name);
  // An option that is repeated replaces its earlier value.
  options[name] = value;
}

// The reference points into kCommands, so it stays valid after the call. All arguments must have
// been sorted by now, because options may stand before or after the command.
const CommandSyntax& CheckedCommand(const QStringList& words, const Options& options) {
  const auto syntax =
      std::ranges::find_if(kCommands, [&](auto& known) { return words.value(0) == known.word; });
  if (syntax == std::end(kCommands)) Refuse("Bilinmeyen komut: %1", "Unknown command: %1", words[0]);

  // The command itself counts as one word. "open" alone is too short, and "open 5 6" is refused
  // with words[2], the 6. No words at all pass, because the entry for the desktop has no operand.
  const int expected = syntax->has_operand ? 2 : 1;
  if (syntax->has_operand && words.size() < expected)
    Refuse("%1 komutu bir değer ister.", "The command %1 needs an argument.", words[0]);
  if (words.size() > expected) Refuse("Beklenmeyen değer: %1", "Unexpected argument: %1", words[expected]);

  // Goes through the known names and not the given ones, so that one loop finds an option too many
  // and, for report, one too few: "report --draft 3" is refused because --out is missing.
  for (const QString& name : kCommandOptions) {
    const bool own = syntax->own_options.contains(name);
    if (!own && options.contains(name))
      Refuse("%1 bu komutla kullanılmaz.", "%1 does not go with this command.", name);
    if (own && syntax->command == Command::kReport && !options.contains(name))
      Refuse("report komutu %1 ister.", "The command report needs %1.", name);
  }
  return *syntax;
}

// Serves all commands alike, since CheckedCommand has already refused the options that do not
// belong. Reading a missing key from the const map gives an empty string and adds nothing, so an
// empty text field means that the option was not given. For the numbers contains is asked first:
// Number would be handed an empty text otherwise, and Invocation keeps its own default this way.
void ReadOptions(const Options& options, Invocation& invocation) {
  invocation.data_folder = options["--data"];
  invocation.company = AsciiUpper(options["--company"]);
  invocation.user = options["--user"];
  invocation.screenshot = options["--screenshot"];
  invocation.out_file = options["--out"];
  if (options.contains("--branch")) invocation.branch = Number(options["--branch"]);
  if (options.contains("--draft")) invocation.draft = Number(options["--draft"]);
  invocation.from = options["--from"];
  invocation.to = options["--to"];
  // The default is filled in here, so the check of the store further down also passes when the
  // option is absent.
  invocation.store = options.value("--store", "memory");
  invocation.plant = options["--plant"];
  invocation.capacity = options["--capacity"];
  invocation.show_capacity = options.contains("--show");
  // The pages that --show opens are those of the capacity plan, so it is refused without a folder
  // for them.
  if (invocation.show_capacity && invocation.capacity.isEmpty())
    Refuse("--show, --capacity KLASÖR ile birlikte kullanılır.", "--show goes with --capacity FOLDER.");
  invocation.kind = options["--kind"];
  invocation.number = options["--number"];
  invocation.account = options["--account"];
  invocation.new_number = options["--new-number"];
  invocation.new_account = options["--new-account"];
  // Any word but open counts as all at this point; the check further down refuses the words that
  // are neither.
  invocation.open_only = options.value("--quantities", "all") == "open";
  invocation.into = options["--into"];
  invocation.charged_to = options["--charged-to"];
  invocation.charge_code = options["--charge-code"];
  invocation.date = options["--date"];
  for (const QString& place : options["--lines"].split(',', Qt::SkipEmptyParts))
    invocation.lines << Number(place.trimmed());
  invocation.assortment = options["--assortment"];
  invocation.value = options["--value"];
  if (options.contains("--sets")) invocation.sets = Number(options["--sets"]);
  // The C locale makes the point the decimal sign whatever the system's settings are, so 12.50 is
  // read alike under Turkish ones. Zero is a price of its own, and CheckDocumentCommand takes a
  // price of zero or more as given. An absent option therefore leaves the field at its default and
  // does not set it to 0.
  if (options.contains("--price")) {
    bool ok = false;
    invocation.price = QLocale::c().toDouble(options["--price"], &ok);
    if (!ok || invocation.price < 0)
      Refuse("Fiyat sıfır ya da artı bir sayı olmalı: %1", "The price must be zero or a positive number: %1",
             options["--price"]);
  }
  if (options.contains("--quantities") && !QStringList{"all", "open"}.contains(options["--quantities"]))
    Refuse("Miktarlar all ya da open olmalı: %1", "The quantities must be all or open: %1",
           options["--quantities"]);
  // Has to run before the comparison below, which parses the same texts again and relies on their
  // being real dates. 2023-02-30 has the right form but is refused, as there is no such day.
  for (const QString& date : {invocation.from, invocation.to, invocation.date})
    if (!date.isEmpty() && !QDate::fromString(date, Qt::ISODate).isValid())
      Refuse("Tarih YYYY-AA-GG biçiminde olmalı: %1", "A date must be written YYYY-MM-DD: %1", date);
  // Without --from the period is measured from today, so a --to of yesterday is refused. Both ends
  // may be the same day. The message has two places to fill and Refuse takes one argument, so the
  // exception is thrown directly.
  if (!invocation.to.isEmpty()) {
    const QDate from =
        invocation.from.isEmpty() ? QDate::currentDate() : QDate::fromString(invocation.from, Qt::ISODate);
    if (QDate::fromString(invocation.to, Qt::ISODate) < from)
      throw EUsageError(
          Localized("Plan dönemi başlamadan bitiyor: %1 - %2", "The plan ends before it starts: %1 to %2")
              .arg(from.toString(Qt::ISODate), invocation.to));
  }
  if (invocation.store != "memory" && invocation.store != "redis")
    Refuse("Depo memory ya da redis olmalı: %1", "The store must be memory or redis: %1", invocation.store);
  if (options.contains("--checks")) {
    // Empty parts are dropped, but the names are compared as they stand: "stock,,orders" passes,
    // while a blank after the comma makes the next name unknown.
    invocation.checks = options["--checks"].split(',', Qt::SkipEmptyParts);
    for (const QString& check : invocation.checks)
      if (!kMrpChecks.contains(check)) Refuse("Bilinmeyen denetim: %1", "Unknown check: %1", check);
  }
  // The name is checked here and not stored; LanguageOf is what turns it into a language.
  if (options.contains("--language") && !LanguageNamed(options["--language"]))
    Refuse("Dil tr ya da en olmalı: %1", "The language must be tr or en: %1", options["--language"]);
}

// A delivery into a warehouse issue (8) or receipt (9) names what the slip is charged to; a transfer (8)
// names nothing.
void CheckWarehouseSlip(const Invocation& invocation) {
  // Either option is enough to make this a slip, and then both must be right: "deliver --into 8"
  // with neither is a transfer and returns at once, but with a charge code alone it is refused.
  // Into 9 there is no transfer, so the early return leaves that case out and both options are
  // needed.
  const bool slip = !invocation.charged_to.isEmpty() || !invocation.charge_code.isEmpty();
  if (!slip && invocation.into != "9") return;
  if (invocation.operation != "deliver" || (invocation.into != "8" && invocation.into != "9"))
    Refuse("--charged-to ve --charge-code yalnız deliver --into 8 ya da 9 ile kullanılır.",
           "--charged-to and --charge-code go with deliver --into 8 or 9 only.");
  if (invocation.charge_code.isEmpty() ||
      !QStringList{"M", "S", "A", "G", "F"}.contains(invocation.charged_to))
    Refuse("Ambar fişi --charged-to M, S, A, G ya da F ve --charge-code ister.",
           "A warehouse slip needs --charged-to M, S, A, G or F and --charge-code.");
}

// Works on the fields that ReadOptions has filled. Operation, kind and number are needed by all
// operations and are checked first; what single operations need follows. The first check that
// fails decides the message, so a command with several mistakes reports one at a time.
void CheckDocumentCommand(const Invocation& invocation) {
  if (!kDocumentOperations.contains(invocation.operation))
    Refuse(
        "Belge işlemi cancel, renumber, copy, invoice, deliver, assortment, parcel, drop-assortment ya da "
        "drop-parcel olmalı: %1",
        "The document operation must be cancel, renumber, copy, invoice, deliver, assortment, parcel, "
        "drop-assortment or drop-parcel: %1",
        invocation.operation);
  if (invocation.kind.size() != 1)
    Refuse("--kind belgenin tek harflik türünü ister: %1",
           "--kind takes the one-letter kind of the document: %1", invocation.kind);
  if (invocation.number.isEmpty())
    Refuse("document komutu --number ister.", "The command document needs --number.");
  if (invocation.operation == "copy" && invocation.new_number.isEmpty())
    Refuse("Kopya --new-number ister.", "A copy needs --new-number.");
  // Both make a new document out of a stored one, so like a copy they need a number for it. The
  // kinds they start from do not overlap: 3 and 4 can be invoiced, 6 and 7 delivered.
  const bool conversion = invocation.operation == "invoice" || invocation.operation == "deliver";
  if (conversion && invocation.new_number.isEmpty())
    Refuse("%1 --new-number ister.", "%1 needs --new-number.", invocation.operation);
  if (invocation.operation == "invoice" && invocation.kind != "3" && invocation.kind != "4")
    Refuse("Yalnız irsaliye (3, 4) faturalanır: %1", "Only a waybill (3, 4) is invoiced: %1",
           invocation.kind);
  if (invocation.operation == "deliver" && invocation.kind != "6" && invocation.kind != "7")
    Refuse("Yalnız sipariş (6, 7) teslim edilir: %1", "Only an order (6, 7) is delivered: %1",
           invocation.kind);
  // Comes before CheckWarehouseSlip, so "deliver --into 5 --charged-to M" is told about the wrong
  // target and not about the charge.
  if (invocation.operation == "deliver" &&
      !QStringList{"1", "2", "3", "4", "8", "9"}.contains(invocation.into))
    Refuse("--into 1, 2, 3, 4, 8 ya da 9 olmalı: %1", "--into must be 1, 2, 3, 4, 8 or 9: %1",
           invocation.into);
  CheckWarehouseSlip(invocation);
  if (kLineOperations.contains(invocation.operation) && invocation.lines.size() != 1)
    Refuse("%1 --lines ile tek bir satır ister.", "%1 needs one line in --lines.", invocation.operation);
  if (invocation.operation == "assortment" && invocation.assortment.isEmpty())
    Refuse("assortment --assortment ister.", "assortment needs --assortment.");
  if (invocation.operation == "assortment" && invocation.sets < 1)
    Refuse("--sets en az 1 olmalı.", "--sets must be at least 1.");
  // A price of zero or more is one that was given, so even --price 0 is refused with the other
  // operations.
  if (invocation.operation != "assortment" &&
      (!invocation.assortment.isEmpty() || !invocation.value.isEmpty() || invocation.price >= 0))
    Refuse("--assortment, --value ve --price yalnız assortment ile kullanılır.",
           "--assortment, --value and --price go with assortment only.");
  // One of the two is enough: a document can change its number, its account or both in one run.
  if (invocation.operation == "renumber" && invocation.new_number.isEmpty() &&
      invocation.new_account.isEmpty())
    Refuse("--new-number ya da --new-account gerekli.", "--new-number or --new-account is needed.");
}

}  // namespace

Invocation ParseCommandLine(const QStringList& arguments) {
  // Looked for before anything is checked, so help appears even beside a mistake: "open --help"
  // does not complain about the missing number.
  if (arguments.contains("--help") || arguments.contains("-h")) return {Command::kHelp};
  if (arguments.contains("--version")) return {Command::kVersion};

  Invocation invocation;
  Options options;
  QStringList words;
  // rest loses one argument here and a second one when TakeOption takes a value from it, which is
  // why the loop tests for an empty list and does not count.
  for (QStringList rest = arguments; !rest.isEmpty();) {
    const QString argument = rest.takeFirst();
    // Module arguments have to be tested first: -debug begins with a dash and would otherwise be
    // an unknown option, and VeriTabaniAdi=DEMO an unknown setting. They are collected unchanged
    // and in their order.
    if (IsModuleArgument(argument))
      invocation.module_arguments << argument;
    else if (argument.startsWith('-'))
      TakeOption(argument, rest, options);
    else if (argument.contains('='))  // Only the name is repeated: the value may be a password.
      Refuse("Bilinmeyen ayar: %1", "Unknown setting: %1", argument.section('=', 0, 0));
    else
      words << argument;
  }

  invocation.command = CheckedCommand(words, options).command;
  // words[1] is there, because CheckedCommand demands an operand for open. 5/12 gives module 5 and
  // program 12; in 5/12/3 the second part is 12/3, which Number refuses. Without a slash the
  // module keeps its default.
  if (invocation.command == Command::kOpen && words[1].contains('/')) {
    invocation.module = Number(words[1].section('/', 0, 0));
    invocation.program = Number(words[1].section('/', 1));
  } else if (invocation.command == Command::kOpen) {
    invocation.program = Number(words[1]);
  } else if (invocation.command == Command::kDocument || invocation.command == Command::kSms) {
    invocation.operation = words[1];
  } else
    invocation.name = words.value(1);
  // Must come before the checks below, which read kind, number, lines and the rest from
  // invocation.
  ReadOptions(options, invocation);
  if (invocation.command == Command::kDocument) CheckDocumentCommand(invocation);
  if (invocation.command == Command::kSms && invocation.operation != "credit" &&
      invocation.operation != "status")
    Refuse("SMS işlemi credit ya da status olmalı: %1", "The SMS operation must be credit or status: %1",
           invocation.operation);
  return invocation;
}

// Does not check the arguments and does not throw on an unknown name, so it gives a language even
// for a command line that ParseCommandLine refuses.
Language LanguageOf(const QStringList& arguments) {
  static const QRegularExpression kOption(R"(--language[ =](\w+))");
  const bool turkish_system = QLocale::system().language() == QLocale::Turkish;
  // As with every option, the last one counts.
  QString named;
  // Joining with blanks lets one pattern read both "--language en" and "--language=en". The last
  // match counts even if its name is unknown: after "--language tr --language fr" named is fr, and
  // the system decides.
  for (const QRegularExpressionMatch& match : kOption.globalMatch(arguments.join(' ')))
    named = match.captured(1);
  return LanguageNamed(named).value_or(turkish_system ? Language::kTurkish : Language::kEnglish);
}

// The two texts say the same in two languages and are not built from the lists above, so a new
// command, option or default has to be written into both by hand. They are raw literals: blanks
// and line breaks are printed as they stand, which keeps the columns aligned, and a closing
// bracket followed directly by a double quote would end the text early.
QString UsageText() {
  return Localized(R"(Kullanım: kavrel [SEÇENEKLER] [KOMUT]

Komutlar:
  (yok)                         masaüstünü açar
  open N                        masaüstünü N numaralı programla açar
  open M/N                      masaüstünü M modülünün N numaralı programıyla açar
  programs                      kullanıcının açabileceği programları listeler
  report --draft NO --out DOSYA kayıtlı bir rapor taslağını .pdf, .xlsx ya da .json olarak yazar
  sql                           standart girdideki T-SQL'i çalıştırır (yalnız yöneticiler);
                                GO satırlarıyla ayrılan her bölümün ilk sonucunu yazar; sunucu
                                gibi her deyimi çalıştığı an kaydeder: bir bölümü bir bütün olarak
                                çalıştırmak için BEGIN TRAN ile başlatıp COMMIT ile bitirin
                                (kapanmayan bir işlem geri alınır)
  mrp [--from GÜN] [--to GÜN] [--checks LİSTE] [--store memory|redis] [--plant FABRİKA]
      [--capacity KLASÖR [--show]]
                                MRP'yi çalıştırır ve yazdığı satırları sayar; günler YYYY-AA-GG
                                (öntanımlı: bugünden bir ay), denetimler virgülle: stock, orders,
                                work-orders, requests, products, min-stock, max-stock, detailed
                                (öntanımlı: stock,orders,detailed); --capacity KLASÖR plan satırlarını
                                makinelerin kapasitesine gün gün yerleştirir ve sonuç sayfalarını
                                klasöre yazar; --show sayfaları bir pencerede de açar
  document cancel|renumber|copy --kind HARF --number NO [--account CARİ]
           [--new-number NO] [--new-account CARİ] [--quantities all|open]
                                kayıtlı bir ticari belgeyi (HARF: 1 satış faturası, 2 alış faturası,
                                3 satış irsaliyesi, 4 alış irsaliyesi, 6 satış siparişi ...) iptal eder,
                                numarasını ya da carisini değiştirir veya kopyalar; open siparişin
                                yalnız teslim edilmemiş miktarlarını kopyalar
  document invoice --kind 3|4 --number NO --new-number NO [--lines SIRA,...] [--date GÜN]
                                irsaliyeyi faturalar; --lines yalnız o satırları faturalar
  document deliver --kind 6|7 --number NO --into 1|2|3|4|8 --new-number NO [--date GÜN]
                                siparişin açık miktarlarından fatura, irsaliye ya da depo transferi
                                (8) yapar
  document deliver --kind 6|7 --number NO --into 8|9 --charged-to M|S|A|G|F --charge-code KOD
           --new-number NO [--date GÜN]
                                siparişin açık miktarlarından ambar çıkış (8) ya da giriş (9) fişi
                                yapar; fişin çıkış yeri KOD kodlu masraf merkezi (M), stok (S), ana
                                maliyet grubu (A), maliyet grubu (G) ya da cari (F)
  document assortment --kind HARF --number NO --lines SIRA --assortment KOD [--value DEĞER]
           [--sets N] [--price FİYAT]
                                asorti satırını her varyant için bir satıra açar (N set; fiyat
                                verilmezse her varyantınki bulunur) ve belgeyi yeniden kaydeder
  document parcel|drop-assortment|drop-parcel --kind HARF --number NO --lines SIRA
                                karma koli satırına bileşenlerinin satırlarını ekler, ya da asorti
                                grubunun veya kolinin satırlarını siler, ve belgeyi yeniden kaydeder
  sms credit                    şubenin SMS hesabının kaç ileti gönderebileceğini servise sorar
  sms status [--from GÜN] [--to GÜN]
                                o günlerde gönderilen iletilerin iletim durumunu SMS kuyruğuna okur
                                (öntanımlı: bugün)
  sustainability                masaüstünü sürdürülebilirlik 360 göstergesiyle açar
  init AD                       boş bir şirket oluşturur
  passwd KULLANICI              kullanıcının parolasını değiştirir

Seçenekler:
  --data KLASÖR                 şirketlerin durduğu klasör (öntanımlı: ~/.local/share/kavrel)
  --company AD                  şirket (öntanımlı: ilk kullanımda oluşturulan DEMO)
  --user AD                     kullanıcı (öntanımlı: ADMIN)
  --branch N                    şube (öntanımlı: kullanıcının ilk şubesi)
  --language tr|en              dil (öntanımlı: sistemin dili)
  --screenshot DOSYA            masaüstünü PNG olarak kaydeder ve çıkar; ekran gerekmez
  --help, --version

Bir veritabanı sunucusu için:
  VeriTabaniSunucusu=... VeriTabaniAdi=... VeriTabaniTipi=MSSQL|Oracle VeriTabaniKullanicisi=...
  (sunucunun parolası ayarların gizli deposundan okunur)

Kullanıcının parolası uçbirimden sorulur ya da KAVREL_PASSWORD değişkeninden alınır. passwd yeni parolayı
KAVREL_NEW_PASSWORD değişkeninden de alabilir.
)",
                   R"(Usage: kavrel [OPTIONS] [COMMAND]

Commands:
  (none)                        opens the desktop
  open N                        opens the desktop with program N
  open M/N                      opens the desktop with program N of module M
  programs                      lists the programs that the user may open
  report --draft ID --out FILE  writes a saved report draft as .pdf, .xlsx or .json
  sql                           runs T-SQL from standard input (administrators only), and
                                prints the first result of each batch between GO lines; as on
                                the server, each statement is committed as it runs: to run a batch
                                as a whole, begin it with BEGIN TRAN and end it with COMMIT (a
                                transaction left open is rolled back)
  mrp [--from DAY] [--to DAY] [--checks LIST] [--store memory|redis] [--plant PLANT]
      [--capacity FOLDER [--show]]
                                runs the MRP and counts the rows it wrote; days are YYYY-MM-DD
                                (default: a month from today), checks with commas: stock, orders,
                                work-orders, requests, products, min-stock, max-stock, detailed
                                (default: stock,orders,detailed); --capacity FOLDER also places the
                                plan rows into the machines' capacity day by day and writes the
                                result pages into the folder; --show opens them in a window as well
  document cancel|renumber|copy --kind LETTER --number NO [--account ACCOUNT]
           [--new-number NO] [--new-account ACCOUNT] [--quantities all|open]
                                cancels a stored trade document (LETTER: 1 sales invoice, 2 purchase
                                invoice, 3 sales waybill, 4 purchase waybill, 6 sales order ...), gives it
                                a new number or account, or copies it; open copies only what an order
                                has not delivered yet
  document invoice --kind 3|4 --number NO --new-number NO [--lines PLACE,...] [--date DAY]
                                invoices a waybill; --lines invoices only those lines
  document deliver --kind 6|7 --number NO --into 1|2|3|4|8 --new-number NO [--date DAY]
                                makes an invoice, a waybill or a warehouse transfer (8) of what is
                                open on an order
  document deliver --kind 6|7 --number NO --into 8|9 --charged-to M|S|A|G|F --charge-code CODE
           --new-number NO [--date DAY]
                                makes a warehouse issue (8) or receipt (9) of what is open on an
                                order, charged to the cost centre (M), stock (S), main cost group
                                (A), cost group (G) or current account (F) of the code
  document assortment --kind LETTER --number NO --lines PLACE --assortment CODE [--value VALUE]
           [--sets N] [--price PRICE]
                                turns an assortment line into a line for each variant (N sets;
                                without a price each variant's is looked up) and saves the document
  document parcel|drop-assortment|drop-parcel --kind LETTER --number NO --lines PLACE
                                adds the lines of a mixed parcel's components to its line, or removes
                                the lines of an assortment group or of a parcel, and saves the document
  sms credit                    asks the SMS service how many messages the branch's account may send
  sms status [--from DAY] [--to DAY]
                                reads the delivery status of the messages sent on those days
                                (default: today) back into the SMS queue
  sustainability                opens the desktop with the sustainability 360 dashboard
  init NAME                     creates an empty company
  passwd USER                   changes a user's password

Options:
  --data DIR                    the folder of the companies (default: ~/.local/share/kavrel)
  --company NAME                the company (default: DEMO, made on first use)
  --user NAME                   the user (default: ADMIN)
  --branch N                    the branch (default: the user's first)
  --language tr|en              the language (default: the system's)
  --screenshot FILE             saves the desktop as a PNG and exits; needs no display
  --help, --version

For a database server:
  VeriTabaniSunucusu=... VeriTabaniAdi=... VeriTabaniTipi=MSSQL|Oracle VeriTabaniKullanicisi=...
  (the server's password is read from the settings' secret store)

The user's password is asked for at the terminal, or taken from KAVREL_PASSWORD. passwd can take the
new one from KAVREL_NEW_PASSWORD.
)");
}
