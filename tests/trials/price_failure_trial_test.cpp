#include <QApplication>

#include "controls/grids/list_grid.h"
#include "core/baselib/messages.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "platform/base/date_time.h"
#include "stock/pricing/lists/price_list_editor.h"
#include "stock/pricing/screens/card_quick_change.h"
#include "stock/pricing/screens/price_list_copy.h"
#include "stock/pricing/screens/quick_change.h"
#include "tests/trials/write_trial.h"

namespace {

constexpr int kPriceLists = 354;
constexpr int kSaved = 2132;

int FieldOf(const std::vector<QuickField>& fields, const QString& name) {
  for (int i = 0; i < int(fields.size()); ++i)
    if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

TDateTime ThisYear(int month, int day) { return EncodeDate(ToQDate(Today()).year(), month, day); }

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

// The price-list screen of the stock module.
class PriceWrites : public FailingWrites {
 protected:
  // A new detailed sales list of the demo, made at the head office on the price-list screen from its GENEL
  // list ten percent dearer, for two stocks in every branch, and saved from its save menu; what the save
  // sends counts.
  Outcome SavedList(const Arm& arm) {
    ScreenDriver screen = Open(kPriceLists);
    // The code typed is completed to the series' next number, under which no list is stored yet.
    screen.Fill("neFiyatListeKod", "KAMP");
    screen.Press(Qt::Key_Tab);
    screen.Fill({{"cmbFiyatTipi", QString::number(lftSatis)},
                 {"dtBasTar", ToQDate(ThisYear(3, 1)).toString("dd.MM.yyyy")},
                 {"chkFiyatKaynakListedenGetir", true},
                 {"cmbKaynakFiyatTipi", QString::number(lftSatis)},
                 {"neKaynakFiyatListeKod", "GENEL0000000001"},
                 {"chkFiyatDegistirilsin", true},
                 {"cmbHesaplamaTipi", QString::number(fhtYuzdeArttir)},
                 {"neHesaplamaDeger", 10}});
    screen.Click("btnIleri");
    screen.Click("tbSubeTumunuSec");
    screen.Click("btnIleri");
    screen.Click("tbKayitlariGetir");
    screen.Click("tbStokTumunuKaldir");
    auto& stocks = screen.Get<TKavrelCxGrid>("cxStokSecim");
    for (int record = 0; record < stocks.RecordCount(); ++record) {
      if (stocks.CellText(record, 1) != "BAK-001" && stocks.CellText(record, 1) != "BAK-005") continue;
      screen.Focus("cxStokSecim");
      stocks.FocusRecord(record);
      screen.Press(Qt::Key_Space);
    }
    if (stocks.CheckedRecords(0).size() != 2) return {false, {"the stocks were not chosen"}};
    screen.Click("btnIleri");
    const int shown = int(messages.Notices().size());
    arm();
    // Kaydet opens its menu, whose first item saves every row; the save runs beside the screen.
    screen.Press(Qt::Key_K, Qt::AltModifier);
    screen.WaitUntil([] { return QApplication::activePopupWidget() != nullptr; });
    screen.Press(Qt::Key_Down);
    screen.Press(Qt::Key_Return);
    screen.WaitUntil(
        [&] { return screen.IsEnabled("pcStokFiyatYonetim") && messages.Notices().size() > shown; });
    return {testing::Value(messages, Showed(kStock, kSaved)), {}};
  }
};

}  // namespace

TEST_F(PriceWrites, APriceListSavedFromItsScreen) {
  Try({"price list saved", [](Company&) {}, [this](Company&, const Arm& arm) { return SavedList(arm); },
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
  EXPECT_THAT(messages, ShowedText("The test refused this row."));
  EXPECT_EQ(Difference(Picture(*company), before), "");
}
