/*
 * Asks for a set of criteria in a modal dialog and deletes the feature prices that match them. The
 * caller's options fill the edits when the screen is built, and leaving a code edit checks that
 * its code exists. The OK button runs Delete, which reads the criteria from the edits again, so
 * what the user sees at that moment decides what is removed, not the options. A blank criterion
 * does not mean the same for every column.
 */
#include "controls/edits/radio_group.h"
#include "controls/edits/screen.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "platform/ui/focus.h"
#include "stock/assortments/feature_prices_form.h"

namespace {

namespace msg {
constexpr int kCaption = -94033;
constexpr int kPurchase = 1994;
constexpr int kSales = 1995;
constexpr int kFirst = 953;
constexpr int kLast = 954;
constexpr int kGroup = 1229;
constexpr int kStock = 506;
constexpr int kFeature = 2002;
constexpr int kValue = -94034;
constexpr int kValueLookup = 2020;
constexpr int kDescription = 592;
constexpr int kDone = 1440;
constexpr int kFailed = 1140;
}  // namespace msg

constexpr int kCancelProgram = 334;

const LookupRequest kGroups{"FIATGRUP", {{"FGRUP", 1472}, {"GACIKLAMA", msg::kDescription}}, 1472};
// The YAPILANDIR condition is repeated in the exit check of the stock edit; the two must agree, or
// the lookup would offer stocks that the check turns away.
const LookupRequest kStocks{
    "STSABIT", {{"STOK_KODU", msg::kStock}, {"STOK_ADI", 507}}, msg::kStock, "YAPILANDIR = 'E'"};
const LookupRequest kFeatures{
    "ESNOZMAS", {{"OZKOD", msg::kFeature}, {"OZACIK", msg::kDescription}}, msg::kFeature};
const LookupRequest kValues{
    "ESNOZTRA",
    {{"DEGERKOD", msg::kValueLookup}, {"DEGERACIK", msg::kDescription}, {"OZKOD", msg::kFeature}},
    msg::kValueLookup};

// Text that AsDate rejects with an exception gives 0, the same value that Delete takes for no
// date.
TDateTime DateOf(const TCustomEdit& edit) {
  try {
    return edit.AsDate();
  } catch (const std::exception&) {
    return 0;
  }
}

// Focus moves before Abort because Abort is expected not to return: the exit check goes on to read
// the row it has just failed to find.
void Refuse(QWidget* control) {
  SetFocus(control);
  Abort();
}

class TfrmEsnFiyIpt : public TKavForm {
 public:
  explicit TfrmEsnFiyIpt(const TOzellikFiyatOptions& options)
      : TKavForm(FormOrigin{.modul = 4, .program = kCancelProgram}), options_(options) {}

 private:
  void BuildScreen() override {
    SetCaption(GetMessageText(msg::kCaption));
    // It captures nothing and is copied into each exit handler, since the handlers run after
    // BuildScreen has returned. The edits are read through this when a handler runs, by which time
    // As has set them.
    const auto found = [](TCustomEdit* edit, TCustomEdit* name, const QString& sql) {
      const QString code = edit->Text().trimmed();
      if (code.isEmpty()) return;
      TXQuery row(SQLWithNoLock(sql), code);
      if (!row.Found()) Refuse(edit);
      // Field counts from 0, so each query must select the code first and the name second. The
      // price group has no name edit and passes null.
      if (name) name->SetText(row.Field(1).AsString());
    };
    SetContent(Column{
        Fields({
            {Radio("AlisSatisRG", {msg::kPurchase, msg::kSales}).Columns(2).As(direction_)},
            {Label(msg::kFirst), Date("SorguBaslangicTarihi").As(first_)},
            {Label(msg::kLast), Date("SorguBitisTarihi").As(last_)},
            {Label(msg::kGroup),
             Edit("sorgufiyatgrubu").As(group_).Lookup(kGroups, "FGrupRehber").OnExit([=, this] {
               found(group_, nullptr, "SELECT FGRUP, GACIKLAMA FROM FIATGRUP WHERE FGRUP = $0");
             })},
            {Label(msg::kStock),
             Edit("StokKodu")
                 .As(stock_)
                 .Lookup(kStocks, "StokKoduRhb")
                 .OnExit([=, this] {
                   found(stock_, stock_name_,
                         "SELECT STOK_KODU, STOK_ADI FROM STSABIT WHERE STOK_KODU = $0 AND YAPILANDIR = 'E'");
                 })
                 .Beside(Edit("StokAdi").Unbound().ReadOnly().Width(30).As(stock_name_))},
            {Label(msg::kFeature),
             Edit("OzKod")
                 .As(feature_)
                 .Lookup(kFeatures, "OzKodRhn")
                 .OnExit([=, this] {
                   found(feature_, feature_name_, "SELECT OZKOD, OZACIK FROM ESNOZMAS WHERE OZKOD = $0");
                 })
                 .Beside(Edit("OzAcik").Unbound().ReadOnly().Width(30).As(feature_name_))},
            {Label(msg::kValue),
             Edit("OzDegKod")
                 .As(value_)
                 .Lookup(kValues, "OzDegKodRhb")
                 .OnExit([=, this] {
                   found(value_, value_name_, "SELECT DEGERKOD, DEGERACIK FROM ESNOZTRA WHERE DEGERKOD = $0");
                 })
                 .Beside(Edit("OzDegAcik").Unbound().ReadOnly().Width(30).As(value_name_))},
        }),
        Buttons{OkButton("TamamBtn").OnClick([this] { Delete(); }), CancelButton("IptBtn")},
    });
    // Index 1 is sales, and Delete turns the same index into S; the order of the radio captions
    // must stay in step with both.
    direction_->SetItemIndex(options_.Satis ? 1 : 0);
    // A date of 2 or less in the options leaves the edit as it is.
    if (options_.BaslangicTarih > 2) first_->SetAsDate(options_.BaslangicTarih);
    if (options_.BitisTarih > 2) last_->SetAsDate(options_.BitisTarih);
    group_->SetText(options_.FiyatGrubu);
    stock_->SetText(options_.StokKodu);
    feature_->SetText(options_.OzellikKodu);
    value_->SetText(options_.OzellikDegerKodu);
  }

  void Delete() {
    // A blank text selects the rows where the column is null, not all rows: with no price group
    // entered, only prices without a group match.
    const auto equal_or_null = [](const QString& column, const QString& text) {
      return text.isEmpty() ? " AND " + column + " IS NULL" : FormatSQL(" AND " + column + " = $0", text);
    };
    QString selection = FormatSQL("SELECT INCKEYNO FROM ESNOZFIYEKR WHERE 1=1 AND A_S = $0",
                                  direction_->ItemIndex() == 1 ? "S" : "A");
    // A date of 0 adds no condition. A given date must equal the stored start or end exactly; the
    // two do not form a range.
    if (const TDateTime first = DateOf(*first_)) selection += FormatSQL(" AND BASTAR = $0", SqlDate(first));
    if (const TDateTime last = DateOf(*last_)) selection += FormatSQL(" AND BITTAR = $0", SqlDate(last));
    selection += equal_or_null("FIYATGRUBU", group_->Text().trimmed()) +
                 equal_or_null("STOK_KODU", stock_->Text().trimmed());
    // Unlike the group, stock and value, a blank feature adds no condition, so prices of every
    // feature remain selected.
    if (!feature_->Text().trimmed().isEmpty())
      selection += FormatSQL(" AND OZMASKOD = $0", feature_->Text().trimmed());
    selection += equal_or_null("OZTRADEGKOD", value_->Text().trimmed());
    try {
      // The criteria are tested on ESNOZFIYEKR, and the rows are deleted from TBLESNOZFIY through
      // the INCKEYNO values found there.
      ExecuteSQL("DELETE FROM TBLESNOZFIY WHERE INCKEYNO IN (" + selection + ")");
    } catch (const std::exception&) {
      ShowMesaj(GetMessageText(msg::kFailed), mkError);
      // The exception goes on after the message, so the line that reports completion is not
      // reached.
      throw;
    }
    ShowMesaj(GetMessageText(msg::kDone), mkError);
  }

  // Held by reference, so the caller's options must live as long as the dialog. ShowCancelDialog
  // ensures this by keeping the dialog local to the call.
  const TOzellikFiyatOptions& options_;
  TRadioGroup* direction_ = nullptr;
  TCustomEdit* first_ = nullptr;
  TCustomEdit* last_ = nullptr;
  TCustomEdit* group_ = nullptr;
  TCustomEdit* stock_ = nullptr;
  TCustomEdit* stock_name_ = nullptr;
  TCustomEdit* feature_ = nullptr;
  TCustomEdit* feature_name_ = nullptr;
  TCustomEdit* value_ = nullptr;
  TCustomEdit* value_name_ = nullptr;
};

}  // namespace

void ShowCancelDialog(const TOzellikFiyatOptions& options) {
  TfrmEsnFiyIpt dialog(options);
  dialog.ShowModal();
}
