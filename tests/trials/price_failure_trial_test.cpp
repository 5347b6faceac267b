#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "platform/base/date_time.h"
#include "stock/pricing/lists/price_list_editor.h"
#include "stock/pricing/screens/card_quick_change.h"
#include "stock/pricing/screens/price_list_copy.h"
#include "stock/pricing/screens/quick_change.h"
#include "tests/trials/write_trial.h"

namespace {

using PriceWrites = FailingWrites;

int FieldOf(const std::vector<QuickField>& fields, const QString& name) {
  for (int i = 0; i < int(fields.size()); ++i)
    if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

TDateTime ThisYear(int month, int day) { return EncodeDate(ToQDate(Today()).year(), month, day); }

// A new detailed sales list of the demo, made at the head office from its GENEL list ten percent dearer, as
// the pages of the price-list screen fill the editor, for two stocks in every branch.
Outcome SavedList(const Arm& arm) {
  PriceListEditor editor;
  // The code typed is completed to the series' next number, under which no list is stored yet.
  editor.LoadByCode("KAMP");
  editor.LoadByCode(editor.Options().FiyatListeKodu);
  PriceListOptions& o = editor.Options();
  o.FiyatTipi = lftSatis;
  o.BasTar = ThisYear(3, 1);
  o.KaynakListedenGetir = true;
  o.KaynakFiyatTipi = lftSatis;
  o.KaynakFiyatListeKodu = "GENEL0000000001";
  o.FiyatlarDegistirilsin = true;
  o.HesaplamaTipi = fhtYuzdeArttir;
  o.HesaplamaDeger = 10;
  if (editor.CheckOptions() != MissingOption::kNone) return {false, {"options"}};
  editor.BuildFiyatMas();
  editor.LoadSubeler();
  for (auto& branch : editor.SubeRows()) branch->Secim = true;
  editor.CollectSubeSecim();
  editor.LoadStoklar({});
  for (auto& stock : editor.StokRows())
    stock->Secim = stock->StokKodu == "BAK-001" || stock->StokKodu == "BAK-005";
  editor.CollectStokSecim();
  editor.LoadFiyatlar();
  arm();
  const bool saved = editor.SaveFiyatlar(fksHepsi);
  if (saved) return {true, {}};
  return {false, {editor.LastError()}};
}

// The demo's cards of group BAKLIYAT sell for their purchase price and 30 %, rounded to ten kuruş.
Outcome CardsChanged(const Arm& arm) {
  QuickChange change = StockQuickChange(0);
  change.restrictions.push_back(
      {.field = FieldOf(change.restriction_fields, "GRUP_KODU"), .value1 = "BAKLIYAT"});
  change.changes.push_back({.field = FieldOf(change.change_fields, "SATIS_FIAT1"),
                            .based_on = FieldOf(change.change_fields, "ALIS_FIAT1"),
                            .calculation = qkPercent,
                            .constant = "30",
                            .rounding = qrNone,
                            .step = "C-0.1"});
  arm();
  return {change.Change(), {}};
}

// BAK-003 already has a sales price on the first of April, which a copy changes.
void AprilPrice(Company& company) {
  company.Insert("TBLSTOKFIAT", {{"STOKKODU", "BAK-003"},
                                 {"A_S", "S"},
                                 {"BASTAR", QString("%1-04-01").arg(ToQDate(Today()).year())},
                                 {"FIYAT1", 85},
                                 {"SUBE_KODU", -1}});
}

// The demo's sales prices of the first of January copied to the first of April, 8 % dearer; with
// `delete_first` the April prices make way for the copy.
Outcome ListCopied(const Arm& arm, bool delete_first) {
  QuickChange change = PriceListQuickChange();
  change.changes.push_back(
      {.field = 0, .based_on = 0, .calculation = qkMultiply, .constant = "1.08", .step = "B-0.01"});
  arm();
  HizliFiyatListesiDegistir(change, {.old_side = u'S',
                                     .old_start = ThisYear(1, 1),
                                     .new_side = u'S',
                                     .new_start = ThisYear(4, 1),
                                     .delete_first = delete_first});
  return {true, {}};
}

}  // namespace

TEST_F(PriceWrites, APriceListSavedFromItsScreen) {
  Try({"price list saved", [](Company&) {}, [](Company&, const Arm& arm) { return SavedList(arm); },
       Company::kDemo});
}

TEST_F(PriceWrites, AQuickChangeOfTheCards) {
  Try({"quick change of the cards' prices",
       [](Company& company) { company.Execute("UPDATE TBLSTSABIT SET UPDATE_KODU = NULL"); },
       [](Company&, const Arm& arm) { return CardsChanged(arm); }, Company::kDemo});
}

TEST_F(PriceWrites, AQuickChangeOfAPriceList) {
  for (const auto& [name, delete_first] : {std::pair{"quick change of a price list", false},
                                           std::pair{"quick change of a price list over its new date", true}})
    Try({name, AprilPrice, [delete_first](Company&, const Arm& arm) { return ListCopied(arm, delete_first); },
         Company::kDemo});
}

// The rows of a list go to the database in one batch: the refusal of its second row takes the first back.
TEST_F(PriceWrites, APriceListWhoseSecondRowIsRefusedStoresNone) {
  NewCompany(Company::kDemo)
      .Execute(
          "CREATE TRIGGER TR_TRIAL_REFUSAL ON TBLSTOKFIAT AFTER INSERT AS\n"
          "  IF EXISTS (SELECT 1 FROM inserted WHERE STOKKODU = 'BAK-005')\n"
          "    RAISERROR('The test refused this row.', 16, 1)");
  const QStringList before = Picture(*company);
  const Outcome outcome = SavedList([] {});
  EXPECT_EQ(outcome.done, false);
  EXPECT_THAT(outcome.listed.join(' ').toStdString(), testing::HasSubstr("The test refused this row."));
  EXPECT_EQ(Difference(Picture(*company), before), "");
}
