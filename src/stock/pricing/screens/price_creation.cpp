/*
 * Recomputes stock purchase prices from the receipts in STHAR and, on request, copies them to one
 * of the cards' four purchase prices. The form turns its options and stock filter into a
 * PriceCreationRequest, FiyatOlusturSql turns that into one or two UPDATE statements, and
 * FiyatOlustur runs them in order in one transaction. Kind 0 takes the latest receipt, kind 1 the
 * highest prices, both into STOKPH; kind 2 takes the latest price and its date into STSABITEK. The
 * card statement reads what the first one has just written, so the two cannot change places.
 */
#include "stock/pricing/screens/price_creation.h"

#include "controls/edits/check_box.h"
#include "controls/edits/screen.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/modules/module_object.h"
#include "core/rights/date_locks.h"
#include "core/session/session.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "database/driver/internal_log.h"
#include "forms/main_menu_module.h"
#include "platform/base/scope_exit.h"
#include "platform/ui/containers.h"

namespace {

namespace msg {
// The position carries the meaning: the index in kKinds becomes the request's kind, and the index
// in kCardPrices picks ALIS_FIAT1 to ALIS_FIAT4. Reordering either list changes what is written.
constexpr int kKinds[] = {914, 915, 916};
constexpr int kCardPrices[] = {310, 311, 312, 313};
constexpr int kStartedDate = 977;
constexpr int kStarted = 978;
constexpr int kWorking = 979;
constexpr int kDone = 995;
constexpr int kFailed = 996;
}  // namespace msg

constexpr int kProgram = 242;

QString Q(const char* letter) { return SQLQuotedStr(letter); }

}  // namespace

QStringList FiyatOlusturSql(const PriceCreationRequest& r) {
  const QString branch = QString::number(GV().Kavrel_Sube());
  // Each option left off adds one exclusion, so with all of them on the list is empty. Type E is
  // not optional: the queries below exclude it themselves.
  QStringList x;
  if (!r.carry_over) x << "And STHAR_HTUR<>" + Q("A");
  if (!r.transfers) x << "And STHAR_HTUR<>" + Q("B");
  if (!r.waybills) x << "And Sthar_Htur<>" + Q("H");
  if (!r.production) x << "And STHAR_HTUR<>" + Q("C");
  const QStringList no_returns{"And Sthar_HTur<>" + Q("L") + " And Sthar_Htur<>" + Q("M")};
  // Used by kind 0: with returns allowed, an L or M movement counts just for a stock whose stored
  // SON_GIR_NET_FIAT is 0 or NULL. Kinds 1 and 2 use rr, which lets returns in without that test.
  const QStringList r0 =
      r.returns ? QStringList{"And ( ((sthar_htur=" + Q("L") + " or sthar_htur=" + Q("M") +
                                  ") and (stokph.SON_GIR_NET_FIAT=0 or stokph.SON_GIR_NET_FIAT is null ) )",
                              "       Or( sthar_htur<>" + Q("L") + " And sthar_htur<>" + Q("M") + "))"}
                : no_returns;
  const QStringList rr = r.returns ? QStringList{} : no_returns;
  // Used by kind 2 alone; the other kinds name the branch directly. Empty means all branches, and
  // the empty line is taken out before the statement is joined.
  const QString w = r.all_branches && GV().Sube_Sayisi() > 0 ? QString() : "AND SUBE_KODU = " + branch;
  // The stocks text is placed inside IN brackets, so it has to be a select of one column or a list
  // of codes.
  const QString tail = "WHERE (SUBE_KODU = " + branch +
                       ") AND(DEPO_KODU = 0)AND(PROMOSYON_KODU = 0)\n"
                       "and (top_giris_mik+top_cikis_mik>0)\nAnd Stok_kodu in (" +
                       r.stocks + ")";
  QStringList lines;
  const auto add = [&lines](const QStringList& more) { lines << more; };
  if (r.kind == 0) {
    // Two passes write the same subquery for two columns, the first opening the UPDATE and the
    // second continuing it with a comma. SQL reads the old row for both assignments, so the test
    // of SON_GIR_NET_FIAT in r0 gives the same answer and both prices come from one receipt.
    for (const char* column : {"STHAR_NF", "STHAR_BF"}) {
      lines << (QString(column) == "STHAR_NF" ? "UPDATE STOKPH SET\nSON_GIR_NET_FIAT =(SELECT STHAR_NF"
                                              : ",SON_GIR_BR_FIAT=(SELECT STHAR_BF")
            << "FROM STHAR WHERE" << "inckeyno=(select max(inckeyno) from sthar where"
            << "STOK_KODU =Stokph.stok_kodu" << "AND SUBE_KODU = " + branch << "And STHAR_gckod=" + Q("G")
            << "And STHAR_BF<>0" << "And STHAR_NF<>0" << "And STHAR_htur<>" + Q("E");
      add(x);
      add(r0);
      // The latest date is sought under the same conditions as the receipt. With number 41 on 3
      // May and 50 and 52 on 7 May, number 52 wins. If an excluded transfer of 9 May could set the
      // date, no counted receipt would match it and the price would be NULL.
      lines << "And sthar_tarih=" << "(select max(sthar_tarih)" << "from sthar"
            << "where stok_kodu=Stokph.stok_kodu" << "AND SUBE_KODU = " + branch
            << "And STHAR_gckod=" + Q("G") << "And STHAR_BF<>0 And STHAR_NF<>0"
            << "And STHAR_htur<>" + Q("E");
      add(x);
      add(r0);
      lines << ")))";
    }
    lines << tail;
  } else if (r.kind == 1) {
    // The two maxima are independent: receipts with STHAR_NF 10 and STHAR_BF 14, and with 11 and
    // 12, give 11 and 14.
    lines << "UPDATE STOKPH SET" << "SON_GIR_NET_FIAT =(SELECT max(STHAR_NF)" << "FROM STHAR WHERE"
          << "STOK_KODU =STOKPH.stok_kodu" << "AND SUBE_KODU = " + branch << "And STHAR_gckod=" + Q("G")
          << "And STHAR_htur<>" + Q("E");
    add(x);
    add(rr);
    lines << " )" << ",SON_GIR_BR_FIAT =(SELECT max(STHAR_BF)" << "FROM STHAR WHERE"
          << "STOK_KODU =stokph.stok_kodu" << "AND SUBE_KODU = " + branch << "And STHAR_htur<>" + Q("E");
    add(x);
    add(rr);
    lines << "And STHAR_gckod=" + Q("G") + ")" << tail;
  } else {
    // Starts at the from and ends with the closing bracket; the caller writes the opening bracket
    // and the max(sthar_tarih) before it. Used for both price and date, so the stored date is that
    // of the receipt the price came from.
    const auto last = [&](const QString& table) {
      QStringList part{"from sthar where stok_kodu=" + table + ".stok_kodu", w, "And STHAR_gckod=" + Q("G"),
                       "And STHAR_BF<>0 And STHAR_NF<>0"};
      part << x << rr << "And STHAR_htur<>" + Q("E") + ")";
      return part;
    };
    // A stock without a receipt that counts keeps its last price and date.
    const QString is_null = SQLIsNullFuncName();
    lines << "UPDATE STSabitek SET" << "SON_SATAL_FIAT=" + is_null + "((SELECT STHAR_NF FROM STHAR WHERE"
          << "inckeyno=(select max(inckeyno) from sthar" << "          where stok_kodu=STSabitek.stok_kodu"
          << w << "And STHAR_gckod=" + Q("G") + " And STHAR_BF<>0 And STHAR_NF<>0"
          << "And STHAR_htur<>" + Q("E");
    add(x);
    add(rr);
    lines << "And sthar_tarih=(select max(sthar_tarih)";
    add(last("StSabitek"));
    // After the bracket closed by last, these two close the key and the price subqueries, and the
    // old value becomes the fallback.
    lines << ")), SON_SATAL_FIAT)" << ",SON_SATAL_TAR=" + is_null + "((select max(sthar_tarih)";
    add(last("StSabitek"));
    lines << ", SON_SATAL_TAR)";
    lines << "where stok_kodu in (select stok_kodu from stokph where (DEPO_KODU = 0) AND (PROMOSYON_KODU = 0)"
          << (w.isEmpty() ? QString() : " AND (SUBE_KODU = " + branch + ") ")
          << " and (top_giris_mik+top_cikis_mik>0)and stokph.stok_kodu=stsabitek.stok_kodu"
          << "And Stok_kodu in (" + r.stocks + "))";
  }
  // Drops the lines left empty by w or by the branch condition.
  lines.removeAll(QString());
  QStringList statements{lines.join('\n')};
  // Any other index, such as the form's -1, leaves the cards alone; index 2 writes ALIS_FIAT3.
  if (r.card_price >= 0 && r.card_price <= 3) {
    const QString column = "ALIS_FIAT" + QString::number(r.card_price + 1);
    QString found;
    // The <>0 test drops a price of 0 and also NULL, which the first statement leaves in STOKPH
    // when no receipt matches. Either way the fallback below applies.
    if (r.kind < 2)
      found = "(select SON_GIR_NET_FIAT from STOKPH\nWHERE (SUBE_KODU = " + branch +
              ") AND(DEPO_KODU = 0)AND(PROMOSYON_KODU = 0)\n"
              "and (top_giris_mik+top_cikis_mik>0) and SON_GIR_NET_FIAT<>0\n"
              "and STOKPH.stok_kodu=stsabIt.stok_kodu)";
    else
      found =
          "(select SON_SATAL_FIAT from stsabitek\n"
          "where stok_kodu in (select stok_kodu from STOKPH where (DEPO_KODU = 0)AND(PROMOSYON_KODU = 0)\n" +
          (w.isEmpty() ? QString() : " AND (SUBE_KODU = " + branch + ") \n") +
          "and (top_giris_mik+top_cikis_mik>0)and STOKPH.stok_kodu=stsabitek.stok_kodu)\n"
          "and  SON_SATAL_FIAT<>0\nand stsabitek.stok_kodu=stsabIt.stok_kodu)";
    // A stock without a price found keeps the card's.
    statements << "UPDATE STSabit SET " + column + "= " + SQLIsNullFuncName() + "(" + found + ", " + column +
                      ")\nWhere Stok_kodu in (" + r.stocks + ")";
  }
  return statements;
}

// The Transaction lives inside the try block, so it has ended before the handler logs the failure.
// The exception is passed on so that the form neither reports success nor closes.
void FiyatOlustur(const PriceCreationRequest& request) {
  try {
    WriteInternalLog("STOK", GetMessageText(request.kind == 2 ? msg::kStartedDate : msg::kStarted));
    Transaction transaction;
    for (const QString& statement : FiyatOlusturSql(request)) ExecuteSQL(statement);
    transaction.Commit();
    WriteInternalLog("STOK", GetMessageText(msg::kDone));
  } catch (const Exception&) {
    WriteInternalLog("STOK", GetMessageText(msg::kFailed));
    ShowMesaj(GetMessageText(msg::kFailed), mkError);
    throw;
  }
}

// The run rewrites the cards' prices: it is offered only as the press of its button.
TFiyatOl_Form::TFiyatOl_Form(const FormOrigin& origin) : TStokRap_OnSorguForm(origin) { OfferOnlyTheRun(); }

// Kind 0 is preselected, so the all-branches box starts disabled and the card price group hidden;
// the click handlers keep both in step with the choices.
Node TFiyatOl_Form::GeneralPage() {
  std::vector<Choice> kinds(std::begin(msg::kKinds), std::end(msg::kKinds));
  std::vector<Choice> prices(std::begin(msg::kCardPrices), std::end(msg::kCardPrices));
  return Column{
      Group(-97513, Radio("FiyatTip_RG", kinds).Index(0).As(FiyatTip_RG).OnClick([this] {
        // A box ticked under kind 2 keeps its tick when disabled, which has no effect because the
        // SQL of the other kinds does not use it.
        SubeDahil_CB->setEnabled(FiyatTip_RG->ItemIndex() == 2);
      })),
      Check("SubeDahil_CB", -97827).As(SubeDahil_CB).With([](TKavCheckBox& box) { box.setEnabled(false); }),
      Check("DepoTraDahil_CB", -97826).As(DepoTraDahil_CB),
      Check("cbIrsaliye", -97825).Checked().As(cbIrsaliye),
      Check("cbIade", -97824).Checked().As(cbIade),
      Check("cbDevirDahil", 30010).Checked().As(cbDevirDahil),
      Check("cbUretimDahil", -97823).Checked().As(cbUretimDahil),
      Check("AlisFiyYaz_CB", -97822).As(AlisFiyYaz_CB).OnClick([this] {
        AlisFiyat_GB->setVisible(AlisFiyYaz_CB->Checked());
      }),
      Group(-97696, Radio("AlisFiyat_RG", prices).Columns(4).Index(0).As(AlisFiyat_RG))
          .Name("AlisFiyat_GB")
          .As(AlisFiyat_GB)
          .Visible(false),
      Spacer(),
  };
}

void TFiyatOl_Form::RaporBtn1Click() {
  Session().SetKavrel_Program(kProgram);
  // A refused date lock ends the run before a statement is built or anything is logged.
  if (!CheckDateLock(4, kProgram, LockOperation::kUpdate, {.date = Today()})) return;
  TXQuery stocks;
  // This query is not opened: SetWhereClause_NoSheet adds the form's filter, and the resulting
  // text goes into the UPDATE statements as their stock list. It must keep to one column.
  stocks.SetSQL("Select Stok_Kodu From Stokana");
  SetWhereClause_NoSheet(stocks);
  TBasGFrmDM* module = GetMainForm();
  if (module) module->YazStatusBar(GetMessageText(msg::kWorking));
  // Clears the status bar on the way out, also when FiyatOlustur throws; without a main form there
  // is nothing to clear.
  const ScopeExit clear([module] {
    if (module) module->YazStatusBar({});
  });
  FiyatOlustur({.kind = FiyatTip_RG->ItemIndex(),
                .all_branches = SubeDahil_CB->Checked(),
                .transfers = DepoTraDahil_CB->Checked(),
                .waybills = cbIrsaliye->Checked(),
                .returns = cbIade->Checked(),
                .carry_over = cbDevirDahil->Checked(),
                .production = cbUretimDahil->Checked(),
                .card_price = AlisFiyYaz_CB->Checked() ? AlisFiyat_RG->ItemIndex() : -1,
                .stocks = stocks.SQL()});
  ShowMesaj(GetMessageText(msg::kDone), mkInformation);
  Close();
}
