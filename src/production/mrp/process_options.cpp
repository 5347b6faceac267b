/*
 * Turns the choices of an MRP run into JSON text and back, and fills the work order choices from
 * the production parameters. Both directions walk the same tables of key and member pointer, while
 * the options nested per document kind go through a matching writer and reader. Building an
 * options object reads the parameters first, so a restored object starts from them and the JSON
 * then overrides what it names. Enum values travel as names, looked up by position in the name
 * tables.
 */
#include "production/mrp/process_options.h"

#include "core/support/profiler.h"
#include "database/cache/parameter_cache.h"
#include "production/utilities/json_options.h"

namespace {

// Ties a JSON key to the member of the options that holds its value, so one row serves both
// writing and reading.
template <typename T>
using Member = JsonMember<TMRPProcessOptions, T>;

// The key is what stored texts carry, so renaming one makes older texts lose that value. It need
// not match the member: "supplierCode" fills CheckSupplierCode. These keys share the top level of
// the JSON with the texts, the dates and the nested sections, so each must be unique among all of
// them.
constexpr Member<bool> kFlags[] = {
    {"mamulIsemriMusSipKontrol", &TMRPProcessOptions::MamulIsemriMusSipKontrol},
    {"mamulSiparisMusSipKontrol", &TMRPProcessOptions::MamulSiparisMusSipKontrol},
    {"mamulTalepMusSipKontrol", &TMRPProcessOptions::MamulTalepMusSipKontrol},
    {"yariMamulIsemriMusSipKontrol", &TMRPProcessOptions::YariMamulIsemriMusSipKontrol},
    {"yariMamulSiparisMusSipKontrol", &TMRPProcessOptions::YariMamulSiparisMusSipKontrol},
    {"yariMamulTalepMusSipKontrol", &TMRPProcessOptions::YariMamulTalepMusSipKontrol},
    {"hammaddeIsemriMusSipKontrol", &TMRPProcessOptions::HammaddeIsemriMusSipKontrol},
    {"hammaddeSiparisMusSipKontrol", &TMRPProcessOptions::HammaddeSiparisMusSipKontrol},
    {"hammaddeTalepMusSipKontrol", &TMRPProcessOptions::HammaddeTalepMusSipKontrol},
    {"mevcutYariMamulIsemriGuncelle", &TMRPProcessOptions::MevcutYariMamulIsemriGuncelle},
    {"mevcutMamulIsemriGuncelle", &TMRPProcessOptions::MevcutMamulIsemriGuncelle},
    {"mevcutSiparisGuncelle", &TMRPProcessOptions::MevcutSiparisGuncelle},
    {"mevcutTalepGuncelle", &TMRPProcessOptions::MevcutTalepGuncelle},
    {"siparisDengelemeVar", &TMRPProcessOptions::SiparisDengelemeVar},
    {"isEmriDengelemeVar", &TMRPProcessOptions::IsEmriDengelemeVar},
    {"eslesenMevcutBelgeMiktarlariArtirilsin", &TMRPProcessOptions::EslesenMevcutBelgeMiktarlariArtirilsin},
    {"isEmriRecKontrolEdilsin", &TMRPProcessOptions::IsEmriRecKontrolEdilsin},
    {"isemriRecMiktarArttirilsin", &TMRPProcessOptions::IsemriRecMiktarArttirilsin},
    {"baslangicTarihiOncesiBelgelerDahilEdilsin",
     &TMRPProcessOptions::BaslangicTarihiOncesiBelgelerDahilEdilsin},
    {"planliMusSip", &TMRPProcessOptions::PlanliMusSip},
    {"preprocessMrp", &TMRPProcessOptions::PreprocessMrp},
    {"mrpPlanlariListedenGetirilsin", &TMRPProcessOptions::MrpPlanlariListedenGetirilsin},
    {"supplierCode", &TMRPProcessOptions::CheckSupplierCode},
    {"detayliRapor", &TMRPProcessOptions::DetayliRapor},
    {"minStokBak", &TMRPProcessOptions::MinStokBak},
    {"maxStokTamamla", &TMRPProcessOptions::MaxStokTamamla},
    {"bakKont", &TMRPProcessOptions::BakKont},
    {"mamKont", &TMRPProcessOptions::MamKont},
    {"sipKont", &TMRPProcessOptions::SipKont},
    {"isEmKontrolCB", &TMRPProcessOptions::IsEmKontrolCB},
    {"talepKontrol", &TMRPProcessOptions::TalepKontrol},
    {"hasFamilySupport", &TMRPProcessOptions::HasFamilySupport},
    {"yapKodKontrolEdilmesin", &TMRPProcessOptions::YapKodKontrolEdilmesin},
};

constexpr Member<QString> kTexts[] = {
    {"secSirketListText", &TMRPProcessOptions::SecSirketListText},
    {"isEmNo__1", &TMRPProcessOptions::IsEmNo__1},
    {"isEmNo__2", &TMRPProcessOptions::IsEmNo__2},
    {"isEmHaricNo__1", &TMRPProcessOptions::IsEmHaricNo__1},
    {"isEmHaricNo__2", &TMRPProcessOptions::IsEmHaricNo__2},
    {"plantCode", &TMRPProcessOptions::PlantCode},
};

constexpr Member<TDateTime> kDates[] = {{"bastar", &TMRPProcessOptions::BasTar},
                                        {"bittar", &TMRPProcessOptions::Bittar}};

// Serialize indexes these three tables with the enum value itself, so the names must stay in the
// order of the enumerators. For example, mpstIUP is 1 and picks kSources[1]. A new enumerator
// needs its name at the same position, or the index runs past the end.
constexpr const char* kSources[] = {"mpstMrp", "mpstIUP", "mpstKavApi"};
constexpr const char* kCumulations[] = {"ctDay", "ctWeek", "ctMonth"};
constexpr const char* kPolicies[] = {"prmMiktarDegistirme", "prmMiktarDusme"};

// A field added to the shared options travels only if it is added both here and in ReadBase under
// the same key.
QJsonObject BaseOptions(const TMRPProcessBaseOptions& o) {
  return {{"newDocCumulationType", kCumulations[o.NewDocCumulationType]},
          {"newDocCumulationLength", o.NewDocCumulationLength},
          {"ihtiyacTarihiBuyuklerideGetir", o.IhtiyacTarihiBuyuklerideGetir},
          {"belgeEslesmedeKumulasyonKontrol", o.BelgeEslesmedeKumulasyonKontrol}};
}

// A key that is absent leaves the field as it was, so an empty object changes nothing. A key that
// is present with the wrong JSON type still overwrites: toInt then gives 0 and toBool gives false.
void ReadBase(const QJsonObject& json, TMRPProcessBaseOptions& o) {
  if (json.contains("newDocCumulationType"))
    o.NewDocCumulationType =
        TCumulationType(JsonEnumIndex(kCumulations, json["newDocCumulationType"].toString(), 0));
  if (json.contains("newDocCumulationLength"))
    o.NewDocCumulationLength = json["newDocCumulationLength"].toInt();
  if (json.contains("ihtiyacTarihiBuyuklerideGetir"))
    o.IhtiyacTarihiBuyuklerideGetir = json["ihtiyacTarihiBuyuklerideGetir"].toBool();
  if (json.contains("belgeEslesmedeKumulasyonKontrol"))
    o.BelgeEslesmedeKumulasyonKontrol = json["belgeEslesmedeKumulasyonKontrol"].toBool();
}

}  // namespace

// Runs while the owning options are still being built, so the owner may only be stored here, not
// read. The values set below replace the initialisers in the header.
TMRPProcessIsemriOptions::TMRPProcessIsemriOptions(TMRPProcessOptions* owner)
    : TMRPProcessBaseOptions(owner) {
  const ParameterRow production = GetCachedQuery(PRM_URETIM);
  // R allows lowering only; any other letter lets the quantity change.
  const QChar quantity = production.Letter("ISEMRI_MIKTARI_POLITIKASI", u'R');
  IsemriMiktarPolitika = quantity == u'R' ? prmMiktarDusme : prmMiktarDegistirme;
  IsemriTarihPolitika = production.Letter("ISEMRI_TARIH_POLITIKASI", u'H') == u'E';
  // E and M both switch tracking on, and the difference between them is not kept.
  const QChar tracking = production.Letter("USK_ISEMRIBAKTAKIP", u'H');
  RezervasyonBakiyeTakip = tracking == u'E' || tracking == u'M';
  // Has is asked first: when it says no, Yes is not called and the flag is false. The date flag
  // below works the same way.
  YayimlandiIsemrMiktarDegismesin =
      production.Has("YAYIMLANDI_ISEMRI_DEGIS") && production.Yes("YAYIMLANDI_ISEMRI_DEGIS");
  YayimlandiIsemrTarihDegismesin =
      production.Has("YAYIMLANDI_ISEMRI_DEGIS_TARIH") && production.Yes("YAYIMLANDI_ISEMRI_DEGIS_TARIH");
}

// IsemriOptions is declared before KavProfiler, so the production parameters are read before the
// profiler exists.
TMRPProcessOptions::TMRPProcessOptions() : KavProfiler(std::make_unique<TKavProfiler>()) {}
// Defined here because the header only forward declares TKavProfiler, and the unique_ptr needs the
// complete type to delete it.
TMRPProcessOptions::~TMRPProcessOptions() = default;

// The engine pointers, the profiler and the lists of work orders and plans are not written; only
// the flags that say whether to use those lists are. A caller that restores the options has to
// supply them again.
QString TMRPProcessOptions::Serialize() const {
  QJsonObject json;
  json["siparisOptions"] = BaseOptions(SiparisOptions);
  json["talepOptions"] = BaseOptions(TalepOptions);
  QJsonObject work = BaseOptions(IsemriOptions);
  work["isemriTarihPolitika"] = IsemriOptions.IsemriTarihPolitika;
  work["isemriMiktarPolitika"] = kPolicies[IsemriOptions.IsemriMiktarPolitika];
  work["rezervasyonBakiyeTakip"] = IsemriOptions.RezervasyonBakiyeTakip;
  work["yayimlandiIsemrMiktarDegismesin"] = IsemriOptions.YayimlandiIsemrMiktarDegismesin;
  work["yayimlandiIsemrTarihDegismesin"] = IsemriOptions.YayimlandiIsemrTarihDegismesin;
  work["isemirleriListedenGetirilsin"] = IsemriOptions.IsemirleriListedenGetirilsin;
  // Assigning copies the object, so every work order key must be in it before this step.
  json["isemriOptions"] = work;
  WriteJsonMembers(json, *this, kFlags);
  json["mrpId"] = MrpId;
  json["mrpProcessSourceType"] = kSources[MrpProcessSourceType];
  WriteJsonDates(json, *this, kDates);
  WriteJsonMembers(json, *this, kTexts);
  return JsonText(json);
}

std::unique_ptr<TMRPProcessOptions> TMRPProcessOptions::Deserialize(const QString& text) {
  const QJsonObject json = JsonObjectOf(text);
  // The sections point back at this object. It lives on the heap, so those pointers stay valid
  // when the unique_ptr is handed to the caller.
  auto options = std::make_unique<TMRPProcessOptions>();
  ReadBase(json["siparisOptions"].toObject(), options->SiparisOptions);
  ReadBase(json["talepOptions"].toObject(), options->TalepOptions);
  // A missing section yields an empty object, so the policies taken from the production parameters
  // stay. With only "isemriTarihPolitika" in it, that one flag changes and the others keep their
  // parameter values.
  const QJsonObject work = json["isemriOptions"].toObject();
  ReadBase(work, options->IsemriOptions);
  TMRPProcessIsemriOptions& w = options->IsemriOptions;
  if (work.contains("isemriTarihPolitika")) w.IsemriTarihPolitika = work["isemriTarihPolitika"].toBool();
  if (work.contains("isemriMiktarPolitika"))
    w.IsemriMiktarPolitika =
        TIsemriPolitika(JsonEnumIndex(kPolicies, work["isemriMiktarPolitika"].toString(), 0));
  if (work.contains("rezervasyonBakiyeTakip"))
    w.RezervasyonBakiyeTakip = work["rezervasyonBakiyeTakip"].toBool();
  if (work.contains("yayimlandiIsemrMiktarDegismesin"))
    w.YayimlandiIsemrMiktarDegismesin = work["yayimlandiIsemrMiktarDegismesin"].toBool();
  if (work.contains("yayimlandiIsemrTarihDegismesin"))
    w.YayimlandiIsemrTarihDegismesin = work["yayimlandiIsemrTarihDegismesin"].toBool();
  if (work.contains("isemirleriListedenGetirilsin"))
    w.IsemirleriListedenGetirilsin = work["isemirleriListedenGetirilsin"].toBool();
  ReadJsonMembers(json, *options, kFlags);
  ReadJsonMembers(json, *options, kTexts);
  ReadJsonDates(json, *options, kDates);
  // A value that is not a JSON number, such as "12" in quotes, gives 0.
  if (json.contains("mrpId")) options->MrpId = json["mrpId"].toDouble();
  if (json.contains("mrpProcessSourceType"))
    options->MrpProcessSourceType =
        TMrpProcessSourceType(JsonEnumIndex(kSources, json["mrpProcessSourceType"].toString(), 0));
  return options;
}
