/*
 * Deletes the rows of a price list for one side or for both, picked by list code in detailed mode
 * and by dates and price group otherwise. The run button's handler checks the date lock, reduces
 * the screen's stock restrictions to a bare condition and passes the request to FiyatListesiIptal,
 * which gets its statement from FiyatListesiIptalSql. For a detailed list the same conditions are
 * first run as a SELECT, because the notice to the users needs data from rows that the delete then
 * removes. The global Detay_Fiyat_Listesi decides both which fields are open and which conditions
 * are built.
 */
#include "stock/pricing/screens/price_list_cancel.h"

#include "controls/edits/custom_edit.h"
#include "controls/edits/screen.h"
#include "controls/lookups/lookup.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "core/rights/date_locks.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "platform/ui/focus.h"
#include "stock/pricing/lists/price_list_library.h"
#include "stock/pricing/lists/price_list_notices.h"

namespace {

namespace msg {
constexpr int kPurchase = 510;
constexpr int kSale = 509;
constexpr int kBoth = 2012;
constexpr int kPriceCode = 1202;
constexpr int kPriceCodeLookup = 1212;
constexpr int kDescription = 592;
constexpr int kGroup = 1472;
constexpr int kGroupName = 1473;
constexpr int kGroupCode = 1474;
constexpr int kDone = 1440;
constexpr int kFailed = 1140;
constexpr int kMailTitle = 1438;
constexpr int kNoSuchList = -97433;
}  // namespace msg

constexpr int kProgram = 314;

const LookupRequest kPriceCodeLookup{
    "STOKFIATKOD", {{"fiyatkodu", msg::kPriceCode}, {"aciklama", msg::kDescription}}, msg::kPriceCodeLookup};
const LookupRequest kGroupLookup{
    "FIATGRUP", {{"FGRUP", msg::kGroupCode}, {"GACIKLAMA", msg::kGroupName}}, msg::kGroup};

QString Quoted(TDateTime date) { return SQLQuotedStr(DateToSQLStr(date)); }

}  // namespace

QString FiyatListesiIptalSql(const PriceListCancelRequest& r) {
  // FiyatListesiIptal replaces the first six characters with a SELECT list, so the statement must
  // keep beginning with the word Delete followed by "from".
  QStringList lines{"Delete from stokfIatEKR"};
  if (r.side == lftAlis)
    lines << "where a_s=" + SQLQuotedStr("A");
  else if (r.side == lftSatis)
    lines << "where a_s=" + SQLQuotedStr("S");
  else
    lines << "where a_s In(" + SQLQuotedStr("A") + "," + SQLQuotedStr("S") + ")";
  // The two ways of naming a list exclude each other: a detailed list is found by its code alone,
  // and the dates and group are then ignored. A blank code stands for the rows whose
  // FIYATLISTEKODU is null, not for every code.
  if (r.detailed) {
    lines << (r.code.trimmed().isEmpty() ? QString("AND FIYATLISTEKODU IS NULL")
                                         : "AND FIYATLISTEKODU = " + SQLQuotedStr(r.code.trimmed()));
  } else {
    // A date of 0 adds no condition, so rows match whatever their date. The group differs: left
    // blank, it still narrows the delete to rows whose FIYATGRUBU is null.
    if (r.start > 0) lines << "and bastar=" + Quoted(r.start);
    if (r.end > 0) lines << "and bittar=" + Quoted(r.end);
    lines << (r.group.trimmed().isEmpty() ? QString("and FIYATGRUBU IS NULL")
                                          : "and FIYATGRUBU=" + SQLQuotedStr(r.group.trimmed()));
  }
  // Without a price code or a stock condition the subquery is left out, and with it the branch
  // test on STOKANA.
  if (!r.price_code.trimmed().isEmpty() || !r.stocks.isEmpty()) {
    lines << "and stokkodu in (select  Distinct stok_kodu from stokana"
          << "Where (SUBE_KODU = " + QString::number(GV().Kavrel_Sube()) +
                 " OR (SUBE_KODU IS NULL) OR (SUBE_KODU = -1))";
    if (!r.price_code.trimmed().isEmpty()) lines << "And FIYATKODU=" + SQLQuotedStr(r.price_code.trimmed());
    // The brackets keep an OR inside the restriction from widening the branch and price code tests
    // before it.
    if (!r.stocks.isEmpty()) lines << "And (" + r.stocks + ")";
    lines << ")";
  }
  return lines.join('\n');
}

// The result is true just when a detailed list had rows and a notice was made; a delete by dates
// and group returns false however many rows it removes.
bool FiyatListesiIptal(const PriceListCancelRequest& request, const QString& side_text) {
  const QString sql = FiyatListesiIptalSql(request);
  std::optional<PriceListNotice> notice;
  try {
    if (request.detailed) {
      QString select = sql;
      // "Delete from stokfIatEKR" becomes "SELECT DISTINCT ... from stokfIatEKR" with the where
      // part untouched, so the look-up sees the same rows that the delete will take.
      select.replace(0, 6, "SELECT DISTINCT FIYATLISTEKODU,FIYATLISTEACIK,BASTAR,BITTAR,A_S,FIYATGRUBU ");
      const TXQuery found(TXQuery::SQLWithNoLock(select));
      if (found.Found()) {
        // A null BITTAR is an open-ended list; it is carried as 0 and reaches the notice as an
        // empty text.
        const TDateTime end = found["BITTAR"].IsNull() ? 0 : found["BITTAR"].AsDateTime();
        notice = PriceListNotice{.event = 2,
                                 .code = request.code,
                                 .description = found["FIYATLISTEACIK"].AsString(),
                                 .start = DateTimeToStr(found["BASTAR"].AsDateTime()),
                                 .end = end > 0 ? DateTimeToStr(end) : QString(),
                                 .side = side_text,
                                 .group = found["FIYATGRUBU"].AsString(),
                                 .mail_title = msg::kMailTitle};
      }
    }
    TXQuery query;
    query.TableName = "TBLSTOKFIAT";
    query.Execute(sql);
  } catch (const Exception&) {
    // The exception goes on after the message, so no notice is sent and the form neither reports
    // success nor closes.
    ShowError(msg::kFailed);
    throw;
  }
  // Sent after the delete, so that users hear nothing of a cancel that failed.
  if (notice) SendPriceListNotice(*notice);
  return notice.has_value();
}

// The run deletes price rows: it is offered only as the press of its button, never again or scheduled.
TFiatSilFrm::TFiatSilFrm(const FormOrigin& origin) : TStokRap_OnSorguForm(origin) { OfferOnlyTheRun(); }

Node TFiatSilFrm::GeneralPage() {
  // The open fields mirror the branches of FiyatListesiIptalSql: the list code in detailed mode,
  // the dates and group otherwise. Side and price code count in both.
  const bool detailed = GV().Detay_Fiyat_Listesi;
  return Column{
      Fields({
          {Label(-97911), Edit("FIYATKODU").As(FIYATKODU).Lookup(kPriceCodeLookup, "BtnFiyatKodRehber")},
          {Label(-97512), Date("bastarih").As(bastarih).Enabled(!detailed)},
          {Label(-97511), Date("bittar").As(bittar).Enabled(!detailed)},
          {Label(-97509),
           Edit("fiatgrup").As(fiatgrup).Lookup(kGroupLookup, "fGrupRehber").Enabled(!detailed)},
          {Label(""),
           Radio("alsatgrup", {msg::kPurchase, msg::kSale, msg::kBoth}).Columns(3).Index(0).As(alsatgrup)},
          {Label(-97915),
           Edit("neFiyatListeKod")
               .As(neFiyatListeKod)
               .MaxLength(35)
               .Enabled(detailed)
               .Button("rbFiyatListeKod",
                       [this] {
                         SetFocus(neFiyatListeKod);
                         // Cleared first, so that a value found after the lookup closes was chosen
                         // in it and is not left from an earlier one.
                         LastLookupValue().clear();
                         FiyatListeKoduRehberiAc(TListeFiyatTypeHelper::GetFiyatTipiSQLRehberRestriction(
                                                     static_cast<unsigned char>(alsatgrup->ItemIndex())),
                                                 false);
                         if (!LastLookupValue().isEmpty()) neFiyatListeKod->SetText(LastLookupValue());
                       })
               .OnExit([this] {
                 const QString code = neFiyatListeKod->Text().trimmed();
                 if (!FiyatListeKoduVarMi(code, static_cast<unsigned char>(alsatgrup->ItemIndex())))
                   RaiseWarning(msg::kNoSuchList, code);
               })},
      }),
      Spacer(),
  };
}

void TFiatSilFrm::RaporBtn1Click() {
  Session().SetKavrel_Program(kProgram);
  if (!CheckDateLock(4, kProgram, LockOperation::kDelete, {.date = Today()})) return;
  PriceListCancelRequest request{.side = alsatgrup->ItemIndex(),
                                 .detailed = GV().Detay_Fiyat_Listesi,
                                 .code = neFiyatListeKod->Text(),
                                 .start = bastarih->IsEmpty() ? 0 : bastarih->AsDate(),
                                 .end = bittar->IsEmpty() ? 0 : bittar->AsDate(),
                                 .group = fiatgrup->Text(),
                                 .price_code = FIYATKODU->Text()};
  // This query only carries text here: the screen's restrictions are added behind "WHERE 1=1", and
  // the part after that marker is cut out as the condition.
  TXQuery stocks;
  stocks.SetSQL("SELECT STOK_KODU FROM STOKANA WHERE 1=1");
  SetWhereClause_NoSheet(stocks);
  const QString where = stocks.SQL().section("WHERE 1=1", 1).trimmed();
  // If KlasikKisitVarMi reports a restriction but no text came out, "1=1" keeps the condition
  // filled, so the stock subquery and its branch test are still added.
  if (KlasikKisitVarMi() || !where.isEmpty()) {
    QString condition = where;
    // The condition is placed in brackets of its own, so a leading AND has to go: "AND KOD_1='X'"
    // becomes "KOD_1='X'".
    if (condition.startsWith("AND", Qt::CaseInsensitive)) condition = condition.mid(3).trimmed();
    request.stocks = condition.isEmpty() ? QString("1=1") : condition;
  }
  // The order follows the side radio, as its index picks the text; an index outside the list gives
  // an empty text.
  const QStringList sides{GetMessageText(msg::kPurchase), GetMessageText(msg::kSale),
                          GetMessageText(msg::kBoth)};
  FiyatListesiIptal(request, sides.value(request.side));
  ShowMesaj(GetMessageText(msg::kDone), mkError);
  Close();
}
