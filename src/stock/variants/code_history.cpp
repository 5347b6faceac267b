/*
 * Reads the change log of one code from a database function and lists it in a grid. The kind of
 * code picks a row of kKinds, which supplies the function, the result's columns and the texts, so
 * neither the engine nor the form branches by kind. BuildScreen runs the query, copies the records
 * into the form and binds the grid to that copy.
 */
#include "stock/variants/code_history.h"

#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/support/module_numbers.h"
#include "database/dataset/xquery.h"

namespace {

// The three names after the function are columns of its result, and the two numbers are messages
// of the common module. kKinds is indexed by the kind's number without a range check, so a new
// kind needs its row at the same position.
struct KindTexts {
  // Includes the opening bracket; PrepareTarihceQuery adds the quoted code and the closing one.
  const char* function;
  const char* previous;
  const char* next;
  const char* current;
  int caption;
  int noun;
};

// By CodeKind.
constexpr KindTexts kKinds[] = {
    {" KSF_CARIKODUCHANGELOG(", "ONCEKI_CARI_KODU", "SONRAKI_CARI_KODU", "CURRENT_CARI_KODU", 6716, 618},
    {" KSF_BANKAKODUCHANGELOG(", "ONCEKI_BANKA_KODU", "SONRAKI_BANKA_KODU", "CURRENT_BANKA_KODU", 6717, 5091},
    {" KSF_YAPKODCHANGELOG(", "ONCEKI_YAPKOD", "SONRAKI_YAPKOD", "CURRENT_YAPKOD", 6718, 6715},
};

constexpr int kCompanyTitle = 784;
constexpr int kDateTitle = 549;
constexpr int kBeforeTitle = 4636;
constexpr int kAfterTitle = 2710;

QString Common(int number) { return GetModulMessageText(number, kCommonModule); }

}  // namespace

// For a variant K1 this selects from KSF_YAPKODCHANGELOG('K1'). On Oracle the same call is wrapped
// in TABLE( ), which turns a function's collection into rows.
QString TKodTarihceEngine::PrepareTarihceQuery(const QString& code, CodeKind kind) {
  const QString prefix = IsOracle() ? " TABLE(" : "";
  const QString suffix = IsOracle() ? ") " : "";
  return "SELECT * FROM " + prefix + kKinds[int(kind)].function + SQLQuotedStr(code) + ")" + suffix;
}

// Replaces the records of an earlier call. The result is true for an empty log too, so whether
// there were changes shows only in KayitListesi.
bool TKodTarihceEngine::TarihceKayitlariniOlustur(const QString& code, CodeKind kind) {
  records_.clear();
  const KindTexts& texts = kKinds[int(kind)];
  TXQuery rows(PrepareTarihceQuery(code, kind));
  for (auto& row : rows)
    records_.push_back({.Inckeyno = row["INCKEYNO"].AsInteger(),
                        .OncekiKod = row[texts.previous].AsString(),
                        .SonrakiKod = row[texts.next].AsString(),
                        .SirketKodu = row["SIRKET_KODU"].AsString(),
                        .CurrentKod = row[texts.current].AsString(),
                        .DegisiklikTarihi = row["DEGISIKLIK_TARIHI"].AsDateTime(),
                        .SystemData = row["SYSTEMDATA"].AsString()});
  return true;
}

TKodTarihcesi_Form::TKodTarihcesi_Form(const QString& code, CodeKind kind)
    : TFormChild({.caption = Common(kKinds[int(kind)].caption)}), code_(code), kind_(kind) {}

void TKodTarihcesi_Form::BuildScreen() {
  const QString noun = Common(kKinds[int(kind_)].noun);
  // The before and after titles are joined from a common word and the kind's noun.
  SetContent(ListGrid({{"SirketKodu", Common(kCompanyTitle)},
                       {"OncekiKod", Common(kBeforeTitle) + " " + noun},
                       {"SonrakiKod", Common(kAfterTitle) + " " + noun},
                       {.DataField = "DegisiklikTarihi", .Title = kDateTitle, .GridColumnType = CtypeDate}})
                 .Name("cxGridGenelBilgi")
                 .As(grid_));
  if (engine_.TarihceKayitlariniOlustur(code_, kind_)) rows_ = engine_.KayitListesi();
  // These names pair with the DataField names of the columns above, so both lists have to change
  // together.
  grid_->BindToList(rows_, {{"SirketKodu", &TKodTarihceKayit::SirketKodu},
                            {"OncekiKod", &TKodTarihceKayit::OncekiKod},
                            {"SonrakiKod", &TKodTarihceKayit::SonrakiKod},
                            {"DegisiklikTarihi", &TKodTarihceKayit::DegisiklikTarihi}});
}
