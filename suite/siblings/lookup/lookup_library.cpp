/*
 * Opens the lookup windows that other libraries request and returns what the user chose. Requests
 * arrive as a LookupRequest, as markup or as rows of OZELREHBER; TableList and DefinedList turn
 * them into SQL lists, while modules and exchange rates get fixed rows. One or more lists then go
 * to a LookupWindow, whose choice is cut down to what the entry returns: a key, several lines or
 * the whole choice. RegisterLookupWindows ties the functions to their entries in three libraries.
 */
#include "suite/siblings/lookup/lookup_library.h"

#include <QAbstractButton>
#include <QRegularExpression>

#include "controls/edits/custom_edit.h"
#include "controls/lookups/lookup_definition.h"
#include "controls/lookups/lookup_exports.h"
#include "controls/lookups/quick_view.h"
#include "core/baselib/messages.h"
#include "core/baselib/program_names.h"
#include "core/baselib/sibling_exports.h"
#include "core/baselib/sql_dialect.h"
#include "core/business/due_dates.h"
#include "core/business/exchange_rates.h"
#include "core/session/session.h"
#include "database/dataset/select_text.h"
#include "database/dataset/xquery.h"
#include "finance/accounting/account_descriptions.h"
#include "forms/sibling_exports.h"
#include "platform/base/exception.h"
#include "platform/base/text.h"
#include "platform/ui/focus.h"
#include "suite/siblings/lookup/lookup_window.h"

namespace {

using Mode = LookupWindow::Mode;

// Message numbers; the texts are fetched when a window is built.
constexpr int kQuickViewCaption = -852;
constexpr int kRateTitle = -199;
constexpr int kCurrencyTitle = -9316;
constexpr int kRatesCaption = -9317;
constexpr int kGeneralCaption = -9318;
constexpr int kStocksCaption = -9319;
constexpr int kAccountsCaption = -9320;
constexpr int kCodeTitle = -9321;
constexpr int kNameTitle = -9322;

// A due date under an account's payment day (TBLCARIVADEKURAL): the next such day on or after it. An account
// without one, and a plan, keep the date that so many days give.
TDateTime DueDateByRule(const IDataGlobal&, int, const QString& code, int days, TDateTime date) {
  const TDateTime due = date + days;
  const int day = QueryInt("SELECT ODEME_GUNU FROM TBLCARIVADEKURAL WHERE CARI_KOD = $0", code);
  // A day outside 1 to 31 counts as no rule.
  if (day < 1 || day > 31) return due;
  TDateTime month = StartOfTheMonth(due);
  // Two months are enough: if this month's payment day has passed, next month's lies after the due
  // date. Day 10 with a due date of 15 March fails on 10 March and gives 10 April. Day 31 is cut
  // to the month's length, so a due date of 10 February 2023 gives 28 February.
  for (int tries = 0; tries < 2; ++tries, month = IncMonth(month, 1)) {
    const QDate first = ToQDate(month);
    const TDateTime candidate = EncodeDate(first.year(), first.month(), std::min(day, first.daysInMonth()));
    // Only the dates are compared; a time of day in due would otherwise rule out a payment day
    // that falls on the same date.
    if (candidate >= DateOf(due)) return candidate;
  }
  return due;
}

// The value of a definition's "type" that allows several rows to be chosen.
constexpr int kMultipleChoiceType = 1;

LookupChoice ChooseFrom(const QString& caption, std::unique_ptr<LookupList> list, Mode mode = Mode::kOne,
                        const QStringList& preselected = {}) {
  LookupWindow::Lists lists;
  lists.push_back(std::move(list));
  return LookupWindow(caption, std::move(lists), mode, preselected).Choose();
}

// "A.B AS C" and "SUM(B) C" lose their alias, since every column gets one of ours.
QString WithoutAlias(const QString& field) {
  // The alias must follow a word character, a closing bracket or a quote, and be the last word.
  // END is spared, so "CASE WHEN A = 1 THEN 2 ELSE 3 END" stays whole.
  static const QRegularExpression kAlias(R"((?<=[\w)'])\s+(AS\s+)?(?!END$)[A-Z_]\w*$)",
                                         QRegularExpression::CaseInsensitiveOption);
  return field.trimmed().remove(kAlias);
}

// Builds the SELECT for a request and renames its columns K0, K1 and so on. "DISTINCT
// KULLANICI_NO" and "KULLANICI_ISIM" from KULLANP become "SELECT DISTINCT KULLANICI_NO AS K0,
// KULLANICI_ISIM AS K1 FROM KULLANP".
std::unique_ptr<LookupList> TableList(const LookupRequest& request) {
  static const QRegularExpression kDistinct(R"(^\s*DISTINCT\b)", QRegularExpression::CaseInsensitiveOption);
  std::vector<LookupList::Column> columns;
  QStringList fields;
  bool distinct = false;
  for (const LookupColumn& column : request.columns) {
    if (column.field.trimmed().isEmpty()) continue;
    // DISTINCT in front of a column applies to the whole SELECT, so it is taken off the column and
    // put at the head of the statement.
    distinct = distinct || column.field.contains(kDistinct);
    // Numbered by the fields kept so far, so a skipped blank column leaves no gap.
    const QString name = "K" + QString::number(fields.size());
    fields << WithoutAlias(QString(column.field).remove(kDistinct)) + " AS " + name;
    columns.push_back({name, column.caption.Text(), column.kind});
  }
  if (fields.isEmpty()) throw Exception("A lookup needs a column");

  QString select =
      QString(distinct ? "SELECT DISTINCT " : "SELECT ") + fields.join(", ") + " FROM " + request.table;
  // The restriction is a bare condition; the WHERE is added here.
  if (!request.restriction.trimmed().isEmpty()) select += " WHERE " + request.restriction;
  auto list = std::make_unique<SqlLookupList>(select);
  list->caption = request.caption.Text();
  list->columns = columns;
  // With a user, the list logs in under that account; with a database alone, only the database is
  // switched. With neither, the query keeps its connection.
  if (!request.user.isEmpty())
    list->Query().SwitchMultiLogin(Session().KavrelPrg, Session().DataBaseType, request.database,
                                   request.user, request.password);
  else if (!request.database.isEmpty())
    list->Query().SwitchMultiLogin(request.database);
  return list;
}

LookupChoice ChooseFromTable(const LookupRequest& request, Mode mode) {
  return ChooseFrom(request.caption.Text(), TableList(request), mode, request.preselected);
}

// A field that is returned or sorted by need not be among the shown columns.
int ColumnFor(LookupList& list, const QString& field) {
  // Any table prefix is dropped: "S.STOK_KODU" is looked up as "STOK_KODU". An empty name means
  // the first column.
  const QString name = field.section('.', -1).trimmed();
  if (name.isEmpty()) return 0;
  if (list.IndexOf(name) < 0) list.columns.push_back({.name = name, .searched = false, .shown = false});
  return list.IndexOf(name);
}

// Builds a list from one entry of a lookup definition, which brings its own SQL, so the columns go
// by the names that the query returns.
std::unique_ptr<LookupList> DefinedList(const TRehberType& definition) {
  auto list = std::make_unique<SqlLookupList>(definition.SQL);
  list->caption = definition.Baslik.isEmpty() ? definition.Numara : definition.Baslik;
  for (const TKolonType& column : definition.Kolonlar.Kolon)
    list->columns.push_back(
        {column.Adi.section('.', -1).trimmed(), column.Baslik, column.KDSTipi, column.Arama});
  // This has to follow the loop over Kolonlar: ColumnFor may append a hidden column, which would
  // otherwise come before the shown ones.
  list->key_column = ColumnFor(*list, definition.Kolonlar.GeriyeDonus);
  list->first_sort_column = definition.Kolonlar.IlkSiralama.isEmpty()
                                ? list->key_column
                                : ColumnFor(*list, definition.Kolonlar.IlkSiralama);

  // A definition without AktifVT names a database of its own, and the query logs in there.
  if (const TVeriTabaniType& database = definition.VeriTabani; !database.AktifVT) {
    list->Query().SwitchMultiLogin(static_cast<TKavrelProgram>(database.KavrelPrg),
                                   static_cast<TDataBaseType>(database.VTTip), database.VTAdi,
                                   database.VTKullanici, database.VTSifre, database.VTSunucuAdi);
  }
  return list;
}

// Each entry of the definition becomes one list of the window, and chosen keys come back one per
// line. A definition without entries gives an empty answer and opens no window.
ReturnTypedAnswer ChooseByDefinition(const QString& markup) {
  const TKavrelRehberType definition = TKavrelRehberType::FromMarkup(markup);
  if (definition.Rehber.empty()) return {};
  LookupWindow::Lists lists;
  for (const TRehberType& list : definition.Rehber) lists.push_back(DefinedList(list));
  // The first list decides for the whole window whether several rows may be chosen.
  const bool several = definition.Rehber.front().type == kMultipleChoiceType;
  return {several, LookupWindow(definition.Baslik, std::move(lists), several ? Mode::kSeveral : Mode::kOne)
                       .Choose()
                       .keys.join("\r\n")};
}

LookupChoice ChooseUser(const IDataGlobal&, const QString& caption, const QString& number_title,
                        const QString& name_title, const QString& restriction) {
  // Groups have negative numbers.
  const LookupRequest users{"KULLANP",
                            {{"DISTINCT KULLANICI_NO", number_title}, {"KULLANICI_ISIM", name_title}},
                            caption,
                            "KULLANICI_NO >= 0"};
  return ChooseFromTable(users.Where(restriction), Mode::kOne);
}

LookupChoice ChooseModule(const IDataGlobal&, const QString& caption, const QString& number_title,
                          const QString& name_title, const QString& restriction) {
  // The names come from GetModulName and not from the table, so the rows are put together here
  // instead of by SQL.
  auto list = std::make_unique<FixedLookupList>();
  list->columns = {{"MODUL_NO", number_title}, {"MODUL_AD", name_title}};
  const QString condition = restriction.trimmed().isEmpty() ? QString() : " WHERE " + restriction;
  for (auto& row : TXQuery("SELECT MODUL_NO FROM " + KavrelTableName("MODUL") + condition))
    list->rows.push_back({row.Field(0).AsInteger(), GetModulName(row.Field(0).AsInteger())});
  return ChooseFrom(caption, std::move(list));
}

QString ChooseRate(const IDataGlobal&) {
  auto list = std::make_unique<FixedLookupList>();
  list->columns = {{"ISIM", GetMessageText(kCurrencyTitle)}, {"KUR", GetMessageText(kRateTitle), kdstKur}};
  for (auto& currency : TXQuery("SELECT SIRA, ISIM FROM KUR"))
    list->rows.push_back(
        {currency["ISIM"].AsString(), DovizKuruGetir(currency["SIRA"].AsInteger(), Today())});
  // Returns the second column, the rate, and not the currency's name. Rates are those of today.
  return ChooseFrom(GetMessageText(kRatesCaption), std::move(list))[1];
}

void QuickView(const IDataGlobal&, const QString& fields, const QString& tables, const QString& condition,
               TDataBaseType type, const QString& password, const QString& user, const QString& database) {
  // Unlike a request's restriction, the condition is appended as it is and must bring its own
  // WHERE. Empty fields show all columns.
  auto list = std::make_unique<SqlLookupList>("SELECT " + (fields.isEmpty() ? "*" : fields) + " FROM " +
                                              tables + ' ' + condition);
  if (!database.isEmpty() && user.isEmpty()) list->Query().SwitchMultiLogin(database);
  // The login details count only together with a database name.
  if (!database.isEmpty() && !user.isEmpty())
    list->Query().SwitchMultiLogin(npDazid, type, database, user, password);
  ChooseFrom(LookupCaption(kQuickViewCaption).Text(), std::move(list), Mode::kView);
}

// Treats an edit's first trailing button as its lookup. True means that it was clicked, so the
// caller must not open a window of its own.
bool PressLookupButtonOf(QWidget* control) {
  const auto* edit = dynamic_cast<TCustomEdit*>(control);
  QAbstractButton* button = edit ? edit->TrailingButtons().value(0) : nullptr;
  if (!CanFocus(button)) return false;
  button->click();
  return true;
}

// An edit that has a lookup of its own gets that one, which writes the choice itself.
QString GeneralLookup(const IDataGlobal&, QWidget* control) {
  // Empty here does not mean a cancelled choice: the edit's own lookup has already dealt with it.
  if (PressLookupButtonOf(control)) return {};
  LookupWindow::Lists lists;
  lists.push_back(
      TableList({"STSABIT", {{"STOK_KODU", kCodeTitle}, {"STOK_ADI", kNameTitle}}, kStocksCaption}));
  lists.push_back(
      TableList({"CASABIT", {{"CARI_KOD", kCodeTitle}, {"CARI_ISIM", kNameTitle}}, kAccountsCaption}));
  return LookupWindow(GetMessageText(kGeneralCaption), std::move(lists), Mode::kOne).Choose().Key();
}

// Opens the lookup defined for a key in OZELREHBER, each row becoming one list in the order of
// YEDEK4. False means that no row exists for the key or that nothing was chosen.
bool SpecialLookup(const IDataGlobal&, int key, QString& choice) {
  LookupWindow::Lists lists;
  for (const auto& page : TXQuery("SELECT * FROM OZELREHBER WHERE TUS = #0 ORDER BY YEDEK4", key)) {
    LookupRequest request{
        page["TABLOADI"].AsString(), {}, page["BASLIK"].AsString(), page["KISIT"].AsString()};
    // SAHALAR lists the fields separated by commas, and each field's name also serves as its
    // title.
    for (const QString& field : page["SAHALAR"].AsString().split(','))
      request.columns.push_back({field, field.trimmed()});
    // Table, fields and condition come from stored text, so the statement is checked before a list
    // is built from it.
    RequireReadOnlySelect("SELECT " + page["SAHALAR"].AsString() + " FROM " + request.table + " WHERE " +
                          request.restriction);
    lists.push_back(TableList(request));
  }
  if (lists.empty()) return false;
  // Copied first, because the lists are moved into the window in the next statement.
  const QString caption = lists.front()->caption;
  choice = LookupWindow(caption, std::move(lists), Mode::kOne).Choose().Key();
  return !choice.isEmpty();
}

// A posting account of the chart, for a current account's accounting code.
bool ChooseAccountingCode(QString& chosen, const IDataGlobal&, const QString&, int, const QString&,
                          const QString&) {
  constexpr int kChartCaption = 1047;
  const QString caption = GetModulMessageText(kChartCaption, 4);
  // The argument is overwritten even when nothing is chosen; the return value tells the two cases
  // apart.
  chosen =
      ChooseFrom(
          caption,
          TableList({"MUPLAN", {{"HESAP_KODU", kCodeTitle}, {"HS_ADI", kNameTitle}}, caption, "AGM = 'M'"}))
          .Key();
  return !chosen.isEmpty();
}

}  // namespace

void RegisterLookupWindows() {
  Library& lookups = RegisterLibrary(kLookupLibrary);
  for (const auto entry : {kRCall, kRCallExtended})
    lookups.Add(entry, [](auto&, auto&, const LookupRequest& request) {
      return ChooseFromTable(request, Mode::kOne);
    });
  for (const auto entry : {kSelectMultipleByValues, kSelectMultipleForButton})
    lookups.Add(entry, [](auto&, auto&, const LookupRequest& request) {
      return ChooseFromTable(request, Mode::kSeveral);
    });
  // Both entries open the same window; this one returns only the lines, the next one also whether
  // several could be chosen.
  lookups.Add(kYeniRehberAc, [](auto&, const QString& markup) { return ChooseByDefinition(markup).lines; });
  lookups.Add(kDonusTipliYeniRehberAc,
              [](auto&, const QString& markup) { return ChooseByDefinition(markup); });
  lookups.Add(kRCallKullanici, ChooseUser)
      .Add(kRCallModul, ChooseModule)
      .Add(kShowDovizRehber, ChooseRate)
      .Add(kQuickView, QuickView)
      .Add(kOzelRehberCagir, SpecialLookup)
      .Add(kVadeBul, DueDateByRule)
      // No firm keeps a calendar here: the date stays as it is.
      .Add(kGenelVadeBul, [](auto&, int, const QString&, TDateTime date, int, int, int, int) { return date; })
      .Add(kVadePenceresiniGoster, [](int) {})
      .Add(kCariMuhasebeRehber, ChooseAccountingCode)
      // The suite describes no record of its own: the caller's description stands.
      .Add(kGetCariMuhAciklama, [](auto&, int, int, int, auto&, QString&) {});

  RegisterLibrary(kCommercialWindowsLibrary).Add(kShowF2Rehber, GeneralLookup);
  // Whether a button was found is not reported back to the caller.
  RegisterLibrary(kHostLibrary).Add(kTriggerSpeedButton, [](auto&, QWidget* form) {
    PressLookupButtonOf(ActiveControlOf(form));
  });
}
