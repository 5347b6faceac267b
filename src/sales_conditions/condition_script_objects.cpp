/*
 * Answers a script's reads and writes by property name on the condition records, using tables that
 * pair a name with a getter and a setter. KindOf tells the caller whether a name is a value, an
 * indexed value or an object, and so whether Get and Set or Object should be asked for it. Names
 * that need the document, the line or a nested object are handled by hand before the table is
 * searched. A failed lookup, index check or refused write throws, and KosulScriptGet and
 * KosulScriptSet turn that into a result with a text. The wrappers hold references, so the
 * records, the engine and the line must outlive each object given to the script.
 */
#include "sales_conditions/condition_script_objects.h"

#include <functional>

#include "platform/base/date_time.h"
#include "platform/base/text.h"
#include "sales_conditions/condition_engine.h"
#include "trade/engine/document.h"

namespace {

// These widths cut text written by the script: a code of 10 characters written to Kod keeps its
// first 8.
constexpr int kConditionCodeLength = 8;
constexpr int kStockCodeLength = 35;
constexpr int kGroupValueLength = 50;

// Both bounds are inclusive. When highest is below lowest, as with 0 and -1 for an empty list, no
// index passes.
void IndexAraligiKontrol(int index, int lowest, int highest) {
  if (index < lowest || index > highest)
    throw KosulException("İstenen Index değeri " + QString::number(lowest) + " " + QString::number(highest) +
                         " arasında olmalı");
}

// Since it never returns, the value-returning functions that end with this call need no return
// after it.
[[noreturn]] void Unknown(const QString& name) { throw KosulException("Bilinmeyen özellik: " + name); }

// One row of a name table. The name is kept as a bare pointer, so it must be a string literal or
// live as long as the table.
template <typename Record>
struct Property {
  const char* name;
  // The index is handed to every getter and setter, and those of plain members ignore it.
  std::function<QVariant(const Record&, int index)> get;
  std::function<void(Record&, const QVariant&, int index)> set;  // none: read-only
  bool indexed = false;
};

// Must search the same table as Find, so that a name reported here can also be read there.
template <typename Record>
TKosulMemberKind KindIn(const std::vector<Property<Record>>& table, const QString& name) {
  for (const auto& property : table)
    if (SameText(name, property.name))
      return property.indexed ? TKosulMemberKind::kIndexed : TKosulMemberKind::kValue;
  return TKosulMemberKind::kNone;
}

bool IsOneOf(const QString& name, std::initializer_list<const char*> names) {
  for (const char* known : names)
    if (SameText(name, known)) return true;
  return false;
}

// The reference points into the table passed in. It stays valid after the call because the tables
// here are static.
template <typename Record>
const Property<Record>& Find(const std::vector<Property<Record>>& table, const QString& name) {
  for (const auto& property : table)
    if (SameText(name, property.name)) return property;
  Unknown(name);
}

// A plain member, text cut to its width.
template <typename Record, typename Type>
Property<Record> Member(const char* name, Type Record::* member, int width = 0) {
  return {name, [member](const Record& r, int) { return QVariant::fromValue(r.*member); },
          [member, width](Record& r, const QVariant& v, int) {
            (void)width;
            // The branch is chosen at compile time from the member's type. The last one serves the
            // numeric members: the value goes through double, so 2.9 written to an int is kept as
            // 2 and text that is not a number becomes 0. An empty text written to a character
            // member is stored as T.
            if constexpr (std::is_same_v<Type, QString>)
              r.*member = width > 0 ? v.toString().left(width) : v.toString();
            else if constexpr (std::is_same_v<Type, bool>)
              r.*member = v.toBool();
            else if constexpr (std::is_same_v<Type, QChar>)
              r.*member = v.toString().isEmpty() ? u'T' : v.toString().front();
            else
              r.*member = static_cast<Type>(v.toDouble());
          }};
}

// A date: the script reads a Date, and may write a Date or a day count.
template <typename Record>
Property<Record> DateMember(const char* name, TDateTime Record::* member) {
  return {name, [member](const Record& r, int) { return QVariant(ToQDateTime(r.*member)); },
          [member](Record& r, const QVariant& v, int) {
            // Anything that is not a QDateTime is read as a number and stored as the day count
            // unchanged.
            r.*member =
                v.metaType().id() == QMetaType::QDateTime ? FromQDateTime(v.toDateTime()) : v.toDouble();
          }};
}

// The script counts from 1 and the array from 0. With highest 6, index 6 reaches element 5, while
// 0 and 7 raise the error. The highest index must not exceed the array's length, as nothing else
// guards the access.
template <typename Record, typename Array>
Property<Record> Indexed(const char* name, Array Record::* member, int highest) {
  return {name,
          [member, highest](const Record& r, int i) {
            IndexAraligiKontrol(i, 1, highest);
            return QVariant((r.*member)[i - 1]);
          },
          [member, highest](Record& r, const QVariant& v, int i) {
            // The check comes before the assignment, so a refused index leaves the record
            // unchanged.
            IndexAraligiKontrol(i, 1, highest);
            (r.*member)[i - 1] = v.toDouble();
          },
          true};
}

// The table is built on the first call and shared by all range objects. Its rows hold member
// pointers and not records, so one table serves any record passed to it.
const std::vector<Property<TRangeIskonto>>& RangeProperties() {
  static const std::vector<Property<TRangeIskonto>> table = {
      Member("VarMi", &TRangeIskonto::Varmi),
      {"MiktarMiTutarMi", [](const TRangeIskonto& r, int) { return QVariant(QString(r.MiktarmiTutarmi)); },
       [](TRangeIskonto& r, const QVariant& v, int) {
         const QString text = v.toString();
         // Only the first character is kept, and an empty text counts as T, as for the character
         // members of Member.
         r.MiktarmiTutarmi = text.isEmpty() ? u'T' : text.front();
       }},
      Indexed("Degerler", &TRangeIskonto::Degerler, 3),
      Indexed("Iskler", &TRangeIskonto::Iskler, 6),
      Member("HangiIsk", &TRangeIskonto::HangiIsk),
  };
  return table;
}

const std::vector<Property<TMalFazlasi>>& FreeGoodsProperties() {
  static const std::vector<Property<TMalFazlasi>> table = {
      Member("StokKod", &TMalFazlasi::StokKod, kStockCodeLength),
      Indexed("Miktarlar", &TMalFazlasi::Miktarlar, 2),
      Indexed("Fazlalar", &TMalFazlasi::Fazlalar, 2),
  };
  return table;
}

// The two enumerations travel as integers, and a written number is clamped to the range: 9 written
// to IlaveSekli is stored as 5, and -1 as 0. The rows with a null setter can be read but not
// written, which TKDetayCOM::Set checks.
const std::vector<Property<TKosulDetay>>& DetailProperties() {
  using D = TKosulDetay;
  static const std::vector<Property<D>> table = {
      Member("Kod", &D::Kod, kConditionCodeLength),
      DateMember("BasTarih", &D::BasTarih),
      DateMember("BitTarih", &D::BitTarih),
      Member("StokKodu", &D::StokKodu, kStockCodeLength),
      Member("RaporKodu", &D::RaporKodu, kGroupValueLength),
      Member("Vade", &D::Vade),
      Member("TutarMi", &D::Tutarmi),
      Indexed("IskOranlari", &D::IskOranlari, 6),
      DateMember("FiyatTarihi", &D::FiyatTarihi),
      Member("ListeFiyat", &D::ListeFiyat),
      Member("KalemDovTip", &D::KalemDovTip),
      Member("KalemBrutFiyat", &D::KalemBrutFiyat),
      Member("KalemMBrutFiyat", &D::KalemMFBrutFiyat),
      {"IlaveSekli", [](const D& d, int) { return QVariant(int(d.IlaveSekli)); },
       [](D& d, const QVariant& v, int) { d.IlaveSekli = TIlaveSekli(std::clamp(v.toInt(), 0, 5)); }},
      {"IskToplamSekli", [](const D& d, int) { return QVariant(int(d.IskToplamSekli)); },
       [](D& d, const QVariant& v, int) { d.IskToplamSekli = TIskToplamSekli(std::clamp(v.toInt(), 0, 1)); }},
      DateMember("SabitVadeTar", &D::SabitVadeTar),
      Member("CMHesapDahil", &D::CMHesapDahil),
      Member("CiroIskDahil", &D::CiroIskDahil),
      Member("PesinIskOran", &D::PesinIskOran),
      Member("GecikmeKatSayisi", &D::GecikmeKatSayisi),
      Member("VadeKodu", &D::vadekodu, kConditionCodeLength),
      Member("VadeHangiIsk", &D::VADEHANGIISK),
      Member("VadeIskontoTipi", &D::VADEISKONTOTIPI),
      Member("OlcuBR", &D::OlcuBr),
      Member("MalFIskIliski", &D::MalFIskIliski),
      Member("MalFiskGrupMu", &D::MalFiskGrupMu),
      Member("StokIliski", &D::StokIliski),
      {"FireHangiIsk", [](const D& d, int) { return QVariant(d.FireHangiIsk); }, nullptr},
      {"FireIskontoTipi", [](const D& d, int) { return QVariant(d.FireIskontoTipi); }, nullptr},
  };
  return table;
}

}  // namespace

// The default for types without object properties: any name is refused as unknown.
std::shared_ptr<TKosulScriptObject> TKosulScriptObject::Object(const QString& name, int) const {
  Unknown(name);
}

// Catches Exception and what derives from it; anything else thrown passes through to the caller.
TKosulScriptResult KosulScriptGet(const TKosulScriptObject& object, const QString& name, int index) {
  try {
    return {true, object.Get(name, index), {}};
  } catch (const Exception& error) {
    return {false, {}, error.Message()};
  }
}

TKosulScriptResult KosulScriptSet(TKosulScriptObject& object, const QString& name, const QVariant& value,
                                  int index) {
  try {
    object.Set(name, value, index);
    // The empty braces give a successful result, because ok starts as true.
    return {};
  } catch (const Exception& error) {
    return {false, {}, error.Message()};
  }
}

TKosulMemberKind TKRangeIskontoCOM::KindOf(const QString& name) const {
  return KindIn(RangeProperties(), name);
}

TKosulMemberKind TKMalFazlasiCOM::KindOf(const QString& name) const {
  return KindIn(FreeGoodsProperties(), name);
}

// The names listed by hand are not in the detail table. They must be kept in step with Object and
// Get, or a name would be reported as missing although it can be read, or the reverse.
TKosulMemberKind TKDetayCOM::KindOf(const QString& name) const {
  if (IsOneOf(name, {"MalFazlasi", "DetayRangeIskonto", "EkKosulDetayRangeIskonto"}))
    return TKosulMemberKind::kObject;
  if (IsOneOf(name,
              {"BelgeCariKodu", "BelgeNumarasi", "BelgeTarihi", "BelgeKod1", "BelgeKod2", "BelgeTipi",
               "BelgeTeslimCariKodu", "BelgeKosVadeGun", "KalemStokKodu", "KalemYapKod", "KalemMiktar"}))
    return TKosulMemberKind::kValue;
  return KindIn(DetailProperties(), name);
}

TKosulMemberKind TKDetaylarCOM::KindOf(const QString& name) const {
  if (SameText(name, "DetaySayisi")) return TKosulMemberKind::kValue;
  if (SameText(name, "Detay")) return TKosulMemberKind::kIndexedObject;
  if (SameText(name, "SonucDetay")) return TKosulMemberKind::kObject;
  return TKosulMemberKind::kNone;
}

QVariant TKRangeIskontoCOM::Get(const QString& name, int index) const {
  return Find(RangeProperties(), name).get(FData, index);
}

void TKRangeIskontoCOM::Set(const QString& name, const QVariant& value, int index) {
  // The setter is called without a check, which holds because each row of this table has one.
  // Calling an empty std::function would throw std::bad_function_call.
  Find(RangeProperties(), name).set(FData, value, index);
}

QVariant TKMalFazlasiCOM::Get(const QString& name, int index) const {
  return Find(FreeGoodsProperties(), name).get(FData, index);
}

void TKMalFazlasiCOM::Set(const QString& name, const QVariant& value, int index) {
  Find(FreeGoodsProperties(), name).set(FData, value, index);
}

// The Belge names read the header of the engine's document and the Kalem names listed here read
// the line; other names go to the detail table. The index matters only for the table's indexed
// rows.
QVariant TKDetayCOM::Get(const QString& name, int index) const {
  const TUstBilgiler* header = FKosul.RefGnlFat() ? &FKosul.RefGnlFat()->Ust : nullptr;
  // Without a document, or without a line in the next helper, the result is an invalid QVariant
  // and not an error, so a script receives an empty value.
  const auto document = [&](auto read) { return header ? QVariant(read(*header)) : QVariant(); };
  const auto line = [&](auto read) { return FKalem ? QVariant(read(*FKalem)) : QVariant(); };
  if (SameText(name, "BelgeCariKodu")) return document([](const TUstBilgiler& h) { return h.Cari.Kod; });
  if (SameText(name, "BelgeNumarasi"))
    return document([](const TUstBilgiler& h) { return QString(h.FatIrs_No); });
  if (SameText(name, "BelgeTarihi"))
    return document([](const TUstBilgiler& h) { return ToQDateTime(h.Tarih); });
  if (SameText(name, "BelgeKod1")) return document([](const TUstBilgiler& h) { return QString(h.Kod1); });
  if (SameText(name, "BelgeKod2")) return document([](const TUstBilgiler& h) { return QString(h.Kod2); });
  if (SameText(name, "BelgeTipi"))
    return document([](const TUstBilgiler& h) { return QString(KindLetter(h.FtIrSip)); });
  if (SameText(name, "BelgeTeslimCariKodu"))
    return document([](const TUstBilgiler& h) { return h.TesCari.Kod; });
  if (SameText(name, "BelgeKosVadeGun")) return document([](const TUstBilgiler& h) { return h.KosVadeGunu; });
  if (SameText(name, "KalemStokKodu")) return line([](const TGnlKalem& l) { return QString(l.STra_KOD); });
  if (SameText(name, "KalemYapKod")) return line([](const TGnlKalem& l) { return QString(l.Yapkod); });
  if (SameText(name, "KalemMiktar")) return line([](const TGnlKalem& l) { return l.STra_GCMIK; });
  return Find(DetailProperties(), name).get(FData, index);
}

void TKDetayCOM::Set(const QString& name, const QVariant& value, int index) {
  // Tested before the name is looked up, so on a read-only detail even an unknown name gives this
  // message.
  if (FReadOnly) throw KosulException("Ek koşul detay bilgisine sahip nesnede bilgiler düzeltilemez");
  // The document and line names are absent from this table, so writing one of them ends as an
  // unknown property.
  const auto& property = Find(DetailProperties(), name);
  if (!property.set) throw KosulException("Salt okunur özellik: " + name);
  property.set(FData, value, index);
}

// The shared pointer owns only the wrapper. The nested record still belongs to the detail, and a
// write through the wrapper changes that detail directly.
std::shared_ptr<TKosulScriptObject> TKDetayCOM::Object(const QString& name, int) const {
  if (SameText(name, "MalFazlasi")) return std::make_shared<TKMalFazlasiCOM>(FData.MalFazlasi);
  if (SameText(name, "DetayRangeIskonto"))
    return std::make_shared<TKRangeIskontoCOM>(FData.DetayRangeIskonto);
  if (SameText(name, "EkKosulDetayRangeIskonto"))
    return std::make_shared<TKRangeIskontoCOM>(FData.EkKosulDetayRangeIskonto);
  Unknown(name);
}

QVariant TKDetaylarCOM::Get(const QString& name, int) const {
  // Detay counts from 0, so with a count of 3 the valid indexes are 0 to 2.
  if (SameText(name, "DetaySayisi")) return int(FList.size());
  Unknown(name);
}

// Neither the count nor the objects can be replaced, so each name is refused. Changes to the
// result go through the object that SonucDetay returns.
void TKDetaylarCOM::Set(const QString& name, const QVariant&, int) {
  throw KosulException("Salt okunur özellik: " + name);
}

std::shared_ptr<TKosulScriptObject> TKDetaylarCOM::Object(const QString& name, int index) const {
  if (SameText(name, "Detay")) {
    IndexAraligiKontrol(index, 0, int(FList.size()) - 1);
    // The wrapper refers to the element inside the vector, so growing or clearing the list while a
    // script still holds it would leave the reference dangling. The last argument makes its Set
    // refuse, unlike that of the result below.
    return std::make_shared<TKDetayCOM>(FKalem, FKosul, FList[index], true);
  }
  if (SameText(name, "SonucDetay")) return std::make_shared<TKDetayCOM>(FKalem, FKosul, FResultDetay, false);
  Unknown(name);
}
