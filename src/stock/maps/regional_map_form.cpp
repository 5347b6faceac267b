/*
 * Shows one figure per province on the map and, on a double-click, lists the movements behind it.
 * BuildScreen places the map and reads the totals once; the map then calls IlGoster through its
 * callback, which opens a report form and starts a THaritaThread to fill it. The map and the list
 * use the same restrictions and the same column, so the list explains the figure that was clicked.
 */
#include "stock/maps/regional_map_form.h"

#include <QStatusBar>

#include "controls/edits/screen.h"
#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"
#include "reporting/book/cell_store.h"
#include "reporting/output/report_form.h"
#include "reporting/prequery/report_thread.h"
#include "stock/maps/province_map.h"
#include "stock/valuation/voucher_list.h"

namespace {

namespace msg {
constexpr int kTitle = 2297;
constexpr int kFirstField = 2304;
constexpr int kPreparing = 817;
constexpr int kIncoming = 2318, kOutgoing = 2319;
constexpr int kStockCode = 2320, kStockName = 2321, kVariantCode = 2359, kVariantName = 2401;
constexpr int kAccountCode = 2322, kAccountName = 2323, kDocument = 2337, kKind = 2338, kValue = 2324;
}  // namespace msg

// The movements of one province, by account and stock, with their figure and its total.
class THaritaThread : public TRaporThread {
 public:
  THaritaThread(TRaporForm& form, const BolgeselKisitlar& kisit, int sehir_kodu, const QString& kolon)
      : TRaporThread(form), kisit_(kisit), sehir_kodu_(sehir_kodu), kolon_(kolon) {}

 private:
  void KavrelExecute() override {
    if (GetTerminated()) return;
    TXQuery rows;
    rows.MakeQueryUniDirect();
    rows.SetSQL(IlHareketleriSQL(kisit_, kolon_, sehir_kodu_));
    rows.Open();
    // Without movements the report stays empty, without even headings or a totals line.
    if (rows.Eof()) return;
    const bool variants = GV().EsnekYapVarMi;
    SetColumns({{msg::kStockCode},
                {msg::kStockName},
                ReportColumn(msg::kVariantCode).If(variants),
                ReportColumn(msg::kVariantName).If(variants),
                {msg::kAccountCode},
                {msg::kAccountName},
                {msg::kDocument},
                {msg::kKind},
                {msg::kValue, kdstNone, ReportColumn::kSummed}});
    WriteHeadings();
    for (const auto& row : rows) {
      if (GetTerminated()) return;
      // The values stand in the order of the columns set above, and the two variant values are
      // passed even when their columns are off. A new column needs its value at the same place
      // here.
      WriteLine(row, {row["STOK_KODU"].AsString(), row["STOK_ADI"].AsString(), row["YAPKOD"].AsString(),
                      row["YAPACIK"].AsString(), row["CARI_KOD"].AsString(), row["CARI_ISIM"].AsString(),
                      row["STHAR_FISNO"].AsString(), row["STHAR_HTUR"].AsString(),
                      RoundDecimal(0, row["DEGER"].AsFloat())});
    }
    WriteTotals();
  }

  // The value, the last column, shows whole with thousands separators, whichever figure the map shows.
  void RaporFormatla() override {
    TRaporThread::RaporFormatla();
    IRaporBook& book = *RapFrm().RaporBook;
    // The value column is found from the end, because the variant columns before it come and go.
    const int col = book.LastCol();
    if (col > 0 && book.LastRow() > 0)
      book.ChangeStyle({.row1 = 1, .col1 = col, .row2 = book.LastRow(), .col2 = col},
                       [](BookStyle& style) { style.number_format = "#,##0"; });
  }

  // Held as copies, so the thread does not depend on the map form that started it.
  const BolgeselKisitlar kisit_;
  const int sehir_kodu_;
  const QString kolon_;
};

}  // namespace

TfrmTRHarita::TfrmTRHarita(const BolgeselKisitlar& kisit, int saha, const QString& gc)
    : TFormChild(FormOrigin{}), kisit_(kisit), saha_(saha), gc_(gc) {}

QString TfrmTRHarita::HaritaBasligi() const {
  // The field number is added to the first field's message, so field 0 reads message 2304 and
  // field 3 message 2307. Any direction other than "G" is titled as outgoing.
  return GetMessageText(msg::kTitle) + " - " + GetMessageText(msg::kFirstField + saha_) + "[" +
         GetMessageText(gc_ == "G" ? msg::kIncoming : msg::kOutgoing) + "]";
}

void TfrmTRHarita::BuildScreen() {
  SetContent(Column{Use(new TTRHarita).Name("frHarita").As(harita_).Stretch()});
  SetCaption(HaritaBasligi());
  HaritaVerisiniOku();
}

void TfrmTRHarita::HaritaVerisiniOku() {
  TXQuery totals(IlToplamlariSQL(kisit_, SahaKolonu(saha_, gc_)));
  std::vector<HaritaIlVerisi> data;
  for (int k = 1; k <= kIlSayisi; ++k) {
    HaritaIlVerisi row{IlTablosu(k).Ad(), 0};
    // Walks the totals alongside the codes, so the rows must come in ascending SEHIRKODU, one per
    // province. With rows for 6 and 34, codes 1 to 5 get 0, code 6 takes the first row, and the
    // second waits until 34. A row out of order would hold up all those after it.
    if (!totals.Eof() && totals["SEHIRKODU"].AsInteger() == k) {
      row.deger = totals["DEGER"].AsFloat();
      totals.Next();
    }
    data.push_back(row);
  }
  harita_->FOnIlSecildi = [this](const QString& il, const QString& bolge, int kod) {
    IlGoster(il, bolge, kod);
  };
  // Set before PrepareData, whose drawing already puts this caption into the title above the map.
  harita_->FOldCaption = HaritaBasligi();
  harita_->PrepareData(std::move(data));
  harita_->SetBolge(trbAll);
  // The button would empty the figures, and this form reads them only once.
  harita_->tbRefresh->setVisible(false);
}

void TfrmTRHarita::IlGoster(const QString& il, const QString&, int kod) {
  auto owned = std::make_unique<TRaporForm>(FormOrigin{.owner = GetMainForm()});
  // The reference stays good when owned is moved below, because the move passes on the pointer and
  // not the form.
  TRaporForm& form = *owned;
  form.EnsureCreated();
  if (form.RaporStatus) form.RaporStatus->showMessage(GetMessageText(msg::kPreparing));
  RaporFormuHazirla(form);
  form.SetCaption(HaritaBasligi() + " - " + il);
  form.DosyaAck = form.Caption();
  // A QPointer, so it turns null by itself when the report form is destroyed.
  il_raporu_ = &form;
  ShowModeless(std::move(owned));
  TRaporThread::Start(std::make_unique<THaritaThread>(form, kisit_, kod, SahaKolonu(saha_, gc_)));
}
