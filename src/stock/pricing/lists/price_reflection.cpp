/*
 * Frames the recomputation of a price list's chosen rows with two windows: a dialog that collects
 * a rule for each ticked price, and a window that counts the rows as they are done.
 * FiyatYansitmaParametreleriAl runs the dialog and returns its rules as a
 * TStokFiyatYansitParamData, or nothing. SeciliSatirlaraFiyatYansit takes such rules and leaves
 * the arithmetic to the manager. It borrows the manager's OnReflectingPriceCalculation hook for
 * the length of the run, and each call of the hook moves the progress window on by one row.
 */
#include "stock/pricing/lists/price_reflection.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>

#include "controls/edits/screen.h"
#include "core/baselib/messages.h"
#include "core/baselib/warning.h"
#include "forms/kav_form.h"
#include "stock/pricing/lists/price_list_manager.h"

namespace {

namespace msg {
constexpr int kReflecting = 2954;
constexpr int kNoKind = -92810;
constexpr int kCaption = -92811;
constexpr int kProgressCaption = -92812;
constexpr int kApply = -92813;
constexpr int kSalePriceN = 30018;
constexpr int kPurchasePriceN = 30019;
constexpr int kPurchase = 510;
constexpr int kSale = 509;
}  // namespace msg

constexpr int kPriceListsProgram = 354;

// The kinds offered, with the values they are stored under.
const std::vector<Choice>& Kinds() {
  static const std::vector<Choice> kinds = {
      {Caption(2883), QString::number(fhtYuzdeArttir)}, {Caption(2884), QString::number(fhtYuzdeAzalt)},
      {Caption(2441), QString::number(fhtCarpim)},      {Caption(2885), QString::number(fhtTutarArttir)},
      {Caption(2886), QString::number(fhtTutarAzalt)},  {Caption(2934), QString::number(fhtSabit)}};
  return kinds;
}

// The list's type fixes the sides once, at construction: lftAlis gives purchase only, lftSatis
// sales only, lftAlisSatis both. A side that is not shown keeps the default values of
// TStokFiyatYansitParamData in the result.
class TFrmFiyatYansitma : public TKavForm {
 public:
  explicit TFrmFiyatYansitma(unsigned char type)
      : TKavForm({.caption = GetMessageText(msg::kCaption)}),
        purchase_(type == lftAlis || type == lftAlisSatis),
        sales_(type == lftSatis || type == lftAlisSatis) {
    CanDoSaveFormLayout = false;
  }

  const std::optional<TStokFiyatYansitParamData>& Result() const { return result_; }

 private:
  struct PriceRow {
    TKavLabel* label = nullptr;
    TKavComboBox* kind = nullptr;
    TCustomEdit* value = nullptr;
    TKavCheckBox* apply = nullptr;
  };

  // The letter goes into the widget names and picks the label text: side "A" with n = 2 gives
  // cmbHesapTipAFiyat2 and a purchase label, while "S" gives a sale label.
  WidgetNode<TGroupBox> Side(const QString& letter, int caption, std::array<PriceRow, 4>& rows) {
    std::vector<FieldEntry> fields;
    for (int n = 1; n <= 4; ++n) {
      // The click handler below keeps this reference after Side has returned, so rows must be a
      // member array of the form and never a local one.
      PriceRow& row = rows[n - 1];
      const QString name = letter + "Fiyat" + QString::number(n);
      fields.push_back({Label(GetMessageText(letter == "S" ? msg::kSalePriceN : msg::kPurchasePriceN).arg(n))
                            .Name("cmbHesapTip" + name + "_L")
                            .Enabled(false)
                            .As(row.label),
                        Row{Combo("cmbHesapTip" + name, Kinds()).Index(-1).Enabled(false).As(row.kind),
                            Number("cmbHesapDeger" + name, kdstFiyat).Enabled(false).As(row.value),
                            Check("cbYansit" + name, 30001).As(row.apply).OnClick([&row] {
                              // Unticking only disables the fields. A kind or value entered before
                              // stays in them, and Apply still copies it, with the tick off.
                              row.label->setEnabled(row.apply->Checked());
                              row.kind->setEnabled(row.apply->Checked());
                              row.value->setEnabled(row.apply->Checked());
                            })}});
    }
    return Group(caption, Fields(fields));
  }

  void BuildScreen() override {
    SetContent(Column{
        Side("A", msg::kPurchase, purchase_rows_).Visible(purchase_).Name("pnlAlis"),
        Side("S", msg::kSale, sales_rows_).Visible(sales_).Name("pnlSatis"),
        Buttons{Button("btnUygula", msg::kApply).OnClick([this] { Apply(); }), CancelButton("btnIptal")},
    });
  }

  void Apply() {
    // Filled locally and stored in result_ only once both sides have passed. A missing kind throws
    // before that, so neither result_ nor the modal result is set.
    TStokFiyatYansitParamData data;
    const auto take = [](std::array<PriceRow, 4>& rows,
                         std::array<TStokFiyatYansitParamData::Price, 4>& prices) {
      for (int n = 0; n < 4; ++n) {
        const PriceRow& row = rows[n];
        // A price to recompute needs its kind.
        if (row.apply->Checked() && row.kind->Value().isEmpty()) {
          row.kind->setFocus();
          throw EKavrelWarning(GetMessageText(msg::kNoKind));
        }
        // An unticked row may have no kind. It then gets fhtYuzdeArttir, merely to hold a valid
        // value beside its false tick.
        prices[n] = {
            row.apply->Checked(),
            row.kind->Value().isEmpty() ? fhtYuzdeArttir : TFiyatHesaplamaTipi(row.kind->Value().toInt()),
            row.value->AsFloat()};
      }
    };
    if (purchase_) take(purchase_rows_, data.AFiyat);
    if (sales_) take(sales_rows_, data.SFiyat);
    result_ = data;
    SetModalResult(mrOk);
  }

  const bool purchase_, sales_;
  std::array<PriceRow, 4> purchase_rows_, sales_rows_;
  std::optional<TStokFiyatYansitParamData> result_;
};

// The progress of a reflection: the row it is at, of all.
class TFrmStokFiyatIslemInfo : public TKavForm {
 public:
  TFrmStokFiyatIslemInfo()
      : TKavForm(
            {.modul = 4, .program = kPriceListsProgram, .caption = GetMessageText(msg::kProgressCaption)}) {}

  void SetInfoContent(const QString& text) { info_->setText(text); }
  void SetTotal(int total) {
    TotalProgressCount = total;
    // QProgressBar shows a busy animation for a range of 0 to 0, so an empty selection gets a
    // maximum of 1 instead.
    bar_->setRange(0, std::max(total, 1));
    bar_->setValue(0);
  }
  // Counts before showing, so the first of 12 rows reads 1/12 and the last 12/12.
  void Step() { UpdateProgressInfo(++FProgressCount, TotalProgressCount); }

  void UpdateProgressInfo(int current, int total) {
    static const std::array<const char*, 3> kIndicators = {".  ", " . ", "  ."};
    // FIdxCount starts at 3 and 3 % 3 is 0, so the dot begins at the left, moves one place right
    // with each row and returns after three.
    info_->setText(GetMessageText(msg::kReflecting) + " " + kIndicators[FIdxCount % 3] + "  " +
                   QString::number(current) + "/" + QString::number(total));
    bar_->setValue(current);
    ++FIdxCount;
    // The recomputation keeps this thread busy, so pending paint events are handled here. Without
    // this the window would stand still until the end.
    QApplication::processEvents();
  }

 private:
  void BuildScreen() override {
    SetContent(Column{Use(new QLabel).Name("lblProgressInfo").As(info_),
                      Use(new QProgressBar).Name("cxFiyatProgressBar").As(bar_)});
  }

  QLabel* info_ = nullptr;
  QProgressBar* bar_ = nullptr;
  int FProgressCount = 0;
  int TotalProgressCount = 0;
  int FIdxCount = 3;
};

}  // namespace

// Needs filter.CurrStokFiyatMas to be set, as the list's type is read from it.
std::optional<TStokFiyatYansitParamData> FiyatYansitmaParametreleriAl(const TStokFiyatFilterData& filter) {
  TFrmFiyatYansitma dialog(filter.CurrStokFiyatMas->ListeFiyatTipi);
  // Apply sets mrOk only after filling result_, so past this line the result holds a value.
  if (dialog.ShowModal() != mrOk) return std::nullopt;
  return dialog.Result();
}

void SeciliSatirlaraFiyatYansit(TStokFiyatDataManager& manager, const TStokFiyatYansitParamData& parameters) {
  TFrmStokFiyatIslemInfo progress;
  progress.Show();
  progress.SetInfoContent(GetMessageText(msg::kReflecting) + "...");
  progress.SetTotal(int(manager.StokFiyatSecimList().size()));
  // The earlier handler is put aside, not chained: it gets no calls while the rows are recomputed.
  const auto step = manager.OnReflectingPriceCalculation;
  manager.OnReflectingPriceCalculation = [&progress](TStokFiyatDataManager&, TStokData*) { progress.Step(); };
  // Puts the earlier handler back on every way out, an exception included. It is declared after
  // progress and so destroyed before it, which means the manager never keeps a handler that refers
  // to a window already gone.
  const struct Restore {
    TStokFiyatDataManager& manager;
    decltype(step) previous;
    ~Restore() { manager.OnReflectingPriceCalculation = previous; }
  } restore{manager, step};
  manager.ReflectPriceCalculation(parameters);
}
