#include "core/baselib/program_names.h"

#include <mutex>

#include "core/baselib/messages.h"
#include "core/rights/program_registry.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"

namespace {

constexpr int kNoProgram = -1;

// The tables hold each name as a message number, so the cache serves every language.
struct NameCache {
  std::mutex mutex;
  std::map<std::pair<int, int>, int> messages;
};

// A family without tables of its own reads the commercial ones.
QString FamilyPrefix() { return FamilyTablePrefix().value_or(QString()); }

std::optional<int> ReadNameMessage(int module, int program) {
  const TXQuery row =
      program == kNoProgram
          ? TXQuery("select modul_ad from " + FamilyPrefix() + "modul where modul_no = #0", module)
          : TXQuery("select program_ad from " + FamilyPrefix() +
                        "program where modul_no = #0 and program_no = #1",
                    module, program);
  return row.Found() ? std::optional(row.Field(0).AsInteger()) : std::nullopt;
}

QString CachedName(int module, int program) {
  auto& cache = Session().PrgParam.InternalObject<NameCache>();
  const std::scoped_lock lock(cache.mutex);
  auto found = cache.messages.find({module, program});
  if (found == cache.messages.end()) {
    const auto message = ReadNameMessage(module, program);
    if (!message) return {};
    found = cache.messages.emplace(std::pair(module, program), *message).first;
  }
  return GetModulMessageText(found->second, ModulNo(nmKullanici));
}

}  // namespace

QString GetModulName(int module) { return TModulProgManager::Instance().GetModulNameStr(module); }

QString GetProgramName(int module, int program) {
  return TModulProgManager::Instance().ProgFindIt(module, program);
}

QString GetModulAdi(int module) { return CachedName(module, kNoProgram); }

QString GetProgramAdi(int module, int program) {
  return program == kNoProgram ? QString() : CachedName(module, program);
}
