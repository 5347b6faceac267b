/*
 * Supports the entry of cheques and notes grouped in a bordro: it gives the default date, sums up
 * a bordro, draws paper and bordro numbers, marks completion, keeps movement descriptions and
 * prints notes. The functions here hold no state of their own between calls; PaperTable turns the
 * kind into the table to read, and BranchFilter adds the session's condition to the bordro
 * queries. Movement descriptions travel as a list of paper=text entries, which
 * ReadMovementDescriptions fills and the helpers below it search and change.
 */
#include "finance/papers/paper_entry.h"

#include <cmath>

#include "core/baselib/messages.h"
#include "core/baselib/siblings.h"
#include "core/baselib/sql_dialect.h"
#include "core/business/due_dates.h"
#include "core/modules/module_object.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/xquery.h"
#include "finance/papers/paper_kinds.h"
#include "finance/papers/paper_numbers.h"
#include "reporting/printing/design_libraries.h"

namespace {

constexpr int kTypedNumber = 858;
constexpr int kReplacedBy = 859;
constexpr int kWasGiven = 860;
constexpr int kLibraryMissing = 400;
constexpr int kOwnChequesTexts = 10;
constexpr int kNoteDesign = 12;
constexpr int kPapersTaken = 1;

QString BranchFilter() { return " AND " + Session().WhereXValue(); }

}  // namespace

TDateTime DefaultEntryDate() {
  const TDateTime record_date = Session().Ent_Kayit_Tar();
  if (GV().Mh_Hes_Ent && record_date > 0) return std::trunc(record_date);
  return Today();
}

BordroSummary ReadBordroSummary(int kind, const QString& bordro) {
  BordroSummary summary;
  const QString table = PaperTable(kind);
  // Each query using this text must pass the bordro and kEnteredHere in that order, to fit the
  // placeholders $0 and #1.
  const QString where = " WHERE SC_ALB_NO = $0 AND GIRILDIGIYER = #1" + BranchFilter();
  TXQuery totals("SELECT COUNT(SC_NO), SUM(TUTAR), SUM(DOVTUT) FROM " + table + where, bordro, kEnteredHere);
  summary.count = totals.Field(0).AsInteger();
  summary.amount = totals.Field(1).AsFloat();
  summary.currency_amount = totals.Field(2).AsFloat();
  // Papers with DOVTIP 0 are skipped, so the currency comes from the lowest SC_NO that has one.
  summary.currency = QueryInt("SELECT DOVTIP FROM " + table + where + " AND DOVTIP <> 0 ORDER BY SC_NO",
                              bordro, kEnteredHere);
  const TDateTime base = DefaultEntryDate();
  WeightedDays days;
  for (const auto& row : TXQuery("SELECT VADETRH, TUTAR FROM " + table + where, bordro, kEnteredHere))
    days.AddWeightedDay(static_cast<int>(row["VADETRH"].AsDateTime() - base), row["TUTAR"].AsFloat());
  // Days are weighted by amount: 100 due in 10 days and 300 due in 30 average (1000 + 9000) / 400
  // = 25. A total of zero skips the division.
  if (days.total > 0) summary.average_days = static_cast<int>(std::round(days.weighted_sum / days.total));
  summary.average_due = std::trunc(base + summary.average_days + 0.5);
  return summary;
}

// The answer is no only when three things meet: customer notes, a TAHCARIKAYIT starting with E,
// and X in yedek5.
bool BordroTamamIsaretlenirMi(int kind, const QString& yedek5) {
  return !(kind == kCustomerNotes && GetCachedQuery(PRM_MSENTAK).Text("TAHCARIKAYIT").startsWith('E') &&
           yedek5 == "X");
}

void BordroDurumYaz(int kind, const QString& bordro, bool completed) {
  TBordroMasKayit record;
  record.BordroTip = kEntryBordro;
  record.BordroNo = bordro;
  record.ModulNo = kind;
  record.Tamamlandi = completed ? u'E' : u'H';
  record.TamamlandiYaz = true;
  try {
    BordroMasYaz(record);
  } catch (const std::exception&) {
    // The paper is stored; the mark follows at the next completion.
  }
}

bool BordroEnteredElsewhere(int kind, const QString& bordro) {
  return QueryExists(TXQuery::SQLWithNoLock("SELECT 1 FROM " + PaperTable(kind)) +
                         " WHERE SC_ALB_NO = $0 AND GIRILDIGIYER = 1" + BranchFilter(),
                     bordro);
}

// Unlike BordroEnteredElsewhere, this finds papers whatever their GIRILDIGIYER.
bool BordroHasPapers(int kind, const QString& bordro) {
  return QueryExists(
      TXQuery::SQLWithNoLock("SELECT 1 FROM " + PaperTable(kind)) + " WHERE SC_ALB_NO = $0" + BranchFilter(),
      bordro);
}

bool LinkedToCollection(int kind, const QString& paper) {
  return QueryExists(TXQuery::SQLWithNoLock("SELECT 1 FROM TAHSILAT") + " WHERE SOZKODU = $0 AND TAHTIP = #1",
                     paper, kind == kCustomerNotes ? 3 : 2);
}

DrawnNumbers DrawNumbers(int kind, const QString& typed_paper, const QString& typed_bordro,
                         bool first_of_bordro, const QString& proposed_bordro) {
  DrawnNumbers drawn{typed_paper, typed_bordro, {}};
  // CekSenNoKilitle comes ahead of both number draws; keep it first.
  CekSenNoKilitle(kind);
  const QString paper = CekSenSiraNoAl(kind);
  // The drawn number wins over the typed one: 000012 typed and 000013 drawn returns 000013 and
  // fills the warning.
  if (paper != typed_paper) {
    drawn.warning = GetModulMessageText(kTypedNumber, kind) + typed_paper +
                    GetModulMessageText(kReplacedBy, kind) + paper + GetModulMessageText(kWasGiven, kind);
    drawn.paper = paper;
  }
  if (!first_of_bordro) return drawn;
  // A typed bordro number is kept when it differs from the proposal and no papers carry it yet. If
  // it is the proposal, or is already in use, a number is drawn.
  if (!BordroHasPapers(kind, typed_bordro) && typed_bordro != proposed_bordro) return drawn;
  const QString bordro = CekSenAlbNoAl(kind);
  if (bordro != typed_bordro) {
    if (!drawn.warning.isEmpty()) drawn.warning += "\n";
    drawn.warning += "Bordro numarası " + typed_bordro + GetModulMessageText(kReplacedBy, kind) + bordro +
                     GetModulMessageText(kWasGiven, kind);
  }
  drawn.bordro = bordro;
  return drawn;
}

QStringList ReadMovementDescriptions(int kind, const QString& bordro) {
  const QString table = PaperTable(kind);
  QStringList descriptions;
  TXQuery movements(TXQuery::SQLWithNoLock("SELECT BELGE_NO, ACIKLAMA FROM CAHAR") +
                        " WHERE HAREKET_TURU = $0 AND BELGE_NO IN (SELECT SC_NO FROM " + table +
                        " WHERE SC_ALB_NO = $1" + BranchFilter() + ") ORDER BY BELGE_NO",
                    kind == kCustomerNotes ? "E" : "G", bordro);
  // Entries go through SetMovementDescription, so a paper with several movements keeps one entry,
  // holding the text read last.
  for (const auto& row : movements)
    SetMovementDescription(descriptions, row["BELGE_NO"].AsString(), row["ACIKLAMA"].AsString());
  return descriptions;
}

bool HasMovementDescription(const QStringList& descriptions, const QString& paper) {
  // The equals sign belongs to the key so that paper 12 does not match the entry of paper 123.
  const QString key = paper + "=";
  return std::ranges::any_of(descriptions, [&](const QString& entry) { return entry.startsWith(key); });
}

QString MovementDescription(const QStringList& descriptions, const QString& paper) {
  const QString key = paper + "=";
  for (const QString& entry : descriptions)
    if (entry.startsWith(key)) return entry.mid(key.size());
  // An empty result can mean no entry or an empty text; HasMovementDescription tells them apart.
  return {};
}

void SetMovementDescription(QStringList& descriptions, const QString& paper, const QString& text) {
  const QString key = paper + "=";
  for (QString& entry : descriptions)
    if (entry.startsWith(key)) {
      entry = key + text;
      return;
    }
  descriptions << key + text;
}

void PrintNoteForm(const QString& paper) {
  const std::shared_ptr<const Library> library = LoadDLL(Session().Prog_Dir + kBordroDesignLibrary);
  if (!library) {
    ShowMesaj(GetModulMessageText(kLibraryMissing, kOwnChequesTexts), mkError);
    return;
  }
  // If GuardedExport yields nothing, the function ends without printing; the message above covers
  // only a library that did not load.
  if (const auto print = GuardedExport(library, kCekSenetBasim))
    print(CreateDataGlobal(), kNoteDesign, "MSEN", kPapersTaken, paper);
}
