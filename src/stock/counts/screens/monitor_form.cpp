#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"
#include "forms/kav_form.h"
#include "platform/data/memory_dataset.h"
#include "stock/counts/entry/count_lookups.h"
#include "stock/counts/screens/processing_form.h"

namespace {

namespace msg {
constexpr int kCaption = -93239;
constexpr int kCounted = -93240;
constexpr int kBalance = -93241;
constexpr int kKind = -93242;
constexpr int kQuantity = -93243;
constexpr int kSerials = -93244;
constexpr int kReceipt = 598;
constexpr int kIssue = 876;
}  // namespace msg

// The count monitor: one row a movement; a click on the serials lists them.
class TSayimIzlemeFrm : public TKavForm {
 public:
  TSayimIzlemeFrm(QWidget* owner, const SayimPreviewList& lines, bool with_balance)
      : TKavForm({.caption = GetMessageText(msg::kCaption)}),
        lines_(lines),
        with_balance_(with_balance),
        rows_({{"StokKodu", ftString, 35},
               {"StokAdi", ftString, 100},
               {"YapKod", ftString, 15},
               {"DepoKodu", ftInteger},
               {"HucreKodu", ftString, 15},
               {"ProjeKodu", ftString, 15},
               {"SayimMiktari", ftFloat},
               {"MevcutBakiye", ftFloat},
               {"HareketTuru", ftString, 20},
               {"HareketMiktari", ftFloat},
               {"SerilerEkr", ftString, 1000}},
              this) {
    setParent(owner, windowFlags());
    for (const TSayimIslemePreview& line : lines_)
      rows_.AppendRecord({line.StokKodu, line.StokAdi, line.YapKod, line.DepoKodu, line.HucreKodu,
                          line.ProjeKodu, line.SayimMiktari, line.MevcutBakiye,
                          GetMessageText(line.HareketTuru == u'G' ? msg::kReceipt : msg::kIssue),
                          line.HareketMiktari, line.SerilerEkr()});
    rows_.ReadOnly = true;
    rows_.First();
  }

 private:
  void BuildScreen() override {
    const bool warehouses = GV().Local_Depo;
    GridColumns columns = {{"StokKodu", 506}, {"StokAdi", 507}};
    if (GV().EsnekYapVarMi) columns.push_back({"YapKod", 1982});
    if (warehouses) {
      columns.push_back({"DepoKodu", 556});
      columns.push_back({"HucreKodu", 1877});
    }
    if (Session().Proje_Uygulamasi) columns.push_back({"ProjeKodu", 1154});
    columns.push_back({"SayimMiktari", msg::kCounted, kdstMiktar});
    if (with_balance_) columns.push_back({"MevcutBakiye", msg::kBalance, kdstMiktar});
    columns.push_back({"HareketTuru", msg::kKind});
    columns.push_back({"HareketMiktari", msg::kQuantity, kdstMiktar});
    if (SayimdaSeriSorulurMu()) columns.push_back({"SerilerEkr", msg::kSerials});
    SetContent(Column{
        DataSetGrid(rows_, columns).Name("grdSayimIzleme").Stretch(),
        Buttons{CloseButton("btnKapat")},
    });
  }

  const SayimPreviewList& lines_;
  bool with_balance_;
  TMemDataSet rows_;
};

}  // namespace

void ShowCountMonitor(QWidget* owner, const SayimPreviewList& lines, bool with_balance) {
  TSayimIzlemeFrm monitor(owner, lines, with_balance);
  monitor.ShowModal();
}
