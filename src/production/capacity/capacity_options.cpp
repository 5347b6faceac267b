/*
 * Turns a set of capacity options into JSON text and back. Four tables pair each key with a
 * pointer to the member it stands for, and writing and reading walk the same tables, so a new row
 * there serves both directions. The enumeration fields stand outside these tables: they go by name
 * lists indexed with the enumerator's value, and each needs its own line in both functions.
 * Reading fills a default-constructed object.
 */
#include "production/capacity/capacity_options.h"

#include "production/utilities/json_options.h"

namespace {

// The pointer to member fixes the value type, so dates, flags, texts and numbers each need a table
// of their own.
template <typename T>
using Member = JsonMember<TCapacityOptions, T>;

// In declaration order; a key is the field's name with its leading f taken off and the next letter lowered.
constexpr Member<TDateTime> kDates[] = {
    {"startDate", &TCapacityOptions::StartDate},
    {"endDate", &TCapacityOptions::EndDate},
    {"bASTAR", &TCapacityOptions::BASTAR},
    {"bITTAR", &TCapacityOptions::BITTAR},
};
constexpr Member<bool> kFlags[] = {
    {"ileriUretimPlanlama", &TCapacityOptions::IleriUretimPlanlama},
    {"useMPSData", &TCapacityOptions::UseMPSData},
    {"fazlaMesaiKullan", &TCapacityOptions::FazlaMesaiKullan},
    {"ekVardiyaKullan", &TCapacityOptions::EkVardiyaKullan},
    {"baslangicTarihiOncesiBelgelerDahilEdilsin",
     &TCapacityOptions::BaslangicTarihiOncesiBelgelerDahilEdilsin},
    {"receSistemineGecis", &TCapacityOptions::ReceSistemineGecis},
    {"receteyeHammaddeGetir", &TCapacityOptions::ReceteyeHammaddeGetir},
    {"forIsemriRec", &TCapacityOptions::ForIsemriRec},
    {"forAltRec", &TCapacityOptions::ForAltRec},
    {"forIup", &TCapacityOptions::ForIup},
    {"revizyonKontrol", &TCapacityOptions::RevizyonKontrol},
    {"sadeceArdisikPeriyotlar", &TCapacityOptions::SadeceArdisikPeriyotlar},
    {"tumSeviyeler", &TCapacityOptions::TumSeviyeler},
};
constexpr Member<QString> kTexts[] = {
    {"fIleriKisit", &TCapacityOptions::FIleriKisit},
    {"vardiyaTaslakNo", &TCapacityOptions::VardiyaTaslakNo},
    {"iSEMDAHIL1", &TCapacityOptions::ISEMDAHIL1},
    {"iSEMDAHIL2", &TCapacityOptions::ISEMDAHIL2},
    {"iSEMHARIC1", &TCapacityOptions::ISEMHARIC1},
    {"iSEMHARIC2", &TCapacityOptions::ISEMHARIC2},
    {"fABRIKA_KODU", &TCapacityOptions::FABRIKA_KODU},
    {"isemriRecKontrol", &TCapacityOptions::IsemriRecKontrol},
    {"istKodu1", &TCapacityOptions::IstKodu1},
    {"istKodu2", &TCapacityOptions::IstKodu2},
    {"makKodu1", &TCapacityOptions::MakKodu1},
    {"makKodu2", &TCapacityOptions::MakKodu2},
    {"sipNo1", &TCapacityOptions::SipNo1},
    {"sipNo2", &TCapacityOptions::SipNo2},
    {"stokKodu1", &TCapacityOptions::StokKodu1},
    {"stokKodu2", &TCapacityOptions::StokKodu2},
    {"opKodu1", &TCapacityOptions::OpKodu1},
    {"opKodu2", &TCapacityOptions::OpKodu2},
};
constexpr Member<int> kNumbers[] = {
    {"vardiyaPlaniTaslak_Id", &TCapacityOptions::VardiyaPlaniTaslak_Id},
    {"freezePeriodLength", &TCapacityOptions::FreezePeriodLength},
};

// A name's position must equal the value of its enumerator, for Serialize indexes with the field
// itself; a reordered list would write wrong names without a compile error.
constexpr const char* kPeriods[] = {"ptYear", "ptQuarter", "ptMonth", "ptWeek", "ptDay"};
// Follows TKapDengePol: kdpDengeYapma has the value 1 and is written as kBalancing[1].
constexpr const char* kBalancing[] = {"kdpGeriDengeYap", "kdpDengeYapma"};
constexpr const char* kSplitting[] = {"kbpFarkliPeriyodMakine", "kbpFarkliPeriyod", "kbpFarkliMakine",
                                      "kbpBolme"};
constexpr const char* kSources[] = {"kpkRecete", "kpkCizelge", "kpkBasitRota"};
constexpr const char* kLineKinds[] = {"obtBilesen", "obtOperasyon", "obtHepsi", "obtBilesenAndYanUrun"};

// An enumeration member, read by its value's name; an unknown name keeps the default.
template <typename Enum, size_t N>
void ReadEnum(const QJsonObject& json, const char* key, const char* const (&names)[N], Enum& field) {
  // The array is taken by reference so that N is its real length. The field's present value goes
  // along as the fallback index, and toString gives an empty text for a member that is not a JSON
  // string.
  if (json.contains(key)) field = Enum(JsonEnumIndex(names, json[key].toString(), int(field)));
}

}  // namespace

QString TCapacityOptions::Serialize() const {
  QJsonObject json;
  WriteJsonDates(json, *this, kDates);
  // Each enumeration field must hold a declared enumerator, as its value is the array index here.
  json["periodType"] = kPeriods[PeriodType];
  json["raporPeriodType"] = kPeriods[RaporPeriodType];
  json["kapasiteDengelemePol"] = kBalancing[KapasiteDengelemePol];
  json["kapasiteBolmePol"] = kSplitting[KapasiteBolmePol];
  json["kapasitePlanKaynakVeri"] = kSources[KapasitePlanKaynakVeri];
  json["receteEngineOprBilType"] = kLineKinds[ReceteEngineOprBilType];
  WriteJsonMembers(json, *this, kFlags);
  WriteJsonMembers(json, *this, kTexts);
  WriteJsonMembers(json, *this, kNumbers);
  return JsonText(json);
}

std::unique_ptr<TCapacityOptions> TCapacityOptions::Deserialize(const QString& text) {
  const QJsonObject json = JsonObjectOf(text);
  // The defaults come from the member initialisers, so the object must exist before the readers
  // below overwrite the members found in the text.
  auto options = std::make_unique<TCapacityOptions>();
  ReadJsonDates(json, *options, kDates);
  ReadEnum(json, "periodType", kPeriods, options->PeriodType);
  ReadEnum(json, "raporPeriodType", kPeriods, options->RaporPeriodType);
  ReadEnum(json, "kapasiteDengelemePol", kBalancing, options->KapasiteDengelemePol);
  ReadEnum(json, "kapasiteBolmePol", kSplitting, options->KapasiteBolmePol);
  ReadEnum(json, "kapasitePlanKaynakVeri", kSources, options->KapasitePlanKaynakVeri);
  ReadEnum(json, "receteEngineOprBilType", kLineKinds, options->ReceteEngineOprBilType);
  ReadJsonMembers(json, *options, kFlags);
  ReadJsonMembers(json, *options, kTexts);
  ReadJsonMembers(json, *options, kNumbers);
  // MpsEngine_ has no key and is still null here; a caller that wants lot sizes and minimum orders
  // must set it afterwards.
  return options;
}
