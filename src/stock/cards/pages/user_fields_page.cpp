/*
 * Offers two kinds of user-defined fields for a stock card: eight numbers and eight texts on the
 * card itself, named by captions in the parameters, and a panel whose fields live in a separate
 * table under the card's code. Prepare sets up the table and tells whether there is anything to
 * show. From then on SahaTabloEslemeVarMi guards the work on the table, and values_ holds the
 * card's row: opened in CardChanged, checked in BeforeSave and posted in Save.
 */
#include "controls/user_fields/record_routines.h"
#include "controls/user_fields/user_field_panel.h"
#include "core/baselib/versions.h"
#include "core/baselib/warning.h"
#include "core/rights/rights_table.h"
#include "core/support/profiler.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/write_checks.h"
#include "forms/base_form.h"
#include "platform/base/scope_exit.h"
#include "stock/cards/pages/card_page.h"

namespace {

constexpr char kFieldTable[] = "TBLSTSABITSAHATABLOESLEME";
constexpr int kFixedFields = 8;

constexpr int kRelationsModule = 22;
constexpr int kRequiredFieldEmpty = 1682;

// The parameters hold the captions in fours: of numbers, of texts, of numbers and of texts.
QString CaptionOf(int field, bool is_text) {
  // Numbers 1 to 4 keep their number and texts 1 to 4 become 5 to 8; numbers 5 to 8 become 9 to 12
  // and texts 5 to 8 become 13 to 16. Text 6, for one, reads BASLIK14.
  const int number = field + (field > 4 ? 4 : 0) + (is_text ? 4 : 0);
  return GetCachedQuery(PRM_STOK).Text("BASLIK" + QString::number(number));
}

// The sixteen spare fields that a company may name, and the fields that it adds in a table of their own.
class UserDefined : public CardPage {
 public:
  using CardPage::CardPage;

  Node Content() override {
    // Both groups are built before the column, because FixedFields raises has_captions_ and the
    // column's visibility reads it.
    const Node numbers = FixedFields(false);
    const Node texts = FixedFields(true);
    return Column{
        Row{Group(16100, numbers).Stretch(), Group(16101, texts).Stretch()}.Visible(has_captions_),
        UserFields("PnlStokKayitKulAlan", values_, kFieldTable).As(panel_).Visible(false),
        ShadowEdit("GolgeEditKTS").OnEnter([this] { SaveAtOnce(); }),
        Spacer(),
    };
  }

  bool Prepare() override {
    if (IsVersionAtLeast(9, 0, 23)) DrawFieldTable();
    // Must follow the drawing, as it counts the fields that are on the panel.
    return has_captions_ || SahaTabloEslemeVarMi();
  }

  void CardChanged() override { KulTanSahalariniAc(); }

  void CopiedFrom(const QString& source) override {
    if (SahaTabloEslemeVarMi()) KayitKopyala(values_, kFieldTable, source, "STOK_KODU", Code());
  }

  void BeforeSave(SaveCheck check) override {
    // The save asks at several stages; required fields are looked at in this one alone.
    // UpdateRecord runs before the check, which would otherwise judge an older state of the row.
    if (check != SaveCheck::kOwnFields || !SahaTabloEslemeVarMi()) return;
    values_.UpdateRecord();
    if (panel_->ControlFieldsMustBeEntered())
      RaiseWarning(GetModulMessageText(kRequiredFieldEmpty, kRelationsModule));
  }

  void Save() override {
    if (SahaTabloEslemeVarMi()) values_.Post();
  }

 private:
  Node FixedFields(bool texts) {
    std::vector<FieldEntry> entries;
    for (int field = 1; field <= kFixedFields; ++field) {
      const QString name = QString(texts ? "kull%1s" : "kull%1n").arg(field);
      const QString caption = CaptionOf(field, texts);
      const bool used = !caption.isEmpty();
      // Gathers over both calls, so a single caption among the sixteen is enough to show the
      // groups. Fields without a caption are still built, but disabled.
      has_captions_ = has_captions_ || used;
      entries.emplace_back(Label(caption), texts ? Node(DistinctCombo(name, "STSABITEK").Enabled(used))
                                                 : Node(Number(name, kdstMiktar).Enabled(used)));
    }
    return Fields(entries);
  }

  void DrawFieldTable() {
    const ProfileScope profile("TStokPage.DrawUserDefinedFields");
    values_.setObjectName("xqKullaniciTS");
    values_.SetTable(kFieldTable, {"STOK_KODU"});
    values_.RightChecking = false;  // the row is saved under the card's rights
    values_.AfterOpenOpr = aoFirst;
    values_.AfterInsertOpr = aiFirst;
    values_.AfterUpdateOpr = auFirst;
    // The code is set when the row is posted, not when it is begun, so the row gets the code that
    // the card has at that time.
    values_.BeforePost = [this] { values_["STOK_KODU"] = Code(); };
    // A condition that is never true brings the columns without any row, which is enough to draw
    // the panel from.
    values_.RecSQL(QString("SELECT * FROM %1 WHERE 1=2").arg(kFieldTable));
    panel_->DrawUserDefinedFields();
    panel_->setVisible(SahaTabloEslemeVarMi());
    values_.Source().OnDataChange = [this](const TField* field) {
      const bool entered = field || values_.State() == dsEdit;
      // Marks the card as changed for the user's entries only: the focus must be within the panel,
      // and the row must not just be opening. Without these tests, showing a card would already
      // make it look edited.
      if (entered && panel_->isAncestorOf(form_.ActiveControl()) && !opening_) TouchCard();
    };
  }

  bool SahaTabloEslemeVarMi() const { return panel_->UserDefinedFieldCount() > 0; }

  void KulTanSahalariniAc() {
    if (!SahaTabloEslemeVarMi()) return;
    // Opening the row reports data changes too; the flag keeps them from touching the card and
    // falls again even if the query throws.
    const QScopedValueRollback opening(opening_, true);
    values_.RecSQL(QString("SELECT * FROM %1 WHERE STOK_KODU = $0").arg(kFieldTable), {Code()});
  }

  // Tabbing past the last field stores the row of a card that exists.
  void SaveAtOnce() {
    // For a card still being inserted the row waits for Save. Since values_ checks no rights
    // itself, the update right is asked for here before posting.
    if (SahaTabloEslemeVarMi() && card_.State() != dsInsert && values_.Modified()) {
      RequireRight(kRightUpdate);
      values_.Post();
    }
    // The shadow edit is only a stop on the way, so the focus moves on whether or not anything was
    // stored.
    SelectNext(&form_);
  }

  TXQuery values_{&form_};
  TPnlCRMKulAlan* panel_ = nullptr;
  bool has_captions_ = false;
  bool opening_ = false;
};

}  // namespace

CardPagePtr UserFieldsPage(TBasisKavForm& form, TXQuery& card) {
  return std::make_unique<UserDefined>(form, card);
}
