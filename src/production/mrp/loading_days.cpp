/*
 * Works out the date on which goods reach the customer when loading is allowed only on certain
 * days. UygunTarihBul takes the transport days off the need date, moves back to a loading day and
 * adds the transport days again. For kinds C and X the days come from an engine that reads the
 * CARISTOK rows once and files them by stock, variant and account. The XML wrappers read and build
 * the text those lists are parsed from. They are handles on one shared DOM tree, so a change made
 * through one shows in the others.
 */
#include "production/mrp/loading_days.h"

#include <QHash>
#include <QMutex>
#include <algorithm>

#include "core/baselib/sql_dialect.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "platform/base/exception.h"

namespace {

// (day, hour, minute); an unreadable time compares as equal to any other.
bool Later(const TExtraInfoGunType& a, const TExtraInfoGunType& b) {
  // The larger number sorts first, so a walk through the list meets the latest day of the week or
  // month first.
  if (a.Deger != b.Deger) return a.Deger > b.Deger;
  bool ok_a = false, ok_b = false;
  // Minutes since midnight: "09:30" gives 9 * 60 + 30 = 570.
  const int time_a = a.Saat.mid(0, 2).toInt(&ok_a) * 60 + a.Saat.mid(3, 2).toInt(&ok_a);
  const int time_b = b.Saat.mid(0, 2).toInt(&ok_b) * 60 + b.Saat.mid(3, 2).toInt(&ok_b);
  return ok_a && ok_b && time_a > time_b;
}

// 1 = Sunday to 7 = Saturday.
int WeekDay(TDateTime date) { return ToQDate(date).dayOfWeek() % 7 + 1; }

// A day past the month's end becomes its last day: 31 in April gives 30 April. A day below 1 is
// not corrected, so callers rule it out first.
TDateTime DayOfMonth(TDateTime in_month, int day) {
  const QDate month = ToQDate(in_month);
  return EncodeDate(month.year(), month.month(), std::min(day, month.daysInMonth()));
}

}  // namespace

int TXMLGUNType::DEGER() const {
  bool number = false;
  const int value = element_.attribute("DEGER").toInt(&number);
  if (!number) throw Exception("'" + element_.attribute("DEGER") + "' is not a valid integer value");
  return value;
}

// Searches the tree again on each call, so the count follows Add and Insert at once.
int TXMLGUNLUKType::Count() const { return int(element_.elementsByTagName("GUN").size()); }
TXMLGUNType TXMLGUNLUKType::Item(int index) const {
  return TXMLGUNType(element_.elementsByTagName("GUN").at(index).toElement());
}
TXMLGUNType TXMLGUNLUKType::Add() {
  QDomElement day = element_.ownerDocument().createElement("GUN");
  element_.appendChild(day);
  return TXMLGUNType(day);
}
TXMLGUNType TXMLGUNLUKType::Insert(int index) {
  QDomElement day = element_.ownerDocument().createElement("GUN");
  // An index at or past the end appends, since there is no element to insert before.
  if (index >= Count())
    element_.appendChild(day);
  else
    element_.insertBefore(day, element_.elementsByTagName("GUN").at(index));
  return TXMLGUNType(day);
}

namespace {
// Creates the element on first access, so even a read through GUNLUK or YUKLEMEGUNLERI can add an
// empty element that XML() then writes out.
QDomElement Child(QDomElement parent, const QString& name) {
  QDomElement child = parent.firstChildElement(name);
  if (child.isNull()) child = parent.appendChild(parent.ownerDocument().createElement(name)).toElement();
  return child;
}
}  // namespace

TXMLGUNLUKType TXMLYUKLEMEGUNLERIType::GUNLUK() const { return TXMLGUNLUKType(Child(element_, "GUNLUK")); }
TXMLYUKLEMEGUNLERIType TXMLEKBILGILERType::YUKLEMEGUNLERI() const {
  return TXMLYUKLEMEGUNLERIType(Child(document_.documentElement(), "YUKLEMEGUNLERI"));
}

TXMLEKBILGILERType LoadEKBILGILER(const QString& text) {
  QDomDocument document;
  QString error;
  if (!document.setContent(text, &error)) throw Exception(error);
  return TXMLEKBILGILERType(document);
}

// Holds only the declaration and the root; the levels below appear when the accessors first ask
// for them.
TXMLEKBILGILERType NewEKBILGILER() {
  QDomDocument document;
  document.appendChild(document.createProcessingInstruction("xml", "version=\"1.0\""));
  document.appendChild(document.createElement("EKBILGILER"));
  return TXMLEKBILGILERType(document);
}

// Upper case and padding make "ab" and "AB " the same key. An empty part becomes all blanks, which
// is how the lookups with empty arguments find rows that leave that part blank. Longer texts are
// not cut.
QString TExtraInfoYuklemeGunuEngine::Key(const QString& stock, const QString& variant,
                                         const QString& account) {
  return stock.toUpper().leftJustified(35) + "#" + variant.toUpper().leftJustified(15) + "#" +
         account.toUpper().leftJustified(15);
}

// A text without the list elements gives an empty list, while a GUN whose DEGER is no number
// raises.
TExtraInfoGunList TExtraInfoYuklemeGunuEngine::Parse(const QString& extra_info) {
  TExtraInfoGunList days;
  const TXMLGUNLUKType list = LoadEKBILGILER(extra_info).YUKLEMEGUNLERI().GUNLUK();
  for (int i = 0; i < list.Count(); ++i) days.push_back({list.Item(i).SAAT(), list.Item(i).DEGER()});
  std::sort(days.begin(), days.end(), Later);
  return days;
}

const TExtraInfoYuklemeGunuEngine& TExtraInfoYuklemeGunuEngine::Instance() {
  // Read once a session: what it read of its company is kept until its parameters are loaded again.
  struct Engines {
    // Held through the query as well, so a second caller waits for the first one's engine instead
    // of reading the table again.
    QMutex lock;
    // The shared pointer keeps each engine at its address when the hash grows, so references
    // already handed out stay good.
    QHash<QString, std::shared_ptr<TExtraInfoYuklemeGunuEngine>> by_company;
  };
  Engines& engines = Session().PrgParam.InternalObject<Engines>();
  const QMutexLocker guard(&engines.lock);
  const QString company = GetCurrentCompanyName();
  if (const auto known = engines.by_company.value(company)) return *known;
  auto engine = std::make_shared<TExtraInfoYuklemeGunuEngine>();
  for (auto& row : TXQuery(
           " SELECT STOK_KODU,YAPKOD,CARI_KOD,EXTRAINFO FROM CARISTOK WHERE YUKLEME_PERIYOD_TIPI IN ($0,$1)",
           QString("C"), QString("X"))) {
    // Two rows of one key: the first one read is kept.
    const QString key =
        Key(row["STOK_KODU"].AsString(), row["YAPKOD"].AsString(), row["CARI_KOD"].AsString());
    if (!engine->lists_.contains(key)) engine->lists_.insert(key, Parse(row["EXTRAINFO"].AsString()));
  }
  // Filed only after the last row is read: if a row's XML raises, no half-filled engine is kept
  // and the next call starts over.
  return **engines.by_company.insert(company, engine);
}

const TExtraInfoGunList* TExtraInfoYuklemeGunuEngine::FindIt(const QString& stock, const QString& variant,
                                                             const QString& account) const {
  const auto found = lists_.constFind(Key(stock, variant, account));
  return found == lists_.cend() ? nullptr : &*found;
}

TDateTime TUygunTarihBul::UygunTarihBul(TDateTime need, int transport_days, QChar loading_kind,
                                        int loading_day, const QString& extra_info, const QString& stock,
                                        const QString& variant, const QString& account) {
  TDateTime date = need - transport_days;
  // Kind A takes one day of the month. With need 20 March, 3 transport days and day 25, the date
  // is 17 March; 25 March is too late, so it loads on 25 February.
  if (loading_kind == u'A' && loading_day >= 1) {
    const TDateTime in_month = DayOfMonth(date, loading_day);
    date = in_month <= date ? in_month : DayOfMonth(IncMonth(date, -1), loading_day);
  } else if (loading_kind == u'H') {
    const int weekday = WeekDay(date);
    // Here loading_day counts from 1 = Sunday. On a Wednesday (4) with loading day 6, 4 - 6 + 7 =
    // 5 days back is the Friday before; an equal weekday stays put.
    date -= weekday >= loading_day ? weekday - loading_day : weekday - loading_day + 7;
  } else if (loading_kind == u'C' || loading_kind == u'X') {
    const TExtraInfoYuklemeGunuEngine& engine = TExtraInfoYuklemeGunuEngine::Instance();
    const TExtraInfoGunList* list = engine.FindIt(stock, variant, account);
    // From the exact key to the account alone, then to the stock and variant alone. A list that is
    // found but empty still ends the search.
    if (!list) list = engine.FindIt({}, {}, account);
    if (!list) list = engine.FindIt(stock, variant, {});
    // Declared outside the condition because `list` may point at it until the end of the branch.
    TExtraInfoGunList parsed;
    if (!list) list = &(parsed = TExtraInfoYuklemeGunuEngine::Parse(extra_info));
    // "X" lists weekdays, "C" days of the month, as the customer-stock records store them. A day of the
    // month below 1, or a weekday outside 0 (Sunday) to 6 (Saturday), names no date: such a list leaves the
    // date as a daily loading does, never after the need.
    const bool weekly = loading_kind == u'X';
    const bool usable = std::ranges::none_of(
        *list, [&](const auto& d) { return weekly ? d.Deger < 0 || d.Deger > 6 : d.Deger < 1; });
    // Keeps the first miss, used if no day hits. On a Monday (2) with listed days 5 and 3, both
    // fall later in the week, so the date goes back 2 - 6 + 7 = 3 days to Friday.
    std::optional<TDateTime> fallback;
    bool hit = false;
    for (const TExtraInfoGunType& day : usable ? *list : TExtraInfoGunList()) {
      TDateTime candidate;
      if (weekly) {
        // Listed weekdays count from 0, WeekDay from 1, hence the added 1.
        const int wanted = day.Deger + 1, weekday = WeekDay(date);
        hit = wanted <= weekday;
        candidate = hit ? date - (weekday - wanted) : date - (weekday - wanted + 7);
      } else {
        const TDateTime in_month = DayOfMonth(date, day.Deger);
        if (in_month <= date) {
          candidate = in_month;
          hit = day.Deger <= ToQDate(date).daysInMonth();
        } else {
          candidate = DayOfMonth(IncMonth(date, -1), day.Deger);
          hit = false;
        }
      }
      if (hit) {
        date = candidate;
        break;
      }
      if (!fallback) fallback = candidate;
    }
    // An empty or unusable list leaves neither a hit nor a fallback, and the date stays as it was.
    if (!hit && fallback) date = *fallback;
  }
  return date + transport_days;
}
