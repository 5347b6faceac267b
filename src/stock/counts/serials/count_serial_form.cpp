/*
 * Lets the user list the serials behind one count line until their quantities make up the line's
 * quantity. Rows come from automatic numbering in the constructor, from the entry page, from the
 * serial lookup or from a quick range, and all go straight into the caller's list, which the grid
 * shows. After a change to that list Refresh must run, so that grid and total follow. A line
 * quantity of 0 means no fixed target: the total of the serials is then handed back as the
 * quantity.
 */
#include "stock/counts/serials/count_serial_form.h"

#include <QTabBar>
#include <cmath>

#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "database/dataset/xquery.h"
#include "forms/kav_form.h"
#include "platform/ui/containers.h"
#include "platform/ui/focus.h"
#include "platform/ui/popup_menu.h"
#include "stock/counts/serials/count_serial_rules.h"
#include "stock/serials/production_serials.h"
#include "stock/serials/serial_lookup.h"

namespace {

namespace msg {
constexpr int kProductionTrace = 2453;
constexpr int kCaption = 1187;
constexpr int kPrefix = 696;
constexpr int kSerial = 1003;
constexpr int kSecond = 2781;
constexpr int kThird = 3175;
constexpr int kFourth = 3176;
constexpr int kQuantity = 599;
constexpr int kQuantity2 = 3177;
constexpr int kExpiry = 2900;
constexpr int kDescription = 592;
constexpr int kTotal = 1937;
constexpr int kLineQuantity = 1421;
constexpr int kDone = 896;
constexpr int kAlreadyCounted = 1006;
constexpr int kTotalMismatch = 1007;
constexpr int kRangeTooLarge = 2184;
constexpr int kDeleteAll = 1952;
constexpr int kSerialColumn = -96178;  // to -96188: "SERİ NO" ... "SON KULLANMA TARIHI"
}  // namespace msg

bool Same(double a, double b) { return RoundDecimal(5, a) == RoundDecimal(5, b); }

// Works on the caller's list by reference: each change takes effect there at once, and closing the
// form does not undo it.
class TSaySeriFrm : public TKavForm {
 public:
  TSaySeriFrm(const QString& stock, const QString& variant, double quantity, QChar direction, TDateTime date,
              int line_key, int warehouse, SerialList& serials, const QString& first_serial)
      : TKavForm({.caption = GetMessageText(msg::kCaption)}),
        stock_(stock),
        variant_(variant),
        quantity_(quantity),
        direction_(direction),
        date_(date),
        key_(line_key),
        warehouse_(warehouse),
        serials_(serials),
        first_serial_(first_serial),
        card_("Select * From Stsabit\nWhere Stok_Kodu = $0", stock) {
    const TXQuery parameters("Select * From SeriParam");
    // A bit mask of the optional fields: 1 second quantity, 2 expiry, 4 third serial, 8 fourth
    // serial, 16 and 32 the third and fourth descriptions. A value of 5 shows the second quantity
    // and the third serial.
    fields_ = parameters["OPSIYONEL_SAHALAR"].AsInteger();
    one_each_ = card_["SERI_MIK"].AsString() == "E";
    automatic_ = card_["SERI_GIR_OT"].AsString() == "E";
    by_product_ = parameters["URUN_BAZINDA"].AsString() == "E";
    // Numbers are made just for an empty list, so reopening a line keeps the serials it has. A
    // quantity of 3 gives three serials of 1 when the card wants one each, otherwise a single
    // serial of 3.
    if (serials_.empty() && automatic_ && quantity_ > 0) {
      const double step = one_each_ ? 1 : quantity_;
      for (double total = 0; total < quantity_; total += step) {
        TSeri_Rec serial;
        serial.SeriNo = CountSerialNumber(card_["SERI_BASLANGIC"].AsString(), stock_, date_);
        serial.Miktar = serial.YedMiktar = step;
        serials_.push_back(serial);
      }
    }
  }

  // Adds up the saved rows; what stands in the edits does not count until SaveSerial stores it. It
  // is also read after the form has closed.
  double Total() const { return TotalQuantity(serials_); }

 private:
  void BuildScreen() override {
    const auto shown = [this](int bit) { return (fields_ & bit) != 0; };
    SetContent(Column{
        Tabs{
            Page(1187, EntryPage(shown)).Name("tsSeriGirisi"),
            Page(16603, QuickPage()).Name("tsHizliSeriGirisi").Visible(!automatic_),
        }
            .As(pages_),
        Buttons{Button("TamBtn", msg::kDone, kbtnOk).OnClick([this] { Finish(); })},
    });
    // Everything from here on uses pointers that SetContent has bound, so it cannot move above
    // that call.
    SetFocus(!automatic_ && prefix_->isEnabled() ? prefix_ : serial_);
    serial_->SetText(first_serial_);
    // What a serial was made of, when it came from production.
    auto& menu = *new TPopupMenu(this, "pmSeriNo");
    menu.Add("UretimSeriTakibi1", GetMessageText(msg::kProductionTrace), [this] {
      if (!serial_->IsEmpty()) UretimSeriRehberiAc(stock_, serial_->Text().trimmed());
    });
    menu.AttachTo(*serial_);
    // Brings serials that were passed in or numbered by the constructor into the total and the
    // grid.
    Refresh();
  }

  Node EntryPage(const std::function<bool(int)>& shown) {
    // False when the constructor numbers the serials one each. Saving, adding and deleting single
    // rows is then disabled, but deleting all and the lookup stay available.
    const bool manual = !(automatic_ && one_each_);
    return Column{
        ToolBar{
            ToolButton("Sakla", -364).Enabled(manual).OnClick([this] { SaveSerial(); }),
            ToolButton("Iptal", -24).Enabled(manual).OnClick([this] { Clear(false); }),
            ToolButton("Ekle", -359).Enabled(manual).OnClick([this] { Clear(false); }),
            ToolButton("Sil", -361).Enabled(manual).OnClick([this] { DeleteSerial(); }),
            ToolButton("HepsiniSil", -9615).OnClick([this] { DeleteAll(); }),
            ToolButton("SeriReh", 2409).OnClick([this] { Choose(); }),
        },
        Fields(
            {
                {Label(msg::kPrefix), Edit("Seri")
                                          .Width(15)
                                          .As(prefix_)
                                          .Enabled(card_["C_YEDEK5"].AsString() == "E")
                                          .OnExit([this] {
                                            // Leaving a filled prefix replaces the serial with a
                                            // number made from it. On the way to the list, the OK
                                            // button or a tab the serial is left as it is.
                                            if (!prefix_->IsEmpty() && !LeavingForTheList())
                                              serial_->SetText(
                                                  CountSerialNumber(prefix_->Text(), stock_, date_));
                                          })},
                {Label(msg::kSerial), Edit("SeriNo").Width(25).As(serial_).OnExit([this] { SerialLeft(); })},
                {Label(msg::kSecond), Edit("SeriNo2").Width(25).As(second_)},
                {Label(msg::kThird), Edit("SeriNo3").Width(25).As(third_).Visible(shown(4))},
                {Label(msg::kFourth), Edit("SeriNo4").Width(25).As(fourth_).Visible(shown(8))},
                {Label(msg::kQuantity),
                 Number("Miktar", kdstMiktar).As(quantity_edit_).Enabled(!one_each_).OnExit([this, manual] {
                   QuantityLeft(manual);
                 })},
                {Label(msg::kQuantity2),
                 Number("Miktar2", kdstMiktar).As(quantity2_).Visible(shown(1)).OnExit([this, manual] {
                   QuantityLeft(manual);
                 })},
                {Label(msg::kExpiry), Date("dtpSonKulTar").As(expiry_).Visible(shown(2))},
                {Label(QString(GetMessageText(msg::kDescription) + " 1")),
                 Edit("aciklama1").Width(30).As(notes_[0])},
                {Label(QString(GetMessageText(msg::kDescription) + " 2")),
                 Edit("aciklama2").Width(30).As(notes_[1])},
                {Label(QString(GetMessageText(msg::kDescription) + " 3")),
                 Edit("aciklama3").Width(30).As(notes_[2]).Visible(shown(16))},
                {Label(QString(GetMessageText(msg::kDescription) + " 4")),
                 Edit("aciklama4").Width(30).As(notes_[3]).Visible(shown(32))},
                {Label(msg::kTotal), Number("serimiktar", kdstMiktar).ReadOnly().As(total_)},
                {Label(msg::kLineQuantity), Number("toplammiktar", kdstMiktar).ReadOnly().Value(quantity_)},
            })
            .Columns(2),
        ShadowEdit("golgetxt").Enabled(manual).OnEnter([this] { SaveSerial(); }),
        ListGrid(GridColumns(shown))
            .Name("SeriGrid")
            .As(grid_)
            .Bind([this](TKavrelCxGrid& grid) {
              // The names on the left must match the DataField names in GridColumns, since they
              // are what ties a column to its member. The grid reads serials_ itself, not a copy.
              grid.BindToList(serials_, {{"SeriNo", &TSeri_Rec::SeriNo},
                                         {"SeriAcik", &TSeri_Rec::SeriAcik},
                                         {"SeriNo3", &TSeri_Rec::SeriNo3},
                                         {"SeriNo4", &TSeri_Rec::SeriNo4},
                                         {"Miktar", &TSeri_Rec::Miktar},
                                         {"Miktar2", &TSeri_Rec::Miktar2},
                                         {"SeriAciklama1", &TSeri_Rec::SeriAciklama1},
                                         {"SeriAciklama2", &TSeri_Rec::SeriAciklama2},
                                         {"Aciklama4", &TSeri_Rec::Aciklama4},
                                         {"Aciklama5", &TSeri_Rec::Aciklama5},
                                         {"SKT", [](const TSeri_Rec& serial) {
                                            // The value for no expiry is itself a date, so it is
                                            // turned into a blank cell here.
                                            return serial.SKT > kNoExpiry ? DateToStr(serial.SKT) : QString();
                                          }}});
            })
            .OnDblClick([this] { RowChosen(); })
            .Stretch(),
    };
  }

  // The optional fields that the serial parameters leave out have no column either.
  static std::vector<GridColumn> GridColumns(const std::function<bool(int)>& shown) {
    // Hidden columns are still created, with ColVisible off, so the set of fields is the same
    // under each parameter setting.
    const auto column = [](const char* field, int title, bool visible, TKDSType kind = kdstNone) {
      GridColumn each{.DataField = field, .Title = title, .KDSType = kind};
      each.ColVisible = visible;
      return each;
    };
    // The titles count down from kSerialColumn in the order of the columns: the quantity, four
    // places on, has -96178 - 4 = -96182. A new column in the middle must not shift these offsets.
    return {column("SeriNo", msg::kSerialColumn, true),
            column("SeriAcik", msg::kSerialColumn - 1, true),
            column("SeriNo3", msg::kSerialColumn - 2, shown(4)),
            column("SeriNo4", msg::kSerialColumn - 3, shown(8)),
            column("Miktar", msg::kSerialColumn - 4, true, kdstMiktar),
            column("Miktar2", msg::kSerialColumn - 5, shown(1), kdstMiktar),
            column("SeriAciklama1", msg::kSerialColumn - 6, true),
            column("SeriAciklama2", msg::kSerialColumn - 7, true),
            column("Aciklama4", msg::kSerialColumn - 8, shown(16)),
            column("Aciklama5", msg::kSerialColumn - 9, shown(32)),
            column("SKT", msg::kSerialColumn - 10, shown(2))};
  }

  Node QuickPage() {
    return Column{
        Fields({
            {Label(Msg(4, 16605)),
             Edit("BasSeri").Width(15).As(first_).OnExit([this] { NumberLeft(first_, true); })},
            {Label(Msg(4, 16606)),
             Edit("BitSeri").Width(15).As(last_).OnExit([this] { NumberLeft(last_, false); })},
            {Label(msg::kQuantity),
             Edit("SeriMik").Width(6).As(count_).OnExit([this] { NumberLeft(count_, false); })},
            {Label(msg::kPrefix), Edit("Ondeger").Width(15).As(range_prefix_)},
        }),
        Buttons{
            Button("OnayBtn", msg::kDone, kbtnOk).OnClick([this] { AddRange(); }),
            Button("CikBtn", Msg(255, 25), kbtnCancel).OnClick([this] { pages_->SetActivePageIndex(0); })},
    };
  }

  // A number of the quick entry must be a whole one; the first also must be given. Going back to the first
  // page or leaving the quick entry is always possible.
  void NumberLeft(TCustomEdit* edit, bool required) {
    const QWidget* to = FocusDestination(this);
    if (to &&
        (to->objectName() == "CikBtn" || (qobject_cast<const QTabBar*>(to) && pages_->isAncestorOf(to))))
      return;
    bool whole = false;
    edit->Text().trimmed().toInt(&whole);
    // A blank text is not a number either, so it aborts for the first serial and passes for the
    // other two. "12a" aborts in all three.
    if (!whole && (required || !edit->IsEmpty())) Abort();
  }

  // The grid and the total do not notice changes to the vector by themselves.
  void Refresh() {
    grid_->ApplyChanges();
    total_->SetText(QString::number(Total()));
  }

  // Ends the editing of a row and readies the form for a new serial; serials_ is not touched. The
  // quantity starts at 1 where each serial counts one, since its edit is disabled then and could
  // not be filled by hand.
  void Clear(bool keep_serial) {
    editing_ = -1;
    for (TCustomEdit* edit : {prefix_, second_, third_, fourth_, notes_[0], notes_[1], notes_[2], notes_[3]})
      edit->SetText({});
    if (!keep_serial) serial_->SetText({});
    quantity_edit_->SetText(one_each_ ? "1" : "0");
    quantity2_->SetText("0");
    expiry_->SetText({});
    SetFocus(prefix_->isEnabled() ? prefix_ : serial_);
  }

  // Whether the focus goes to the list, the OK button or a page's tab.
  bool LeavingForTheList() {
    // Exit handlers ask this to avoid holding back or altering an entry when the user is done with
    // it rather than moving on to the next field.
    QWidget* to = FocusDestination(this);
    return to && (to == grid_ || grid_->isAncestorOf(to) || to->objectName() == "TamBtn" ||
                  (qobject_cast<QTabBar*>(to) && pages_->isAncestorOf(to)));
  }

  // Where the serials are made one each and not saved by the shadow edit, leaving a quantity starts the next.
  void QuantityLeft(bool manual) {
    if (!manual && !quantity_edit_->IsEmpty()) Clear(false);
  }

  void SerialLeft() {
    serial_->SetText(serial_->Text().trimmed());
    // The list, the OK button and the first page may be reached without a serial.
    if (LeavingForTheList()) return;
    // On the way to another field a serial is required; the abort stops the exit.
    if (serial_->IsEmpty()) Abort();
    // The balance check applies to direction G with serials kept by product. A row being edited is
    // exempt, because its number was accepted before.
    if (direction_ != u'G' || !by_product_ || editing_ >= 0) return;
    if (CountedSerialBalance(serial_->Text(), stock_, variant_, warehouse_, date_) > 0) {
      ShowError(serial_->Text() + GetMessageText(msg::kAlreadyCounted));
      serial_->SetText({});
      Abort();
    }
  }

  // Runs from the toolbar and whenever the shadow edit receives the focus, so going on past the
  // fields saves the row without a click.
  void SaveSerial() {
    // The edited row's old quantity is taken out before the new one is added. With a line of 10
    // and rows of 4 and 3, changing the 3 to 6 gives 7 - 3 + 6 = 10 and passes; 7 would give 11
    // and is refused.
    double total = Total() - (editing_ >= 0 ? serials_[editing_].Miktar : 0) + quantity_edit_->AsFloat();
    if (quantity_ != 0 && RoundDecimal(5, total) > RoundDecimal(5, quantity_)) {
      ShowError(msg::kTotalMismatch);
      SetFocus(quantity_edit_);
      return;
    }
    if (editing_ >= static_cast<int>(serials_.size())) editing_ = -1;
    // Entering the shadow edit with no serial typed must not add an empty row.
    if (editing_ < 0 && serial_->IsEmpty()) return;
    // Starting from the stored record keeps those of its members that have no edit on this form.
    TSeri_Rec record = editing_ >= 0 ? serials_[editing_] : TSeri_Rec{};
    record.SeriNo = serial_->Text().trimmed();
    record.SeriAcik = second_->Text();
    record.SeriNo3 = third_->Text();
    record.SeriNo4 = fourth_->Text();
    record.Miktar = record.YedMiktar = quantity_edit_->AsFloat();
    record.Miktar2 = quantity2_->AsFloat();
    record.SeriAciklama1 = notes_[0]->Text();
    record.SeriAciklama2 = notes_[1]->Text();
    record.Aciklama4 = notes_[2]->Text();
    record.Aciklama5 = notes_[3]->Text();
    // A blank or too early date is stored as kNoExpiry, the value against which the grid and
    // RowChosen test.
    record.SKT = expiry_->AsDate() > kNoExpiry ? expiry_->AsDate() : kNoExpiry;
    if (editing_ >= 0)
      serials_[editing_] = record;
    else
      serials_.push_back(record);
    Refresh();
    // Reaching the line's quantity closes the form without a press on OK: for a line of 5, saving
    // 2 and then 3 ends the entry. Otherwise the edits are cleared for the next serial.
    if (quantity_ != 0 && Same(Total(), quantity_)) return Finish();
    Clear(false);
  }

  void RowChosen() {
    // The grid's record number is used as the index into serials_, so the rows must stand in the
    // order of the list.
    const int row = grid_->FocusedRecord();
    if (row < 0 || row >= static_cast<int>(serials_.size())) return;
    editing_ = row;
    const TSeri_Rec& serial = serials_[row];
    serial_->SetText(serial.SeriNo);
    second_->SetText(serial.SeriAcik);
    third_->SetText(serial.SeriNo3);
    fourth_->SetText(serial.SeriNo4);
    quantity_edit_->SetText(QString::number(serial.Miktar));
    quantity2_->SetText(QString::number(serial.Miktar2));
    notes_[0]->SetText(serial.SeriAciklama1);
    notes_[1]->SetText(serial.SeriAciklama2);
    notes_[2]->SetText(serial.Aciklama4);
    notes_[3]->SetText(serial.Aciklama5);
    expiry_->SetText(serial.SKT > kNoExpiry ? DateToStr(serial.SKT) : QString());
    SetFocus(prefix_->isEnabled() ? prefix_ : serial_);
  }

  void DeleteSerial() {
    // Deletes the row opened by a double click; merely focusing a row in the grid is not enough.
    if (editing_ < 0 || serial_->IsEmpty()) return;
    serials_.erase(serials_.begin() + editing_);
    Refresh();
    // After the erase editing_ would point at the following row or past the end, so it has to be
    // reset.
    Clear(false);
  }

  void DeleteAll() {
    if (!AskYesNo(GetMessageText(msg::kDeleteAll))) return;
    serials_.clear();
    Refresh();
    // The row that was being edited is gone: what is typed next is a new serial.
    Clear(false);
  }

  void Choose() {
    SerialLookupRequest request{.stock = stock_,
                                .prefix = prefix_->Text(),
                                .variant = variant_,
                                .warehouse = warehouse_,
                                .key = key_,
                                .taken = serials_};
    for (const Rehber_Rec& chosen : SeriRehberiAc(request)) {
      // A serial that is already listed grows instead of getting a second row: 2 listed and 3
      // chosen make 5. The line's quantity is not checked here; Finish and CloseQuery do that.
      const auto found = std::ranges::find(serials_, chosen.SKod, &TSeri_Rec::SeriNo);
      if (found != serials_.end()) {
        found->Miktar += chosen.Miktar;
        found->YedMiktar = found->Miktar;
        continue;
      }
      TSeri_Rec serial;
      serial.SeriNo = chosen.SKod;
      serial.SeriAcik = chosen.SAcik;
      serial.SeriNo3 = chosen.SeriNo3;
      serial.SeriNo4 = chosen.SeriNo4;
      serial.Miktar = serial.YedMiktar = chosen.Miktar;
      serial.Miktar2 = chosen.Miktar2;
      serial.SeriAciklama1 = chosen.SAciklama1;
      serial.SeriAciklama2 = chosen.SAciklama2;
      // The names are shifted by one: the lookup's third and fourth descriptions belong in
      // Aciklama4 and Aciklama5 of the record, which the form edits as notes_[2] and notes_[3].
      serial.Aciklama4 = chosen.Aciklama3;
      serial.Aciklama5 = chosen.Aciklama4;
      serial.SKT = chosen.SKT;
      serials_.push_back(serial);
    }
    Refresh();
  }

  void AddRange() {
    bool numeric = false;
    // The count matters when no last serial is given. With a last serial the 1 is merely a filler,
    // and with neither of them the click does nothing.
    const int count = last_->IsEmpty() ? count_->Text().toInt(&numeric) : 1;
    if (last_->IsEmpty() && !numeric) return;
    // Each number of the range becomes a serial of 1, so the check below can compare rows with the
    // quantity: 7 rows and a range of 4 make 11, too many for a line of 10.
    const QStringList range = SerialRange(range_prefix_->Text(), first_->Text(), last_->Text(), count);
    if (range.isEmpty()) return;
    // A range goes to a line of a quantity: one of 0 takes none.
    if (static_cast<double>(serials_.size() + range.size()) > quantity_) {
      SetFocus(range_prefix_);
      AskYesNo(GetMessageText(msg::kRangeTooLarge));
      return;
    }
    for (const QString& number : range) {
      TSeri_Rec serial;
      serial.SeriNo = number;
      serial.Miktar = serial.YedMiktar = 1;
      serials_.push_back(serial);
    }
    Refresh();
    // A full line returns to the entry page. Otherwise the first number is cleared for another
    // range, while the prefix, last number and count stay.
    if (quantity_ != 0 && static_cast<double>(serials_.size()) >= quantity_)
      pages_->SetActivePageIndex(0);
    else {
      SetFocus(range_prefix_);
      first_->SetText({});
    }
  }

  // Whichever way it closes, the serials listed must make up the line's quantity.
  bool CloseQuery() override {
    // With mrOk the totals were already compared in Finish. An empty list may be left at any time,
    // so deleting all is a way out; with 3 of 5 listed the form stays open.
    if (ModalResult() != mrOk && !serials_.empty() && quantity_ != 0 && !Same(Total(), quantity_)) {
      ShowError(msg::kTotalMismatch);
      return false;
    }
    return TKavForm::CloseQuery();
  }

  void Finish() {
    // OK on an empty list does nothing, and the form stays open.
    if (serials_.empty()) return;
    if (quantity_ != 0 && !Same(Total(), quantity_)) {
      ShowError(msg::kTotalMismatch);
      return;
    }
    SetModalResult(mrOk);
  }

  const QString stock_, variant_;
  // A copy from the time of opening, so the target stays fixed while serials are entered; 0
  // switches the comparisons off.
  const double quantity_;
  const QChar direction_;
  const TDateTime date_;
  const int key_, warehouse_;
  // Belongs to the caller and must outlive the form.
  SerialList& serials_;
  const QString first_serial_;
  TXQuery card_;
  int fields_ = 0;
  bool one_each_ = false;
  bool automatic_ = false;
  bool by_product_ = false;
  // Index in serials_ of the row being edited, or -1 while a new serial is typed. Whatever removes
  // rows must reset it.
  int editing_ = -1;

  TPageControl* pages_ = nullptr;
  TCustomEdit* prefix_ = nullptr;
  TCustomEdit* serial_ = nullptr;
  TCustomEdit* second_ = nullptr;
  TCustomEdit* third_ = nullptr;
  TCustomEdit* fourth_ = nullptr;
  TCustomEdit* quantity_edit_ = nullptr;
  TCustomEdit* quantity2_ = nullptr;
  TCustomEdit* expiry_ = nullptr;
  TCustomEdit* notes_[4] = {};
  TCustomEdit* total_ = nullptr;
  TCustomEdit* first_ = nullptr;
  TCustomEdit* last_ = nullptr;
  // How many serials the quick entry makes, not the quantity of each.
  TCustomEdit* count_ = nullptr;
  TCustomEdit* range_prefix_ = nullptr;
  TKavrelCxGrid* grid_ = nullptr;
};

}  // namespace

void SaySeriGirisFormuAcKisa(const QString& stock, const QString& variant, double& quantity, QChar direction,
                             TDateTime date, int line_key, int warehouse, SerialList& serials,
                             const QString& first_serial) {
  // The form gets the quantity by value, so the caller's variable is unchanged until the form has
  // closed.
  TSaySeriFrm form(stock, variant, quantity, direction, date, line_key, warehouse, serials, first_serial);
  form.ShowModal();
  // The total is taken over however the form was closed: a line that came with 0 and now has
  // serials of 2 and 3 gets 5. A quantity other than 0 is left alone.
  if (quantity == 0) quantity = form.Total();
}
