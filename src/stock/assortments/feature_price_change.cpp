/*
 * Copies feature prices from an old key to a new one while changing their amounts, and applies the
 * same changes to prices already under the new key. The form collects the two keys on its first
 * page and the price changes through its base class. Apply checks the new key and both start dates
 * before it builds a request, and OzellikFiyatDegistir then writes everything in one transaction.
 * Reads go through ESNOZFIYEKR and writes go to TBLESNOZFIY, with INCKEYNO linking the two.
 */
#include "stock/assortments/feature_price_change.h"

#include "controls/edits/radio_group.h"
#include "controls/edits/screen.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/warning.h"
#include "core/session/session.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "platform/ui/containers.h"
#include "platform/ui/focus.h"

namespace {

namespace msg {
constexpr int kCaption = 2023;
constexpr int kPurchase = 510;
constexpr int kSales = 509;
// The order must follow FIYAT1 to FIYAT4 in the second field query of FeaturePriceQuickChange,
// which receives these captions as a list.
constexpr int kPrices[] = {511, 512, 513, 514};
constexpr int kDone = 501;  // of module 100
constexpr int kFailed = -439;
constexpr int kGroup = 1472;
constexpr int kGroupName = 1473;
constexpr int kGroupCode = 1474;
constexpr int kStock = 506;
constexpr int kStockName = 507;
constexpr int kFeature = 2002;
constexpr int kStart = 2013;
constexpr int kEnd = 2014;
constexpr int kPriceGroupField = 1229;
constexpr int kValue = 2020;
constexpr int kDescription = 592;
constexpr int kPage = -95415;
constexpr int kOldPrice = -95416;
constexpr int kNewPrice = -95417;
constexpr int kStartDate = -95418;
constexpr int kEndDate = -95419;
constexpr int kPriceGroup = -95412;
constexpr int kSide = -95420;
constexpr int kFeatureCode = -95421;
constexpr int kValueCode = -95422;
}  // namespace msg

constexpr int kQuickChangeProgram = 335;

const LookupRequest kGroups{
    "FIATGRUP", {{"FGRUP", msg::kGroupCode}, {"GACIKLAMA", msg::kGroupName}}, msg::kGroup};
// The YAPILANDIR condition is repeated in the exit check of the stock edits, so a change here has
// to be made there too.
const LookupRequest kStocks{
    "STSABIT", {{"STOK_KODU", msg::kStock}, {"STOK_ADI", msg::kStockName}}, msg::kStock, "YAPILANDIR = 'E'"};
const LookupRequest kFeatures{
    "ESNOZMAS",
    {{"OZKOD", msg::kFeature}, {"OZACIK", msg::kDescription}, {"DEGERTIP", ""}, {"OLCUBR", ""}},
    msg::kFeature};
const LookupRequest kValues{
    "ESNOZTRA",
    {{"DEGERKOD", msg::kValue}, {"DEGERACIK", msg::kDescription}, {"OZKOD", msg::kFeature}},
    msg::kValue};

// A column equal to the text, or empty when the text is.
QString Equal(const QString& column, const QString& text, const QString& table = {}) {
  const QString name = table.isEmpty() ? column : table + "." + column;
  // In SQL a comparison with null is never true, so a blank part needs IS NULL: group G1 gives
  // FIYATGRUBU = 'G1', and no group gives FIYATGRUBU IS NULL.
  return text.isEmpty() ? name + " IS NULL" : FormatSQL(name + " = $0", text);
}

// The rows of a key, on the table or view given its name.
QString KeyCondition(const FeaturePriceKey& key, const QString& table = {}) {
  const QString prefix = table.isEmpty() ? QString() : table + ".";
  // The end date is not part of a key, so prices that differ only in their end date belong to the
  // same one.
  return FormatSQL(prefix + "A_S = $0 AND " + prefix + "BASTAR = $1", QString(key.side), SqlDate(key.start)) +
         " AND " + Equal("FIYATGRUBU", key.group, table) + " AND " + Equal("STOK_KODU", key.stock, table) +
         " AND " + Equal("OZMASKOD", key.feature, table) + " AND " + Equal("OZTRADEGKOD", key.value, table);
}

}  // namespace

// Describes the change to the base form: which table is written, which is read, and which fields
// are offered.
QuickChange FeaturePriceQuickChange() {
  QuickChange change;
  change.table = "TBLESNOZFIY";
  change.primary = "INCKEYNO";
  change.query_table = "ESNOZFIYEKR";
  change.restriction_table = "ESNOZFIYEKR";
  QStringList captions, keys;
  for (const int caption : msg::kPrices) captions << GetMessageText(caption);
  for (const int caption :
       {msg::kStock, msg::kStart, msg::kEnd, msg::kPriceGroupField, msg::kFeature, msg::kPriceGroupField})
    keys << GetMessageText(caption);
  // The condition 1=2 returns no rows; the queries serve only to supply the columns.
  change.ReadFields(
      "SELECT STOK_KODU, BASTAR, BITTAR, FIYATGRUBU, OZMASKOD, OZTRADEGKOD FROM ESNOZFIYEKR WHERE 1=2", keys,
      "SELECT FIYAT1, FIYAT2, FIYAT3, FIYAT4 FROM STOKFIAT WHERE 1=2", captions);
  return change;
}

// Copies the prices of the old key under the new key with the changes worked in, then updates
// those that were there before. The rows of the old key stay as they are.
void OzellikFiyatDegistir(const QuickChange& change, const FeaturePriceChange& r) {
  QStringList fields, expressions, items;
  for (const QuickChangeEntry& entry : change.changes) {
    const QString item = change.SetItem(entry);
    if (item.isEmpty()) continue;
    items << item;
    // Only the first separator splits an item, so an expression containing another one stays
    // whole. FIYAT1 = FIYAT2 * 2 gives the field FIYAT1 and the expression FIYAT2 * 2.
    fields << item.section(" = ", 0, 0);
    expressions << item.section(" = ", 1);
  }
  // With no field to set, the INSERT below would end its column list with a stray comma.
  if (items.isEmpty()) return;
  const FeaturePriceKey& to = r.new_key;
  // The prices already under the new key are computed in place, not copied again.
  QStringList present;
  // Must be read before the INSERT, or the new copies would be counted too and changed twice: a
  // price of 100 raised by 10 percent would be copied as 110 and then updated to 121.
  for (const auto& row : TXQuery(SQLWithNoLock("SELECT INCKEYNO FROM ESNOZFIYEKR WHERE " + KeyCondition(to))))
    present << row.Field(0).AsString();
  // The columns and values lists grow in step; each column added to one needs its value at the
  // same place in the other. FIYATDOVIZTIPI is taken from the source row, the rest of this line
  // from the session and the new key.
  QString columns = "FIYATDOVIZTIPI,KAYITYAPANKUL,KAYITTARIHI,OZMASKOD";
  QString values =
      FormatSQL("FIYATDOVIZTIPI,$0,$1,$2", Session().Kavrel_User_Name, SqlDate(Today()), to.feature);
  const auto add = [&](const QString& column, const QString& value) {
    // A blank part is left out rather than written as an empty string, because KeyCondition looks
    // for such a part with IS NULL.
    if (value.isEmpty()) return;
    columns += "," + column;
    values += FormatSQL(",$0", value);
  };
  add("FIYATGRUBU", to.group);
  add("STOK_KODU", to.stock);
  add("OZTRADEGKOD", to.value);
  columns += ",A_S,BASTAR";
  values += FormatSQL(",$0,$1", QString(to.side), SqlDate(to.start));
  // Without a new end date the copies get no BITTAR, and the update below leaves the stored one
  // alone.
  if (r.new_end > 0) {
    columns += ",BITTAR";
    values += FormatSQL(",$0", SqlDate(r.new_end));
  }
  // The aliases tell the two sides apart: O is the price being copied, N one already under the new
  // key. If the old key has prices in currencies 1 and 2 and the new key has one in 1, only the
  // price in 2 is copied; the one in 1 is updated from its own amounts.
  const QString copy = "INSERT INTO TBLESNOZFIY (" + columns + "," + fields.join(",") + ")\nSELECT " +
                       values + "," + expressions.join(",") + " FROM ESNOZFIYEKR O WHERE " +
                       KeyCondition(r.old_key, "O") +
                       // A price whose new key holds one of its currency already is not copied.
                       "\nAND NOT EXISTS (SELECT 1 FROM TBLESNOZFIY N WHERE " + KeyCondition(to, "N") +
                       " AND N.FIYATDOVIZTIPI = O.FIYATDOVIZTIPI)";
  // Spans both statements, so a failure in the update does not leave the copies behind on their
  // own.
  Transaction transaction;
  ExecuteSQL(copy);
  // An empty list would give IN (), which is not valid SQL.
  if (!present.isEmpty()) {
    QString update = "UPDATE TBLESNOZFIY SET " + items.join(",");
    if (r.new_end > 0) update += FormatSQL(",BITTAR = $0", SqlDate(r.new_end));
    // The key is tested again beside the list of numbers, and a price that names a stock is
    // changed only if that stock exists in STSABIT.
    update += " WHERE " + KeyCondition(to) + " and INCKEYNO IN (" + present.join(',') + ")" +
              " AND (EXISTS(SELECT STSABIT.STOK_KODU FROM STSABIT WHERE TBLESNOZFIY.STOK_KODU = "
              "STSABIT.STOK_KODU) OR (TBLESNOZFIY.STOK_KODU IS NULL)) ";
    ExecuteSQL(update);
  }
  transaction.Commit();
}

// A negative program number in the origin stands for none given, and the form then uses its own
// module and program.
TfrmHizliFiyatDegisiklik::TfrmHizliFiyatDegisiklik(const FormOrigin& origin)
    : THizliDegForm(origin.program < 0 ? FormOrigin{.modul = 4, .program = kQuickChangeProgram} : origin) {
  change_ = FeaturePriceQuickChange();
}

void TfrmHizliFiyatDegisiklik::BuildScreen() {
  // The base screen comes first, so that the caption set afterwards is the one that stays.
  THizliDegForm::BuildScreen();
  SetCaption(GetModulMessageText(msg::kCaption, 4));
  change_.restrictions.clear();
  ShowFields();
  pages_->SetActivePageIndex(0);
  Session().SetKavrel_Program(kQuickChangeProgram);
}

// Builds the edits of one key and stores their pointers in edits. It runs once for the old key and
// once for the new; the prefix keeps the control names apart. The handlers hold references into
// edits, so it must live as long as the form, as old_ and new_ do.
Node TfrmHizliFiyatDegisiklik::KeyGroup(const QString& caption, const QString& prefix, KeyEdits& edits,
                                        bool with_end) {
  // The pointer is taken by reference because As may not have set it yet when the handler is made.
  // The query text is copied, since the parameter is gone by the time the handler runs.
  const auto exists = [](TCustomEdit*& edit, const QString& sql) {
    return [&edit, sql] {
      const QString text = edit->Text().trimmed();
      if (!text.isEmpty() && !QueryExists(SQLWithNoLock(sql), text)) Abort();
    };
  };
  // Decides only the names of two lookup controls, which are spelled differently in the two
  // groups.
  const bool old_key = prefix == "e";
  std::vector<FieldEntry> fields{
      {Label(msg::kStartDate), Date(prefix + "bastar").As(edits.start).OnExit([&edits] {
         if (edits.start->IsEmpty()) return;
         // The result is dropped; the call is there so that text which is no date fails on leaving
         // the edit.
         edits.start->AsDate();
       })},
      {Label(msg::kPriceGroup), Edit(prefix + "fiygrup")
                                    .As(edits.group)
                                    .Lookup(kGroups, prefix + "fGrupRehber")
                                    .OnExit(exists(edits.group, "SELECT * FROM FIATGRUP WHERE FGRUP = $0"))},
      {Label(msg::kSide),
       Radio(prefix + "a_sRadio", {msg::kPurchase, msg::kSales}).Columns(2).Index(1).As(edits.side)},
  };
  // There is a single bittar member, so only one group may ask for an end date.
  if (with_end) fields.push_back({Label(msg::kEndDate), Date("bittar").As(bittar)});
  fields.push_back(
      {Label(msg::kStock),
       Edit(prefix + "StokKodu")
           .As(edits.stock)
           .Lookup(kStocks, prefix + (old_key ? "StokKoduRhb" : "StokkoduRhb"))
           .OnExit(exists(edits.stock, "SELECT * FROM STSABIT WHERE STOK_KODU = $0 AND YAPILANDIR = 'E'"))});
  fields.push_back({Label(msg::kFeatureCode),
                    Edit(prefix + "OzKod")
                        .As(edits.feature)
                        .Lookup(kFeatures, prefix + (old_key ? "OzKodRhn" : "OzKodRhb"))
                        .OnExit(exists(edits.feature, "SELECT * FROM ESNOZMAS WHERE OZKOD = $0"))});
  fields.push_back(
      {Label(msg::kValueCode), Edit(prefix + "OzDegKod")
                                   .As(edits.value)
                                   .Lookup(kValues, prefix + "OzDegKodRhb")
                                   .OnExit(exists(edits.value, "SELECT * FROM ESNOZTRA WHERE DEGERKOD=$0"))});
  return Group(caption, Fields(fields)).Name(prefix + "GroupBox");
}

// These edits are on page 0, the page that the checks below return to before they set the focus.
std::vector<PageNode> TfrmHizliFiyatDegisiklik::FirstPages() {
  return {Page(msg::kPage, Column{Row{KeyGroup(GetMessageText(msg::kOldPrice), "e", old_, false),
                                      KeyGroup(GetMessageText(msg::kNewPrice), "y", new_, true)},
                                  Spacer()})
              .Name("fiatTabSheet")};
}

// Run it after StartsValid, since it reads the start date without testing for a blank. Index 0 is
// purchase and gives A, any other index gives S, in line with the order of the radio captions.
FeaturePriceKey TfrmHizliFiyatDegisiklik::KeyOf(const KeyEdits& edits) const {
  return {.side = edits.side->ItemIndex() == 0 ? u'A' : u'S',
          .start = edits.start->AsDate(),
          .group = edits.group->Text().trimmed(),
          .stock = edits.stock->Text().trimmed(),
          .feature = edits.feature->Text().trimmed(),
          .value = edits.value->Text().trimmed()};
}

// The new key needs a feature of the stock's profile, and a value of that feature.
bool TfrmHizliFiyatDegisiklik::NewKeyValid() {
  const QString stock = new_.stock->Text().trimmed();
  const QString feature = new_.feature->Text().trimmed();
  const QString value = new_.value->Text().trimmed();
  TCustomEdit* wrong = nullptr;
  // The first failure decides which edit gets the focus. A blank stock skips the profile check and
  // a blank value skips the value check, because both may be absent from a key; the feature may
  // not.
  if (feature.isEmpty())
    wrong = new_.feature;
  else if (!stock.isEmpty() &&
           !QueryExists("SELECT * FROM ESNYAPPROF WHERE STOK_KODU = $0 AND OZKOD = $1", stock, feature))
    wrong = new_.stock;
  else if (!value.isEmpty() &&
           !QueryExists("SELECT * FROM ESNOZTRA WHERE OZKOD = $0 AND DEGERKOD=$1", feature, value))
    wrong = new_.value;
  if (!wrong) return true;
  // The page is brought to the front first, because a control on a hidden page cannot take the
  // focus.
  pages_->SetActivePageIndex(0);
  SetFocus(wrong);
  return false;
}

// Checks the old date before the new one and stops at the first that is blank or not above 0, with
// the focus on it.
bool TfrmHizliFiyatDegisiklik::StartsValid() {
  for (TCustomEdit* date : {old_.start, new_.start}) {
    if (!date->IsEmpty() && date->AsDate() > 0) continue;
    pages_->SetActivePageIndex(0);
    SetFocus(date);
    return false;
  }
  return true;
}

// The source fields are offered anew for each entry.
void TfrmHizliFiyatDegisiklik::ChangeLBDblClick() {
  AccordingCombo->SetItems({});
  THizliDegForm::ChangeLBDblClick();
}

// Runs the checks in order and leaves the form open if one fails; only a completed change closes
// it.
void TfrmHizliFiyatDegisiklik::Apply() {
  Session().SetKavrel_Program(kQuickChangeProgram);
  if (!NewKeyValid()) return;
  // The prices are chosen by their keys; the restrictions serve the approved change alone.
  change_.restrictions.clear();
  ShowFields();
  if (!StartsValid() || change_.changes.empty()) return;
  // A blank end date becomes 0, which OzellikFiyatDegistir takes as no new end date.
  const FeaturePriceChange request{
      .old_key = KeyOf(old_), .new_key = KeyOf(new_), .new_end = bittar->IsEmpty() ? 0 : bittar->AsDate()};
  try {
    OzellikFiyatDegistir(change_, request);
  } catch (const EKavrelWarning&) {
    // Handlers are tried in order, so this one stands before the general one to pass warnings on
    // without the failure message.
    throw;
  } catch (const Exception& error) {
    // Nothing was written; the set-up stays, so that the user can mend it.
    return ShowError(GetMessageText(msg::kFailed) + kLineBreak + error.Message());
  }
  ShowInfo(GetModulMessageText(msg::kDone, 100));
  Close();
}
