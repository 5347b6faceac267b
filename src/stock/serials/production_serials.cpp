/*
 * Walks the production records from a produced serial down to the serials that have no production
 * of their own, and shows them in a grid. The recursive search gathers its leaves in one vector,
 * while a set holds the stock and serial pairs on the current path to stop circles. The dialog
 * gets the finished list, so no query runs while it is open.
 */
#include "stock/serials/production_serials.h"

#include <QSet>

#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "controls/grids/string_grid.h"
#include "core/baselib/messages.h"
#include "core/baselib/number_kinds.h"
#include "core/baselib/numbers.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "forms/kav_form.h"

namespace {

// Follows a serial down its production receipts; a serial met twice on one path is taken for a leaf.
bool Resolve(const QString& stock, const QString& serial, QSet<QString>& path,
             std::vector<ComponentSerial>& leaves) {
  // The separator keeps pairs apart that would otherwise join to the same text, such as AB with C
  // and A with BC.
  const QString key = stock + "|#|" + serial;
  if (path.contains(key)) return false;
  QString sql = "Select Stok_Kodu,Seri_No From Seritra Where Seri_No = $0";
  if (!stock.isEmpty()) sql += " and Stok_Kodu = $1";
  sql += " and Kayit_Tipi <> 'P' and GcKod = 'G' and Belgetip = 'C' and Karsiseri=Seri_No and " +
         Session().WhereXValue();
  const TXQuery receipt(SQLWithNoLock(sql), serial, stock);
  if (!receipt.Found()) return false;

  // The stock is taken from the receipt found, because the parameter may be empty.
  TXQuery components(
      "Select Stok_Kodu,Seri_No,Acik1,Miktar From Seritra Where Haracik = $0 and Karsiseri = $1 and "
      "Kayit_Tipi <> 'P' and GcKod = 'C' and Belgetip = 'C' and " +
          Session().WhereXValue(),
      receipt["STOK_KODU"].AsString(), receipt["SERI_NO"].AsString());
  path.insert(key);
  const bool produced = components.Found();
  for (auto& row : components) {
    const QString component_stock = row["STOK_KODU"].AsString();
    const QString component = row["SERI_NO"].AsString();
    // False means that nothing was found below the component, so it is a leaf and is recorded here
    // with its own quantity.
    if (!Resolve(component_stock, component, path, leaves))
      leaves.push_back({component_stock, component, row["MIKTAR"].AsFloat(), row["ACIK1"].AsString()});
  }
  // Only a repeat on the way down is stopped; the same serial may still turn up under another
  // parent.
  path.remove(key);
  return produced;
}

class TUretrehfrm : public TKavForm {
 public:
  explicit TUretrehfrm(std::vector<ComponentSerial> components) : components_(std::move(components)) {}

 private:
  void BuildScreen() override {
    SetCaption(GetMessageText(2453));
    SetContent(Column{
        StringGrid({{.Title = 506},
                    {.Title = -1837, .ColMaxWidth = true},
                    {.Title = 599, .Alignment = Qt::AlignRight},
                    {.Title = 592}})
            .Name("UretGrid")
            .As(grid_),
        Buttons{Button("OkBtn", 896, kbtnOk).Result(mrOk),
                Button("CancelBtn", 2346, kbtnCancel).Result(mrCancel)},
    });
    const int decimals = GetDecimals(kdstMiktar);
    for (const ComponentSerial& component : components_)
      grid_->AddLine({component.stock, component.serial, FloatToStrDec(decimals, false, component.quantity),
                      component.second_serial});
    resize(640, 380);
  }

  std::vector<ComponentSerial> components_;
  TStrGrid* grid_ = nullptr;
};

}  // namespace

std::vector<ComponentSerial> UretimSeriCoz(const QString& stock, const QString& serial) {
  std::vector<ComponentSerial> leaves;
  QSet<QString> path;
  // The result is ignored, so a serial without a production receipt gives an empty list, not
  // itself.
  Resolve(stock, serial, path, leaves);
  return leaves;
}

void UretimSeriRehberiAc(const QString& stock, const QString& serial) {
  TUretrehfrm(UretimSeriCoz(stock, serial)).ShowModal();
}
