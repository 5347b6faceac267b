/*
 * Fills a modal grid with one line for each serial it is given and hides the optional columns
 * whose bits SERIPARAM leaves unset. Titles come from kColumns and cells from TextsOf, which are
 * matched only by position. A popup menu hands the serial number of the focused line to
 * UretimSeriRehberiAc.
 */
#include "stock/movements/serial_tracking_view.h"

#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "core/baselib/sql_dialect.h"
#include "database/dataset/xquery.h"
#include "forms/base_form.h"
#include "platform/ui/popup_menu.h"
#include "stock/movements/movement_list.h"
#include "stock/serials/production_serials.h"

namespace {

namespace msg {
constexpr int kProductionSerials = 16557;
}  // namespace msg

constexpr int kCellModule = 33;

// The bits of SERIPARAM.OPSIYONEL_SAHALAR; a column without one is always shown.
enum OptionalField {
  kSecondQuantity = 1,
  kExpiry = 2,
  kThirdSerial = 4,
  kFourthSerial = 8,
  kThirdDescription = 16,
  kFourthDescription = 32,
  kBarcode = 64,
};

struct SerialColumn {
  int module;
  int title;
  int bit;
};
// The order must stay that of TextsOf, cell for cell. A new column needs an entry at the same
// place in both.
constexpr SerialColumn kColumns[] = {
    {255, 1837, 0},
    {4, 2347, 0},
    {kCellModule, 2, 0},
    {4, 2901, kThirdSerial},
    {4, 2902, kFourthSerial},
    {kCellModule, 44, 0},
    {255, 6021, kSecondQuantity},
    {255, 1350, 0},
    {255, 1351, 0},
    {255, 5114, kThirdDescription},
    {4, 2903, kFourthDescription},
    {4, 2900, kExpiry},
    {4, 529, kBarcode},
};

// Only the low eight bits are kept. A value of 6 is 2 + 4, which shows the expiry date and the
// third serial.
int OptionalFields() {
  return TXQuery(SQLWithNoLock("SELECT OPSIYONEL_SAHALAR FROM SERIPARAM")).Field(0).AsInteger() & 0xFF;
}

// Texts are given for hidden columns too, because a hidden column still holds its position. An
// expiry date not later than kNoExpiry becomes an empty cell.
QStringList TextsOf(const TSeri_Rec& serial) {
  return {serial.SeriNo,
          serial.SeriAcik,
          serial.HucreKodu,
          serial.SeriNo3,
          serial.SeriNo4,
          FloatToStr(serial.Miktar),
          FloatToStr(RoundDecimal(QuantityDecimals(), serial.Miktar2)),
          serial.SeriAciklama1,
          serial.SeriAciklama2,
          serial.Aciklama4,
          serial.Aciklama5,
          serial.SKT > kNoExpiry ? DateToStr(serial.SKT) : QString(),
          serial.Barkod};
}

class TSeriIzleFrm : public TBasisKavForm {
 public:
  explicit TSeriIzleFrm(const SerialList& serials) : serials_(serials) {}

 private:
  void BuildScreen() override {
    SetCaption(GetModulMessageText(236, kCellModule));
    const int optional = OptionalFields();
    GridColumns columns;
    for (const auto& [module, title, bit] : kColumns)
      columns.push_back(
          {.Title = ColumnTitle(Msg(module, title)), .ColVisible = bit == 0 || (optional & bit)});
    SetContent(Column{
        StringGrid(std::move(columns)).Name("SeriGrid").As(grid_).Stretch(),
        Buttons{CloseButton()},
    });
    // Lines can be added only now, since grid_ is null until the content is set.
    for (const TSeri_Rec& serial : serials_) grid_->AddLine(TextsOf(serial));

    auto& menu = *new TPopupMenu(this, "UretSeriPopup");
    menu.Add("retimSeriRehber1", GetMessageText(msg::kProductionSerials), [this] {
      // Lines were added in the order of serials_, so the record number is also the index into it.
      // The range test covers a click with no line focused.
      if (const int record = grid_->FocusedRecord(); record >= 0 && record < std::ssize(serials_))
        UretimSeriRehberiAc({}, serials_[record].SeriNo);
    });
    grid_->SetPopupMenu(menu);
  }

  // Held by reference, so the caller's list must outlive the window.
  const SerialList& serials_;
  TStrGrid* grid_ = nullptr;
};

}  // namespace

void SeriIzlemeGoster(const SerialList& serials) { TSeriIzleFrm(serials).ShowModal(); }
