/*
 * Keeps the price list headers of FIYATLISTINFO in a screen of edits above a grid, both on the
 * same query, and offers a dialog that hands the header of an existing list to its caller. On the
 * screen, leaving the code finds its record or begins a new one, and entering the shadow edit at
 * the end of the fields posts the record and goes back to the code. Before a post, CheckBeforePost
 * fills in a missing currency and refuses a header without a side or with unusable dates. The
 * dialog reads the header once its code is left, lets the values be changed, and keeps its result
 * empty until OK accepts them.
 */
#include "stock/pricing/lists/price_list_headers.h"

#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/baselib/warning.h"
#include "forms/kav_form.h"
#include "platform/ui/focus.h"

namespace {

namespace msg {
constexpr int kCode = 2688;
constexpr int kDescription = 592;
constexpr int kSide = 2012;
constexpr int kGroup = 1229;
constexpr int kStart = 953;
constexpr int kEnd = 954;
constexpr int kCurrency = 1046;
constexpr int kCurrencyType = 603;
constexpr int kStartShort = 2013;
constexpr int kEndShort = 2014;
constexpr int kPurchase = 510;
constexpr int kSale = 509;
constexpr int kGroupCode = 1472;
constexpr int kGroupName = 1473;
constexpr int kGroupLookup = 1474;
constexpr int kCurrencyNumber = 590;
constexpr int kCurrencyLookup = 499;
constexpr int kDatesReversed = -733;
constexpr int kInvalidDate = -2577;
constexpr int kDialogCaption = -92803;
constexpr int kCaption = 1447;
}  // namespace msg

// The zero-based position of CLC_DOVIZ among the grid's columns below; a column added before it
// has to move this number too.
constexpr int kCurrencyColumn = 6;

const LookupRequest kListLookup{"FIYATLISTINFO",
                                {{"FLISTKOD", msg::kCode},
                                 {"FLISTACIKLMA", msg::kDescription},
                                 {"A_S", msg::kSide},
                                 {"BASTAR", msg::kStartShort},
                                 {"BITTAR", msg::kEndShort},
                                 {"FIYATGRUBU", "Fiyat Grup"}},
                                msg::kCode};
// Reads the same source and fields as kListLookup, with its captions written out and another
// title, so a change to the fields concerns both.
const LookupRequest kDialogLookup{"FIYATLISTINFO",
                                  {{"FLISTKOD", "Kod"},
                                   {"FLISTACIKLMA", "Açıklama"},
                                   {"A_S", "Alış-Satış"},
                                   {"BASTAR", "Baş. Tarih"},
                                   {"BITTAR", "Bit. Tarih"},
                                   {"FIYATGRUBU", "Fiyat Grup"}},
                                  msg::kGroupLookup};
const LookupRequest kGroupLookup{
    "FIATGRUP", {{"FGRUP", msg::kGroupCode}, {"GACIKLAMA", msg::kGroupName}}, msg::kGroupLookup};
const LookupRequest kCurrencyLookup{
    "KUR", {{"SIRA", msg::kCurrencyNumber}, {"ISIM", msg::kCurrency}}, msg::kCurrencyLookup};

// A number below 1 is answered with TL and no query; a number that KUR does not hold gives an
// empty text. The grid calls this for each record it writes, so a foreign currency costs a query
// each time.
QString CurrencyName(int currency) {
  if (currency < 1) return "TL";
  const TXQuery found(TXQuery::SQLWithNoLock("SELECT ISIM FROM KUR WHERE SIRA = #0"), currency);
  return found.Found() ? found.Field(0).AsString() : QString();
}

// The focus moves first because Abort does not return. The callers count on that: no check after a
// refusal runs, and the post does not take place.
void Refuse(QWidget* control) {
  SetFocus(control);
  Abort();
}

}  // namespace

void TfrmFiyatUstBilgi::BuildScreen() {
  SetCaption(GetMessageText(msg::kCaption));
  SetUpQuery();
  SetContent(Column{
      Fields(
          QryFiyatList,
          {
              {Label(msg::kCode),
               Edit("FLISTKOD").As(code_).Lookup(kListLookup, "FListKodReh").OnExit([this] { CodeLeft(); })},
              {Label(msg::kDescription), Edit("FLISTACIKLMA")},
              {Label(msg::kSide), Combo("A_S", {{msg::kPurchase, "A"}, {msg::kSale, "S"}}).As(side_)},
              {Label(msg::kGroup), Edit("FIYATGRUBU").Lookup(kGroupLookup, "FGrupReh")},
              {Label(msg::kStart), Date("BASTAR").As(start_)},
              {Label(msg::kEnd), Date("BITTAR").As(end_)},
              {Label(msg::kCurrency), Integer("FIYATDOVIZTIPI")
                                          .Width(6)
                                          .As(currency_)
                                          .Lookup(kCurrencyLookup, "DovizReh")
                                          .OnExit([this] { CurrencyLeft(); })},
          }),
      ShadowEdit("golgetext").OnEnter([this] {
        // Only a record being inserted or edited is posted; otherwise the focus just returns to
        // the code. When CheckBeforePost refuses, the next line is not reached and the focus stays
        // on the control at fault.
        if (QryFiyatList.State() == dsInsert || QryFiyatList.State() == dsEdit) QryFiyatList.Post();
        SetFocus(code_);
      }),
      Grid(QryFiyatList,
           {{"FLISTKOD", msg::kCode},
            {.DataField = "FLISTACIKLMA", .Title = msg::kDescription, .TakesSpareRoom = true},
            {.DataField = "A_S",
             .Title = msg::kSide,
             .Items = {{"A", GetMessageText(msg::kPurchase)}, {"S", GetMessageText(msg::kSale)}}},
            {"FIYATGRUBU", msg::kGroup},
            {"BASTAR", msg::kStart},
            {"BITTAR", msg::kEnd},
            {.Title = msg::kCurrency, .Sortable = false, .Filterable = false, .Name = "CLC_DOVIZ"}})
          .Name("kvrgrdFiyatList")
          .As(grid_)
          .Stretch()
          .With([](TKavrelGrid2& grid) {
            // CLC_DOVIZ has no data field, which is why it is neither sorted nor filtered: its
            // text is written here from FIYATDOVIZTIPI. A record with 0 shows TL, one with 1 shows
            // the ISIM of the KUR row whose SIRA is 1.
            grid.OnWriteData = [&grid](int record) {
              grid.SetValue(record, kCurrencyColumn,
                            CurrencyName(grid.Value(record, "FIYATDOVIZTIPI").toInt()));
            };
          }),
  });
  UseRecords(QryFiyatList);
  // Opened last, when the edits, the grid and its OnWriteData are in place for the first records.
  QryFiyatList.Open();
}

void TfrmFiyatUstBilgi::SetUpQuery() {
  QryFiyatList.SetTable("FIYATLISTINFO", {"FLISTKOD"});
  // Hung on the query and not on a control, so the check does not depend on the shadow edit being
  // the one that posts.
  QryFiyatList.BeforePost = [this] { CheckBeforePost(); };
}

// Typing a new code starts a new header, typing an existing one shows it.
void TfrmFiyatUstBilgi::CodeLeft() {
  const QString code = code_->Text().trimmed();
  if (code.isEmpty()) {
    // Without a code the grid is the place to go, and a click on the grid comes back to the code.
    QWidget* going_to = FocusDestination(this);
    // The focus can land on the grid or on a child within it, so both are tested. With no known
    // destination the focus goes to the grid.
    if (going_to == grid_ || (going_to && grid_->isAncestorOf(going_to))) Abort();
    SetFocus(grid_);
    return;
  }
  // A code that is found makes its record the current one, and the edits show it; the lines below
  // run only for an unknown code.
  if (QryFiyatList.FindKey({code})) return;
  QryFiyatList.Insert();
  // Set after Insert, since the new record starts without the code that was typed.
  QryFiyatList["FLISTKOD"] = code;
}

void TfrmFiyatUstBilgi::CurrencyLeft() {
  const QString currency = currency_->Text().trimmed();
  // Empty and 0 both stand for no foreign currency and need no row in KUR; another number must
  // exist there, or the field is not left.
  if (currency.isEmpty() || currency == "0") return;
  if (!QueryExists("SELECT SIRA FROM KUR WHERE (SIRA = #0)", currency_->AsInteger())) Abort();
}

void TfrmFiyatUstBilgi::CheckBeforePost() {
  // Looks at the edit as well as the field, so a currency that was emptied is stored as 0, the
  // value that CurrencyName shows as TL.
  if (QryFiyatList["FIYATDOVIZTIPI"].AsInteger() == 0 || currency_->Text().trimmed().isEmpty())
    QryFiyatList["FIYATDOVIZTIPI"] = 0;
  if (QryFiyatList["A_S"].AsString().trimmed().isEmpty()) Refuse(side_);
  const TDateTime start = QryFiyatList["BASTAR"].AsDateTime(), end = QryFiyatList["BITTAR"].AsDateTime();
  // A missing date reads as 0, so a value below 1 counts as not given. These refusals only move
  // the focus; the reversed dates below also get a message.
  if (start < 1) Refuse(start_);
  if (end < 1) Refuse(end_);
  // Equal dates pass, which allows a list of a single day.
  if (start > end) {
    ShowError(msg::kDatesReversed);
    Refuse(end_);
  }
}

namespace {

// Asks for the code of an existing list; OK is offered once the code is found.
class TfrmFiyatUstBilgileri : public TKavForm {
 public:
  TfrmFiyatUstBilgileri() : TKavForm({.caption = GetMessageText(msg::kDialogCaption)}) {}

  const TFiyUstBilgi& FiyUstbilgi() const { return result_; }

 private:
  void BuildScreen() override {
    SetContent(Column{
        Fields({
            {Label(msg::kCode),
             Edit("edtFiyatListesi").As(code_).Lookup(kDialogLookup, "FiyatListesiReh").OnExit([this] {
               CodeLeft();
             })},
            {Label(msg::kGroup), Edit("edtFiyatGrubu").As(group_)},
            {Label(msg::kStart), Date("edtBastar").As(start_)},
            {Label(msg::kEnd), Date("edtBittar").As(end_)},
            {Label(msg::kCurrencyType), Integer("edtDovtip").Width(6).As(currency_)},
        }),
        Buttons{OkButton("btnOk").As(ok_).Enabled(false).OnClick([this] { Accept(); })},
    });
  }

  void CodeLeft() {
    // An unknown code keeps the user in the field, unlike on the screen, where it begins a new
    // header.
    const TXQuery header("SELECT * FROM FIYATLISTINFO WHERE FLISTKOD = $0", code_->Text().trimmed());
    if (!header.Found()) Abort();
    group_->SetText(header["FIYATGRUBU"].AsString());
    start_->SetAsDate(header["BASTAR"].AsDateTime());
    end_->SetAsDate(header["BITTAR"].AsDateTime());
    currency_->SetAsInteger(header["FIYATDOVIZTIPI"].AsInteger());
    // Enabled only after the header was found and the edits were filled. Nothing disables it again
    // while the dialog is open.
    ok_->setEnabled(true);
  }

  // A date that does not read, an empty one too, is refused as the date edits refuse one, and the dialog
  // stays open.
  static TDateTime DateOf(const TCustomEdit& edit) {
    if (edit.IsEmpty()) RaiseWarning(msg::kInvalidDate);
    return edit.AsDate();
  }

  // The result takes what the edits hold now, not what the table held, so changes made after the
  // lookup count. DateOf can throw while the new value is being built, and result_ then keeps its
  // former content. A_S is left empty.
  void Accept() {
    result_ = {.FiyatListesi = code_->Text().trimmed(),
               .FiyatGrubu = group_->Text().trimmed(),
               .Bastar = DateOf(*start_),
               .Bittar = DateOf(*end_),
               .Dovtip = currency_->AsInteger()};
  }

  TFiyUstBilgi result_;
  TCustomEdit* code_ = nullptr;
  TCustomEdit* group_ = nullptr;
  TCustomEdit* start_ = nullptr;
  TCustomEdit* end_ = nullptr;
  TCustomEdit* currency_ = nullptr;
  TKavBitButton* ok_ = nullptr;
};

}  // namespace

TFiyUstBilgi FiyatUstBilgileriSor() {
  TfrmFiyatUstBilgileri dialog;
  // Without OK the caller gets empty texts, dates of 0 and currency 0.
  if (dialog.ShowModal() != mrOk) return {};
  // Returned by value: FiyUstbilgi gives a reference into the dialog, which ends with this
  // function.
  return dialog.FiyUstbilgi();
}
