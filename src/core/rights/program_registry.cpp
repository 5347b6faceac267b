/*
 * Looks up the names of modules and programs in the tables of the session's program family. A
 * lookup tries the map in memory first, then the table whose name starts with the family's prefix,
 * and keeps what it finds. Both maps share one mutex, which only ModulFindIt and ProgFindIt take;
 * the text methods build on those two.
 */
#include "core/rights/program_registry.h"

#include "core/baselib/messages.h"
#include "core/session/session.h"
#include "core/session/session_lists.h"
#include "database/dataset/xquery.h"

namespace {

namespace msg {
constexpr int kModule = -537;
constexpr int kProgram = -557;
}  // namespace msg

constexpr int kUnknownModule = -1;

constexpr int kLongestProgramName = 255;

QString TablePrefix() { return FamilyTablePrefix().value_or(QString()); }

// For npDazid the search is limited to modules below 100, module 1000 and the family's package
// module. Module 250, for example, gives no row there and so counts as unknown, while another
// family would simply look it up.
QString ProgramSQL(int module, int program) {
  const QString commercial_modules =
      FormatSQL("(MODUL_NO<100 OR MODUL_NO=1000 OR MODUL_NO=#0) AND ", KWIPaketNo());
  return SQLWithNoLock(FormatSQL("SELECT * FROM #0PROGRAM WHERE #1MODUL_NO=#2 AND PROGRAM_NO = #3",
                                 TablePrefix(), Session().KavrelPrg == npDazid ? commercial_modules : "",
                                 module, program));
}

QString DesignedProgramName(int program) {
  const TBasisClass& session = Session();
  if (!session.KWIVarMi || !session.KWIProgramObj) return {};
  for (const TKWIProgramlari& item : session.KWIProgramObj->Items)
    if (item.ProgNo == program) return item.Baslik;
  return {};
}

// The host's OnProgName handler goes first. When it is absent or returns false, the name is the
// message with that number.
QString ProgramName(int name_number) {
  QString name;
  if (Session().OnProgName && Session().OnProgName(name_number, name)) return name.left(kLongestProgramName);
  return GetModulMessageText(name_number, GetKulMdlNo());
}

}  // namespace

// An empty prefix and no prefix differ: npDazid reads plain MODUL and PROGRAM, while nullopt means
// that there is no table to query.
std::optional<QString> FamilyTablePrefix() {
  switch (Session().KavrelPrg) {
    case npDazid:
      return "";
    case npDemirbas:
      return "D";
    case npPersonel:
      return "P";
    case npIsletme:
      return "I";
    case npKWI:
      return "KWI";
    default:
      return std::nullopt;
  }
}

int GetKulMdlNo() {
  if (Session().KavrelPrg == npDemirbas) return ModulNo(nDemirKul);
  return ModulNo(Session().KavrelPrg == npPersonel ? nPerKul : nmKullanici);
}

int KWIPaketNo() {
  constexpr int kFirstPackage = 5000;
  return kFirstPackage + Session().KavrelPrg;
}

TModulProgManager& TModulProgManager::Instance() {
  return Session().PrgParam.InternalObject<TModulProgManager>();
}

int TModulProgManager::ModulFindIt(int module) {
  // The mutex is not recursive, so nothing called under this lock may come back to ModulFindIt or
  // ProgFindIt. In ProgFindIt that includes the OnProgName handler.
  const std::lock_guard lock(mutex_);
  if (const auto found = module_names_.find(module); found != module_names_.end()) return found->second;
  // A family without tables of its own knows only what it was told.
  if (!FamilyTablePrefix()) return kUnknownModule;
  const TXQuery row(
      SQLWithNoLock(FormatSQL("SELECT * FROM #0MODUL WHERE MODUL_NO = #1", TablePrefix(), module)));
  // A miss is not stored, so an unknown module is queried again on the next call.
  if (!row.Found()) return kUnknownModule;
  return module_names_[module] = row["MODUL_AD"].AsInteger();
}

QString TModulProgManager::ProgFindIt(int module, int program) {
  const std::lock_guard lock(mutex_);
  const std::pair key(module, program);
  if (const auto found = program_names_.find(key); found != program_names_.end()) return found->second;
  if (!FamilyTablePrefix()) return {};
  const TXQuery row(ProgramSQL(module, program));
  if (!row.Found()) return {};
  // A designed program needs its row in the table too, but its name comes from the session's list
  // of designed programs.
  return program_names_[key] = module == KWIPaketNo() ? DesignedProgramName(program)
                                                      : ProgramName(row["PROGRAM_AD"].AsInteger());
}

QString TModulProgManager::GetModulNameStr(int module) {
  const int name_number = ModulFindIt(module);
  return name_number == kUnknownModule ? QString() : GetModulMessageText(name_number, GetKulMdlNo());
}

QString TModulProgManager::GetModulPrgramNameStr(int module, int program) {
  const auto line = [](int caption, const QString& name, int number) {
    return Format("%s: %s (%d)", GetMessageText(caption), name, number);
  };
  // An unknown module or program still gets its line, with an empty name and the number in
  // brackets.
  return line(msg::kModule, GetModulNameStr(module), module) + kLineBreak +
         line(msg::kProgram, ProgFindIt(module, program), program);
}
