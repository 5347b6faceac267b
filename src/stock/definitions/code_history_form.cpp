/*
 * Shows and edits the code history of one stock: a list of entries in a grid, with the stock,
 * company and code of one entry in the fields above it. FCurrentIndex links the two: it is the
 * entry's place in FStokTarihceEngine, and -1 means that the next Save inserts. pDBName holds the
 * accepted company, whose database the code lookup opens. Leaving a field, a double click and the
 * record commands all change this state, and Save checks the fields again before the engine
 * writes.
 */
#include "stock/definitions/code_history_form.h"

#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "controls/lookups/lookup.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/support/module_numbers.h"
#include "database/dataset/xquery.h"
#include "platform/base/date_time.h"
#include "platform/ui/focus.h"

namespace {

namespace msg {
constexpr int kStockLookup = 498;
constexpr int kStockName = 507;
constexpr int kChangeDate = 549;
constexpr int kCompanyLookup = 2698;
constexpr int kSystemEntry = 2700;
constexpr int kAlreadyGiven = 2701;
constexpr int kCompany = -784;
constexpr int kPrevious = -4636;
constexpr int kNext = -2710;
constexpr int kCode = -241;
constexpr int kAskDelete = -1398;
constexpr int kStockCode = 506;
constexpr int kCodeHistory = 16170;
}  // namespace msg

// The pair of numbers {16, 520} is used for the stock code's caption here and in
// ChoosePreviousCode.
const LookupRequest kStockLookup{
    "STSABIT", {{"STOK_KODU", {16, 520}}, {"STOK_ADI", msg::kStockName}}, {16, 520}};

// Always returns false, so a check can refuse and place the focus in one return statement.
bool Refuse(QWidget* control) {
  if (CanFocus(control)) SetFocus(control);
  return false;
}

}  // namespace

TStokKoduTarihcesi_Form::TStokKoduTarihcesi_Form(const QString& stock_code)
    : TFormChild(FormOrigin{.modul = kStockModule, .program = -1}), FStokKodu(stock_code) {}

// Builds the fields and the grid, then loads the stock given to the constructor. Entering the
// golge_text field calls Save. The widgets must exist before the loading calls at the end, which
// write into them.
void TStokKoduTarihcesi_Form::BuildScreen() {
  SetCaption(GetMessageText(msg::kCodeHistory));
  SetContent(Column{
      Fields({
          {Label(msg::kCode),
           Edit("StokKodu")
               .Width(25)
               .As(stock_)
               .Lookup(
                   kStockLookup, [this](const LookupChoice&) { StockCodeLeft(); }, "StokRehberBtn")
               .OnExit([this] { StockCodeLeft(); })
               .Beside(Description("StokAdi").As(stock_name_).Width(40))},
          {Label(msg::kCompany), Edit("sirket")
                                     .Width(20)
                                     .Upper()
                                     .As(company_)
                                     .Button("sirket_rehber",
                                             [this] {
                                               SetFocus(company_);
                                               // The filter matches what SirketKontrol accepts: not
                                               // the current company, and within the user's
                                               // restriction.
                                               const LookupChoice chosen = OpenLookup(
                                                   {"SIRKETLER30",
                                                    {{"Sirket", msg::kCompanyLookup}},
                                                    msg::kCompanyLookup,
                                                    "sirket <> " + SQLQuotedStr(GetCurrentCompanyName()) +
                                                        SirketlerKisitAl()});
                                               if (chosen) {
                                                 company_->SetText(chosen.Key());
                                                 // Set at once, so the code lookup can use the
                                                 // company. An existing entry for it is shown when
                                                 // CompanyLeft runs.
                                                 pDBName = chosen.Key();
                                               }
                                             })
                                     .OnExit([this] { CompanyLeft(); })},
          {Label(msg::kStockCode).Name("Onc_Stok_L"),
           Edit("OncStokKodu")
               .Width(25)
               .As(previous_)
               .Button("OncStokRehberBtn", [this] { ChoosePreviousCode(); })},
      }),
      ShadowEdit("golge_text").OnEnter([this] { Save(); }),
      StringGrid({{.Title = msg::kCompany},
                  {.Title = GetMessageText(msg::kPrevious) + " " + GetMessageText(msg::kCode)},
                  {.Title = GetMessageText(msg::kNext) + " " + GetMessageText(msg::kCode)},
                  {.Title = msg::kChangeDate}})
          .Name("cxGridGenelBilgi")
          .As(grid_)
          .Stretch()
          .OnDblClick([this] {
            // Heading rows are subtracted: with data starting at row 1, grid row 3 is entry 2. A
            // click above the data gives a negative index, for which the call below resets the
            // fields.
            FCurrentIndex = grid_->Row() - grid_->DataRowStart();
            StokTarihceDoDoubleClick();
          }),
  });
  BaslangicDegerleriniDoldur();
  KayitlariOlustur(FStokKodu);
  stock_->SetText(FStokKodu);
  stock_name_->SetText(QueryString("SELECT STOK_ADI FROM STSABIT WHERE STOK_KODU = $0", FStokKodu));
}

void TStokKoduTarihcesi_Form::Activate() {
  TFormChild::Activate();
  // Sets the buttons again on activation from the current state: all of them for a shown entry,
  // the reduced set otherwise.
  SetDBButtons(FCurrentIndex >= 0);
}

void TStokKoduTarihcesi_Form::KayitlariOlustur(const QString& code) {
  FStokTarihceEngine.TarihceKayitlariniOlustur(code);
  FillRecords();
}

void TStokKoduTarihcesi_Form::FillRecords() {
  grid_->ClearAllLines();
  // Lines are added in list order, so a grid line and the engine's index differ only by the
  // heading rows. Sorting the lines here would break the double click and LoadRecord.
  for (int index = 0; index < FStokTarihceEngine.KayitSayisi(); ++index) {
    const TStokTarihceKayit& kayit = *FStokTarihceEngine.KayitGetir(index);
    grid_->AddLine(
        {kayit.FSirketKodu, kayit.FOncekiStok, kayit.FSonrakiStok, DateTimeToStr(kayit.FDegisiklikTarihi)});
  }
}

// Puts the form in the state for a new entry. The stock field is left alone, since a new entry
// belongs to the same stock.
void TStokKoduTarihcesi_Form::BaslangicDegerleriniDoldur() {
  FCurrentIndex = -1;
  company_->Clear();
  previous_->Clear();
  pDBName.clear();
  SetDBButtons(false);
}

// Only save and cancel for a new entry; everything for one that is shown.
void TStokKoduTarihcesi_Form::SetDBButtons(bool all) {
  // The last two flags stay on in both states.
  const unsigned char on = all ? 1 : 0;
  UseRecordCommands({on, on, on, on, on, on, 1, 1});
}

void TStokKoduTarihcesi_Form::LoadRecord(int index) {
  FCurrentIndex = index;
  grid_->SetRow(index + grid_->DataRowStart());
  StokTarihceDoDoubleClick();
  SetFocus(stock_);
}

void TStokKoduTarihcesi_Form::StokTarihceDoDoubleClick() {
  const TStokTarihceKayit* kayit = FStokTarihceEngine.KayitGetir(FCurrentIndex);
  // An index outside the list, such as -1, falls back to the state for a new entry.
  if (!kayit) return BaslangicDegerleriniDoldur();
  stock_->SetText(kayit->FStokKodu);
  company_->SetText(kayit->FSirketKodu);
  // The field named previous_ shows FSonrakiStok, and Save writes it back to the same member. The
  // two places must stay paired.
  previous_->SetText(kayit->FSonrakiStok);
  pDBName = kayit->FSirketKodu;
  SetDBButtons(true);
}

void TStokKoduTarihcesi_Form::RecordCommand(TKavDS command) {
  const int count = FStokTarihceEngine.KayitSayisi();
  switch (command) {
    case ndsFirst:
      if (count > 0) LoadRecord(0);
      break;
    case ndsLast:
      if (count > 0) LoadRecord(count - 1);
      break;
    case ndsNext:
      // The bounds keep the move inside the list: with 3 entries, next does nothing at index 2,
      // and prior does nothing at 0 or -1.
      if (FCurrentIndex >= 0 && FCurrentIndex < count - 1) LoadRecord(FCurrentIndex + 1);
      break;
    case ndsPrior:
      if (FCurrentIndex > 0) LoadRecord(FCurrentIndex - 1);
      break;
    case ndsInsert:
      if (FStokKodu.isEmpty()) break;
      BaslangicDegerleriniDoldur();
      // Reads the history from the database again, which also brings in changes made elsewhere.
      KayitlariOlustur(FStokKodu);
      stock_->SetText(FStokKodu);
      break;
    case ndsCancel:
      Cancel();
      break;
    case ndsPost:
      Save();
      break;
    case ndsDelete:
      Delete();
      break;
  }
}

void TStokKoduTarihcesi_Form::StockCodeLeft() {
  const QString code = stock_->Text().trimmed();
  const TXQuery card(SQLWithNoLock("SELECT STOK_ADI FROM STSABIT WHERE STOK_KODU = $0"), code);
  // Abort must not return, because the next line reads the card that was not found.
  if (!card.Found()) Abort();
  stock_name_->SetText(card.Field(0).AsString());
  // Leaving the field with the same code keeps the shown entry and its edits; only another stock
  // reloads the list.
  if (DBCompareStr(code, FStokKodu) == 0) return;
  FStokKodu = code;
  // The index is reset before the new list is loaded, so it cannot point at an entry of another
  // stock.
  BaslangicDegerleriniDoldur();
  KayitlariOlustur(FStokKodu);
}

// A company with an entry shows it; one without starts a new entry for it.
void TStokKoduTarihcesi_Form::CompanyLeft() {
  const QString company = company_->Text().trimmed();
  if (company.isEmpty() || !SirketKontrol(company)) {
    // An empty pDBName marks that no usable company is chosen, which ChoosePreviousCode tests.
    pDBName.clear();
    return;
  }
  pDBName = company;
  // From here Save updates the entry found, or inserts when the result is -1.
  FCurrentIndex = FStokTarihceEngine.GecerliKayit(company);
  if (FCurrentIndex < 0) {
    previous_->Clear();
    SetDBButtons(true);
    return;
  }
  StokTarihceDoDoubleClick();
}

void TStokKoduTarihcesi_Form::ChoosePreviousCode() {
  // When the focus is not in the code field, the company text may have changed since it was last
  // checked, so the check is run now to bring pDBName up to date.
  if (ActiveControl() != previous_) CompanyLeft();
  if (pDBName.isEmpty()) {
    SetFocus(company_);
    return;
  }
  LookupRequest request{"TBLSTSABIT",
                        {{"STOK_KODU", {16, 520}},
                         {"STOK_ADI", msg::kStockName},
                         {"GRUP_KODU", 521},
                         {"KOD_1", 522},
                         {"KOD_2", 523},
                         {"KOD_3", 1749},
                         {"KOD_4", 1751},
                         {"KOD_5", 1753},
                         {"URETICI_KODU", 519},
                         {"BARKOD1", 530},
                         {"BARKOD2", 531},
                         {"BARKOD3", 532}},
                        msg::kStockLookup};
  // Directs the lookup to the chosen company's database instead of the current one.
  request.database = pDBName;
  if (const LookupChoice chosen = OpenLookup(request)) previous_->SetText(chosen.Key());
}

// Returns true when the fields may be written. Otherwise the focus goes to the field at fault,
// with a message in the two cases that the focus alone would not explain.
bool TStokKoduTarihcesi_Form::KayitDoBeforePost(bool editing) {
  const QString company = company_->Text().trimmed();
  const QString current = GetCurrentCompanyName();
  if (editing) {
    // The current company gets past this test, so for such an entry the system-entry message can
    // still appear; the test further down then refuses that company in any case.
    if (company.isEmpty() || (company != current && !SirketKontrol(company))) return Refuse(company_);
    if (!CanEdit(FStokTarihceEngine.KayitGetir(FCurrentIndex)->FInckeyno)) {
      ShowError(msg::kSystemEntry);
      return Refuse(stock_);
    }
  } else if (StokKoduDegistirildi(company, stock_->Text().trimmed())) {
    ShowError(msg::kAlreadyGiven);
    return Refuse(stock_);
  }
  if (stock_->IsEmpty()) return Refuse(stock_);
  if (company.isEmpty() || DBCompareStr(company, current) == 0 || !SirketKontrol(company))
    return Refuse(company_);
  // Comes last because it queries the other company's database, whose name has to pass the checks
  // above first.
  if (!OncekiStokKoduKontrol(company, previous_->Text().trimmed())) return Refuse(previous_);
  return true;
}

void TStokKoduTarihcesi_Form::Save() {
  const bool editing = FCurrentIndex >= 0;
  if (!KayitDoBeforePost(editing)) return;
  // Works on a copy, which keeps the key and index of an edited entry. If the update fails, the
  // engine's own entry is unchanged.
  TStokTarihceKayit kayit = editing ? *FStokTarihceEngine.KayitGetir(FCurrentIndex) : TStokTarihceKayit();
  kayit.FStokKodu = stock_->Text().trimmed();
  kayit.FSonrakiStok = previous_->Text().trimmed();
  kayit.FSirketKodu = company_->Text().trimmed();
  // The change takes effect on the date of the code's last movement in the other company.
  kayit.FDegisiklikTarihi = DegisiklikTarihiGetir(pDBName, kayit.FSonrakiStok);
  if (editing) {
    FStokTarihceEngine.TarihceGuncelle(kayit);
  } else {
    // A database error leaves as a warning at this point, so the fields keep what the user typed.
    FStokTarihceEngine.TarihceKaydet(kayit);
    BaslangicDegerleriniDoldur();
  }
  // Fills the grid from memory without a new query. An entry just added shows no previous code
  // until the history is loaded again.
  FillRecords();
  stock_->SetText(FStokKodu);
  SetFocus(stock_);
}

void TStokKoduTarihcesi_Form::Delete() {
  const TStokTarihceKayit* kayit = FStokTarihceEngine.KayitGetir(FCurrentIndex);
  // With no entry selected nothing is asked.
  if (!kayit || !AskYesNo(msg::kAskDelete)) return;
  if (!CanEdit(kayit->FInckeyno) || DBCompareStr(kayit->FSirketKodu, GetCurrentCompanyName()) == 0) {
    ShowError(msg::kSystemEntry);
    SetFocus(stock_);
    return;
  }
  // The pointer taken above is no longer valid after this call.
  FStokTarihceEngine.TarihceKaydiSil(FCurrentIndex);
  FillRecords();
  // The deleted entry's index now belongs to its neighbour or to none, so it is reset to -1.
  BaslangicDegerleriniDoldur();
}

void TStokKoduTarihcesi_Form::Cancel() {
  // For a new entry the fields are emptied; for a shown one the stored values are written back
  // over the edits.
  if (FCurrentIndex < 0)
    BaslangicDegerleriniDoldur();
  else
    StokTarihceDoDoubleClick();
  SetFocus(stock_);
}

void StokKoduTarihcesiGoster(const QString& stock_code) { OpenForm<TStokKoduTarihcesi_Form>(stock_code); }
