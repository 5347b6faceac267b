/*
 * Loads one movement by its key and shows it in a modal window with two tabs of read-only fields.
 * Most fields are bound to columns of the row; the rates, the first discount, the official number
 * and the last amount are worked out while the screen is built and set as unbound values. The row
 * is therefore queried in the constructor, before the builders read it.
 */
#include "stock/movements/movement_view.h"

#include "controls/edits/screen.h"
#include "core/baselib/messages.h"
#include "core/baselib/texts.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "forms/base_form.h"
#include "stock/movements/movement.h"
#include "stock/movements/movement_messages.h"

namespace {

// A company that keeps the new lira stores a first discount that is a percentage divided by this.
constexpr double kPercentScale = 100000;

// Only sales and purchase invoices are looked up; other rows give an empty text. An invoice
// without an official number shows its own document number instead.
QString OfficialNumberOf(const TStharData& row) {
  if (row.FTirsip != DocumentKind::kSalesInvoice && row.FTirsip != DocumentKind::kPurchaseInvoice) return {};
  const QString number = QueryString(
      SQLWithNoLock(
          "SELECT GIB_FATIRS_NO FROM TBLFATUIRS WHERE FTIRSIP = $0 AND FATIRS_NO = $1 AND CARI_KODU = $2"),
      row.FTirsip, row.FisNo, row.StharAcik);
  return number.isEmpty() ? row.FisNo : number;
}

EditNode Shown(const QString& field) { return Edit(field).ReadOnly(); }
EditNode Shown(const QString& field, TKDSType kind) { return Number(field, kind).ReadOnly(); }

// The control's name carries the position of the discount, so number 3 is named isk3panel.
LabelNode DiscountLabel(int number, int message, bool percentage) {
  return Label(GetMessageText(message) + (percentage ? "  %" : "")).Name(QString("isk%1panel").arg(number));
}

class TStokHarForm2 : public TBasisKavForm {
 public:
  explicit TStokHarForm2(int key) : row_(SQLWithNoLock("SELECT * FROM TBLSTHAR WHERE INCKEYNO = #0"), key) {}

 private:
  // Bound encloses both tabs, so the field names given further down refer to columns of row_.
  void BuildScreen() override {
    SetCaption(GetMessageText(1393));
    SetContent(Column{
        Bound(row_,
              Tabs{
                  Page(1791, Row{Column{Currency(), Codes()}, Column{Prices(), References()}}),
                  Page(1792, Row{Discounts(), Waybill()}),
              }),
        Buttons{CloseButton()},
    });
  }

  Node Currency() {
    // Either number is the first of three consecutive messages: 2643 labels the currency, 2644 the
    // price and 2645 the amount. A new set must keep that order.
    const int company = QStringView(u"UA").contains(Session().Dovizli_Muhasebe) ? 2845 : 2643;
    return Group(602, Fields({
                          {Label(603), Shown("STHAR_DOVTIP")},
                          {Label(604), Shown("STHAR_DOVFIAT", kdstDovFiyat)},
                          {Label(1762), Rate("Kur", "STHAR_DOVFIAT")},
                          {Label(company), Shown("FIRMA_DOVTIP")},
                          {Label(company + 1), Shown("FIRMA_DOVTUT", kdstFirmaDovTut)},
                          {Label(company + 2), Shown("FIRMA_DOVMAL", kdstFirmaDovTut)},
                          {Label(1762), Rate("Fkur", "FIRMA_DOVTUT")},
                      }));
  }

  // The rate isn't read from a column but derived as STHAR_BF divided by the foreign price: 340
  // against 10 shows 34. A price of zero or less shows 0, which avoids the division.
  Node Rate(const QString& name, const QString& price_field) {
    const double price = row_[price_field].AsFloat();
    return Shown(name, kdstKur).Unbound().Value(price > 0 ? row_["STHAR_BF"].AsFloat() / price : 0);
  }

  Node Prices() {
    return Group("", Fields({
                         {Label(611), Shown("STHAR_NF", kdstFiyat)},
                         {Label(612), Shown("STHAR_BF", kdstFiyat)},
                         {Label(msg::kCostPrice), Shown("STHAR_IAF", kdstFiyat)},
                         {Label(614), Shown("STHAR_KDV", kdstOran)},
                         {Label(1033), Shown("SUBE_KODU")},
                         {Label(1516), Shown("REDMIK", kdstTutar)},
                     }));
  }

  Node Codes() {
    return Group("", Fields({
                         {Label(522), Shown("STHAR_KOD1")},
                         {Label(523), Shown("STHAR_KOD2")},
                         {Label(608), Shown("DEPO_KODU")},
                         {Label(609), Shown("PROMASYON_KODU")},
                         {Label(610), Shown("PLASIYER_KODU")},
                         {Label(1858), Shown("STHAR_ACIKLAMA").Width(24)},
                         {Label(674), Shown("STHAR_HTUR")},
                     }));
  }

  Node References() {
    return Group(
        "", Fields({
                {Label(615), Shown("STHAR_SIPNUM")},
                {Label(616), Shown("INCKEYNO")},
                {Label(618), Shown("AMBAR_KABULNO")},
                {Label(619), Shown("STHAR_GCMIK2", kdstMiktar)},
                {Label(msg::kVoucher), Shown("FISNO")},
                {Label(2828),
                 Shown("GIB_FATIRS_NO").Unbound().Width(18).Value(OfficialNumberOf(TStharData::Of(row_)))},
            }));
  }

  // In a new lira company a value above 0 and up to 0.001 is a scaled percentage: 0.0002 times
  // 100000 shows 20 with a percent sign. A larger value, such as 50, is shown as it is and without
  // the sign.
  FieldEntry FirstDiscount() {
    const double stored = row_["STHAR_SATISK"].AsFloat();
    const bool percentage = Session().YTLSirket() && stored > 0 && stored <= 100 / kPercentScale;
    // Without the new lira the limit is 100: a stored 0.2 shows 20, and 150 stays 150. The label
    // has no percent sign in either case.
    const double scale = percentage ? kPercentScale : !Session().YTLSirket() && stored <= 100 ? 100 : 1;
    return {DiscountLabel(1, 1409, percentage),
            Shown("STHAR_SATISK", kdstOran).Unbound().Value(stored * scale)};
  }

  // Unlike the first discount, these are bound and shown unscaled. The percent sign depends only
  // on the company's currency and on a value above zero.
  FieldEntry Discount(int number, int message, const QString& field) {
    return {DiscountLabel(number, message, Session().YTLSirket() && row_[field].AsFloat() > 0),
            Shown(field, kdstOran)};
  }

  // The last amount is calculated by TStharData from the whole row, so it is unbound like the
  // first discount, while the other fields here show their columns.
  Node Discounts() {
    return Group(
        "",
        Fields({
            FirstDiscount(),
            Discount(2, 1410, "STHAR_SATISK2"),
            Discount(3, 1411, "STRA_SATISK3"),
            Discount(4, 2152, "STRA_SATISK4"),
            Discount(5, 2153, "STRA_SATISK5"),
            Discount(6, 2154, "STRA_SATISK6"),
            {Label(877), Shown("STHAR_MALFISK", kdstMiktar)},
            {Label(624), Shown("STHAR_ODEGUN")},
            {Label(626), Shown("KOSULKODU")},
            {Label(625), Shown("SonIslemTutari", kdstTutar).Unbound().Value(TStharData::Of(row_).Amount())},
        }));
  }

  Node Waybill() {
    // One message serves two labels: the text without "-1" names EKALAN, and the full text names
    // EKALAN1.
    const QString extra_field = GetMessageText(484);
    return Group("", Fields({
                         {Label(621), Date("IRSALIYE_TARIH").ReadOnly()},
                         {Label(620), Shown("IRSALIYE_NO")},
                         {Label(1398), Date("DUZELTMETARIHI").ReadOnly()},
                         {Label(1451), Shown("BAGLANTI_NO")},
                         {Label(1200), Shown("S_YEDEK1")},
                         {Label(msg::kProject), Shown("PROJE_KODU")},
                         {Label(1397), Shown("EXPORTMIK", kdstMiktar)},
                         {Label(RemoveText("-1", extra_field)), Shown("EKALAN").Width(24)},
                         {Label(extra_field), Shown("EKALAN1").Width(24)},
                     }));
  }

  TXQuery row_;
};

}  // namespace

// The form is a temporary that lives until the end of this statement, so the window depends on
// ShowModal returning only once it is closed.
void ShowMovementDetails(int key) { TStokHarForm2(key).ShowModal(); }
