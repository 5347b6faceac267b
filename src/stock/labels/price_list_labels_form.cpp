/*
 * Chooses stocks by their rows in the price table STOKFIAT and sends one label job for each row
 * found. JoinPart turns the form's restrictions into a join with the stock view, PriceQuery
 * completes it with side, day and price group, and RaporBtn1Click walks through the result. The
 * prices in the result are not handed on; a job carries the stock, the variant and the same price
 * choices. The number of labels is the one typed or the stock's balance.
 */
#include "stock/labels/price_list_labels_form.h"

#include <cmath>

#include "controls/edits/radio_group.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"
#include "platform/ui/containers.h"
#include "stock/labels/label_jobs.h"
#include "stock/labels/label_library.h"
#include "stock/variants/variant_sql.h"

namespace {

namespace msg {
constexpr int kNegativeCount = 2177;
constexpr int kNoDesign = 2176;
constexpr int kInvalidDate = -2577;
constexpr int kDate = 503;  // of module 1
constexpr int kPurchase = 510;
constexpr int kSales = 509;
constexpr int kAllPrices = 1404;
constexpr int kChangedPrices = 1405;
constexpr int kStockLookup = 498;
constexpr int kDesignCode = 1303;
constexpr int kDesign = 1292;
constexpr int kDesignName = 1304;
constexpr int kPriceGroup = -95412;
constexpr int kCopies = -95413;
constexpr int kByBalance = -95410;
}  // namespace msg

}  // namespace

TBarfiylist_Form::TBarfiylist_Form(const FormOrigin& origin)
    : TStokRap_OnSorguForm(origin, GV().EsnekYapVarMi ? kVariants : kStocks) {}

// Sales and all prices are chosen at the start. The price group begins with the session's value
// when the STOKFIAT parameter is on, and blank otherwise, which PriceQuery takes as the rows
// without a group.
Node TBarfiylist_Form::GeneralPage() {
  const QString group = GetPrgParamBool("STOKFIAT", "GRUPKODUSUBE") ? Session().GetValue() : QString();
  return Column{
      Fields({
          {Label(GetModulMessageText(msg::kDate, 1)), Date("Tarih").DateValue(Today()).As(Tarih)},
          {Radio("RG_AlSat", {msg::kPurchase, msg::kSales}).Columns(2).Index(1).As(RG_AlSat)},
          {Radio("hangifiat", {msg::kAllPrices, msg::kChangedPrices}).Columns(2).Index(0).As(hangifiat)},
          {Label(msg::kPriceGroup), Edit("FiyatGrup").Width(30).Value(group).As(FiyatGrup)},
          {Label(msg::kCopies), Integer("Adet").Width(6).Value(1).As(Adet)},
          {Check("StokBakBas", msg::kByBalance).As(StokBakBas)},
          DesignCodeEdit(Dizayn_Kodu),
          {Label("").Name("stokadi").As(stokadi)},
      }),
      Spacer(),
  };
}

// The design can be chosen beside the restrictions too.
std::vector<FieldEntry> TBarfiylist_Form::QuickPageFields() {
  auto* designs = new TRehberBtn;
  designs->SetRequest(
      {"BARKODMAS", {{"DIZAYN_KODU", msg::kDesign}, {"DIZAYN_ADI", msg::kDesignName}}, msg::kDesignCode});
  // Kept because the edit that the button fills is on the general page; FormReady ties the two
  // together.
  design_lookup_ = designs;
  return {
      {Label(msg::kDesignCode), Use(designs).Name("DizaynRehberBtn").Hint(GetMessageText(msg::kDesignCode))}};
}

void TBarfiylist_Form::FormReady() {
  TStokRap_OnSorguForm::FormReady();
  design_lookup_->LUCustomEdit = Dizayn_Kodu;
  // The first letter tells the two names apart: 's' takes the stock hint, the other the design
  // hint. A button that is not found is passed over.
  for (const char* lookup : {"srok_kodu_reh", "Dizayn_KoduRehber"})
    if (auto* button = findChild<QWidget*>(lookup))
      button->setToolTip(GetMessageText(lookup[0] == 's' ? msg::kStockLookup : msg::kDesignCode));
  SiralamaTabSheet->SetTabVisible(false);
  PrintTabSheet->SetTabVisible(false);
  OnSorguPCont->SetActivePageIndex(0);
  TCustomEdit* stock = QuickEdits[0];
  ResolveStockCodeOnExit(*stock);
  // The handler already in place is copied into the capture before it is replaced. It runs first,
  // so the name is looked up for the resolved code; a plain assignment would lose the resolving.
  stock->OnExit = [this, resolve = stock->OnExit] {
    resolve();
    ShowStockName();
  };
}

void TBarfiylist_Form::ShowStockName() {
  const QString code = QuickEdits[0]->Text().trimmed();
  stokadi->SetCaption(
      code.isEmpty() ? QString()
                     : TXQuery("SELECT STOK_ADI FROM STSABIT WHERE STOK_KODU=$0", code).Field(0).AsString());
}

// The stocks of the price rows: those whose code begins with the one typed, or those of the restrictions.
QString TBarfiylist_Form::JoinPart(const QString& view) const {
  // The text returned ends in WHERE or AND, so the caller has to go on with a condition at once,
  // as PriceQuery does with BASTAR.
  const QString variants = YapKodKisit();
  const bool restricted = EsnekYapAktifMi(variants);
  const QString variant_condition = restricted ? YapKodKisitYap(variants, "stokana.YAPKOD", false) : "1=1";
  const QString entered = QuickEdits[0]->Text().trimmed();
  // True when the stock code is the only restriction. Then a prefix search is enough: 12 finds 12,
  // 120 and 12A. With anything else filled in, the general clause further down is used.
  const bool only_code = CurrentSelection().restrictions.empty() &&
                         QuickEdits[1]->Text().trimmed().isEmpty() &&
                         QuickEdits[2]->Text().trimmed().isEmpty() &&
                         QuickEdits[3]->Text().trimmed().isEmpty() && !entered.isEmpty();
  // A variant's own price goes with that variant only.
  const QString own_variant =
      GV().EsnekYapVarMi ? " and (A.YAPKOD IS NULL OR A.YAPKOD = stokana.YAPKOD)" : " and A.YAPKOD IS NULL";
  if (only_code) {
    const QString like = SQLLikePrefix(entered);
    // Under a variant restriction, the stock rows without a variant are let through as well.
    if (GV().EsnekYapVarMi)
      return " INNER JOIN " + view + " ON ( ( stokkodu like " + like +
             " and stokana.stok_kodu=stokkodu ) and ( ( " + variant_condition +
             " ) OR ( stokana.YAPKOD IS NULL ) )" + own_variant + "\n ) WHERE";
    return " INNER JOIN " + view + " ON ( stokkodu like " + like + " and stokana.stok_kodu=stokkodu" +
           own_variant + ") WHERE";
  }
  // This query only assembles text and is not opened. Its own Where gives SetWhereClause_NoSheet a
  // clause to extend and marks the place for the cut below.
  TXQuery stocks;
  stocks.SetSQL("Select Stok_Kodu From " + view + " Where Stok_Kodu Is Not Null ");
  SetWhereClause_NoSheet(stocks);
  const QString sql = stocks.SQL();
  // Keeps everything from the first "Where" on, to be set behind the join: "Select Stok_Kodu From
  // v Where a and b" leaves "Where a and b".
  const QString where = sql.mid(sql.indexOf("Where", 0, Qt::CaseInsensitive));
  return " INNER JOIN " + view + " ON ( STOKKODU = STOK_KODU" + own_variant + " ) " + where +
         (restricted ? " and (" + variant_condition + ") AND " : QString(" AND "));
}

// For all prices, the row must be valid on the day and have the latest start among the valid ones.
// With an open list from 1 March and another from 10 to 15 March, the 12th takes the second and
// the 20th the first again. For changed prices the start must be the day itself.
QString TBarfiylist_Form::PriceQuery() const {
  const bool variants = GV().EsnekYapVarMi;
  // Both views get the alias stokana, so the conditions of JoinPart fit either.
  const QString view = variants ? "stokanaesnek stokana" : "stokana stokana";
  const QString side = RG_AlSat->ItemIndex() == 0 ? "A" : "S";
  const QString date = SQLQuotedStr(DateToSQLStr(Tarih->AsDate()));
  const QString group = FiyatGrup->Text().trimmed();
  const QString columns = variants ? ",stokana.YAPKOD YAPKOD,stokana.YAPACIK YAPACIK " : QString();
  // A blank group means the rows without a group, not those of every group. The clause is repeated
  // inside the MAX subquery, so a later list of another group does not push this group's list out.
  const QString group_clause = group.isEmpty() ? "FIYATGRUBU IS NULL" : "FIYATGRUBU = " + SQLQuotedStr(group);
  if (hangifiat->ItemIndex() == 1)
    return "SELECT DISTINCT stokkodu,fiyat1,fiyat2,fiyat3,fiyat4 " + columns + "\nFROM STOKFIAT AS A" +
           JoinPart(view) + " BASTAR = " + date + "\nAND A_S = " + SQLQuotedStr(side) + "\nAnd " +
           group_clause;
  // The latest list that has begun by the day and not ended before it.
  return "SELECT DISTINCT stokkodu,fiyat1,fiyat2,fiyat3,fiyat4 " + columns + "\nFROM STOKFIAT A" +
         JoinPart(view) + " BASTAR <= " + date + "\nAND A_S = " + SQLQuotedStr(side) +
         "\nAND ((BITTAR Is Null) Or (BITTAR >= " + date + "))" +
         "\nAND  BASTAR  =(SELECT MAX(BASTAR) FROM STOKFIAT WHERE A_S = A.A_S AND STOKKODU = A.STOKKODU AND "
         "BASTAR <= " +
         date + " AND ((BITTAR Is Null) Or (BITTAR >= " + date + "))" + "\nAND " + group_clause + ")" +
         "\nAnd " + group_clause;
}

int TBarfiylist_Form::BalanceCount(const QString& stock, const QString& variant) const {
  const RowBalanceSql row = RowBalanceOfTotals("YAPKOD", GV().EsnekYapVarMi, variant);
  try {
    // Reads warehouse 0, which holds the total of the others. The fraction is dropped below, so a
    // balance of 7.9 gives 7 labels.
    const TXQuery balance("SELECT " + row.sum +
                          FormatSQL(" FROM stokph WHERE STOK_KODU=$0 AND DEPO_KODU=#1 AND ", stock, 0) +
                          Session().WhereXValue() + row.condition);
    return static_cast<int>(std::trunc(balance.Field(0).AsFloat()));
  } catch (const EAbort&) {
    // An abort has to end the whole run; the general handler below would turn it into a count of
    // 0.
    throw;
  } catch (const std::exception&) {
    // A balance that cannot be read counts as 0, and the run goes on with the next row.
    return 0;
  }
}

void TBarfiylist_Form::RaporBtn1Click() {
  const QString design = Dizayn_Kodu->Text().trimmed();
  // The design code or the date that is missing takes the focus and says why.
  if (design.isEmpty() || Tarih->AsDate() <= 0) {
    // The page is brought to the front before the focus is set, because both edits are on it. When
    // both entries are missing, the design is reported first.
    OnSorguPCont->SetActivePageIndex(0);
    SetFocus(design.isEmpty() ? Dizayn_Kodu : Tarih);
    RaiseWarning(design.isEmpty() ? GetMessageText(msg::kNoDesign) : GetMessageText(msg::kInvalidDate));
  }
  TXQuery prices(PriceQuery());
  LastBarcodeDesignYaz(design);
  const DesignDirectoryRow directory = ReadDesignDirectory(design);
  // Lives until the method is left, so all jobs of the loop fall within one run, even when the
  // loop ends early.
  const LabelRun run;
  for (const auto& row : prices) {
    const QString stock = row["STOKKODU"].AsString();
    const QString variant = GV().EsnekYapVarMi ? row["YAPKOD"].AsString() : QString();
    const int count = StokBakBas->Checked() ? BalanceCount(stock, variant) : IntegerOf(*Adet, 0);
    // A negative count ends the run, not just the row. With balances 3, -2 and 5 the first stock's
    // job has already gone out, and the third gets none.
    if (count < 0) {
      ShowError(msg::kNegativeCount);
      return;
    }
    // Side, day, group and HangiFiat repeat the choices of PriceQuery. AddListPrices selects by
    // these fields, so if they differed, a label could show another price than the one its stock
    // was chosen by.
    TBarkodYazParam param;
    param.Bul = true;
    param.DizaynKodu = design;
    param.Kod = stock;
    param.Alis_Satis = RG_AlSat->ItemIndex() == 0 ? u'A' : u'S';
    param.Bastar = Tarih->AsDate();
    param.Fiyatgrup = FiyatGrup->Text().trimmed();
    param.HangiFiat = hangifiat->ItemIndex() == 1 ? 1 : 0;
    param.YapilandirmaKodu = variant;
    param.YapKodAck = GV().EsnekYapVarMi ? row["YAPACIK"].AsString() : QString();
    param.GRSDZN = directory.marked;
    param.printerIndex = -1;
    param.Fillter.insert("STOK_KODU", stock);
    param.BarkodBasimType = dtFiyatListesindenBarkodyaz;
    PrintLabels(param, directory, count);
  }
}
