/*
 * Builds the default parameters of a scheduled task from tables held in code. SetDefaultParams
 * asks KindOf for the prefix and rows of a task kind, which come from a fixed table, from
 * DocumentBoxRows or from named rows picked by EDocumentRow, and appends one TScheduleTaskParam
 * per row to the caller's list. The tables hold message numbers, literal texts and enum values;
 * captions, dates, conditions and lookup restrictions are worked out during the build, so they
 * follow the session and the day of that call. Some conditions run a query or use callbacks from
 * TaskDocumentParameterReader, which have to be set before kinds 29 to 34 are built.
 */
#include <map>
#include <optional>

#include "core/baselib/messages.h"
#include "core/baselib/not_available.h"
#include "core/baselib/periods.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/modules/module_object.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/xquery.h"
#include "platform/base/date_time.h"
#include "services/scheduler/scheduler_task.h"
#include "services/scheduler/task_conditions.h"

namespace {

// A label: a message by number and module (a negative number is a common text), or a text of its own.
struct Label {
  // Not used when text is set, because Text() returns the literal first.
  int number = 0;
  int module = 255;
  const char* text = nullptr;
  // Added straight after the message without a space: {244, 255, nullptr, "-1"} gives message 244
  // followed by "-1", which tells apart two rows that share one message.
  const char* suffix = "";
  // Zero means no second message. {316, 16, nullptr, "", 317} reads as message 316, " + ", message
  // 317, both of module 16.
  int and_number = 0;  // a second message of the same module, after " + "

  // Looks the message up on each call, so a label kept in a static table still gives the text that
  // is valid when the parameter is built.
  QString Text() const {
    if (text) return QString::fromUtf8(text);
    QString result = GetModulMessageText(number, module) + QString::fromUtf8(suffix);
    if (and_number) result += " + " + GetModulMessageText(and_number, module);
    return result;
  }
};

// Being constexpr, it stores the two numbers and looks up no text. Without a module the number
// belongs to module 255.
constexpr Label L(int number, int module = 255) { return {number, module}; }
constexpr Label Literal(const char* text) { return {.text = text}; }

// What a default value is made of when the row is built.
enum class Default {
  // The one case in which the row's own value text is used; the others ignore it and compute the
  // value in DefaultOf.
  kLiteral,
  kToday,
  kNowHoursMinutes,
  kMonth,
  kYear,
  kJanuaryFirst,
  kDecemberLast,
  kFiscalYear
};

// When the user may change a row.
enum class When {
  // These names also decide whether a single choice is offered, through Choice::shown. Each needs
  // a case in Holds, since a value without one falls through to false there.
  kAlways,
  kNever,
  kOtherFactories,
  kParentWorkOrders,
  kVariants,
  kHeadOffice,
  kBranchesAtHeadOffice,
  kProjects,
  kNotFifoOrLifo,
  kOtherDeliveryAccount,
  kExportEInvoices,
};

// Names the list from which the user may pick a value. MakeLookup turns it into a table, its
// columns and a restriction, some of which depend on the task kind; neighbouring rows with the
// same name share one lookup.
enum class Lookup {
  kNone,
  kStock,
  kAccount,
  kSupplier,
  kBank,
  kBankBranch,
  kRevision,
  kDocument,
  kProducerReceipt,
  kAccountTree,
  kProject,
  kDesign,
  kBankAccount,
};

// One entry of a closed list of values. The key is the stored number and needs no unbroken
// sequence: IsEmriKaynagiTipi offers 0 and 2.
struct Choice {
  int key;
  Label label;
  // A choice whose condition does not hold is left out of the list altogether, while a row whose
  // condition does not hold stays and is merely disabled.
  When shown = When::kAlways;
};

// One parameter as a table entry. It has no constructors and no private data, so it stays an
// aggregate and the factories below fill its first four fields by position; moving or inserting a
// field among them changes what they set.
struct Row {
  const char* key;  // after the kind's prefix
  TScheduleTaskParamValueType type;
  Label label;
  // UTF-8 text whatever the parameter's type, since VALUE is filled with a string; a Boolean row
  // carries "true" or "false" and a number row its digits.
  const char* value = "";
  Default by = Default::kLiteral;
  When enabled = When::kAlways;
  // Copied unchanged to VCLControlName, with property going to VCLControlPropName. Both stay empty
  // for a row that names no control.
  const char* control = "";
  const char* property = "";
  std::vector<Choice> choices = {};
  Lookup lookup = Lookup::kNone;

  // This and the following methods return a changed copy, so calls can be chained on a temporary
  // inside a table and the row they start from stays as it was. When two calls set the same field,
  // the later one wins.
  Row Is(Default made_of) const {
    return With([&](Row& row) { row.by = made_of; });
  }
  Row On(When when) const {
    return With([&](Row& row) { row.enabled = when; });
  }
  // The row is still built with its default value, but the user cannot change it; BelgeBoxType,
  // for example, stays at "2".
  Row Off() const { return On(When::kNever); }
  // Sets both names at once, so leaving out the second argument also clears a property name set
  // earlier in the chain.
  Row Control(const char* name, const char* property_name = "") const {
    return With([&](Row& row) {
      row.control = name;
      row.property = property_name;
    });
  }
  Row Choices(std::vector<Choice> list) const {
    return With([&](Row& row) { row.choices = std::move(list); });
  }
  Row Look(Lookup kind) const {
    return With([&](Row& row) { row.lookup = kind; });
  }

 private:
  // The shared step behind the chained methods: copy the row, let the lambda change the copy,
  // return it. As a template it takes each lambda directly.
  template <typename Change>
  Row With(const Change& change) const {
    Row copy = *this;
    change(copy);
    return copy;
  }
};

// The factories tie a value type to a usual default: empty for text, "0" for a number, "false" for
// a Boolean. A table entry passes a third argument only where its default differs.
Row Text(const char* key, Label label, const char* value = "") { return {key, valstring, label, value}; }
Row Integer(const char* key, Label label, const char* value = "0") { return {key, valinteger, label, value}; }
Row Boolean(const char* key, Label label, const char* value = "false") {
  return {key, valBoolean, label, value};
}
// The three date and time factories take no literal, because a fixed date in the table would grow
// old. They choose a computed default, which a later Is() can replace, as Tarih1 does with the
// first of January.
Row DateTime(const char* key, Label label) { return Row{key, valdatetime, label}.Is(Default::kToday); }
Row Date(const char* key, Label label) { return Row{key, valDate, label}.Is(Default::kToday); }
Row Time(const char* key, Label label) { return Row{key, valTime, label}.Is(Default::kNowHoursMinutes); }

// Used by several account type rows. CikisHesapTipi and AlisHesapTipi of kind 40 stand next to
// each other with this same list, so SetDefaultParams makes it once for both.
std::vector<Choice> AccountKinds() {
  return {{0, L(2296, 1)}, {1, L(2297, 1)}, {2, L(2298, 1)}, {3, L(2299, 1)}, {4, L(2300, 1)}};
}

std::vector<Choice> TransferKinds() { return {{0, L(4443, 1)}, {1, L(4444, 1)}, {2, L(1175, 1)}}; }

// The prefix is joined to each row key with a dot, so "MrpParam" and "BaslangicTarihi" give
// "MrpParam.BaslangicTarihi". Prefixes need not be unique: kinds 39 and 40 both use "prmMuh", so a
// key alone does not tell the kind.
struct Kind {
  const char* prefix;
  std::vector<Row> rows;
};

// The kinds whose rows can be written down in full, by kind number. The order of rows here is the
// order of the finished parameters, and neighbours matter, because a row can take over the lookup
// or the choices of the one just before it.
const std::map<int, Kind>& FixedKinds() {
  // Built once, on the first call, and shared afterwards. That is why nothing in it may depend on
  // the session, the date or the database; such things are named by an enum and resolved for each
  // build.
  static const std::map<int, Kind> kinds{
      {1,
       {"MrpParam",
        {
            DateTime("BaslangicTarihi", L(355, 16)),
            DateTime("BitisTarihi", L(356, 16)),
            Integer("PlanlamaTipi", L(1593, 16)).Choices({{0, L(315, 16)}, {1, L(314, 16)}}),
            DateTime("BazTarihi", L(314, 16)),
            DateTime("BaslangicOncesiSipTarih", L(1092, 16)),
            Integer("UrunTipi", L(4126, 16), "1")
                .Choices(
                    {{0, L(316, 16)}, {1, L(317, 16)}, {2, {316, 16, nullptr, "", 317}}, {3, L(1554, 16)}}),
            Text("Aciklama", L(152, 16)),
            Boolean("SadeceOnayliSiparisler", L(1733, 16)),
            Boolean("SiparisBazindaAyrim", L(999, 16), "true").Off(),
            Text("BaslangicSiparisNo", L(1791, 16)),
            Text("BitisSiparisNo", L(5066, 16)),
            Text("FabrikaKodu", L(2880, 16), "00000").On(When::kOtherFactories),
            Integer("Siparis", L(1269, 16)).Choices({{0, L(1267, 16)}, {1, L(1268, 16)}, {2, L(137, 16)}}),
            Integer("SiparisRevizyonTutSaha", L(5067, 16)),
        }}},
      {2,
       {"MRP",
        {
            DateTime("BASTAR", L(355, 16)),
            DateTime("BITTAR", L(356, 16)),
            Boolean("MinStokBak", L(879, 16)),
            Boolean("BakKont", L(880, 16)),
            Boolean("MamKont", L(881, 16)),
            Boolean("IsEmriKont", L(906, 16)),
            Boolean("SipKont", L(907, 16)),
            Boolean("TalepKontrol", L(2097, 16)),
            Boolean("GnlYapKodDestek", L(5068, 16)).On(When::kVariants),
            Boolean("YapKodKontrol", L(5069, 16)).On(When::kVariants),
            Boolean("EslesenMevcutBelgeMiktarArttir", L(2243, 16)),
            Boolean("IleriTarihliBelgelerledeEsles", L(2990, 16)),
            Boolean("IsEmriRecetesiKontrolEdilsin", L(3177, 16)),
            Boolean("BaslangicTarihindenOncekiBelgelerDahilEdilsin", L(3307, 16)),
            Boolean("PlanliSiparisIcinIsEmriAcilmasin", L(3736, 16)),
            Boolean("BelgeEslesmedeKumulasyonKontrol", L(4798, 16)),
            Boolean("KapasiteKullanimlariKontrolEdilsin", L(4196, 16)),
            Boolean("KapasiteDengelemeYapilsin", L(5070, 16), "true"),
            Integer("KapasiteIhtiyaclariBolunsun", L(5071, 16), "3")
                .Choices({{0, L(4088, 16)}, {1, L(4089, 16)}, {2, L(4090, 16)}, {3, L(1559, 255)}}),
            Text("VardiyaPlanNo", L(5072, 16)),
            Boolean("FazlaMesaiKullanilsin", L(5073, 16), "true"),
            Text("FabrikaKodu", L(2880, 16), "00000").On(When::kOtherFactories),
            Boolean("Detayli", Literal("Detaylı"), "true").Off(),
            Text("IsEmrHaricNoBas", L(5077, 16)).Off(),
            Text("IsEmrHaricNoBit", L(5078, 16)).Off(),
        }}},
      {3,
       {"Stokmaliyet",
        {
            DateTime("BasTarih", L(355, 16)),
            DateTime("BitTarih", L(356, 16)),
            Boolean("YillikIslemYapilacak", L(1796, 4), "true"),
            Boolean("SubelerDahil", L(956, 4)),
            Boolean("SubeBazMaliyetHesapla", L(1788, 4)),
            Integer("MaliyetMerkezSubeKodu", L(1789, 4)),
            Integer("DonguSayisi", L(1790, 4), "1"),
            Boolean("SatIadeDonemORtFiyDegerlen", L(1389, 4)),
            Boolean("EkMaliyetDagitim", L(2547, 4), "true"),
            Boolean("SerbestDagitimlarDahilEdilmesin", L(2622, 4)),
            Boolean("YapKodBazindaMaliyet", L(2705, 4)).On(When::kVariants),
            Integer("TurKisitlamasi", L(2979, 4))
                .Choices({{0, L(1504, 4)}, {1, L(1505, 4)}, {2, L(1506, 4)}}),
        }}},
      {4,
       {"MaliyetMuhasebesi",
        {
            Integer("AyKodu", L(2092)).Is(Default::kMonth),
            Integer("YilKodu", L(2093)).Is(Default::kYear),
            Boolean("YillikIslemYapilacak", L(1145, 28)),
            Boolean("HazirlikYapilacak", L(786, 28), "true"),
            Boolean("MahsupOlusturulacak", L(787, 28)),
            Boolean("FarkMahsupOlusturulacak", L(1146, 28)),
            Integer("FarkMahsupAyKodu", L(1677, 28), "1"),
            Integer("PaylastirmaHasTutar", L(1147, 28), "0.000001"),
            Integer("GenelSafhaSayisi", L(1104, 28), "5"),
        }}},
      {5,
       {"Doviz",
        {
            DateTime("DovizTarihi", L(1313, 11)),
            Boolean("GununTarihiniKullan", L(6293), "true"),
        }}},
      {6,
       {"StokHareketKontrol",
        {
            Text("BaslangicStokKodu", L(2980, 4)).Control("STOK_KODU__1", "Text").Look(Lookup::kStock),
            Text("BitisStokKodu", L(2981, 4)).Control("STOK_KODU__2", "Text").Look(Lookup::kStock),
        }}},
      {7,
       {"Iup",
        {
            DateTime("IsEmriTeslimTarihiAralikAlt", L(5074, 16)).Control("dtpIsemriTesTarBas", "DateTime"),
            DateTime("IsEmriTeslimTarihiAralikUst", L(5075, 16)).Control("dtpIsemriTesTarBit", "DateTime"),
            Date("BaslangicTarihi", L(5148, 16)),
            Time("BaslangicSaati", L(5149, 16)),
            Text("ModelAdi", L(3784, 16), "Varsayılan Model").Control("cbb1", "Value"),
            Text("FabrikaKodu", L(2880, 16), "00000")
                .On(When::kOtherFactories)
                .Control("PlantControl", "lPlantCode.Text"),
            Boolean("TamamiTransferEdilmisIslerGetirilsin", L(2878, 16))
                .Control("chkRezerveGetir", "Checked"),
            Boolean("UAKKaydiBulunanIslerGetirilsin", L(3345, 16)).Control("chkUAKliIsemriGetir", "Checked"),
            Text("SqlKisit", L(2855, 4)).Control("vwkstInv", "FullData"),
            Integer("IsEmriKaynagiTipi", L(5144, 16)).Choices({{0, L(5145, 16)}, {2, L(4766, 16)}}),
            Boolean("MrpSonucGuncelle", L(5147, 16)),
        }}},
      {11,
       {"CariHareketKontrol",
        {
            Text("CariKod", L(-618)).Control("CariKodControl", "Text").Look(Lookup::kAccount),
        }}},
      {12,
       {"DbIndexMaintance",
        {
            Text("TableName", L(6398)),
            Boolean("UpdateStats", L(6399), "true"),
        }}},
      {14,
       {"YevmiyeKontrol",
        {
            Boolean("SubeDahil", L(-1951)),
            Integer("YilKodu", L(1428, 12)).Is(Default::kFiscalYear),
        }}},
      {15, {"VersionCheck", {Boolean("Download", L(-6372))}}},
      {16,
       {"BankaKodGunc",
        {
            Text("BankaAnaKodu", L(130, 37)).Look(Lookup::kBank),
            Text("BankaSubeKodu", L(134, 37)).Look(Lookup::kBankBranch),
        }}},
      {18,
       {"KVKKAnonimlestirme",
        {
            Integer("KayitTipi", L(1378, 22), "2")
                .Choices({{0, L(1683, 22)}, {1, L(805, 22)}, {2, L(1104, 22)}}),
            Text("Kod", L(55)),
            Boolean("Kilitlensin", L(1686, 22)).Control("cbKilit", "Checked"),
        }}},
      {19,
       {"stkmal",
        {
            Text("StokKodu", L(-241)).Control("STOK_KODU__1", "Text").Look(Lookup::kStock),
            Text("GrupKodu", L(521, 4)),
            DateTime("Tarih1", L(2677)).Is(Default::kJanuaryFirst),
            DateTime("Tarih2", L(2208)).Is(Default::kDecemberLast),
            Boolean("SubelerDahilEdilsin", L(917, 4)),
            Text("KOD1", Literal("Kod-1")),
            Text("KOD2", Literal("Kod-2")),
        }}},
      {20,
       {"SipPrm",
        {
            Text("FabrikaKodu", L(2880, 16), "00000").On(When::kOtherFactories),
            Text("Oturum", L(2369, 16)),
            Text("SaticiKoduKisit", L(5151, 16)).Look(Lookup::kSupplier),
            Text("SaticiIleriKisit", L(5150, 16)),
            Boolean("IhtiyaclarinTumSaticilariGetirilsin", L(1933, 16)),
            Integer("SaticiKoduBosIhtiyaclar", L(1885, 16))
                .Choices({{0, L(1883, 16)}, {1, L(1884, 16)}, {2, L(1885, 16)}}),
            Text("MrpIleriKisit", L(2186, 16)),
            Text("StokIleriKisit", L(3645, 16)),
            Text("SiparisBaslangicNo", L(1791, 16)),
            Date("SiparisKayitTarihi", L(1793, 16)),
            Boolean("SiparisleriBildirimTarihineAc", L(3298, 16)),
            Text("StokKodu", L(65, 16)).Look(Lookup::kStock),
            Text("YapKod", L(1054, 16)),
            Text("SaticiKodu", L(357, 16)).Look(Lookup::kSupplier),
            Boolean("StokDepoKullan", L(1764, 16)),
            Integer("StokDepoKodu", L(4616, 16)),
            Boolean("MevcutMrpYedeklensin", L(3861, 16)),
            Integer("GruplamaSecenegi", L(3302, 16))
                .Choices(
                    {{0, L(934, 16)}, {1, L(315, 16)}, {2, L(1663, 16)}, {3, L(1665, 16)}, {4, L(3303, 16)}}),
            Integer("GrupDetaySure", L(989, 16)),
            Integer("GrupDetaySureTipi", L(735, 16))
                .Choices({{0, L(716, 16)}, {1, L(592, 16)}, {2, L(706, 16)}}),
        }}},
      {21,
       {"IsEmPrm",
        {
            Text("FabrikaKodu", L(2880, 16), "00000").On(When::kOtherFactories),
            Text("Oturum", L(2369, 16)),
            Text("StokKodu", L(65, 16)).Look(Lookup::kStock),
            Text("StokIleriKisit", L(3645, 16)),
            Text("YapKod", L(1054, 16)),
            Text("MrpIleriKisit", L(2186, 16)),
            Text("IsEmriSeriKodu", L(1091, 16), "I"),
            Text("FasonSeriKodu", L(3053, 16), "F"),
            Date("KayitTarihi", L(1835, 16)),
            Boolean("ReceteSaklansin", L(1476, 16)),
            Integer("GirisDepoKodu", L(894, 16)),
            Boolean("GirisIcinStokDepoKullan", L(3313, 16)),
            Integer("CikisDepoKodu", L(895, 16)),
            Boolean("CikisIcinStokDepoKullan", L(3312, 16)),
            Boolean("MevcutMrpYedeklensin", L(3861, 16)),
            Boolean("IhtiyacCikarilmayanBelgelerKapatilsin", L(4842, 16)),
            Integer("IsEmriGruplamaSecenegi", L(4961, 16))
                .On(When::kParentWorkOrders)
                .Choices({{0, L(934, 16)},
                          {1, L(4962, 16)},
                          {2, L(4963, 16)},
                          {3, L(4964, 16)},
                          {4, L(4965, 16)},
                          {5, L(4966, 16)}}),
        }}},
      {22,
       {"MuhasebeDovizCevrim",
        {
            Integer("YilKodu", L(1428, 12)).Is(Default::kYear),
            Integer("AyKoduBas", L(578, 12)).Is(Default::kMonth),
            Integer("AyKoduBit", L(579, 12)).Is(Default::kMonth),
            Date("BazTarihi", L(423, 12)),
            Boolean("SubelerDahil", L(1368, 12)),
        }}},
      {24,
       {"AcikReceteAnalizi",
        {
            Text("BaslangicMamul", L(1763, 14)).Look(Lookup::kStock),
            Text("BitisMamul", L(1764, 14)).Look(Lookup::kStock),
            Text("RevizyonNo", L(4061, 14)).Look(Lookup::kRevision),
            Integer("BilesenSirasi", L(1593, 16)).Choices({{0, L(4872, 14)}, {1, L(4873, 14)}}),
        }}},
      {38,
       {"prmMal",
        {
            DateTime("BaslangicTarihi", L(355, 16)),
            DateTime("BitisTarihi", L(356, 16)),
            Boolean("SatIadeIgnore", L(1389, 4)).On(When::kNotFifoOrLifo),
            Boolean("SubeDahil", L(956, 4)).On(When::kBranchesAtHeadOffice),
            Text("SafhaAdedi", L(1499, 4), "1"),
            Text("StokKodu", L(-241)).Control("", "Text").Look(Lookup::kStock),
            Text("GrupKodu", L(521, 4)),
            Text("KOD1", Literal("Kod-1")),
            Text("KOD2", Literal("Kod-2")),
            Text("KOD3", Literal("Kod-3")),
            Text("KOD4", Literal("Kod-4")),
            Text("KOD5", Literal("Kod-5")),
        }}},
      {39,
       {"prmMuh",
        {
            Text("Ay", L(2092), "01"),
            Text("Yil", L(2093)).Is(Default::kYear),
            Integer("Gun", L(780), "1"),
            Text("Aciklama", L(201)),
            Text("GrupKod1", {244, 255, nullptr, "-1"}),
            Text("GrupKod2", {244, 255, nullptr, "-2"}),
            Text("FisNo1", {1353, 255, nullptr, "-1"}),
            Text("FisNo2", {1353, 255, nullptr, "-2"}),
            Boolean("KirilimliAktar", L(1914, 1)),
            Boolean("SubelerDahil", L(1262, 1)).On(When::kBranchesAtHeadOffice),
            Boolean("MamParDahil", L(4294, 1)),
            Integer("HesapTipi", L(2295, 1)).Choices(AccountKinds()),
            Integer("TurKisit", L(2600, 1), "2").Choices(TransferKinds()),
        }}},
      {40,
       {"prmMuh",
        {
            Text("Yil", L(2093)).Is(Default::kYear),
            Text("Ay", L(2092), "01"),
            Integer("TurKisit", L(2600, 1), "2").Choices(TransferKinds()),
            Integer("MuhTipi", Literal("Muhasebeleştirme Tipi")).Choices({{0, L(2537, 1)}, {1, L(2536, 1)}}),
            Boolean("MuhtelifTipHarDahEt", L(2535, 1)),
            Boolean("EntBilMerkezdeOlus", L(2302, 1)),
            Text("FarkTransferMuhKodu", L(2534, 1)),
            Integer("CikisHesapTipi", L(2301, 1)).Choices(AccountKinds()),
            Integer("AlisHesapTipi", L(3241, 1)).Choices(AccountKinds()),
        }}},
      {41, {"prmBnkHarKont", {Text("BnkHesKod", L(449, 37)).Control("", "Text").Look(Lookup::kBankAccount)}}},
      {42, {"prmGosterge", {Text("GostergeKodu", L(2130, 22))}}},
  };
  return kinds;
}

// The e-document processing kinds: the two dates, and two more rows for the full kinds.
std::vector<Row> DocumentBoxRows(int kind) {
  // The end row has its own control name, so each of the two dates is tied to a separate field.
  std::vector<Row> rows{
      DateTime("BasTarih", L(355, 16)).Control("dtFatBegin"),
      DateTime("BitTarih", L(356, 16)).Control("dtFatEnd"),
  };
  // Kind 25 stops at the two dates; kinds 8 and 26 go on and get four rows.
  if (kind == 25) return rows;
  rows.push_back(Integer("BelgeBoxType", Literal("Tip"), "2").Off());
  rows.push_back(Boolean("TumSubeler", L(1262, 1)).Control("chbTumSubeler"));
  return rows;
}

// The rows of the e-archive, e-invoice, e-dispatch and e-producer-receipt kinds, by name.
Row EDocumentRow(int kind, const QString& name) {
  // Kinds 35 and 36 pick their document numbers from another table than kinds 29 to 34, so the
  // lookup is chosen here for each call.
  const bool producer = kind == 35 || kind == 36;
  const Lookup documents = producer ? Lookup::kProducerReceipt : Lookup::kDocument;
  // One shared set of rows, made on the first call, so that a row used by several kinds is written
  // once. It must not capture anything that depends on kind, because the first caller's kind would
  // then stick for all later ones.
  static const std::map<QString, Row> kRows{
      {"ApiAratabloMu", Boolean("ApiAratabloMu", L(5374, 1))},
      {"GonderimSekliEPosta", Boolean("GonderimSekliEPosta", L(4312, 1))},
      {"InternetTipliFatura", Boolean("InternetTipliFatura", L(4313, 1))},
      {"BasBelgeNo", Text("BasBelgeNo", L(6844))},
      {"BitBelgeNo", Text("BitBelgeNo", L(6845))},
      {"BasTarihi", DateTime("BasTarihi", L(2677))},
      {"BitTarihi", DateTime("BitTarihi", L(2208))},
      {"BasCariKod", Text("BasCariKod", L(6846)).Look(Lookup::kAccountTree)},
      {"BitCariKod", Text("BitCariKod", L(6847)).Look(Lookup::kAccountTree)},
      {"BasProjeKodu", Text("BasProjeKodu", L(6848)).On(When::kProjects).Look(Lookup::kProject)},
      {"BitProjeKodu", Text("BitProjeKodu", L(6849)).On(When::kProjects).Look(Lookup::kProject)},
      {"SubelerDahil", Boolean("SubelerDahil", L(1262, 1)).On(When::kHeadOffice)},
      {"KalemlerKumule", Boolean("KalemlerKumule", L(4864, 1))},
      {"SatirdaIskDikkatAlma", Boolean("SatirdaIskDikkatAlma", L(4351, 1))},
      {"TeslimCari", Boolean("TeslimCari", L(4311, 1)).On(When::kOtherDeliveryAccount)},
      {"DizaynNo", Text("DizaynNo", L(5375, 1)).Look(Lookup::kDesign)},
      {"DovizliDegerBas", Boolean("DovizliDegerBas", L(5376, 1), "true")},
      {"EFatBelgeTip", Integer("EFatBelgeTip", L(1257, 1))
                           .Choices({{0, L(544, 1)}, {1, L(4983)}, {2, L(2119, 1), When::kExportEInvoices}})},
      {"DisTicaretModulunden", Boolean("DisTicaretModulunden", L(4350, 1))},
      {"SiparisBas", Boolean("SiparisBas", L(4353, 1))},
      {"BedelsizIhracat", Boolean("BedelsizIhracat", L(4355, 1))},
      {"EIrsBelgeTip", Integer("EIrsBelgeTip", L(1257, 1))
                           .Choices({{0, L(4828, 1)},
                                     {1, L(5064, 1)},
                                     {2, L(5065, 1)},
                                     {3, L(4829, 1)},
                                     {4, L(5047, 1)},
                                     {5, L(4830, 1)}})},
      {"FaturalanmisIrsaliyeler", Boolean("FaturalanmisIrsaliyeler", L(5155, 1))},
      {"FiyatBilgiBas", Boolean("FiyatBilgiBas", L(4870, 1))},
      {"EMustBelgeTip", Integer("EMustBelgeTip", L(1257, 1))
                            .Choices({{0, L(779)}, {1, L(600, 21)}, {2, L(601, 21)}, {3, L(602, 21)}})},
  };
  // Copies the row, as the map is const and shared. at() throws std::out_of_range for an unknown
  // name, so each name listed in EDocumentKinds needs an entry in the map above, spelled the same.
  Row row = kRows.at(name);
  // The kind-dependent part, put on the copy. Look returns a new row, hence the assignment back;
  // without it the lookup would be lost.
  if (name == "BasBelgeNo" || name == "BitBelgeNo") row = row.Look(documents);
  return row;
}

// Prefix and row names for kinds 29 to 36. The names set both which rows a kind has and their
// order; keeping a start name directly before its end name, as BasCariKod before BitCariKod, lets
// the two share a lookup.
const std::map<int, std::pair<const char*, QStringList>>& EDocumentKinds() {
  static const std::map<int, std::pair<const char*, QStringList>> kinds{
      {29,
       {"eArPrm",
        {"ApiAratabloMu", "GonderimSekliEPosta", "InternetTipliFatura", "BasBelgeNo", "BitBelgeNo",
         "BasTarihi", "BitTarihi", "BasCariKod", "BitCariKod", "BasProjeKodu", "BitProjeKodu", "SubelerDahil",
         "KalemlerKumule", "SatirdaIskDikkatAlma", "TeslimCari", "DizaynNo", "DovizliDegerBas"}}},
      {30,
       {"eArPrm",
        {"ApiAratabloMu", "InternetTipliFatura", "BasBelgeNo", "BitBelgeNo", "BasTarihi", "BitTarihi",
         "BasCariKod", "BitCariKod", "BasProjeKodu", "BitProjeKodu", "TeslimCari"}}},
      {31,
       {"eInvPrm",
        {"ApiAratabloMu", "EFatBelgeTip", "DisTicaretModulunden", "BasBelgeNo", "BitBelgeNo", "BasTarihi",
         "BitTarihi", "BasCariKod", "BitCariKod", "BasProjeKodu", "BitProjeKodu", "SubelerDahil",
         "SatirdaIskDikkatAlma", "SiparisBas", "BedelsizIhracat", "KalemlerKumule", "TeslimCari", "DizaynNo",
         "DovizliDegerBas"}}},
      {32,
       {"eInvPrm",
        {"ApiAratabloMu", "EFatBelgeTip", "DisTicaretModulunden", "BasBelgeNo", "BitBelgeNo", "BasTarihi",
         "BitTarihi", "BasCariKod", "BitCariKod", "BasProjeKodu", "BitProjeKodu", "SubelerDahil",
         "TeslimCari"}}},
      {33,
       {"eDisPrm",
        {"ApiAratabloMu", "EIrsBelgeTip", "FaturalanmisIrsaliyeler", "BasBelgeNo", "BitBelgeNo", "BasTarihi",
         "BitTarihi", "BasCariKod", "BitCariKod", "BasProjeKodu", "BitProjeKodu", "SubelerDahil",
         "SiparisBas", "FiyatBilgiBas", "KalemlerKumule", "TeslimCari", "DizaynNo", "DovizliDegerBas"}}},
      {34,
       {"eDisPrm",
        {"ApiAratabloMu", "EIrsBelgeTip", "FaturalanmisIrsaliyeler", "BasBelgeNo", "BitBelgeNo", "BasTarihi",
         "BitTarihi", "BasCariKod", "BitCariKod", "BasProjeKodu", "BitProjeKodu", "SubelerDahil",
         "TeslimCari"}}},
      {35,
       {"eProPrm",
        {"BasBelgeNo", "BitBelgeNo", "BasTarihi", "BitTarihi", "BasCariKod", "BitCariKod", "BasProjeKodu",
         "BitProjeKodu", "SubelerDahil", "EMustBelgeTip", "KalemlerKumule", "DizaynNo", "DovizliDegerBas"}}},
      {36,
       {"eProPrm",
        {"BasBelgeNo", "BitBelgeNo", "BasTarihi", "BitTarihi", "BasCariKod", "BitCariKod", "BasProjeKodu",
         "BitProjeKodu", "EMustBelgeTip", "SubelerDahil"}}},
  };
  return kinds;
}

// The prefix and rows of a kind; none for a kind without parameters.
std::optional<Kind> KindOf(int kind) {
  // The fixed table comes first, so a number added there would hide the same number in the two
  // branches below. The result is a copy, which leaves the static table untouched.
  if (const auto fixed = FixedKinds().find(kind); fixed != FixedKinds().end()) return fixed->second;
  // These three share a prefix and differ only in the rows that DocumentBoxRows gives for the
  // kind.
  if (kind == 8 || kind == 25 || kind == 26) return Kind{"EBelge", DocumentBoxRows(kind)};
  if (const auto family = EDocumentKinds().find(kind); family != EDocumentKinds().end()) {
    Kind found{family->second.first, {}};
    // Passes the kind along with each name, because the same name can lead to a different lookup:
    // BasBelgeNo gets kDocument for kind 33 and kProducerReceipt for kind 35.
    for (const QString& name : family->second.second) found.rows.push_back(EDocumentRow(kind, name));
    return found;
  }
  return std::nullopt;
}

}  // namespace

namespace {

// Evaluated anew for each row and each choice, with nothing remembered here. Some cases read the
// database, so a kind with several such rows repeats the query.
bool Holds(When condition) {
  switch (condition) {
    case When::kAlways:
      return true;
    case When::kNever:
      return false;
    case When::kOtherFactories:
      // True as soon as one factory code other than "00000" exists, the same code that the
      // FabrikaKodu rows have as default. With that code alone the count is 0 and the row keeps
      // its default. A null code fails the <> comparison in SQL and does not count.
      return TXQuery("SELECT COUNT(DISTINCT FABRIKA_KODU) FROM URMSUBEDEPO " + NoLockHint() +
                         " WHERE FABRIKA_KODU <> $0",
                     "00000")
                 .Field(0)
                 .AsInteger() > 0;
    case When::kParentWorkOrders: {
      const TXQuery parameters("SELECT USTISEMRIKULLANIMI FROM URMPAR");
      // Found() is tested first, so the field is read only when there is a row; an empty URMPAR
      // means false.
      return parameters.Found() && parameters.Field(0).AsString() == "E";
    }
    case When::kVariants:
      return GV().EsnekYapVarMi;
    case When::kHeadOffice:
      return GV().MerkezMi;
    case When::kBranchesAtHeadOffice:
      // Needs both: at least one branch, and the session's company seat being the head office.
      // kHeadOffice above asks for the second part alone.
      return GV().Sube_Sayisi() > 0 && GV().MerkezMi;
    case When::kProjects:
      return Session().Proje_Uygulamasi;
    case When::kNotFifoOrLifo: {
      // The fallback 'A' is neither of the two letters tested next, so a setting without a first
      // character leaves the row enabled.
      const QChar method = FirstCharOr(GetCachedQuery(PRM_STOK).Text("C_YEDEK3"), u'A');
      return method != u'F' && method != u'L';
    }
    case When::kOtherDeliveryAccount:
    case When::kExportEInvoices: {
      // The two answers come from callbacks that other code puts into this shared object.
      // TeslimCari asks for the first in kinds 29 to 34, and the third choice of EFatBelgeTip asks
      // for the second in kinds 31 and 32.
      const TaskDocumentParameters& documents = TaskDocumentParameterReader();
      const auto& read = condition == When::kOtherDeliveryAccount ? documents.OtherDeliveryAccount
                                                                  : documents.ExportEInvoices;
      // An unset callback is reported through NotAvailable, ahead of the call that would use it.
      if (!read) NotAvailable("FaturaParametreleriCache");
      return read();
    }
  }
  // Reached only by a value that matches no case above; such a row would be disabled and such a
  // choice left out.
  return false;
}

QString DefaultOf(const Row& row) {
  // Read once per call, so the year and the day and month set around it come from the same date.
  const TDateTime today = Today();
  switch (row.by) {
    case Default::kLiteral:
      return QString::fromUtf8(row.value);
    case Default::kToday:
      return DateToStr(today);
    case Default::kNowHoursMinutes:
      // Keeps the first five characters, which turns a time text like 14:05:09 into 14:05.
      return TimeToStr(Now()).left(5);
    case Default::kMonth:
      // A plain number without a leading zero: March gives "3". The text rows named Ay use a
      // literal "01" instead.
      return QString::number(GetMonth(today));
    case Default::kYear:
      return QString::number(GetYear(today));
    case Default::kJanuaryFirst:
      return DateToStr(EncodeDate(GetYear(today), 1, 1));
    case Default::kDecemberLast:
      return DateToStr(EncodeDate(GetYear(today), 12, 31));
    case Default::kFiscalYear:
      // Taken from the session, not from today's date, so it can differ from what kYear gives.
      return QString::number(Session().SirketYili);
  }
  return {};
}

// DocumentRestriction puts this text directly after " AND ", so it relies on a complete condition
// that brings no AND of its own.
QString BranchCondition() { return Session().WhereXValue(); }

// Called for the kDocument lookup only, that is for kinds 29 to 34. Kinds 29 to 32 take the first
// branch, and 33 and 34 the second, which also asks for EBELGE and accepts two FTIRSIP values. The
// kinds with producer receipts have their own condition in MakeLookup.
QString DocumentRestriction(int kind) {
  if (kind >= 29 && kind <= 32) return "FTIRSIP=" + SQLQuotedStr("1") + " AND " + BranchCondition();
  return "EBELGE=" + SQLQuotedStr("1") + " and FTIRSIP in (" + SQLQuotedStr("3") + "," + SQLQuotedStr("8") +
         ") AND " + BranchCondition();
}

// Only kinds with a DizaynNo row come here: 29, 31, 33 and 35. The default branch therefore serves
// kind 35, and a new kind with that row needs its own case unless it shares that design type.
QString DesignRestriction(int kind) {
  switch (kind) {
    case 29:
      return "DIZAYNTIPI BETWEEN " + SQLQuotedStr("100") + " AND " + SQLQuotedStr("101");
    case 31:
      return "DIZAYNTIPI=" + SQLQuotedStr("99");
    case 33:
      return "DIZAYNTIPI=" + SQLQuotedStr("104");
    default:
      return "DIZAYNTIPI=" + SQLQuotedStr("105");
  }
}

// Gives a new lookup object for the named list, or null for kNone. task_kind matters only for
// documents and designs, whose restriction depends on it; the other lists are the same for each
// kind.
std::shared_ptr<TLookUpParam> MakeLookup(Lookup kind, int task_kind) {
  auto lookup = std::make_shared<TLookUpParam>();
  // Fills the lookup made above, in three steps: table, columns with their captions, restriction.
  // Leaving out the last argument gives an empty restriction. Captions become text here, so a
  // lookup keeps the wording it had when it was built.
  const auto columns = [&](const QString& table, std::initializer_list<std::pair<const char*, Label>> list,
                           const QString& restriction = {}) {
    lookup->TableName = table;
    for (const auto& [field, caption] : list) lookup->AddLookUpColumn(field, caption.Text());
    lookup->Restriction = restriction;
  };
  // Bank and branch tables are restricted to codes other than this one, so an entry with the code
  // "*****" is not offered.
  const QString no_placeholder = SQLQuotedStr("*****");
  switch (kind) {
    case Lookup::kNone:
      return nullptr;
    case Lookup::kStock:
      columns("STSABIT", {{"STOK_KODU", L(-241)}, {"STOK_ADI", L(-242)}});
      break;
    case Lookup::kAccount:
      columns("CASABIT", {{"CARI_KOD", L(-618)}, {"CARI_ISIM", L(-243)}});
      break;
    case Lookup::kSupplier:
      columns("CASABIT", {{"CARI_KOD", L(368, 16)}, {"CARI_ISIM", L(369, 16)}});
      break;
    case Lookup::kBank:
      columns("TCMBANASABIT", {{"BANKAKODU", L(130, 37)}, {"BANKAADI", L(131, 37)}},
              "BANKAKODU<>" + no_placeholder);
      break;
    case Lookup::kBankBranch:
      // BANKAKODU has to stay among these columns' table fields, because SetDefaultParams names it
      // as the field by which the branch list is filtered for the chosen bank.
      columns("TCMBSUBESABITOTR",
              {{"SUBEKODU", L(134, 37)},
               {"SUBEADI", L(135, 37)},
               {"BANKAKODU", L(130, 37)},
               {"BANKAADI", L(136, 37)},
               {"DURUMACIK", L(137, 37)}},
              "SUBEKODU<>" + no_placeholder);
      break;
    case Lookup::kRevision:
      columns("PLANLANAN_BILDEG", {{"REVIZYONNO", L(4061, 14)}, {"PLANLANAN_TARIH", L(4085, 14)}});
      break;
    case Lookup::kDocument:
      columns("FATREHBER",
              {{"FATIRS_NO", L(1047, 1)},
               {"CARI_KODU", L(943, 1)},
               {"CARI_ISIM", L(1122, 1)},
               {"TARIH ", L(503, 1)},
               {"ACIKLAMA", L(731, 1)}},
              DocumentRestriction(task_kind));
      break;
    case Lookup::kProducerReceipt:
      columns("MUSTAHSI",
              {{"FATIRS_NO", L(1047, 1)},
               {"CARI_KODU", L(943, 1)},
               {"CARI_ISIM", L(1122, 1)},
               {"TARIH ", L(503, 1)}},
              "EBELGE=" + SQLQuotedStr("1"));
      break;
    case Lookup::kAccountTree:
      columns("CARIANA", {{"CARI_KOD", L(618)}, {"CARI_ISIM", L(243)}});
      break;
    case Lookup::kProject:
      columns("PROJE", {{"PROJE_KODU", L(1851)}, {"PROJE_ACIKLAMA", L(1852)}}, "TUR = " + SQLQuotedStr("M"));
      break;
    case Lookup::kDesign:
      columns("DIZAYNSABITREHBER", {{"DIZAYNNO", L(5375, 1)}, {"DZNADI", L(1882)}, {"DZNACIK", L(6836)}},
              DesignRestriction(task_kind));
      break;
    case Lookup::kBankAccount:
      columns("BNKHESSABITOTR", {{"KAVHESKODU", L(449, 37)}});
      break;
  }
  return lookup;
}

// Null means that the parameter has no list at all. A list whose choices are all hidden would
// instead come back empty but not null.
std::shared_ptr<const TaskParamChoices> MakeChoices(const std::vector<Choice>& choices) {
  if (choices.empty()) return nullptr;
  auto made = std::make_shared<TaskParamChoices>();
  // Conditions are checked at build time and the order is kept. For EFatBelgeTip, keys 0 and 1 are
  // always offered, and key 2 only when kExportEInvoices holds.
  for (const Choice& choice : choices)
    if (Holds(choice.shown)) made->push_back({choice.key, choice.label.Text()});
  return made;
}

// Compares by key, message number and module, position by position; lists of different length are
// unequal. It works on the table entries, so no message has to be looked up for the comparison.
bool SameChoices(const std::vector<Choice>& one, const std::vector<Choice>& other) {
  return std::ranges::equal(one, other, [](const Choice& a, const Choice& b) {
    return a.key == b.key && a.label.number == b.label.number && a.label.module == b.label.module;
  });
}

}  // namespace

// Appends to target and clears nothing, so entries already there stay in front. A kind that KindOf
// does not know leaves target as it was, without an error.
void TScheduleTaskSettings::SetDefaultParams(int kind, std::vector<TScheduleTaskParam>& target) {
  const std::optional<Kind> found = KindOf(kind);
  if (!found) return;
  // Points into found->rows, which neither changes nor goes away during the loop. Null marks the
  // first row, which keeps it from taking a lookup or choices from an entry that was in target
  // before the call.
  const Row* previous = nullptr;
  for (const Row& row : found->rows) {
    TScheduleTaskParam param;
    param.KEY = QString::fromUtf8(found->prefix) + "." + QString::fromUtf8(row.key);
    param.Description = row.label.Text();
    param.ValueType = row.type;
    param.VALUE = DefaultOf(row);
    // For this one key the program parameter replaces the row's literal "false". The row of the
    // same name in kind 29 has the prefix eArPrm and keeps its literal.
    if (kind == 31 && param.KEY == "eInvPrm.SatirdaIskDikkatAlma")
      param.VALUE = GetPrgParamBool("EFATURA", "SATIRDA_ISKONTO_DIKKATE_ALMA") ? "True" : "False";
    // A disabled parameter is still added with its default value, so the number of parameters per
    // kind does not depend on the conditions.
    param.ENABLED = Holds(row.enabled);
    param.VCLControlName = QString::fromUtf8(row.control);
    param.VCLControlPropName = QString::fromUtf8(row.property);
    // A start row and the end row after it choose from one lookup, and rows alike from one list of choices.
    const bool as_before = previous && !target.empty();
    // target.back() is the parameter of the previous row, as each pass appends exactly one. Only
    // direct neighbours share: in kind 20, SaticiKoduKisit and SaticiKodu both use kSupplier, but
    // other rows stand between them, so each gets its own lookup.
    param.LookupParam = as_before && previous->lookup == row.lookup && row.lookup != Lookup::kNone
                            ? target.back().LookupParam
                            : MakeLookup(row.lookup, kind);
    // Both lists must match and the row must have choices. In kind 39, HesapTipi has five and
    // TurKisit three, so the second list is made anew.
    param.DefaultValues = as_before && !row.choices.empty() && SameChoices(previous->choices, row.choices)
                              ? target.back().DefaultValues
                              : MakeChoices(row.choices);
    // Makes the branch list depend on the bank chosen in the other row of kind 16. Both texts must
    // equal prefix, dot and row key as written in the table; after renaming a row there, this link
    // would no longer be set or would point to no parameter.
    if (param.KEY == "BankaKodGunc.BankaSubeKodu") {
      param.FilterParam = "BankaKodGunc.BankaAnaKodu";
      param.FilterFieldName = "BANKAKODU";
    }
    // param is moved from here and not used again; the next pass reads this entry through
    // target.back().
    target.push_back(std::move(param));
    previous = &row;
  }
}

// Gives the same object on each call, made on the first one, so what one caller sets is seen by
// Holds later. The reference is not const because callers fill in the callbacks through it.
TaskDocumentParameters& TaskDocumentParameterReader() {
  static TaskDocumentParameters reader;
  return reader;
}
