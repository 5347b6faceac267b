/*
 * Shows the serials in stock in a modal grid and returns the rows that the user marked.
 * SeriRehberiAc creates the form, fills it and opens it only when there is something to show. Fill
 * asks SeriRehberDoldur for the rows, keeps them in shown_ and writes them to the grid in the same
 * order, so that marks and searches can go from a grid row back to its record. Changing the page
 * or the warehouse choice leads back to Fill, with the restriction of the filter page if it is
 * active.
 */
#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "controls/lookups/lookup.h"
#include "controls/restrictions/view_kisit.h"
#include "core/baselib/messages.h"
#include "core/baselib/number_kinds.h"
#include "core/baselib/numbers.h"
#include "core/baselib/sql_dialect.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/xquery.h"
#include "forms/kav_form.h"
#include "platform/ui/components.h"
#include "platform/ui/containers.h"
#include "platform/ui/popup_menu.h"
#include "stock/serials/production_serials.h"
#include "stock/serials/serial_lookup.h"

namespace {

namespace msg {
constexpr int kProductionSerials = 2453;
constexpr int kSerialLookup = 16609;
constexpr int kSerialsPage = 16610;
constexpr int kFilterPage = 16611;
constexpr int kSelectAll = 16612;
constexpr int kAllWarehouses = 16613;
constexpr int kLocalWarehouse = 16614;
}  // namespace msg

constexpr int kSearchAgain = 2626;

// A double click marks a row or takes its mark away.
class TMarkingGrid : public TStrGrid {
 public:
  using TStrGrid::TStrGrid;
  void DblClick() override {
    const int row = Row();
    // With cpCheck the result tells whether the row is marked; cpEnable and cpDisable then set or
    // remove the mark.
    SetRowColor(row, SetRowColor(row, cpCheck) ? cpDisable : cpEnable);
  }
};

class TRehFrm : public TKavForm {
 public:
  explicit TRehFrm(SerialLookupRequest request) : request_(std::move(request)) {}

  // Fills the grid; false when nothing is in stock.
  bool Fill(int warehouse) {
    // The warehouse is changed in a copy, so that request_ keeps the caller's warehouse for
    // switching back from all warehouses.
    SerialLookupRequest request = request_;
    request.warehouse = warehouse;
    QString condition, order;
    if (restriction_ && restriction_->Activated()) {
      condition = restriction_->SQLTxt();
      order = restriction_->OrderTxt();
    }
    shown_ = SeriRehberDoldur(request, condition, order);
    // The starting quantities count once.
    request_.starting.clear();
    grid_->ClearAllLines();
    const int quantities = GetDecimals(kdstMiktar);
    const int prices = GetDecimals(kdstTutar);
    // The cells follow the column order of RehGrid in BuildScreen. A hidden optional column still
    // takes its cell, so a new field has to be added at the same position in both.
    for (const Rehber_Rec& serial : shown_)
      grid_->AddLine({serial.SKod, serial.SAcik, FloatToStrDec(quantities, false, serial.Miktar),
                      serial.SAciklama1, serial.SAciklama2, FloatToStrDec(prices, false, serial.Sfiyat),
                      FloatToStrDec(quantities, false, serial.Miktar2), serial.SeriNo3, serial.SeriNo4,
                      serial.Aciklama3, serial.Aciklama4,
                      serial.SKT > kNoExpiry ? DateToStr(serial.SKT) : QString(), serial.Barkod});
    return !shown_.empty();
  }

  // Record 0 stands in the grid row DataRowStart(), record 1 in the next, and so on. The marks are
  // right only while shown_ and the grid come from the same Fill.
  std::vector<Rehber_Rec> Marked() const {
    std::vector<Rehber_Rec> marked;
    for (int row = 0; row < int(shown_.size()); ++row)
      if (grid_->SetRowColor(row + grid_->DataRowStart(), cpCheck)) marked.push_back(shown_[row]);
    return marked;
  }

 private:
  void BuildScreen() override {
    SetCaption(GetMessageText(msg::kSerialLookup));
    // The bits are those of kOptionalFields in the serial parameters form. A value of 66, for
    // example, is 2 + 64 and shows the expiry date and the barcode. It is read while the screen is
    // built, so an open lookup keeps its columns.
    const int fields = GetCachedQuery(PRM_SERI).Integer("OPSIYONEL_SAHALAR");
    const auto optional = [fields](int bit) { return (fields & bit) != 0; };
    SetContent(Column{
        Tabs{
            Page(msg::kSerialsPage,
                 Column{
                     Fields({{Label(1003), Edit("SeriAra")
                                               .As(search_)
                                               .Width(25)
                                               .OnExit([this] { Search(true); })
                                               .Button("SeriAraRehber", [this] { ChooseSearched(); })}}),
                     GridNode<TMarkingGrid>({{.Title = 1003},
                                             {.Title = -2130},
                                             {.Title = -623, .Alignment = Qt::AlignRight},
                                             {.Title = -1350},
                                             {.Title = -1351},
                                             {.Title = -1713, .Alignment = Qt::AlignRight},
                                             {.Title = -6021, .ColVisible = optional(1)},
                                             {.Title = 2901, .ColVisible = optional(4)},
                                             {.Title = 2902, .ColVisible = optional(8)},
                                             {.Title = -5114, .ColVisible = optional(16)},
                                             {.Title = 2903, .ColVisible = optional(32)},
                                             {.Title = 2900, .ColVisible = optional(2)},
                                             {.Title = 529, .ColVisible = optional(64)}})
                         .Name("RehGrid")
                         .As(grid_),
                 })
                .Name("tsSeri"),
            Page(msg::kFilterPage, ViewKisit("vkSeri").As(restriction_)).Name("tsOnsorgu"),
        }
            .As(pages_)
            .OnChange([this] { PageChanged(); }),
        Buttons{OkButton(), CancelButton()},
    });
    grid_->HashFromFixedCol = true;
    // The condition 1=2 is never true: the query brings no rows and only describes the columns
    // that can be filtered. The captions after it follow the order of the selected columns.
    TXQuery fields_query("SELECT SERI_NO, ACIK1, ACIK2, ACIK3 FROM SERITRA WHERE 1=2");
    restriction_->Activate(fields_query, {GetMessageText(-1837), GetMessageText(-2130), GetMessageText(-1350),
                                          GetMessageText(-1351)});

    auto& menu = *new TPopupMenu(this, "RehPopup");
    menu.Add("TumunuSec", GetMessageText(msg::kSelectAll), [this] {
      for (int row = 0; row < int(shown_.size()); ++row)
        grid_->SetRowColor(row + grid_->DataRowStart(), cpEnable);
    });
    // The action is kept because ToggleWarehouses changes its text.
    warehouses_ = menu.Add("TumDepolar", GetMessageText(msg::kAllWarehouses), [this] { ToggleWarehouses(); });
    warehouses_->setEnabled(GV().Local_Depo);
    menu.Add("UretimSeri", GetMessageText(msg::kProductionSerials), [this] {
      // The first column after the fixed ones holds the serial number of the current row.
      UretimSeriRehberiAc(request_.stock, grid_->GetKavCells(grid_->FixedCols, grid_->Row()));
    });
    grid_->SetPopupMenu(menu);
    search_->SetText(request_.search);
    resize(900, 460);
  }

  void FormReady() override {
    TKavForm::FormReady();
    // The text came with the request, so a serial that is not found raises no question while the
    // lookup opens.
    if (!search_->Text().isEmpty()) Search(false);
    grid_->setFocus();
  }

  void PageChanged() {
    // OK is available only on the serials page. Coming back to that page reads the rows again,
    // which is how a restriction entered on the filter page takes effect.
    const bool on_serials = pages_->ActivePageIndex() == 0;
    ::FindComponent<QWidget>(*this, "OkBtn")->setEnabled(on_serials);
    if (on_serials) Fill(all_warehouses_ ? 0 : request_.warehouse);
  }

  void ToggleWarehouses() {
    // The flag is turned before the refill, and PageChanged reads it too, so the choice survives a
    // visit to the filter page. The menu text names what the next click does, not the present
    // state.
    all_warehouses_ = !all_warehouses_;
    Fill(all_warehouses_ ? 0 : request_.warehouse);
    warehouses_->setText(all_warehouses_ ? GetMessageText(msg::kLocalWarehouse)
                                         : GetMessageText(msg::kAllWarehouses));
  }

  void Search(bool by_user) {
    const QString text = search_->Text().trimmed();
    if (text.isEmpty()) return;
    int found = -1;
    // The whole serial number must match, without regard to case. The loop does not stop at a
    // match: if a serial stands in several rows with different second numbers, the last of them is
    // selected.
    for (int row = 0; row < int(shown_.size()); ++row)
      if (shown_[row].SKod.compare(text, Qt::CaseInsensitive) == 0) found = row;
    if (found >= 0) {
      grid_->SetRow(found + grid_->DataRowStart());
      return;
    }
    // Reached only when nothing matched. The question is asked when the user leaves the search
    // field, and a yes ends in Abort().
    if (by_user && AskYesNo(kSearchAgain)) Abort();
  }

  void ChooseSearched() {
    LookupRequest lookup{"SERITRA",
                         {{"DISTINCT SERI_NO", -1837}, {"ACIK1", -2130}, {"ACIK2", -1350}, {"ACIK3", -1351}},
                         -2391};
    lookup.restriction = FormatSQL("Stok_Kodu = $0 and Depokod = #1 and Kayit_Tipi <> 'P' and ",
                                   request_.stock, request_.warehouse) +
                         Session().WhereXValue();
    // The choice only fills the search field. The grid moves to the serial when the field is left
    // and Search runs.
    if (const LookupChoice choice = OpenLookup(lookup)) search_->SetText(choice.Key());
  }

  SerialLookupRequest request_;
  // Record i belongs to the grid row i + DataRowStart().
  std::vector<Rehber_Rec> shown_;
  bool all_warehouses_ = false;
  TMarkingGrid* grid_ = nullptr;
  TCustomEdit* search_ = nullptr;
  TViewKisit* restriction_ = nullptr;
  TPageControl* pages_ = nullptr;
  QAction* warehouses_ = nullptr;
};

}  // namespace

std::vector<Rehber_Rec> SeriRehberiAc(const SerialLookupRequest& request) {
  TRehFrm form(request);
  // Fill writes to the grid and reads the restriction, so the controls must exist before it is
  // called.
  form.EnsureCreated();
  // Without any serial the window does not open, and the caller gets the same empty list as when
  // nothing was marked.
  if (!form.Fill(request.warehouse)) return {};
  // Closed by either button, the lookup hands over what was marked.
  form.ShowModal();
  return form.Marked();
}
