/*
 * Builds three short settings pages for a stock card. The pharmacy and serial pages bind their
 * edits and boxes to fields of the card and so have no Load or Save of their own. The note is not
 * bound: it is read and stored separately, and two flags tell typing by the user from text that
 * the page puts in itself. On the serial page two boxes exclude each other, which takes a click
 * handler and a change handler together.
 */
#include "core/modules/module_object.h"
#include "database/cache/parameter_cache.h"
#include "platform/base/scope_exit.h"
#include "stock/cards/card_storage.h"
#include "stock/cards/pages/card_page.h"

// The note, and the pharmacy and serial-number settings.

namespace {

// In SERIPARAM.OPSIYONEL_SAHALAR: serial numbers carry a barcode.
constexpr int kSerialBarcodeBit = 1 << 6;

class Note : public CardPage {
 public:
  using CardPage::CardPage;

  Node Content() override {
    return Memo("Bilgi_Memo").Unbound().As(memo_).OnChange([this] {
      // Show sets the memo's text too, and that must not mark the card as changed.
      if (showing_) return;
      changed_ = true;
      TouchCard();
    });
  }

  void CardChanged() override {
    // A new card starts without typed text, so Load may read its note again.
    changed_ = false;
    Show({});
  }

  void Load() override {
    // Text typed but not yet stored wins over the stored note, so loading again does not wipe it
    // out.
    if (!changed_) Show(ReadCardNote(Code()));
  }

  void Save() override {
    if (changed_) SaveCardNote(Code(), memo_->Text());
  }

 private:
  void Show(const QString& note) {
    // The rollback lowers the flag on every way out, an exception included; a flag left up would
    // make the memo ignore all later typing.
    const QScopedValueRollback showing(showing_, true);
    memo_->SetText(note);
  }

  TMemo* memo_ = nullptr;
  bool showing_ = false;
  bool changed_ = false;
};

class Pharmacy : public CardPage {
 public:
  using CardPage::CardPage;

  Node Content() override {
    return Fields({
        {Label(16110), Number("ECZACI_KARI", kdstOran)},
        {Label(16111), Number("MAX_ISKONTO", kdstOran)},
        {Label(599), Number("MIKTAR", kdstMiktar)},
        {Label(572), Number("MAL_FAZLASI", kdstMiktar)},
        {Label(16112), Number("KDV_TENZIL_ORAN", kdstOran)},
    });
  }
};

class Serials : public CardPage {
 public:
  using CardPage::CardPage;

  Node Content() override {
    // The box pointers are still null while the page is being built, so the handlers hold
    // references to the members and read them at the time of the click.
    const auto exclusive = [this](const char* field, int caption, TKavCheckBox*& box, TKavCheckBox*& other) {
      return Check(field, caption)
          .As(box)
          .OnChange([this] { EnableExclusiveBoxes(); })
          .OnClick([&box, &other] {
            if (box->Checked() && other->Checked()) other->SetChecked(false);
          });
    };
    // The bit is 64: a parameter of 64 or 65 allows barcodes, 63 does not. Without serial tracking
    // the parameter is not even read.
    const bool barcodes =
        GV().Seri_Takibi && (GetCachedQuery(PRM_SERI).Integer("OPSIYONEL_SAHALAR") & kSerialBarcodeBit);
    return Fields({
        {Check("Giris_Seri", 16120)},
        {Check("Cikis_Seri", 16121)},
        {exclusive("Seri_Bak", 16122, check_balance_, automatic_issues_)},
        {Check("Seri_Mik", 16123)},
        {Check("Seri_Gir_Ot", 16124)},
        {exclusive("Seri_Cik_Ot", 16125, automatic_issues_, check_balance_)},
        {Check("C_YEDEK5", 16126).Name("FarkliSeri")},
        {Check("SERIBARKOD", 16127).Name("chkSeriBarkod").Enabled(barcodes)},
        {Label(16128), Edit("Seri_Baslangic")},
    });
  }

  bool Prepare() override { return GV().Seri_Takibi; }

 private:
  // A serial number that is made up for an issue has no balance to check.
  void EnableExclusiveBoxes() {
    // A box stays usable while it is ticked itself or the other one is not. With only the balance
    // check ticked, automatic issue is disabled until that tick is taken off. If a card holds both
    // ticks, both stay enabled, so that either can be cleared.
    check_balance_->setEnabled(check_balance_->Checked() || !automatic_issues_->Checked());
    automatic_issues_->setEnabled(automatic_issues_->Checked() || !check_balance_->Checked());
  }

  TKavCheckBox* check_balance_ = nullptr;
  TKavCheckBox* automatic_issues_ = nullptr;
};

}  // namespace

CardPagePtr NotePage(TBasisKavForm& form, TXQuery& card) { return std::make_unique<Note>(form, card); }

CardPagePtr PharmacyPage(TBasisKavForm& form, TXQuery& card) {
  return std::make_unique<Pharmacy>(form, card);
}

CardPagePtr SerialsPage(TBasisKavForm& form, TXQuery& card) { return std::make_unique<Serials>(form, card); }
