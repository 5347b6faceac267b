/*
 * Assembles the stock card form from its pages and ties the life of a card to the events of one
 * dataset, card_. Moving to a card runs ShowCard, which has the tab in front load its content. A
 * save runs CheckCard, then StoreCard around the write, then CardSaved; a deletion has the same
 * three stages. Checks and questions come before the transaction, notices after it. The members
 * adding_, approval_ and copied_from_ carry what was found earlier over to the later stages.
 */
#include "stock/cards/card_form.h"

#include "controls/attachments/attachment_panel.h"
#include "core/baselib/warning.h"
#include "core/support/profiler.h"
#include "database/dataset/transaction.h"
#include "forms/records/record_services.h"
#include "platform/ui/guard.h"
#include "stock/cards/barcodes.h"
#include "stock/cards/card_notices.h"
#include "stock/cards/card_rules.h"
#include "stock/cards/card_storage.h"
#include "stock/cards/card_units.h"
#include "stock/cards/pages/card_page.h"

namespace {

constexpr int kNewCard = 16003;

// A fault with message 0 stops the save without a word, with the focus on its field.
[[noreturn]] void Refuse(TDataSet& card, const CardFault& fault) {
  card[fault.field].FocusControl();
  if (fault.message != 0) RaiseWarning(fault.message, fault.value);
  Abort();
}

}  // namespace

TStokPageForm::TStokPageForm(const FormOrigin& origin) : TFormChild(origin) {}

TStokPageForm::~TStokPageForm() = default;

void TStokPageForm::BuildScreen() {
  const ProfileScope profile("TStokPage.FormCreate");
  // The order of the sheets matters: braces are evaluated left to right and each Sheet appends to
  // pages_, so that pages_[0], the units, is tab 1. The first tab is not in pages_, hence the
  // shift by one elsewhere.
  const Node pages =
      Tabs{
          Page(16010, FirstPage()).Name("StokMas1TabSheet"),
          Sheet("tsOlcuBirim", 16011, UnitsPage(*this, card_)),
          Sheet("StokMas2TabSheet", 16012, CodesPage(*this, card_, [this] { SaveFromLastField(); })),
          Sheet("fiyatbilgi", 16013, PricesPage(*this, card_)),
          Sheet("StokEkTabSheet", 16014, ExtrasPage(*this, card_)),
          Sheet("UserDefFields", 16015, UserFieldsPage(*this, card_)),
          Sheet("StokTutMikTabSheet", 16016, TotalsPage(*this, card_)),
          Sheet("StokBilgiTabSheet", 16017, NotePage(*this, card_)),
          Sheet("StokEczaTabSheet", 16018, PharmacyPage(*this, card_)),
          Sheet("DepoSheet", 16019, WarehousesPage(*this, card_)),
          Sheet("SeriSheet", 16006, SerialsPage(*this, card_)),
          Sheet("fiatsheet", 16007, PriceListPage(*this, card_)),
          Sheet("EsnekTab", 16008, VariantsPage(*this, card_)),
          Sheet("DovizBilgileri", 16009, CurrenciesPage(*this, card_)),
      }
          .Name("StokMasPageKontrol")
          .As(tabs_)
          .OnChanging([this] { return !Code().isEmpty(); })
          .OnChange([this] { LoadActivePage(); });
  SetContent(Bound(card_, Column{TitleBar(), pages}));

  AddCodeMenu();
  AddQuickAccessMenu();
  AddRunPackageItem();
  SetEnableDragDropExcelImport(true);
  UseRecords(card_);
  OpenCards();
}

PageNode TStokPageForm::Sheet(const char* name, int caption, std::unique_ptr<CardPage> page) {
  return Page(caption, pages_.emplace_back(std::move(page))->Content()).Name(name);
}

void TStokPageForm::OpenCards() {
  const ProfileScope profile("TStokPage.Get_All_STSABIT");
  card_.setObjectName("stokmas_InQ");
  SetCardTables(card_);
  card_.SetIsItWorkPlace(true);
  card_.Open();
  for (int page = 0; page < std::ssize(pages_); ++page)
    tabs_->PageAt(page + 1)->SetTabVisible(pages_[page]->Prepare());

  card_.AfterInsert = [this] { StartCard(); };
  card_.BeforeCancel = [this] { KopyalamadanCik(); };
  card_.AfterCancel = [this] { card_.State() == dsInsert ? StartCard() : ReturnToCode(); };
  card_.BeforePost = [this] { CheckCard(); };
  card_.AroundPost = [this](const auto& write) { StoreCard(write); };
  card_.AfterPost = [this] { CardSaved(); };
  card_.BeforeDelete = [this] { CheckCardCanBeDeleted(Code()); };
  card_.AroundDelete = [this](const auto& write) { DeleteCard(write); };
  card_.AfterDelete = [this] { CardDeleted(); };
  card_link_.SetDataSource(&card_.Source());
  // Skipped during an edit or insert, when ShowCard would forget copied_from_ and close the copy
  // box.
  card_link_.OnDataSetChange = [this] {
    if (card_.State() == dsBrowse) ShowCard();
  };
  StartCard();
}

void TStokPageForm::Activate() {
  TFormChild::Activate();
  ShowCheckDigitBoxes(*this);
}

QString TStokPageForm::Code() const { return card_["STOK_KODU"].AsString().trimmed(); }

QStringList TStokPageForm::GetLogKeyData() { return {code_->Text().trimmed()}; }

void TStokPageForm::StartCard() {
  ApplyNewCardDefaults(card_);
  for (const auto& page : pages_) page->NewCard();
  ShowCard();
  if (!code_->Entered()) ReturnToCode();
}

void TStokPageForm::ShowCard() {
  copied_from_.clear();
  KopyalamadanCik();
  code_check_digit_->setEnabled(card_.State() == dsInsert);
  for (const auto& page : pages_) page->CardChanged();
  LoadActivePage();
}

void TStokPageForm::LoadActivePage() {
  if (!card_.Active()) return;
  ShowTitle();
  // Only the tab in front loads; the others wait until OnChange brings them here.
  if (const int tab = tabs_->ActivePageIndex(); tab > 0) return pages_[tab - 1]->Load();
  // A card not yet stored is given no code here, even if one is already typed.
  pictures_->SetCode(card_.State() == dsInsert ? QString() : Code());
}

void TStokPageForm::ShowTitle() {
  const QString name = card_["STOK_ADI"].AsString();
  title_->SetCaption(Code().isEmpty() ? GetMessageText(kNewCard)
                     : name.isEmpty() ? Code()
                                      : Code() + " – " + name);
}

void TStokPageForm::ReturnToCode() { SetFocus(code_); }

void TStokPageForm::SaveFromLastField() {
  if (ImportDataFlag()) return;
  // A refused save puts the focus on the field at fault, and it must stay there: the code gets it
  // only if nothing has moved it.
  const QWidget* last_stop = ActiveControl();
  Guarded([this] { card_.Post(); });
  if (ActiveControl() == last_stop) ReturnToCode();
}

void TStokPageForm::CheckCard() {
  const ProfileScope profile("TStokPage.StokMasBeforePost");
  // Until the code is left it is not known which card is meant: a save from the code leaves it first, and
  // saves the card that it then shows.
  if (!ImportDataFlag() && ActiveControl() == code_ && !CommitActiveControl(this)) Abort();
  KopyalamadanCik();
  // A save can come while a box is still being typed in, and the checks below need its value in
  // the card.
  if (!ImportDataFlag() && !CommitActiveControl(this)) Abort();

  using Check = CardPage::SaveCheck;
  const auto pages_check = [this](Check check) {
    for (const auto& page : pages_) page->BeforeSave(check);
  };
  // The order decides which fault the user hears of first: the pages' values, then the card up to
  // its accounting code, the pages' branch check, and the card from its barcodes on. A refusal
  // leaves by exception, so StoreCard is not reached.
  pages_check(Check::kValues);
  CompleteCard(card_);
  if (const auto fault = FindCardFault(card_, CardChecks::kUpToAccountingCode)) Refuse(card_, *fault);
  pages_check(Check::kBranch);
  if (const auto fault = FindCardFault(card_, CardChecks::kFromBarcodes)) Refuse(card_, *fault);

  // Noted now because after the write the state no longer tells a new card from a changed one,
  // which CardSaved needs.
  adding_ = card_.State() == dsInsert;
  if (adding_ && card_["BARKOD1"].AsString().isEmpty())
    card_["BARKOD1"] = GenerateBarcode(card_, code_check_digit_->Checked());
  pages_check(Check::kOwnFields);
  CheckTodayIsOpen();
  // Done last, and before StoreCard opens its transaction, because it may ask the user.
  approval_ = CardApproval(card_);
}

void TStokPageForm::StoreCard(const TDataSet::Event& write_row) {
  // Commit is reached only when every step has succeeded, so that copied rows, approval, card and
  // pages are stored together. The pages save after write_row, when the card's own row is there.
  Transaction transaction;
  if (!copied_from_.isEmpty()) {
    EvraklariKopyala(copied_from_, Code());
    CopyPlanningRows(copied_from_, card_);
    OlcuBirimleriniKopyala(copied_from_, card_);
  }
  approval_.Start(card_);
  write_row();
  approval_.Continue();
  for (const auto& page : pages_) page->Save();
  transaction.Commit();
}

void TStokPageForm::CardSaved() {
  const ProfileScope profile("TStokPage.StokMasAfterPost");
  // Otherwise the next save of this card would copy the source's rows again.
  copied_from_.clear();
  code_check_digit_->SetChecked(false);
  ReturnToCode();
  // The card is stored, whatever becomes of the notices.
  Guarded([this] { AnnounceCard(adding_ ? CardEvent::kAdded : CardEvent::kChanged, card_); });
}

void TStokPageForm::DeleteCard(const TDataSet::Event& delete_row) {
  Transaction transaction;
  // The related rows go first, while card_ still stands on the card and Code() gives its code.
  DeleteCardRows(Code());
  EsnekBaglantilariniSil(Code());
  WithdrawCardApproval(card_);
  DeleteLockedDataInfo(*this);
  delete_row();
  transaction.Commit();
}

void TStokPageForm::CardDeleted() {
  ReturnToCode();
  Guarded([this] { AnnounceCard(CardEvent::kDeleted, card_); });
}
