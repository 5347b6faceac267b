/*
 * Edits the units of a stock card: three fixed ones in the card's own fields, two selectable ones
 * that the card stores as keys of unit rows, and the rows themselves in STBIRIM. The rows go
 * through the query rows_, whose hooks, set in Prepare, fill in the key, check the values and wrap
 * each write in a transaction. CardChanged shows the selectable units and then rebuilds the list
 * for the price unit, which draws on their names. Load opens the rows for the card's code.
 */
#include <algorithm>

#include "controls/grids/grid_nodes.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/sql_dialect.h"
#include "database/dataset/transaction.h"
#include "forms/base_form.h"
#include "platform/base/exception.h"
#include "platform/base/variant.h"
#include "stock/cards/card_messages.h"
#include "stock/cards/card_units.h"
#include "stock/cards/pages/card_page.h"

namespace {

const LookupRequest kUnitLookup{"STBIRIM", {{"OLCUBIRIMI", 2074}, {"ACIKLAMA", 592}}, 757};

// The card's three fixed units and its further ones. Those are rows of their own, which are stored at once
// and so need a card that has been saved.
class Units : public CardPage {
 public:
  using CardPage::CardPage;

  Node Content() override {
    // While the focus is in the group, the form works on the unit rows; on leaving, it must be
    // given the card back, or its record commands would go on acting on the rows.
    return Column{
        Row{Group(16020, FixedUnits()), Group(16021, SelectableUnits()).Stretch()},
        Group(16022, Row{UnitEditor(), UnitList()})
            .Name("gbCokluOlculer")
            .As(rows_group_)
            .Stretch()
            .OnEnter([this] { form_.UseRecords(rows_); })
            .OnExit([this] { form_.UseRecords(card_); }),
        ShadowEdit("GolgeOlcu").OnEnter([this] { GoToNextPage(); }),
    };
  }

  bool Prepare() override {
    rows_.setObjectName("xqStBirim");
    // GoToUnit passes its values to FindKey in the order of these three key fields.
    rows_.SetTable("STBIRIM", {"TIP", "KOD", "OLCUBIRIMI"});
    rows_.AfterInsert = [this] { StartRow(); };
    // A cancel may leave the query in a new row again; the key fields are then empty and have to
    // be filled once more.
    rows_.AfterCancel = [this] {
      if (rows_.State() == dsInsert) StartRow();
    };
    rows_.BeforePost = [this] { CheckRow(); };
    // The row and the change stamp of the card's code are committed together. If either the write
    // or the stamp throws, Commit is not reached. Deleting goes the same way as posting, so both
    // leave a stamp.
    rows_.AroundPost = rows_.AroundDelete = [this](const auto& write) {
      Transaction transaction;
      write();
      BirimDegisiklikDamgasi(Code());
      transaction.Commit();
    };
    // Back to the name edit, ready for the next unit.
    rows_.AfterPost = rows_.AfterDelete = [this] { form_.KavFormFocus(name_); };
    return true;
  }

  void CardChanged() override {
    // Unit rows are stored under the card's code straight away, so a card still being inserted may
    // not have any. The fixed units stay open, being fields of the card.
    const bool stored = card_.State() != dsInsert;
    for (QWidget* control : {update_button_, rows_group_, selectable_panel_}) control->setEnabled(stored);
    // Has to come before the price units are rebuilt: entries 4 and 5 are taken from the edits
    // that this fills.
    SecmeliBirimleriGoster();
    RebuildPriceUnits();
  }

  void Load() override { OlcuBirimleriniAc(); }

 private:
  // The card's field holds the key of a unit row, not its name, so both edits are unbound and are
  // filled by ShowSelectable.
  struct Selectable {
    const char* field;
    TCustomEdit* name = nullptr;
    TCustomEdit* description = nullptr;
  };

  Node FixedUnits() {
    const auto name = [this](const char* field) {
      // Emptying a unit does not touch the price unit list; naming one may add its entry.
      return Edit(field).OnExit([this, field] {
        if (!card_[field].AsString().isEmpty()) FiatBirimiListesiniDoldur();
      });
    };
    // The suffix is passed separately because the field names do not follow one pattern: PAY_1 and
    // PAYDA_1, but PAY2 and PAYDA2. Only the lower number is checked on leaving, as it is the
    // divisor.
    const auto ratio = [this](const char* numerator, const char* denominator, const QString& number) {
      // Copies the field's pointer, since the handler runs long after this function has returned.
      const auto not_zero = [=, this] {
        KeepFocusUnless(card_[denominator].AsFloat() != 0, card_msg::kRatioNotZero);
      };
      return Number(numerator, kdstMiktar)
          .Name("PAY_" + number)
          .Width(9)
          .Beside(Label("/"))
          .Beside(Number(denominator, kdstMiktar).Name("PAYDA_" + number).Width(9).OnExit(not_zero));
    };
    return Fields({
                      {Label(580), name("OLCU_BR1")},
                      {Node()},
                      {Label(581), name("OLCU_BR2")},
                      {Label(16023), ratio("PAY_1", "PAYDA_1", "1")},
                      {Label(582), name("OLCU_BR3")},
                      {Label(16023), ratio("PAY2", "PAYDA2", "2")},
                  })
        .Columns(2);
  }

  Node SelectableUnits() {
    // The lookup is given as a function, so its condition is built with the code of the card shown
    // at that moment, not with the one from when the page was built. The handlers refer to
    // elements of selectable_, which must not move.
    const auto unit = [this](Selectable& selectable, const QString& number) {
      return Edit("neOlcuBr" + number)
          .Unbound()
          .MaxLength(8)
          .As(selectable.name)
          .Lookup([this] { return OwnUnits(); }, "NROlcuBr" + number)
          .OnExit([this, &selectable] { ChooseUnit(selectable); })
          .Beside(Description("neOlcuBrAcik" + number).As(selectable.description));
    };
    return Column{
        Fields({{Label(16024), unit(selectable_[0], "1")}, {Label(16025), unit(selectable_[1], "2")}})
            .Name("PnlBirimSec")
            .As(selectable_panel_),
        Fields({{Label(516), Combo("FIAT_BIRIMI").Width(12).As(price_unit_).OnEnter([this] {
                   FiatBirimiListesiniDoldur();
                 })}}),
    };
  }

  Node UnitEditor() {
    return Column{
        Fields(rows_,
               {
                   {Label(2072), Edit("OlcuBirimi")
                                     .As(name_)
                                     .Lookup([this] { return OwnUnits(); }, "NROlcuBirimi")
                                     .OnExit([this] { GoToUnit(); })},
                   {Label(592), Edit("Aciklama").Name("OlcAciklama").Width(22)},
                   {Label(1779), Number("Pay", kdstMiktar)},
                   {Label(1780), Number("Payda", kdstMiktar)},
                   {Label(2070), Number("NetAgirlik", kdstMiktar)},
                   {Label(2071), Number("BrutAgirlik", kdstMiktar)},
                   {Label(1368), Number("En", kdstMiktar)},
                   {Label(1369), Number("Boy", kdstMiktar)},
                   {Label(-52), Number("Yukseklik", kdstMiktar)},
               }),
        ShadowEdit("GolgeOlcGiris").OnEnter([this] {
          // The focus leaves the shadow edit before the post. If CheckRow then finds a missing
          // value, it can move the focus on to that field, and nothing here takes it away again.
          SetFocus(name_);
          rows_.Post();
        }),
        Button("btnOlcuGuncelle", 16026, kbtnRefresh).As(update_button_).OnClick([this] {
          // The rows are read again only when WriteFixedUnits reports true, so that the list shows
          // what it wrote.
          if (WriteFixedUnits(card_)) OlcuBirimleriniAc();
        }),
    };
  }

  Node UnitList() {
    return Grid(rows_, {{"OLCUBIRIMI", 2072},
                        {"ACIKLAMA", 592},
                        {"PAY", 1779, kdstMiktar},
                        {"PAYDA", 1780, kdstMiktar},
                        {"NETAGIRLIK", 2070, kdstMiktar},
                        {"BRUTAGIRLIK", 2071, kdstMiktar},
                        {"EN", 1368, kdstMiktar},
                        {"BOY", 1369, kdstMiktar},
                        {"YUKSEKLIK", -52, kdstMiktar}})
        .Name("xgStBirim")
        .OnDblClick([this] { form_.KavFormFocus(name_); });
  }

  LookupRequest OwnUnits() const { return kUnitLookup.Where(UnitRowsCondition(Code())); }

  // The same condition limits the lookups, so the list and the lookups offer the same units.
  void OlcuBirimleriniAc() { rows_.RecSQL("SELECT * FROM STBIRIM WHERE " + UnitRowsCondition(Code())); }

  void StartRow() {
    rows_["TIP"] = "S";
    rows_["KOD"] = Code();
  }

  // Turns the name typed into a move or a new row. For a known name FindKey goes to its row; for
  // an unknown one a row is inserted, StartRow fills in TIP and KOD through AfterInsert, and the
  // name is set last.
  void GoToUnit() {
    const QString name = name_->Text().trimmed();
    // Compared with the old value, because the edit is bound to the field and may have changed it
    // already. A row being inserted has no stored name to compare with, so that state never counts
    // as unchanged.
    const bool unchanged =
        rows_.State() != dsInsert && DBCompareStr(name, VarToStr(rows_["OLCUBIRIMI"].OldValue())) == 0;
    if (name.isEmpty() || unchanged || rows_.FindKey({"S", Code(), name})) return;
    rows_.Insert();
    rows_["OLCUBIRIMI"] = name;
  }

  void CheckRow() {
    const auto require = [this](const char* field, bool given, int message) {
      if (given) return;
      rows_[field].FocusControl();
      RaiseWarning(message);
    };
    // The key fields are checked first, then both halves of the ratio: 1/12 passes, 0/12 and 1/0
    // do not. The field at fault gets the focus before the warning is raised.
    for (const char* field : {"TIP", "KOD", "OLCUBIRIMI"})
      require(field, !rows_[field].AsString().isEmpty(), card_msg::kFieldNeeded);
    for (const char* field : {"PAY", "PAYDA"})
      require(field, rows_[field].AsFloat() != 0, card_msg::kRatioNotZero);
  }

  // An emptied edit leaves the card's unit as it is, since movements and prices may be given in it; the card
  // shows it again when it is read. A name that the stock has no row of takes the unit away.
  void ChooseUnit(const Selectable& selectable) {
    selectable.description->SetText("");
    const QString typed = selectable.name->Text().trimmed();
    if (typed.isEmpty()) return;
    // No match gives an empty UnitRow, whose key is not above zero; the last line relies on that
    // to report the name.
    const UnitRow row = FindUnitRow(Code(), typed).value_or(UnitRow{});
    // Must be worked out before the card's field is overwritten. Leaving the edit with the name
    // already shown keeps the stored key and raises no message.
    const bool was_shown = typed == FindUnitRow(card_[selectable.field].AsInteger()).value_or(UnitRow{}).name;
    if (!was_shown) card_[selectable.field] = row.key;
    ShowSelectable(selectable);
    if (!selectable.name->Text().isEmpty()) FiatBirimiListesiniDoldur();
    // The message uses the text saved at the start, since ShowSelectable has by now replaced the
    // edit's text with the unit's name, or with nothing for an unknown one.
    KeepFocusUnless(was_shown || row.key > 0, card_msg::kNoSuchCode, typed);
  }

  void ShowSelectable(const Selectable& selectable) {
    // Reads the card and not the edit, so the screen shows what is stored. A key without a row
    // empties both edits.
    const UnitRow row = FindUnitRow(card_[selectable.field].AsInteger()).value_or(UnitRow{});
    selectable.name->SetText(row.name);
    selectable.description->SetText(row.description);
  }

  void SecmeliBirimleriGoster() {
    for (const Selectable& selectable : selectable_) ShowSelectable(selectable);
  }

  // The digit is the unit's position and matches the value stored for the entry: KG, BOX and no
  // third unit give 1-KG, 2-BOX and 3-.
  QStringList PriceUnitItems() const {
    return {"1-" + card_["OLCU_BR1"].AsString(), "2-" + card_["OLCU_BR2"].AsString(),
            "3-" + card_["OLCU_BR3"].AsString(), "4-" + selectable_[0].name->Text(),
            "5-" + selectable_[1].name->Text()};
  }

  void RebuildPriceUnits() {
    const QStringList items = PriceUnitItems();
    // For a new card any difference counts, vanished names included. An equal list is left alone,
    // to avoid setting it again for nothing.
    if (items != price_unit_->Items()) price_unit_->SetItems(items, {"1", "2", "3", "4", "5"});
  }

  // Rebuilt only when a named unit has no entry yet: a unit left empty keeps its entry until the card is read
  // again.
  void FiatBirimiListesiniDoldur() {
    // An entry of two characters, such as 3-, has no unit name and is skipped. If the third unit
    // becomes PAL, 3-PAL is longer and not in the list, so all five entries are set again.
    const QStringList shown = price_unit_->Items();
    const bool behind = std::ranges::any_of(
        PriceUnitItems(), [&shown](const QString& item) { return item.size() > 2 && !shown.contains(item); });
    if (behind) price_unit_->SetItems(PriceUnitItems(), {"1", "2", "3", "4", "5"});
  }

  // Focusing a field's control that lies on another page is what moves the user there.
  void GoToNextPage() { card_["ONCEKI_KOD"].FocusControl(); }

  TXQuery rows_{&form_};
  // Handlers keep references to these elements, so the array must live as long as the controls and
  // never be replaced by a container that moves its elements.
  std::array<Selectable, 2> selectable_{{{kSelectableUnitFields[0]}, {kSelectableUnitFields[1]}}};
  TKavComboBox* price_unit_ = nullptr;
  TCustomEdit* name_ = nullptr;
  QWidget* update_button_ = nullptr;
  QWidget* rows_group_ = nullptr;
  QWidget* selectable_panel_ = nullptr;
};

}  // namespace

CardPagePtr UnitsPage(TBasisKavForm& form, TXQuery& card) { return std::make_unique<Units>(form, card); }
