/*
 * Loads the definitions of a table's user-defined fields and answers lookups and checks on them.
 * ReadKulAlanFields clears the list, then Of turns each row into a field and KulAlanEkle appends
 * it with its fixed values. The fields lie in a deque, so pointers and references to them survive
 * further appending but not ClearKulAlanlar, which a new read also calls.
 */
#include "controls/user_fields/user_field.h"

#include "core/baselib/sql_dialect.h"
#include "database/dataset/xquery.h"
#include "platform/base/text.h"

namespace {

// Indexed by TCRMCustomField, so the order must follow the enum: CustFldTamSay is 2 and finds the
// ftInteger entry.
constexpr TCRMCustFieldInfo kFieldKinds[] = {
    {ftString, 2, 160}, {ftString, 0, 161},   {ftInteger, 4, 162},
    {ftFloat, 8, 163},  {ftSmallint, 1, 164}, {ftDateTime, -1, 165},
};

// Indexed by TCRMCustomCtrl in the same way: CustCtrlMemo is 4 and finds "TDBMemo".
constexpr TCRMCustCtrlInfo kEditorKinds[] = {
    {"TKavComboBox", CustCtrlCombo, 166}, {"TDBNedit", CustCtrlEdit, 167},
    {"TDBCheckBox", CustCtrlChBox, 168},  {"TDBRadioGroup", CustCtrlRadioGrp, 169},
    {"TDBMemo", CustCtrlMemo, 170},       {"TDBCheckListBox", CustCtrlChListBox, 2622},
};

// Zero counts as empty for integers and floats, and so does a date at or below 0. A type outside
// these groups is never empty.
bool IsEmpty(const TField& field) {
  const TFieldType type = field.DataType();
  if (IsStringType(type)) return field.AsString().isEmpty();
  if (type == ftInteger || IsFloatType(type)) return field.AsFloat() == 0;
  return IsDateType(type) && field.AsDateTime() <= 0;
}

}  // namespace

// Of casts ALANTIPI without a check, so a stored 9 gets as far as this range test and is answered
// with the CustFldKarDiz entry.
const TCRMCustFieldInfo& CRMCustomFieldInfo(TCRMCustomField kind) {
  return kFieldKinds[kind >= 0 && kind < std::ssize(kFieldKinds) ? kind : CustFldKarDiz];
}

const TCRMCustCtrlInfo& CRMCustomCtrlInfo(TCRMCustomCtrl kind) {
  return kEditorKinds[kind >= 0 && kind < std::ssize(kEditorKinds) ? kind : CustCtrlEdit];
}

int TCRMKulAlanNesne::AlanItemEkle(const QString& value) {
  // Trimming serves the test only; " A " is stored with its spaces.
  if (value.trimmed().isEmpty()) return -1;
  AlanItemList.append(value);
  return AlanItemCount() - 1;
}

void TCRMKulAlanListe::ReadKulAlanFields(const QString& definitions, const QString& assignments,
                                         const QString& value_view, const QString& table, bool for_web) {
  ClearKulAlanlar();
  // The condition matches no row: the query is run for its column names alone.
  const TXQuery columns("SELECT * FROM " + value_view + " WHERE 1=2");
  // Table names cannot be parameters, so they are joined into the text, while the table looked for
  // goes in as $0. For the web, only assignments with C_YEDEK2 'E' remain.
  const QString sql =
      "SELECT A.ALANADI, A.ALANTIPI, A.BASLIK, A.COMPONENTTIP, T.GOSTERSIRASI, T.ZORUNLU, A.ONDEGER, "
      "T.C_YEDEK1 CIZGILIMI, A.UZUNLUK FROM " +
      definitions + " A, " + assignments + " T WHERE T.TABLOADI=$0 AND T.AKTIF='E' AND A.ALANADI=T.ALANADI" +
      (for_web ? " AND " + SQLIsNull("T.C_YEDEK2", ftString) + "='E'" : QString()) +
      " ORDER BY T.GOSTERSIRASI";
  // A definition whose column the value view lacks is left out, so later reads of that column from
  // the view do not fail.
  for (const auto& row : TXQuery(sql, table))
    if (columns.FindField(row["ALANADI"].AsString())) KulAlanEkle(TCRMKulAlanNesne::Of(row), Values::kLoad);
}

// The row must carry all eight columns, with the line flag under the alias CIZGILIMI. Groups,
// links and the special lookup are not read here and keep their defaults.
TCRMKulAlanNesne TCRMKulAlanNesne::Of(const TDataSet& row) {
  return {.AlanAdi = row["ALANADI"].AsString(),
          .AlanTipi = TCRMCustomField{row["ALANTIPI"].AsInteger()},
          .Baslik = row["BASLIK"].AsString(),
          .EkranKontrolTipi = TCRMCustomCtrl{row["COMPONENTTIP"].AsInteger()},
          .OnDeger = row["ONDEGER"].AsString(),
          .Zorunlu = row["ZORUNLU"].IsYes(),
          .Uzunluk = row["UZUNLUK"].AsInteger(),
          .Cizgili = row["CIZGILIMI"].IsYes()};
}

// Fixed values are appended in their GOSTERSIRASI order, and blank ones are dropped by
// AlanItemEkle.
TCRMKulAlanNesne& TCRMKulAlanListe::KulAlanEkle(TCRMKulAlanNesne field, Values fixed_values) {
  if (fixed_values == Values::kLoad)
    for (const QString& value : QueryStrings(
             SQLWithNoLock("SELECT DEGER FROM TBLCRMYENIALANDEGER WHERE ALANADI = $0 ORDER BY GOSTERSIRASI"),
             field.AlanAdi))
      field.AlanItemEkle(value);
  return fields_.emplace_back(std::move(field));
}

TCRMKulAlanNesne* TCRMKulAlanListe::GetKulAlanNesne(int index) {
  return index >= 0 && index < Count() ? &fields_[index] : nullptr;
}

// An empty name finds nothing; of several fields whose names differ only in case, the last wins.
TCRMKulAlanNesne* TCRMKulAlanListe::GetKulAlanByName(const QString& name) {
  TCRMKulAlanNesne* last = nullptr;
  for (TCRMKulAlanNesne& field : fields_)
    if (!name.isEmpty() && SameText(field.AlanAdi, name)) last = &field;
  return last;
}

// An unknown name and a field without data both give an empty text.
QString TCRMKulAlanListe::GetKulAlanDataByName(const QString& name) {
  const TCRMKulAlanNesne* field = GetKulAlanByName(name);
  return field ? field->Veri : QString();
}

void TCRMKulAlanListe::SetKulAlanDataByName(const QString& name, const QString& value) {
  if (TCRMKulAlanNesne* field = GetKulAlanByName(name)) field->Veri = value;
}

// Fields without a group are never members. Titles are trimmed on both sides, so "Adres " and "
// Adres" are one group.
std::vector<TCRMKulAlanNesne*> TCRMKulAlanListe::GetGroupKulAlanlar(const QString& group) {
  std::vector<TCRMKulAlanNesne*> members;
  for (TCRMKulAlanNesne& field : fields_)
    if (field.GrupKullanimVar() && field.GrupBaslik.trimmed() == group.trimmed()) members.push_back(&field);
  return members;
}

bool TCRMKulAlanListe::ZorunluAlanVar() const {
  return std::ranges::any_of(fields_, &TCRMKulAlanNesne::Zorunlu);
}

bool TCRMKulAlanListe::OndegerAlanVar() const {
  return std::ranges::any_of(fields_, &TCRMKulAlanNesne::OndegerVar);
}

QString TCRMKulAlanListe::Alanlar() const {
  QStringList names;
  for (const TCRMKulAlanNesne& field : fields_) names.append(field.AlanAdi);
  return names.join(',');
}

// The row must have a column for each required field. The index fits GetKulAlanNesne, so a caller
// can get at the field's caption and editor.
int TCRMKulAlanListe::ControlEkFieldsBeforeInsert(const TDataSet& row) const {
  for (int index = 0; index < Count(); ++index)
    if (fields_[index].Zorunlu && IsEmpty(row[fields_[index].AlanAdi])) return index;
  return -1;
}
