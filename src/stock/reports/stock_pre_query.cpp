/*
 * Builds the page of quick restrictions of the stock reports and turns what is entered there into
 * conditions on the stocks. OwnPages creates the controls and binds them to QuickEdits, which the
 * other methods dereference without a check, so the pages must exist before any of them is called.
 * KolayKisitlar gives the entries as restrictions on columns of STOKANA, addressed by position,
 * while KisitStokKoduGrupKoduKod1Kod2 writes them into a query as SQL on STSABIT. The tables of
 * edits, lookups, buttons and hints are joined by index alone, so a change of order in one must be
 * made in all.
 */
#include "stock/reports/stock_pre_query.h"

#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/baselib/versions.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"
#include "platform/base/text.h"
#include "reporting/data/report_clauses.h"
#include "stock/variants/code_frame.h"
#include "stock/variants/query_frame.h"
#include "stock/variants/variant_sql.h"

namespace {

namespace msg {
constexpr int kQuickRestrictions = -90354;
constexpr int kOnlyConfigurable = -90355;
constexpr int kWarehouseTotals = -97464;
}  // namespace msg

// The captions of the stock view's columns, in their order.
std::vector<int> FieldCaptionMessages() {
  // The position in this list is what the field constants below count. The first 13 numbers take
  // places 0 to 12, so 1553 is at 7 and 1554 at 8, and the last number, 1979, comes to place 158.
  // A number inserted anywhere moves all the places after it.
  std::vector<int> numbers = {1550, 1906, 1907, 1551, 1908, 1552, 553, 1553, 1554, 1555, 1749, 1751, 1753};
  const auto range = [&numbers](int first, int last) {
    for (int number = first; number <= last; ++number) numbers.push_back(number);
  };
  range(1556, 1566);
  numbers.push_back(1839);
  range(1567, 1627);
  range(1638, 1685);
  range(1909, 1912);
  range(1686, 1693);
  numbers.insert(numbers.end(),
                 {1895, 550, 1526, 1516, 1517, 1391, 2078, 2083, 2084, 2079, 2085, 2086, 1979});
  return numbers;
}

// The places of the quick restrictions' fields among those columns.
constexpr int kStockCodeField = 0;
// Codes 1 to 5 take the places 8 to 12, directly after the group code, which lets KolayKisitlar
// compute the place from the edit's index.
constexpr int kGroupCodeField = 7;
constexpr int kCode1Field = 8;
constexpr int kConfigurableField = 158;

struct QuickEdit {
  const char* name;
  const char* column;  // of STSABIT
  int label;
};

// Index 0 is the stock code, 1 the group code and 2 to 6 the codes 1 to 5. KolayKisitlar and
// OwnPages treat some of these indexes specially, so the order is fixed.
constexpr QuickEdit kQuickEdits[] = {
    {"Stok_kodu_edit", "STOK_KODU", 506},
    {"Grup_Kodu", "GRUP_KODU", 521},
    {"Kod1", "KOD_1", -1813},
    {"kod2", "KOD_2", -1816},
    {"kod3", "KOD_3", 2282},
    {"kod4", "KOD_4", 2283},
    {"kod5", "KOD_5", 2284},
};

// The lookup of each edit after the stock code's: group code, then codes 1 to 5.
const LookupRequest kCodeLookups[] = {
    {"STGRUP", {{"GRUP_KOD", 521}, {"GRUP_ISIM", 828}}, 495},
    {"STOKKOD1", {{"GRUP_KOD", -1813}, {"GRUP_ISIM", -1814}}, -1815},
    {"STOKKOD2", {{"GRUP_KOD", -1816}, {"GRUP_ISIM", -1817}}, -1818},
    {"STOKKOD3", {{"GRUP_KOD", 2282}, {"GRUP_ISIM", 2286}}, 2285},
    {"STOKKOD4", {{"GRUP_KOD", 2283}, {"GRUP_ISIM", 2288}}, 2287},
    {"STOKKOD5", {{"GRUP_KOD", 2284}, {"GRUP_ISIM", 2290}}, 2289},
};
const LookupRequest kStockLookup{"STSABIT", {{"STOK_KODU", 506}, {"STOK_ADI", 507}}, 498};

// One button for each quick edit in the same order, the stock code's included, whereas
// kCodeLookups starts at the group code and is read with index - 1.
constexpr const char* kLookupButtons[] = {"srok_kodu_reh", "grup_kodu_reh", "Kod1Reh", "Kod2Reh",
                                          "Kod3Reh",       "Kod4Reh",       "Kod5Reh"};

// The hints of those buttons are texts of the report library's module.
constexpr int kHintModule = 16;
constexpr int kLookupHints[] = {614, 341, 2507, 2508, 2509, 2510, 2511};

// A choice of several in the lookup, which stands as it is. A draft may come from anyone, so it must be
// made of literals.
bool IsList(const QString& text) { return LiteralsOf(text, RestrictionKind::kInList).has_value(); }

// An index into kQuickEdits: 4, 5 and 6 are kod3, kod4 and kod5.
constexpr int kFirstOptionalCode = 4;  // codes 3 to 5 need database version 3.0.6

}  // namespace

QStringList StockFieldCaptions() {
  QStringList captions;
  for (const int number : FieldCaptionMessages()) captions.append(GetMessageText(number));
  return captions;
}

// Goes by the dataset's own fields, so the order of the table below has no effect on the result.
// Names are compared in upper case, and a field that isn't found keeps its name as the dataset
// spells it.
QStringList StockTotalsFieldCaptions(const TDataSet& dataset) {
  static const std::pair<const char*, int> kCaptions[] = {
      {"STOK_KODU", 506},      {"STOK_ADI", 507},       {"GRUP_KODU", 521},      {"KOD_1", 522},
      {"KOD_2", 523},          {"KOD_3", 1749},         {"KOD_4", 1751},         {"KOD_5", 1753},
      {"SATICI_KODU", 518},    {"FIYATKODU", 1202},     {"OLCU_BR1", 580},       {"OLCU_BR2", 581},
      {"OLCU_BR3", 582},       {"PAY_1", 583},          {"PAYDA_1", 584},        {"PAY2", 585},
      {"PAYDA2", 586},         {"FIAT_BIRIMI", 516},    {"KDV_ORANI", 1198},     {"SATIS_FIAT1", 1113},
      {"SATIS_FIAT2", 1114},   {"SATIS_FIAT3", 1115},   {"SATIS_FIAT4", 1116},   {"ALIS_FIAT1", 676},
      {"DOV_ALIS_FIAT", 715},  {"DOV_SATIS_FIAT", 716}, {"SUBE_KODU", 1588},     {"DEPO_KODU", 556},
      {"TOP_GIRIS_MIK", 1580}, {"TOP_CIKIS_MIK", 1581}, {"TOP_GIRIS_TUT", 1582}, {"TOP_CIKIS_TUT", 1583},
      {"BAKIYE_MIK", 1591},    {"BAKIYE_TUT", 1678}};
  QStringList captions;
  for (const TField* field : dataset.Fields()) {
    const QString name = AsciiUpper(field->FieldName());
    const auto known =
        std::ranges::find_if(kCaptions, [&name](const auto& entry) { return name == entry.first; });
    captions << (known == std::end(kCaptions) ? field->FieldName() : GetMessageText(known->second));
  }
  return captions;
}

// With 2 decimals the format is "#,##0.00"; with 0 or a negative number it is "#,##0", without a
// decimal point.
QString StokRapSayiFormati(int decimals) {
  return decimals > 0 ? "#,##0." + QString(decimals, '0') : QString("#,##0");
}

// Both views take the same list of captions. Restrictions that name STOKANA fit STOKANAESNEK as
// well, because StockViewName gives that view the alias STOKANA in the FROM clause.
TStokRap_OnSorguForm::TStokRap_OnSorguForm(const FormOrigin& origin, StockView view) : TOnSorguForm(origin) {
  SetFieldSource(view == kVariants ? "STOKANAESNEK" : "STOKANA", StockFieldCaptions());
  // The reports name either view STOKANA.
  stquery.TableName = "STOKANA";
}

void TStokRap_OnSorguForm::SetStockCode(const QString& code) { QuickEdits[0]->SetText(code); }

bool TStokRap_OnSorguForm::GetEsnekVarmi() const { return UsesVariantCodes() && GV().EsnekYapVarMi; }

void TStokRap_OnSorguForm::CheckChoices() const {
  TOnSorguForm::CheckChoices();
  if (ReadsWarehouseTotals() && Data.Restricts("DEPO_KODU")) RaiseWarning(msg::kWarehouseTotals);
}

// A restriction that isn't active comes back as an empty string, so callers can test for emptiness
// alone. The early return keeps FrYapKod untouched when the variants take no part.
QString TStokRap_OnSorguForm::YapKodKisit() const {
  if (!GetEsnekVarmi()) return {};
  const QString restriction = FrYapKod->YapKodKisit();
  return EsnekYapAktifMi(restriction) ? restriction : QString();
}

std::vector<PageNode> TStokRap_OnSorguForm::OwnPages() {
  std::vector<FieldEntry> fields;
  for (int index = 0; const QuickEdit& quick : kQuickEdits) {
    // A code that the database version lacks is hidden and not left out, since the loops over
    // QuickEdits go through all seven.
    const bool offered = index < kFirstOptionalCode || IsVersionAtLeast(3, 0, 6);
    EditNode edit = Edit(quick.name).Width(20).As(QuickEdits[index]).Visible(offered);
    if (index == 0)
      edit.Lookup(kStockLookup, kLookupButtons[0]);
    else
      edit.Lookup(kCodeLookups[index - 1], kLookupButtons[index]);
    // The index is captured by value, because the loop goes on changing it and the control may be
    // set up later.
    edit.With([index](TCustomEdit& control) {
      if (auto* button = control.findChild<QWidget*>(kLookupButtons[index]))
        button->setToolTip(GetModulMessageText(kLookupHints[index], kHintModule));
    });
    fields.push_back({Label(quick.label), edit});
    ++index;
  }
  fields.push_back(
      {Check("cbSadeceEsnekStok", msg::kOnlyConfigurable).As(cbSadeceEsnekStok).Visible(GV().EsnekYapVarMi)});
  // The frame depends on GetEsnekVarmi, which also asks the report, while the check box above
  // needs only the module's setting.
  fields.push_back({VariantLabel(),
                    Use(new TFrYapKodSorgula(false)).Name("FrYapKod").As(FrYapKod).Visible(GetEsnekVarmi())});
  std::ranges::move(QuickPageFields(), std::back_inserter(fields));
  std::vector<PageNode> pages{Page(msg::kQuickRestrictions, Column{Fields(fields), Spacer()})
                                  .Name("GenelKisit_TSheet")
                                  .As(GenelKisit_TSheet)};
  return pages;
}

std::vector<RestrictionEntry> TStokRap_OnSorguForm::KolayKisitlar() const {
  std::vector<RestrictionEntry> entries;
  for (int index = 0; index < std::ssize(QuickEdits); ++index) {
    const QString text = QuickEdits[index]->Text();
    if (text.trimmed().isEmpty()) continue;
    // With STOKRAPORLIKE the stock code is a prefix: "AB" becomes LIKE 'AB%' and finds AB1 and
    // ABC. Without it the code must match exactly.
    if (index == 0 && GetPrgParamBool("STOK", "STOKRAPORLIKE"))
      entries.push_back({kStockCodeField, RestrictionKind::kLike, SQLQuotedStr(text + '%')});
    else if (index == 0)
      entries.push_back({kStockCodeField, RestrictionKind::kEqual, SQLQuotedStr(text)});
    else
      entries.push_back({index == 1 ? kGroupCodeField : kCode1Field + index - 2,
                         IsList(text) ? RestrictionKind::kInList : RestrictionKind::kEqual,
                         IsList(text) ? text : SQLQuotedStr(text)});
  }
  if (GV().EsnekYapVarMi && cbSadeceEsnekStok->Checked())
    entries.push_back({kConfigurableField, RestrictionKind::kEqual, SQLQuotedStr("E")});
  return entries;
}

bool TStokRap_OnSorguForm::KlasikKisitVarMi() const {
  return std::ranges::any_of(QuickEdits, [](const TCustomEdit* edit) { return !edit->Text().isEmpty(); }) ||
         cbSadeceEsnekStok->Checked();
}

// The stock code is handled like the other edits here: a list gives IN, and STOKRAPORLIKE isn't
// consulted.
void TStokRap_OnSorguForm::KisitStokKoduGrupKoduKod1Kod2(TXQuery& query, bool put_and) const {
  // Captures put_and by reference, so only the first condition can open with WHERE. With put_and
  // false, stock A1 and group G give "WHERE (STSABIT.STOK_KODU = 'A1')" and then "AND
  // (STSABIT.GRUP_KODU = 'G')".
  const auto add = [&](const QString& condition) {
    query.AddSQL((put_and ? "AND " : "WHERE ") + condition);
    put_and = true;
  };
  for (int index = 0; index < std::ssize(QuickEdits); ++index) {
    const QString text = QuickEdits[index]->Text();
    if (text.trimmed().isEmpty()) continue;
    const QString column = QString("STSABIT.") + kQuickEdits[index].column;
    add(IsList(text) ? '(' + column + " IN " + text + ')' : '(' + column + " = " + SQLQuotedStr(text) + ')');
  }
  if (cbSadeceEsnekStok->Checked()) add("(STSABIT.YAPILANDIR =" + SQLQuotedStr("E") + ')');
}
