/*
 * Creates price list rows from the stock cards, with prices taken from the card, from a fixed
 * value or from the margin of a price code. The form gathers a request, StokKartindanFiyatSql
 * turns it into an insert fed by a select, with a delete before it when a list is made again, and
 * StokKartindanFiyatOlustur runs the result in one transaction. In detailed mode a new list gets a
 * generated code. For a list made again, leaving the code field loads its dates, group and
 * description, which the run then writes back.
 */
#include "stock/pricing/screens/prices_from_cards.h"

#include "controls/edits/check_box.h"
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
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "platform/ui/focus.h"
#include "stock/pricing/lists/price_list_library.h"

namespace {

namespace msg {
constexpr int kPurchase = 510;
constexpr int kSale = 509;
constexpr int kCard = 1394;
constexpr int kFixed = 1531;
constexpr int kMargin = 1227;
constexpr int kPrice = 511;  // to 514
constexpr int kLocal = 1867;
constexpr int kForeign = 602;
constexpr int kPriceCode = 1202;
constexpr int kPriceCodeLookup = 1212;
constexpr int kDescription = 592;
constexpr int kGroup = 1472;
constexpr int kGroupName = 1473;
constexpr int kGroupCode = 1474;
constexpr int kDone = 995;
constexpr int kFailed = 1140;
constexpr int kDateNotValid = -2577;
constexpr int kNoSuchList = -97433;
constexpr int kGroupNeeded = -97436;
}  // namespace msg

constexpr int kProgram = 298;

const LookupRequest kPriceCodeLookup{
    "STOKFIATKOD", {{"fiyatkodu", msg::kPriceCode}, {"aciklama", msg::kDescription}}, msg::kPriceCodeLookup};
const LookupRequest kGroupLookup{
    "FIATGRUP", {{"FGRUP", msg::kGroupCode}, {"GACIKLAMA", msg::kGroupName}}, msg::kGroup};

QString Quoted(TDateTime date) { return SQLQuotedStr(DateToSQLStr(date)); }

// Returns only the from and where parts, so that the same selection can follow both the subselect
// of the delete and the value list of the insert. The conditions on price code, branch and
// restriction apply to each source; the currency test belongs to the card source and the join on
// the price code to the margin source.
QString CardSelection(const PricesFromCardsRequest& r) {
  const bool margin = r.source == CardPriceSource::kMargin;
  const QString group = r.group.trimmed(), code = r.price_code.trimmed();
  QStringList lines{margin ? "from StokFiatKod,stokana" : "from stokana",
                    "Where ((DEPO_KODU = 0) OR(DEPO_KODU IS NULL) )"};
  // For a margin the price group is part of the key in StokFiatKod: code P1 with group G2 looks
  // for "P1+G2". Without a group the plain code is used, and the other sources compare the card's
  // own FIYATKODU.
  if (!code.isEmpty())
    lines << (margin
                  ? "And StokFiatKod.FIYATKODU=" + SQLQuotedStr(group.isEmpty() ? code : code + "+" + group)
                  : "And FIYATKODU=" + SQLQuotedStr(code));
  lines << "And (" + Session().WhereXValue() + "OR (SUBE_KODU IS NULL) OR (SUBE_KODU = -1))";
  const QString prefix = r.purchase ? "ALIS_FIAT" : "SATIS_FIAT";
  const QString currency = r.purchase ? "ALIS_DOV_TIP" : "SAT_DOV_TIP";
  // Local and foreign runs split the cards between them. A foreign run takes cards with a currency
  // type and a foreign price other than 0; a local run takes cards whose currency type is 0 or
  // null and that have at least one of the four prices. A card with no price at all therefore
  // gives no row.
  if (r.source == CardPriceSource::kCard) {
    if (r.foreign)
      lines << (r.purchase ? "And (ALIS_DOV_TIP<>0) And (ALIS_DOV_TIP is not null) AND DOV_ALIS_FIAT<>0"
                           : "And (SAT_DOV_TIP<>0) And (SAT_DOV_TIP is not null)And DOV_SATIS_FIAT<>0");
    else
      lines << "And ((" + currency + " = 0) OR (" + currency + " IS NULL)) And (" + prefix + "1<>0 OR " +
                   prefix + "2<>0 OR " + prefix + "3<>0 OR " + prefix + "4<>0)";
  }
  // Ties each card to its margin row; without this the two tables would be combined freely. With a
  // group, "+G2" is appended to the card's code to match the combined key. Rows with a margin of 0
  // or less, or null, drop out.
  if (margin)
    lines << (group.isEmpty() ? QString("And (stokana.FIyatkodu=stokfIatkod.fIyatkodu) And Karmarji>0")
                              : "And (stokana.FIyatkodu" + SQLConcatOp() + SQLQuotedStr("+" + group) +
                                    "=stokfIatkod.fIyatkodu) And Karmarji>0");
  if (!r.restriction.isEmpty()) lines << "And (" + r.restriction + ")";
  return lines.join('\n');
}

}  // namespace

QStringList StokKartindanFiyatSql(const PricesFromCardsRequest& r) {
  const QString side = SQLQuotedStr(r.purchase ? "A" : "S");
  const QString group = r.group.trimmed(), code = r.code.trimmed();
  QStringList statements;
  // The delete has to come first in the list, as the insert writes rows that meet the same
  // conditions and would otherwise be removed again.
  if (r.recreate) {
    QStringList lines{"Delete from stokfIatekr", "where a_s=" + side};
    // A detailed list is named by its code, so its dates and group play no part in the delete;
    // other lists are named by start date and group.
    if (r.detailed) {
      if (!code.isEmpty()) lines << "And FIYATLISTEKODU=" + SQLQuotedStr(code);
    } else {
      lines << "and bastar=" + Quoted(r.start);
      // Only the rows of the group that is made again.
      lines << (group.isEmpty() ? QString("and FIYATGRUBU IS NULL")
                                : "and FIYATGRUBU=" + SQLQuotedStr(group));
    }
    // Limits the delete to the stocks that the insert selects, so the rows of stocks outside the
    // selection stay in the list.
    lines << "and stokkodu in (select stok_kodu" << CardSelection(r) << ")";
    statements << lines.join('\n');
  }
  // The columns are one text and the values a list, both extended in the same order; a column
  // added without its value at the same place would shift every later one.
  QString columns = "Insert Into TBLstokfIat (STOKKODU,A_S,FIYAT1,FIYAT2,FIYAT3,FIYAT4,KAYITTAR,BASTAR";
  QStringList values{"STOK_KODU", side};
  const QString prefix = r.purchase ? "ALIS_FIAT" : "SATIS_FIAT";
  // Fills FIYAT1 to FIYAT4. A local card run copies the four card prices one to one, and a foreign
  // one puts the single foreign price first and 0 in the rest. The other sources fill just the
  // chosen price: a fixed 12.5 with price index 1 gives 0, 12.5, 0, 0.
  for (int i = 0; i < 4; ++i) {
    if (r.source == CardPriceSource::kCard)
      values << (r.foreign ? (i == 0 ? (r.purchase ? "DOV_ALIS_FIAT" : "DOV_SATIS_FIAT") : "0")
                           : prefix + QString::number(i + 1));
    else
      values << (i != r.price                          ? QString("0")
                 : r.source == CardPriceSource::kFixed ? FloatToSQLStr(r.value)
                                                       : "karmarji");
  }
  values << SQLQuotedStr(DateToSQLStr(Today())) << Quoted(r.start);
  if (r.detailed) {
    if (!code.isEmpty()) {
      columns += ",FIYATLISTEKODU";
      values << SQLQuotedStr(code);
    }
    columns += ",OLCUBR,KAYIT_SUBE_KODU,ISLETME_KODU,SUBE_KODU";
    values << "1" << QString::number(GV().Kavrel_Sube()) << QString::number(GV().Isletme_Kodu)
           << QString::number(GV().Kavrel_Sube());
  }
  // An end date of 0 leaves BITTAR out of the insert, so the list stays open-ended.
  if (r.end > 0) {
    columns += ",BITTAR";
    values << Quoted(r.end);
  }
  if (!group.isEmpty()) {
    columns += ",FIYATGRUBU";
    values << SQLQuotedStr(group);
  }
  // The delete removes the description together with the old rows, so a list made again has to get
  // it back here.
  if (r.detailed && r.recreate && !r.description.isEmpty()) {
    columns += ",FIYATLISTEACIK";
    values << SQLQuotedStr(r.description);
  }
  columns += ",KAYITKULLID,FIYATDOVIZTIPI)";
  // Only a foreign card run takes over the card's currency type. Fixed values and margins are
  // written with 0 even if the foreign option is chosen.
  values << QString::number(Session().Kavrel_User)
         << (r.foreign && r.source == CardPriceSource::kCard ? (r.purchase ? "ALIS_DOV_TIP" : "SAT_DOV_TIP")
                                                             : "0");
  statements << columns + "\nselect " + values.join(",") + "\n" + CardSelection(r);
  return statements;
}

// Nothing is committed unless both statements succeed. An EAbort passes on without the message, so
// its handler must stay ahead of the general one. Either way the exception reaches the form, which
// then does not report success or close.
void StokKartindanFiyatOlustur(const PricesFromCardsRequest& request) {
  try {
    Transaction transaction;
    for (const QString& statement : StokKartindanFiyatSql(request)) ExecuteSQL(statement);
    transaction.Commit();
  } catch (const EAbort&) {
    throw;
  } catch (const Exception&) {
    ShowMesaj(GetMessageText(msg::kFailed), mkError);
    throw;
  }
}

THizliFiyRecForm::THizliFiyRecForm(const FormOrigin& origin) : TStokRap_OnSorguForm(origin) {}

Node THizliFiyRecForm::GeneralPage() {
  return Column{
      Fields({
          {Label(-97512), Date("bastarih").DateValue(Today()).As(bastarih).OnExit([this] {
             // The start date must be readable, because each inserted row gets it as BASTAR; the
             // end date may stay empty and has no such check.
             if (!TryStrToDate(bastarih->Text().trimmed())) RaiseWarning(msg::kDateNotValid);
           })},
          {Label(-97511), Date("bittar").As(bittar)},
          {Label(""), Radio("alsatgrup", {msg::kPurchase, msg::kSale}).Columns(2).Index(0).As(alsatgrup)},
          {Label(-97509), Edit("fiatgrup").As(fiatgrup).Lookup(kGroupLookup, "fgrupRehber")},
          {Label(-97911), Edit("FIYATKODU").As(FIYATKODU).Lookup(kPriceCodeLookup, "BtnFiyatKodRehber")},
          {Label(""), Radio("sabit", {msg::kCard, msg::kFixed, msg::kMargin})
                          .Columns(3)
                          .Index(0)
                          .As(sabit)
                          .OnClick([this] { UpdateEnabling(); })},
          {Label(-97829), Number("fiat", kdstFiyat).As(fiat)},
          {Label(""), Radio("fgrup", {msg::kPrice, msg::kPrice + 1, msg::kPrice + 2, msg::kPrice + 3})
                          .Columns(4)
                          .Index(0)
                          .As(fgrup)},
          {Label(""), Radio("doviztl", {msg::kLocal, msg::kForeign}).Columns(2).Index(0).As(doviztl)},
          {Check("SilCheck", -97828).As(SilCheck).OnClick([this] {
            // Ticking the box opens the code field and empties it for the code of an existing
            // list; clearing it closes the field and proposes a new code.
            UpdateEnabling();
            NextCode();
          })},
          {Label(-97915), Edit("neFiyatListeKod")
                              .As(neFiyatListeKod)
                              .Button("rbFiyatListeKod",
                                      [this] {
                                        // Emptied beforehand, so that closing the lookup without a
                                        // choice leaves the code as it is.
                                        LastLookupValue().clear();
                                        FiyatListeKoduRehberiAc(
                                            TListeFiyatTypeHelper::GetFiyatTipiSQLRehberRestriction(
                                                alsatgrup->ItemIndex() == 0 ? lftAlis : lftSatis),
                                            false);
                                        if (!LastLookupValue().isEmpty())
                                          neFiyatListeKod->SetText(LastLookupValue());
                                        SetFocus(neFiyatListeKod);
                                      })
                              .OnExit([this] {
                                if (!ListLeft())
                                  RaiseWarning(msg::kNoSuchList, neFiyatListeKod->Text().trimmed());
                              })},
      }),
      Spacer(),
  };
}

void THizliFiyRecForm::FormReady() {
  // The dependent fields and the first list code are otherwise set only from clicks, so both are
  // brought in line with the starting choices here.
  TStokRap_OnSorguForm::FormReady();
  UpdateEnabling();
  NextCode();
}

void THizliFiyRecForm::UpdateEnabling() {
  // Making a detailed list again closes the dates and the group, since ListLeft fills them from
  // the list itself. In the other cases they are typed in and the code field is closed.
  const bool recreate = SilCheck->Checked() && GV().Detay_Fiyat_Listesi;
  for (TCustomEdit* edit : {bastarih, bittar, fiatgrup}) edit->setEnabled(!recreate);
  neFiyatListeKod->setEnabled(recreate);
  const int source = sabit->ItemIndex();
  // The fixed value matters only for source 1. The choice among the four prices matters for
  // sources 1 and 2, as a card run decides by itself which prices it fills.
  fiat->setEnabled(source == 1);
  fgrup->setEnabled(source != 0);
}

// Proposes a code only for a new detailed list, starting from the code shown or from "FL" when
// there is none. In the other cases the field is emptied, which also drops a proposed code once
// the user chooses to make a list again.
void THizliFiyRecForm::NextCode() {
  if (GV().Detay_Fiyat_Listesi && !SilCheck->Checked())
    neFiyatListeKod->SetText(YeniFiyatListeKoduVer(
        neFiyatListeKod->Text().trimmed().isEmpty() ? QString("FL") : neFiyatListeKod->Text().trimmed(),
        FSeri));
  else
    neFiyatListeKod->Clear();
}

// Checks the code and, for a detailed list made again, also loads that list's data into the form.
// An empty code passes, so the run has to check it once more.
bool THizliFiyRecForm::ListLeft() {
  const QString code = neFiyatListeKod->Text().trimmed();
  if (code.isEmpty()) return true;
  // Dropped before the search, so that a code that is not found does not keep the description of
  // the list before it.
  FFiyatAcik.clear();
  const TXQuery list(
      "SELECT FIYATLISTEKODU, BASTAR, BITTAR, FIYATGRUBU, FIYATLISTEACIK FROM STOKFIAT\nWHERE FIYATLISTEKODU "
      "= " +
      SQLQuotedStr(code) + "\nAND A_S = " + SQLQuotedStr(alsatgrup->ItemIndex() == 0 ? "A" : "S"));
  // An unknown code is refused only when a list is to be made again; for a new list it is the
  // normal case.
  if (!list.Found()) return !SilCheck->Checked();
  if (SilCheck->Checked() && GV().Detay_Fiyat_Listesi) {
    bastarih->SetAsDate(list["BASTAR"].AsDateTime());
    if (!list["BITTAR"].IsNull()) bittar->SetAsDate(list["BITTAR"].AsDateTime());
    fiatgrup->SetText(list["FIYATGRUBU"].AsString());
    FFiyatAcik = list["FIYATLISTEACIK"].AsString();
  }
  return true;
}

void THizliFiyRecForm::RaporBtn1Click() {
  Session().SetKavrel_Program(kProgram);
  if (!CheckDateLock(4, kProgram, LockOperation::kInsert, {.date = Today()})) return;
  // The radio index is cast as it is, so the order of the options has to follow CardPriceSource.
  const auto source = static_cast<CardPriceSource>(sabit->ItemIndex());
  // The form insists on a group for margins, although CardSelection can also match price codes
  // without one.
  if (source == CardPriceSource::kMargin && fiatgrup->IsEmpty()) {
    SetFocus(fiatgrup);
    RaiseWarning(msg::kGroupNeeded);
  }
  const bool detailed = GV().Detay_Fiyat_Listesi;
  if (SilCheck->Checked() && detailed) {
    // Leaving the field lets an empty code through and may not have happened since the side was
    // changed, so the list is looked up again before its rows are deleted.
    if (!FiyatListeKoduVarMi(neFiyatListeKod->Text().trimmed(),
                             alsatgrup->ItemIndex() == 0 ? lftAlis : lftSatis)) {
      SetFocus(neFiyatListeKod);
      RaiseWarning(msg::kNoSuchList, neFiyatListeKod->Text().trimmed());
    }
  } else {
    // The next free code is taken again: the one shown may have been given to another list meanwhile.
    NextCode();
  }
  // Serves only to collect the screen's restrictions as text: whatever is added behind "WHERE 1=1"
  // becomes the restriction.
  TXQuery cards;
  cards.SetSQL("select stok_kodu from stokana WHERE 1=1");
  SetWhereClause_NoSheet(cards);
  QString restriction = cards.SQL().section("WHERE 1=1", 1).trimmed();
  // CardSelection adds its own "And (" around the text, so a leading AND is cut off. An empty
  // result needs no replacement, because the branch test is part of the selection in any case.
  if (restriction.startsWith("AND", Qt::CaseInsensitive)) restriction = restriction.mid(3).trimmed();
  StokKartindanFiyatOlustur({.purchase = alsatgrup->ItemIndex() == 0,
                             .start = bastarih->AsDate(),
                             .end = bittar->IsEmpty() ? 0 : bittar->AsDate(),
                             .group = fiatgrup->Text(),
                             .price_code = FIYATKODU->Text(),
                             .source = source,
                             .value = fiat->AsFloat(),
                             .price = fgrup->ItemIndex(),
                             .foreign = doviztl->ItemIndex() == 1,
                             .recreate = SilCheck->Checked(),
                             .detailed = detailed,
                             .code = neFiyatListeKod->Text(),
                             .description = FFiyatAcik,
                             .restriction = restriction});
  // Reached only after the commit, as a failed run leaves through its exception and keeps the form
  // open with its entries.
  ShowMesaj(GetMessageText(msg::kDone), mkInformation);
  Close();
}
