// Writing a card document's rows, and taking back what an earlier save of it wrote.

#include <array>
#include <cmath>
#include <deque>
#include <vector>

#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/stored_procedure.h"
#include "database/dataset/xquery.h"
#include "database/driver/query_params.h"
#include "finance/accounting/provider.h"
#include "finance/accounts/account_movement.h"
#include "finance/accounts/account_support.h"
#include "finance/accounts/cash_limit.h"
#include "finance/cards/card_dates.h"
#include "finance/cards/card_object.h"
#include "platform/base/exception.h"
#include "platform/base/variant.h"

namespace {

// The positive numbers belong to this module's messages or name a step for RaiseStep; the negative
// one is looked up with GetMessageText, without a module.
constexpr int kBankModule = 37;
constexpr int kNoBankParameters = 2235;
constexpr int kSpecialClosingFailed = 2240;
constexpr int kCashReversalFailed = 2241;
constexpr int kAccountDeleteFailed = 2242;
constexpr int kBankDeleteFailed = 2243;
constexpr int kAccountingReversalFailed = 2244;
constexpr int kCashSaveFailed = 2245;
constexpr int kAccountSaveFailed = 2246;
constexpr int kBankSaveFailed = 2247;
constexpr int kNotADetailAccount = 2248;
constexpr int kAccountingSaveFailed = 2249;
constexpr int kCannotGoOn = -6808;

int Branch() { return GV().Kavrel_Sube(); }

// A row's values for an INSERT, each quoted or written as a number.
QString ValuesList(std::initializer_list<SqlParam> values) {
  // The values become part of the statement's text here, unlike in BoundRows, so the quoting rests
  // on Literal.
  QStringList literals;
  for (const SqlParam& value : values) literals << value.Literal();
  return "(" + literals.join(",") + ")";
}

QString UserName() { return Session().Kavrel_User_Name; }

// The days of a document's rows as a date column takes them, none for no date. The rows carry the document's
// day and their due days, each made once.
class BoundDays {
 public:
  // The time of day is dropped before the lookup, so two moments of one day share a value. A date
  // of zero or less becomes a null.
  const QVariant& operator()(TDateTime date) {
    const TDateTime day = DateOf(date);
    for (const auto& [known, value] : made_)
      if (known == day) return value;
    return made_.emplace_back(day, day > 0 ? VarFromDateTime(day) : QVariant()).second;
  }

 private:
  // A deque, because adding at its end leaves references to the earlier values valid, and the
  // operator hands out such references.
  std::deque<std::pair<TDateTime, QVariant>> made_;
};

// The moment that a row is stamped with, to the second.
QVariant BoundStamp(TDateTime moment) {
  // The moment is first rounded to milliseconds and then cut to whole seconds by an integer
  // division: 43200.7 seconds become 43200. Without the rounding, a floating-point 43199.9999999
  // would lose a whole second.
  constexpr double kSecondsPerDay = 86'400;
  return VarFromDateTime(static_cast<double>(std::llround(moment * kSecondsPerDay * 1000) / 1000) /
                         kSecondsPerDay);
}

// Rows of one table, written with their values bound: on SQL Server all in one statement, on Oracle, which
// takes one row to a VALUES list, a statement each. The text is then the same whenever as many rows are
// written, and the server reads it once.
class BoundRows {
 public:
  // The table and column names go into the statement as they are; only the values are bound.
  BoundRows(const QString& table, const QStringList& columns) : table_(table), columns_(columns) {}

  // Room for so many rows.
  void Reserve(std::size_t rows) {
    // On Oracle room is made for one statement a row, otherwise for all the values of the single
    // statement.
    if (IsOracle()) {
      statements_.reserve(rows);
    } else {
      if (statements_.empty()) statements_.emplace_back();
      statements_.front().Reserve(rows * static_cast<std::size_t>(columns_.size()));
    }
  }

  // A row's values, in the order of the columns.
  void Add(std::initializer_list<QVariant> row) {
    // On Oracle each row opens its own parameter set, which therefore starts again at P0 and fits
    // the one-row text. Elsewhere later rows go on in the first set: with 25 columns the second
    // row starts at P25.
    if (statements_.empty() || IsOracle()) statements_.emplace_back();
    TKavrelQueryParams& params = statements_.back();
    // Names are given by position, so a row must bring exactly one value for each column. The
    // count is not checked here; a missing value would shift all that follow.
    const std::vector<QString>& names = ParameterNames(params.Size() + row.size());
    for (const QVariant& value : row) params.Add(names[params.Size()], value);
    ++rows_;
  }
  bool IsEmpty() const { return rows_ == 0; }

  // Answers the identity of each row, in their order, when a sequence is named for the Oracle one.
  std::vector<int> Write(const QString& sequence = {}) const {
    std::vector<int> keys;
    // With no rows there is no statement to send, so a caller may call this without asking first.
    if (rows_ == 0) return keys;
    if (!IsOracle()) {
      // One statement answers only the last identity, and the others are counted back from it: 3
      // rows and a last key of 120 give 118, 119 and 120. This relies on the server numbering the
      // rows of one statement without gaps.
      const int last = Run(rows_, statements_.front(), sequence);
      for (int key = last - static_cast<int>(rows_) + 1; key <= last; ++key) keys.push_back(key);
    } else {
      for (const TKavrelQueryParams& row : statements_) keys.push_back(Run(1, row, sequence));
    }
    return keys;
  }

 private:
  // Writes `count` rows; answers the identity of the last.
  int Run(std::size_t count, const TKavrelQueryParams& params, const QString& sequence) const {
    // The identity is fetched on the same query object right after the insert. Without a sequence
    // name nothing is fetched and the answer is 0; the cash and detail writers, which name none,
    // ignore it.
    TXQuery insert;
    insert.ExecStatement(Text(count), &params);
    if (sequence.isEmpty()) return 0;
    insert.GetLastRecordId = true;
    insert.SequenceName = sequence;
    insert.FetchLastRecordId();
    return insert.LastRecordId;
  }

  // The INSERT of so many rows into the table's columns. A document writes the same few texts again and
  // again, so the last ones are kept.
  const QString& Text(std::size_t count) const {
    // The row count is part of the key, as the text holds a placeholder for each value.
    struct Known {
      QString table;
      QStringList columns;
      std::size_t count = 0;
      QString text;
    };
    constexpr std::size_t kKept = 8;
    // The list is kept per thread, so it needs no lock. The slots are filled in turn, the ninth
    // text replacing the first.
    thread_local std::array<Known, kKept> known;
    thread_local std::size_t next = 0;
    for (const Known& each : known)
      if (each.count == count && each.table == table_ && each.columns == columns_) return each.text;
    // Two rows of three columns end in (:P0,:P1,:P2),(:P3,:P4,:P5), the same order in which Add
    // names the values.
    QString sql = "INSERT INTO " + table_ + " (" + columns_.join(u',') + ") VALUES ";
    const std::vector<QString>& names = ParameterNames(count * static_cast<std::size_t>(columns_.size()));
    std::size_t index = 0;
    for (std::size_t row = 0; row < count; ++row) {
      sql += row == 0 ? QStringView(u"(") : QStringView(u",(");
      for (qsizetype column = 0; column < columns_.size(); ++column)
        sql.append(column == 0 ? u":" : u",:").append(names[index++]);
      sql += u')';
    }
    Known& slot = known[next++ % kKept];
    slot = {table_, columns_, count, std::move(sql)};
    // The reference holds until the slot is filled again; Run uses it at once.
    return slot.text;
  }

  // "P0" and on, at least so many.
  static const std::vector<QString>& ParameterNames(std::size_t count) {
    // The list only grows, so the names made for a large document serve the smaller ones after it.
    thread_local std::vector<QString> names;
    while (names.size() < count) names.push_back('P' + QString::number(names.size()));
    return names;
  }

  QString table_;
  QStringList columns_;
  std::vector<TKavrelQueryParams> statements_;
  std::size_t rows_ = 0;
};

// SaveCash lists its values in exactly this order. A column added or moved here must be added or
// moved there too, as nothing but the position ties them together; the same holds for the two
// lists below and their writers.
const QStringList kCashColumns = {"SUBE_KODU",
                                  "KSMAS_KOD",
                                  "CARI_MUH",
                                  "KOD",
                                  "PLASIYER_KODU",
                                  "IO",
                                  "TUTAR",
                                  "FISNO",
                                  "TARIH",
                                  "KULL_ID",
                                  "ACIKLAMA",
                                  "TIP",
                                  "PROJE_KODU",
                                  "KREDI_KART_NO",
                                  "KUR",
                                  "DOVIZTUT",
                                  "KAYNAK",
                                  "ENTEGREFKEY",
                                  "KRTSOZMASINCKEYNO",
                                  "TAKSIT",
                                  "GECERLI",
                                  "REFKOD",
                                  "KAYITYAPANKUL",
                                  "KAYITTARIHI"};

const QStringList kBankColumns = {
    "SUBE_KODU",  "KAVHESKODU", "HARTIPI",       "TARIH",       "HARTURU",     "VADETARIH", "EFFEKTIFTARIH",
    "FAIZORAN",   "BA",         "PLASIYERKODU",  "PROJEKODU",   "ENTEGREFKEY", "TUTAR",     "DOVIZTIPI",
    "DOVIZTUTAR", "ACIKLAMA",   "BELGENO",       "OTOINCKEYNO", "ONAYTIPI",    "ONAYNUM",   "BNKKSTINCKEYNO",
    "YEDEK6",     "YEDEK4",     "KAYITYAPANKUL", "KAYITTARIHI"};

const QStringList kDetailColumns = {
    "SUBE_KODU",    "KAVHESKODU", "TARIH",         "VADETARIH",         "EFFEKTIFTARIH",  "BA",
    "PLASIYERKODU", "PROJEKODU",  "ENTEGREFKEY",   "BNKHESTRAINCKEYNO", "BNKKSTINCKEYNO", "TAHSILATINCKEYNO",
    "TUTAR",        "DOVIZTIPI",  "DOVIZTUTAR",    "ACIKLAMA",          "BELGENO",        "HARTURU",
    "ONAYTIPI",     "ONAYNUM",    "KAYITYAPANKUL", "KAYITTARIHI"};

// Writes the rows and answers the OTOSIRANO of each, in their order.
std::vector<int> InsertBankRows(const std::vector<const TBnkHesTraRec*>& rows) {
  // An empty list would also leave the later IN () without a key.
  if (rows.empty()) return {};
  BoundRows insert("BNKHESTRA", kBankColumns);
  insert.Reserve(rows.size());
  // One moment for all the rows, so that those of one save carry the same time.
  const QVariant stamp = BoundStamp(Now());
  BoundDays days;
  for (const TBnkHesTraRec* row : rows) {
    insert.Add({Branch(),
                row->KAVHESKODU,
                row->HARTIPI,
                days(row->TARIH),
                row->HARTURU,
                days(row->VADETARIH),
                days(row->EFFEKTIFTARIH),
                row->FAIZORAN,
                row->BA,
                row->PLASIYERKODU,
                row->PROJEKODU,
                QString(row->ENTEGREFKEY),
                row->TUTAR,
                row->DOVIZTIPI,
                row->DOVIZTUTAR,
                row->ACIKLAMA,
                row->BELGENO,
                row->OTOINCKEYNO,
                row->ONAYTIPI,
                row->ONAYNUM,
                row->BNKKSTINCKEYNO,
                row->YEDEK6,
                row->YEDEK4,
                UserName(),
                stamp});
  }
  // The keys come back in the order of the rows, and sorting by INCKEYNO below keeps that order
  // for the OTOSIRANO numbers.
  const std::vector<int> keys = insert.Write("TBLBNKHESTRA_SEQ");
  QStringList listed;
  for (const int key : keys) listed << QString::number(key);
  std::vector<int> numbers;
  for (const auto& row : TXQuery("SELECT OTOSIRANO FROM BNKHESTRA WHERE INCKEYNO IN (" + listed.join(u',') +
                                 ") ORDER BY INCKEYNO"))
    numbers.push_back(row.Field(0).AsInteger());
  // The keys may have been counted back from the last one, so fewer rows found than written means
  // that they were not consecutive. Going on would tie deductions and plan rows to the wrong
  // instalments.
  if (numbers.size() != rows.size()) throw Exception("The bank rows were not written one after another.");
  return numbers;
}

}  // namespace

// Writes the rows one at a time, each after its own limit check, so a row is already in the table
// when the next one is checked. Besides the document's own rows it also takes the corrections that
// EskiKayitlariGeriAl makes.
void TKKObject::SaveCash(const std::vector<TKKKasaRec>& rows) const {
  try {
    const QVariant stamp = BoundStamp(Now());
    BoundDays days;
    for (const TKKKasaRec& row : rows) {
      if (!row.Yazilacak) continue;
      const TKasaBakKont limit = KasaLimitKontrol(row.KSMAS_KOD, row.IO, row.TARIH, row.TUTAR, row.DOVIZTUT);
      if (limit.BakSonuc) {
        // Policy D stops the save and U only shows the message, except on an invoice, where U
        // stops it as well.
        if (limit.KasaKontPol == "D" || (limit.KasaKontPol == "U" && FaturaMi()))
          RaiseWarning(limit.UyariStr + " " + GetMessageText(kCannotGoOn));
        if (limit.KasaKontPol == "U") ShowError(limit.UyariStr);
      }
      BoundRows insert("KASA", kCashColumns);
      insert.Add({Branch(),
                  row.KSMAS_KOD,
                  row.CARI_MUH,
                  row.KOD,
                  row.PLASIYER_KODU,
                  row.IO,
                  row.TUTAR,
                  row.FISNO,
                  days(row.TARIH),
                  row.KULL_ID,
                  row.ACIKLAMA,
                  row.TIP,
                  row.PROJE_KODU,
                  row.KREDI_KART_NO,
                  row.KUR,
                  row.DOVIZTUT,
                  row.KAYNAK,
                  QString(row.ENTEGREFKEY),
                  row.KRTSOZMASINCKEYNO,
                  row.TAKSIT,
                  row.GECERLI,
                  row.REFKOD,
                  UserName(),
                  stamp});
      insert.Write();
    }
  } catch (const std::exception& error) {
    RaiseStep(kCashSaveFailed, error, false);
  }
}

// An invoice that does not post to the account itself gets no card movements either.
void TKKObject::SaveAccounts(const TDBRecordList& list) {
  if (list.fatura && !list.fatura_cari_isle) return;
  try {
    // One call object serves all rows; SetCaharParams fills it anew for each.
    TKSPCall call("KSP_CAHAR_DBOP");
    for (const TKKCaharRec& row : accounts_) {
      TCaharKayit record;
      record.CariKod = row.CariKod;
      record.Tarih = row.Tarih;
      record.VadeTarihi = row.VadeTarihi;
      record.BelgeNo = row.BelgeNo;
      record.Aciklama = row.Aciklama;
      record.HareketKodu = u'A';
      record.Borc = row.Borc;
      record.Alacak = row.Alacak;
      record.DovizTuru = row.DovizTuru;
      record.DovizTutar = row.DovizTutar;
      // Only the first character of the code is stored, and an empty code gives a null character
      // rather than a read past its end.
      record.Kod1 = row.Kod1.isEmpty() ? QChar() : row.Kod1.at(0);
      // EskiKayitlariGeriAl picks an invoice's card movements out by this letter, so the two must
      // stay the same.
      record.HareketTuru = u'D';
      record.SubeKodu = Branch();
      record.PlasiyerKodu = row.PlasiyerKodu;
      record.EntRefKey = row.EntRefKey;
      record.RaporKodu2 = row.RaporKodu2;
      record.Islem = kCaharInsert;
      record.ProjeKodu = row.ProjeKodu;
      record.BaglantiNo = row.BaglantiNo;
      SetCaharParams(call, record);
      // The keys are gathered in the order of accounts_, and OzelHesapEslestir later pairs the two
      // lists by position.
      FCariIncKeyNoList << QString::number(CaharKSPCalistir(call));
    }
  } catch (const std::exception& error) {
    RaiseStep(kAccountSaveFailed, error, false);
  }
}

// Shares the rows of bank_ between two tables: instalments, and the deductions that count as bank
// movements, go to BNKHESTRA, the other deductions to the detail table. The bank rows go first
// because details and payment plan refer to their numbers.
void TKKObject::SaveBank(CardDirection direction) {
  try {
    const bool correction = GetPrgParamBool("BANKA", "BANKA_KESINTI_DUZELTME_FARKI");
    PlanState plan;
    // A save starts the document's payment plan anew, before any limit is checked.
    if (direction.firma_kk && !direction.iade_firma_kk) {
      ExecuteSQL("DELETE FROM KARTODEMETRA WHERE SUBE_KODU=#0 AND ENTEGREFKEY=$1", Branch(),
                 QString(Input().Entegrefkey));
      plan.deleted = true;
    }
    // Kind 4 is an instalment and kind 6 a deduction. This one test decides the rows to write, the
    // room for details and the walk below; were they to differ, the numbers would slip against the
    // rows.
    const auto in_bank_table = [&](const TBnkHesTraRec& row) {
      return row.HARTURU == 4 || (row.HARTURU == 6 && (row.YEDEK4 == 1 || correction));
    };
    // The pointers lead into bank_, which must not change until the insert is done.
    std::vector<const TBnkHesTraRec*> written;
    for (const TBnkHesTraRec& row : bank_)
      if (in_bank_table(row)) written.push_back(&row);
    const std::vector<int> numbers = InsertBankRows(written);

    BoundRows details("TBLBNKHESKSTDETAY", kDetailColumns);
    details.Reserve(static_cast<std::size_t>(std::ranges::count_if(
        bank_, [&](const TBnkHesTraRec& row) { return row.HARTURU == 6 && !in_bank_table(row); })));
    const QVariant stamp = BoundStamp(Now());
    BoundDays days;
    // Stays -1 until the first instalment; a deduction met before that is stored without a bank
    // row number.
    int last_sequence = -1;
    size_t next = 0;
    for (const TBnkHesTraRec& row : bank_) {
      if (in_bank_table(row)) {
        // The instalment's own number, not the table's highest, which may be another document's.
        const int number = numbers[next++];
        if (row.HARTURU != 4) continue;
        last_sequence = number;
        // Amounts paid with points and refunds get no plan row.
        if (direction.firma_kk && !direction.iade_firma_kk && !row.CLC_PUANKULLAN)
          KartOdemePlaniYaz(row, last_sequence, plan);
      } else if (row.HARTURU == 6) {
        details.Add({Branch(),
                     row.KAVHESKODU,
                     days(row.TARIH),
                     days(row.VADETARIH),
                     days(row.EFFEKTIFTARIH),
                     row.BA,
                     row.PLASIYERKODU,
                     row.PROJEKODU,
                     QString(row.ENTEGREFKEY),
                     last_sequence == -1 ? QVariant() : QVariant(last_sequence),
                     row.BNKKSTINCKEYNO,
                     row.YEDEK6,
                     row.TUTAR,
                     row.DOVIZTIPI,
                     row.DOVIZTUTAR,
                     row.ACIKLAMA,
                     row.BELGENO,
                     row.HARTURU,
                     row.ONAYTIPI,
                     row.ONAYNUM,
                     UserName(),
                     stamp});
      }
    }
    details.Write();
  } catch (const std::exception& error) {
    RaiseStep(kBankSaveFailed, error, false);
  }
}

// Writes the plan row of one instalment: finds the statement that it falls on, checks the card's
// limit up to that statement if asked to, and inserts the row. `state` lives as long as one save,
// so what is noted there holds for its later instalments.
void TKKObject::KartOdemePlaniYaz(const TBnkHesTraRec& row, int last_sequence, PlanState& state) const {
  const QDate day = ToQDate(row.TARIH);
  // The instalment within its line decides the month; a payment on the statement day itself is on the next
  // statement.
  const int months = row.CLC_TAKSITNO - 1 + (day.day() < row.CLC_FIRMAHESGUN ? 0 : 1);
  // Counting from the first of the month keeps the day out of the sum, and addMonths carries into
  // the next year.
  const QDate month = QDate(day.year(), day.month(), 1).addMonths(months);
  const TDateTime statement = AyGunuTarihi(month.year(), month.month(), row.CLC_FIRMAHESGUN);
  // After one overrun the remaining instalments are not checked again, so the user sees one
  // message for the document.
  if (row.CLC_LIMITKONTOL == "E" && !state.overrun_reported) {
    // Sums what is still unpaid for this card and bank account up to the statement, a missing
    // ODENDI counting as unpaid. The document's earlier instalments are in it, as each is inserted
    // before the next is checked; its rows from a former save are not, as SaveBank deleted them.
    const double planned = QueryFloat(
        "SELECT SUM(" + SQLIsNull("TUTAR", ftFloat) +
            ") FROM KARTODEMETRA WHERE SUBE_KODU = #0 AND KARTKODU = $1 AND HESOZETTARIH <= $2 AND "
            "KAVHESKODU = $3 AND " +
            SQLIsNull("ODENDI", ftString) + " <> 'E'",
        Branch(), row.CLC_FIRMAKREDIKART, SqlDate(statement), row.KAVHESKODU);
    // Reaching the limit is allowed: with 900 planned and a limit of 1000, an instalment of 100
    // passes and one of 101 does not.
    if (planned + row.TUTAR > row.CLC_FIRMALIMITTUT) {
      const ParameterRow parameters = GetCachedQuery(PRM_BANKA_SUBE);
      if (!parameters.Found()) RaiseWarning(GetModulMessageText(kNoBankParameters, kBankModule));
      state.overrun_reported = true;
      // With this parameter at 1 the warning ends the save; otherwise the user is told and the
      // instalment is still planned.
      if (parameters.Integer("YEDEK6") == 1) RaiseWarning(GetMessageText(-98911));
      ShowError(GetMessageText(-98912));
    }
  }
  try {
    // HESAPOZETALINDI, ODENDI and C_YEDEK1 start as H. KKIptal refuses to cancel the payment once
    // one of them is E. I_YEDEK1 holds the number of the instalment's bank row.
    ExecuteSQL(
        "INSERT INTO KARTODEMETRA(SUBE_KODU,HESOZETTARIH,SONODETARIH,HESTRATARIH,HESTRAVADETARIH,KARTKODU,"
        "KAVHESKODU,TUTAR,DOVIZTIPI,DOVIZTUTARI,HESAPOZETALINDI,ODENDI,VERILENPERSONEL,ENTEGREFKEY,I_YEDEK1,"
        "C_YEDEK1) VALUES" +
        ValuesList({Branch(), SqlDate(statement), SqlDate(row.VADETARIH), SqlDate(row.TARIH),
                    SqlDate(row.VADETARIH), row.CLC_FIRMAKREDIKART, row.KAVHESKODU, row.TUTAR, row.DOVIZTIPI,
                    row.DOVIZTUTAR, "H", "H", row.CLC_FIRMAPERSONEL, QString(row.ENTEGREFKEY), last_sequence,
                    "H"}));
  } catch (const std::exception& error) {
    throw Exception(GetMessageText(-98913) + "\n" + ExceptionText(error));
  }
}

// Checks and adjusts all lines before the first goes to the provider, so an unfit account code
// leaves the provider without half a document.
void TKKObject::SaveAccounting(bool yeni_kayit, bool enteg_bulundu) {
  try {
    std::vector<Enteg_rec> lines;
    // Each line is a copy, so the change of sign below does not reach accounting_.
    for (Enteg_rec line : accounting_) {
      if (line.Tutar == 0) continue;
      // Only accounts marked M in the plan can be posted to; a code that is missing from the plan
      // is refused in the same way.
      if (!QueryExists("SELECT * FROM MUPLAN WHERE HESAP_KODU = $0 AND AGM = 'M'", QString(line.Kod)))
        RaiseWarning(GetModulMessageText(kNotADetailAccount, kBankModule, QString(line.Kod)));
      if (FaturaMi()) line.Tutar = -line.Tutar;
      // 1 marks a new document, 2 an old one whose accounting record was found, and 4 an old one
      // without such a record.
      line.KayitTipi = yeni_kayit ? 1 : enteg_bulundu ? 2 : 4;
      if (FaturaMi() && !Input().ZRaporu) {
        line.Belge_No = accounting_list_.GibBelgeNo;
        line.Belge_Tarih = accounting_list_.GibBelgeTarih;
      }
      lines.push_back(line);
    }
    if (lines.empty()) return;
    TBaseARProvider& provider = Provider();
    for (const Enteg_rec& line : lines) provider.AddToAccList(line);
    // For a document saved before, the provider is pointed at the old record before the new one is
    // processed. For an invoice only the flag is set.
    if (Session().MuhEnteg && !yeni_kayit) {
      provider.GetGuidByDesc = true;
      if (!FaturaMi()) provider.ProcessOldRecord(lines.front().EntegrefKey);
    }
    // An invoice's lines stay in its provider, which posts them with its own.
    if (!FaturaMi()) provider.ProcessNewRecord(Session().GetValue());
  } catch (const std::exception& error) {
    RaiseStep(kAccountingSaveFailed, error, false);
  }
}

// Saves the whole document from the rows built beforehand. The old rows must go first: the deletes
// work by the document's key and would take the new ones as well.
void TKKObject::KKHesaplaraIsle(bool yeni_belge, CardDirection direction) {
  try {
    EskiKayitlariGeriAl(yeni_belge, false, direction);
    SaveCash(cash_);
    SaveAccounts(account_list_);
    SaveBank(direction);
    if (FaturaMi() && Input().InputARP) ARP = Input().InputARP;
    // SaveAccounting copies these two into an invoice's lines, so they are set before it runs.
    accounting_list_.GibBelgeNo = Input().GibBelgeNo;
    accounting_list_.GibBelgeTarih = Input().GibBelgeTarih;
    // FEntegBulundu was set while the old rows were taken back; it decides between record types 2
    // and 4.
    SaveAccounting(yeni_belge, FEntegBulundu);
    ExecuteSQL(QString("UPDATE ") + (direction.firma_kk ? "ODEME" : "TAHSILAT") +
                   " SET UPDATE_KODU = NULL WHERE ENTEGREFKEY = $0",
               QString(Input().Entegrefkey));
  } catch (const std::exception& error) {
    throw Exception(ExceptionText(error));
  }
}

// Takes back an earlier save in four steps: cash rows are reversed by corrections, account and
// bank rows are deleted, and the accounting record is handed to the provider. `iptal` tells that
// no new save follows. A new document has nothing to take back.
void TKKObject::EskiKayitlariGeriAl(bool yeni_belge, bool iptal, CardDirection direction) {
  if (yeni_belge) return;
  const QString key = Input().Entegrefkey;
  // For a company-card refund each step is narrowed to the refund's own side: G in cash, credit in
  // the account, B in the bank. Other rows under the same key stay.
  const bool company_refund = direction.firma_kk && direction.iade_firma_kk;
  try {
    try {
      const QString condition =
          "ENTEGREFKEY = $0" + QString(company_refund ? " AND IO = 'G'" : "") + " AND GECERLI = 'E'";
      // The corrections are gathered before the update below, because the same condition would
      // find no rows once GECERLI is H.
      std::vector<TKKKasaRec> corrections;
      for (const auto& old : TXQuery("SELECT * FROM KASA WHERE " + condition, key)) {
        TKKKasaRec row;
        row.KSMAS_KOD = old["KSMAS_KOD"].AsString();
        row.TARIH = old["TARIH"].AsDateTime();
        row.FISNO = old["FISNO"].AsString();
        row.TIP = old["TIP"].AsString();
        row.TUTAR = old["TUTAR"].AsFloat();
        row.CARI_MUH = old["CARI_MUH"].AsString();
        row.KOD = old["KOD"].AsString();
        row.DOVIZTUT = old["DOVIZTUT"].AsFloat();
        row.KUR = old["KUR"].AsFloat();
        row.PLASIYER_KODU = old["PLASIYER_KODU"].AsString();
        row.KULL_ID = old["KULL_ID"].AsInteger();
        row.KREDI_KART_NO = old["KREDI_KART_NO"].AsString();
        row.PROJE_KODU = old["PROJE_KODU"].AsString();
        row.ONAYTIPI = old["ONAYTIPI"].AsString();
        row.ONAYNUM = old["ONAYNUM"].AsInteger();
        row.KAYNAK = old["KAYNAK"].AsInteger();
        row.ENTEGREFKEY = old["ENTEGREFKEY"].AsString();
        row.KRTSOZMASINCKEYNO = old["KRTSOZMASINCKEYNO"].AsInteger();
        row.TAKSIT = old["TAKSIT"].AsInteger();
        row.REFKOD = old["REFKOD"].AsString();
        // An ordinary company payment was posted as C and is reversed with G; a company refund was
        // posted as G and is reversed with C.
        row.IO = direction.firma_kk && !direction.iade_firma_kk ? "G" : "C";
        // The prefix takes 9 of the 100 characters, so of an old text of 95 characters the first
        // 91 remain.
        row.ACIKLAMA = ("DÜZELTME " + old["ACIKLAMA"].AsString()).left(100);
        // The correction is marked invalid like the row that it reverses, so the next save finds
        // neither and does not reverse them a second time.
        row.GECERLI = "H";
        corrections.push_back(row);
      }
      ExecuteSQL("UPDATE KASA SET GECERLI = 'H' WHERE " + condition, key);
      SaveCash(corrections);
    } catch (const std::exception& error) {
      RaiseStep(kCashReversalFailed, error, false);
    }

    try {
      // An invoice's own movements are the invoice's; only its card rows go, and only when it has not
      // already removed them.
      const bool skip = FaturaMi() && (!FaturaCariyeYaz || FaturaCaridenSilindi);
      if (!skip) {
        // The document takes back its own rows, from an account locked since as well; the table's triggers
        // keep the totals and drop the rows' matches.
        QString sql = "DELETE FROM CAHAR WHERE ENT_REF_KEY = $0";
        // An invoice's other movements share the key; the type D that SaveAccounts writes sets the
        // card rows apart.
        if (FaturaMi() || company_refund) sql += " AND HAREKET_TURU='D'";
        if (company_refund) sql += " AND BORC=0 AND ALACAK>0";
        ExecuteSQL(sql, key);
      }
    } catch (const std::exception& error) {
      RaiseStep(kAccountDeleteFailed, error, false);
    }

    try {
      // The deduction details go with their bank rows.
      const QString kept = SQLIsNull("YEDEK3", ftInteger) + " <> 1";
      const QString side = company_refund ? " AND BA='B'" : "";
      ExecuteSQL("DELETE FROM TBLBNKHESKSTDETAY WHERE ENTEGREFKEY = $0" + side, key);
      ExecuteSQL("DELETE FROM BNKHESTRA WHERE ENTEGREFKEY = $0" + side + " AND " + kept, key);
    } catch (const std::exception& error) {
      RaiseStep(kBankDeleteFailed, error, false);
    }

    try {
      if (FaturaMi()) {
        // The invoice looks for the old accounting record itself and passes on what it found, so
        // nothing is processed for it here.
        FEntegBulundu = Input().EntegBulundu;
        if (Input().InputARP) ARP = Input().InputARP;
      } else if (GV().Mh_Hes_Ent) {
        TBaseARProvider& provider = Provider();
        provider.ProcessOldRecord(key);
        FEntegBulundu = provider.GetOldRecFound();
        // On a cancellation no SaveAccounting follows to finish the provider's work, so it is done
        // at once.
        if (iptal) provider.ProcessNewRecord(Session().GetValue());
      }
    } catch (const std::exception& error) {
      RaiseStep(kAccountingReversalFailed, error, false);
    }
  } catch (const std::exception& error) {
    throw Exception(ExceptionText(error));
  }
}

// Cancels a saved document: takes its rows back, then deletes its own record, and for a company
// payment its plan as well. A company-card refund leaves both in place, as they belong to the
// payment.
void TKKObject::KKIptal(CardDirection direction) {
  try {
    const QString key = Input().Entegrefkey;
    // Once an instalment of the plan is on a statement taken, is paid or has C_YEDEK1 set, the
    // cancellation ends before anything is changed.
    if (direction.firma_kk && !direction.iade_firma_kk &&
        QueryExists(SQLWithNoLock("SELECT SONODETARIH FROM KARTODEMETRA WHERE ENTEGREFKEY = $0 AND"
                                  "(HESAPOZETALINDI='E' OR ODENDI='E' OR C_YEDEK1='E')"),
                    key))
      return;
    EskiKayitlariGeriAl(false, true, direction);
    if (!direction.iade_firma_kk) {
      if (direction.firma_kk) {
        ExecuteSQL("DELETE FROM ODEME WHERE ENTEGREFKEY = $0", key);
        ExecuteSQL("DELETE FROM KARTODEMETRA WHERE ENTEGREFKEY = $0", key);
      } else {
        ExecuteSQL("DELETE FROM TAHSILAT WHERE ENTEGREFKEY = $0", key);
      }
    }
    Yenile();
  } catch (const std::exception& error) {
    throw Exception(ExceptionText(error));
  }
}

// Matches the invoice's one movement with each card movement just saved. The caller must have made
// sure that CariIncKeyNoList is not empty, as first() needs an element.
void TKKObject::OzelHesapEslestir() {
  const QString debit = Input().CariIncKeyNoList.first();
  // The shorter of the two lists sets the end, so no movement is matched without its key.
  for (qsizetype index = 0; index < std::min<qsizetype>(std::ssize(accounts_), FCariIncKeyNoList.size());
       ++index) {
    const TKKCaharRec& row = accounts_[static_cast<size_t>(index)];
    // A movement in foreign currency is matched by its foreign amount, another by its credit; the
    // same figure goes into both amount columns.
    const double amount = row.DovizTutar > 0 && row.DovizTuru != 0 ? row.DovizTutar : row.Alacak;
    ExecuteSQL(" INSERT INTO OZELHESAP (BORCNO, ALACAKNO, TUTAR, TUTAR_ALACAK) VALUES (#0,#1,#2,#2)",
               debit.toInt(), FCariIncKeyNoList[index].toInt(), amount);
  }
}

// Runs after the save, since it works on the keys that SaveAccounts gathered. An invoice with
// exactly one movement is matched directly unless its account is kept as K; other documents pass
// their keys to CariOzelHesapKapatmaAc, and without keys nothing is closed.
void TKKObject::OzelHesapKapatmaIslemleri() {
  try {
    if (FaturaMi()) {
      if (Input().CariIncKeyNoList.size() == 1 &&
          QueryString("SELECT HESAPTUTMASEKLI FROM CASABIT WHERE CARI_KOD = $0", Input().CKod) != "K")
        OzelHesapEslestir();
    } else if (!FCariIncKeyNoList.isEmpty()) {
      CariOzelHesapKapatmaAc(Input().CKod, false, -1, &FCariIncKeyNoList, nullptr, false);
    }
  } catch (const std::exception& error) {
    RaiseStep(kSpecialClosingFailed, error, true);
  }
  Yenile();
}
