#include <map>

#include "suite/tsql/engine.h"

namespace {

// Each but @ISLEM is named after its column.
constexpr char kParameters[] =
    "@CARI_KOD VARCHAR(15), @TARIH VARCHAR(30), @VADE_TARIHI VARCHAR(30), @BELGE_NO VARCHAR(15), "
    "@ACIKLAMA VARCHAR(50), @HKA CHAR(1), @BORC DECIMAL(28,8), @ALACAK DECIMAL(28,8), @DOVIZ_TURU TINYINT, "
    "@DOVIZ_TUTAR DECIMAL(28,8), @RAPOR_KODU CHAR(1), @KOD2 CHAR(1), @HAREKET_TURU CHAR(1), "
    "@SUBE_KODU SMALLINT, @EK_TUTAR1 DECIMAL(28,8), @EK_TUTAR2 DECIMAL(28,8), @ODEME_GUNU INT, "
    "@PLASIYER_KODU VARCHAR(8), @ENT_REF_KEY VARCHAR(50), @RAPOR_KODU2 VARCHAR(15), @INC_KEY_NUMBER INT, "
    "@ISLEM CHAR(1), @PROJE_KODU VARCHAR(15), @ONAYTIPI CHAR(1), @ONAYNUM INT, @BAGLANTI_NO INT = 0";

QStringList WrittenColumns() {
  QStringList columns;
  for (const QString& parameter : QString(kParameters).split('@', Qt::SkipEmptyParts))
    if (const QString name = parameter.section(' ', 0, 0); name != "ISLEM" && name != "INC_KEY_NUMBER")
      columns.append(name);
  return columns;
}

// Callers pass an empty text for no date and for no code: such a parameter is set to NULL before it is
// written, as NULLIF(@NAME, '') would give it, so that every value of the statement is a plain variable.
void EmptyToNull(tsql::Call& call) {
  static const std::vector<int> kOptional = [] {
    std::vector<int> optional;
    const QStringList parameters = QString(kParameters).split('@', Qt::SkipEmptyParts);
    for (int i = 0; i < parameters.size(); ++i) {
      if (const QString name = parameters[i].section(' ', 0, 0);
          name == "TARIH" || name == "VADE_TARIHI" || name == "PLASIYER_KODU" || name == "PROJE_KODU")
        optional.push_back(i);
    }
    return optional;
  }();
  for (const int position : kOptional) call.BlankToNull(position);
}

// The texts are the same at every call, and are built once.
void Insert(tsql::Call& call) {
  static const QString kInsert = [] {
    QStringList values;
    for (const QString& column : WrittenColumns()) values.append('@' + column);
    return "INSERT INTO TBLCAHAR (" + WrittenColumns().join(", ") + ") VALUES (" + values.join(", ") + ")";
  }();
  EmptyToNull(call);
  call.Execute(kInsert);
}

void Update(tsql::Call& call) {
  static const QString kUpdate = [] {
    QStringList settings;
    for (const QString& column : WrittenColumns()) settings.append(column + " = @" + column);
    return "UPDATE TBLCAHAR SET " + settings.join(", ") + " WHERE INC_KEY_NUMBER = @INC_KEY_NUMBER";
  }();
  EmptyToNull(call);
  if (call.Execute(kUpdate) == 0) tsql::Context::Raise("Düzeltilecek cari hareket bulunamadı.");
}

// A pattern that matches the texts which begin with `text`, and which the index of the column can serve.
QString BeginsWith(const QString& text) {
  QString pattern;
  for (const QChar c : text) {
    if (c == u'%' || c == u'_' || c == u'[' || c == u'\\') pattern += u'\\';
    pattern += c == u'\'' ? QString("''") : QString(c);
  }
  return "LIKE '" + pattern + "%' ESCAPE '\\'";
}

// By its key, or else all rows of a document, whose reference keys begin alike; of one account if one is
// named.
void Delete(tsql::Call& call) {
  if (call.Argument("INC_KEY_NUMBER").toInt() > 0) {
    call.Execute("DELETE FROM TBLCAHAR WHERE INC_KEY_NUMBER = @INC_KEY_NUMBER");
  } else if (const QString key = call.Argument("ENT_REF_KEY").toString(); !key.trimmed().isEmpty()) {
    call.Execute("DELETE FROM TBLCAHAR WHERE ENT_REF_KEY " + BeginsWith(key) +
                 " AND @CARI_KOD IN ('', CARI_KOD)");
  }
}

void WriteAccountMovement(tsql::Call& call) {
  const QString operation = call.Argument("ISLEM").toString();
  if (operation == "I") return Insert(call);
  if (operation == "U") return Update(call);
  if (operation == "D") return Delete(call);
  tsql::Context::Raise("KSP_CAHAR_DBOP: geçersiz işlem '" + operation + "'.");
}

// What a statement's movements add to an account's debit and credit totals.
struct Sums {
  double debit = 0;
  double credit = 0;
};

void Count(std::map<QString, Sums>& sums, const QString& account, const Sums& row) {
  Sums& sum = sums[account];
  sum.debit += row.debit;
  sum.credit += row.credit;
}

// What one side of the current row adds, or takes away with a `sign` of -1.
Sums RowSums(const QVariant& debit, const QVariant& credit, int sign) {
  return {0 + sign * debit.toDouble(), 0 + sign * credit.toDouble()};
}

void AddToAccount(tsql::RowChange& rows, const QString& account, const Sums& sum) {
  if (sum.debit == 0 && sum.credit == 0) return;
  static const QString kUpdate =
      "UPDATE TBLCASABIT SET CM_BORCT = CM_BORCT + :DEBIT, CM_ALACT = CM_ALACT + :CREDIT "
      "WHERE CARI_KOD = :ACCOUNT";
  static const QString kDebit = "DEBIT", kCredit = "CREDIT", kAccount = "ACCOUNT";
  rows.Execute(kUpdate, {{.value = sum.debit, .lent_name = &kDebit},
                         {.value = sum.credit, .lent_name = &kCredit},
                         {.value = account, .lent_name = &kAccount}});
}

// Keeps each account's CM_BORCT and CM_ALACT equal to the sums of its movements' BORC and ALACAK. A
// statement's rows are summed for each account first, so that each account is written once; a statement
// that inserts or deletes one row, as a movement's write does, writes its account at once.
void KeepAccountTotals(tsql::RowChange& rows) {
  if (rows.HasOld() && rows.HasNew() && !rows.Updated("CARI_KOD") && !rows.Updated("BORC") &&
      !rows.Updated("ALACAK")) {
    return;
  }
  std::map<QString, Sums> sums;
  if (rows.HasOld() != rows.HasNew()) {
    const bool added = rows.HasNew();
    const auto cell = [&](const char* column) { return added ? rows.New(column) : rows.Old(column); };
    const QString account = cell("CARI_KOD").toString();
    const Sums sum = RowSums(cell("BORC"), cell("ALACAK"), added ? 1 : -1);
    if (!rows.Next()) return AddToAccount(rows, account, sum);
    Count(sums, account, sum);
  }
  do {
    if (rows.HasOld()) {
      Count(sums, rows.Old("CARI_KOD").toString(), RowSums(rows.Old("BORC"), rows.Old("ALACAK"), -1));
    }
    if (rows.HasNew())
      Count(sums, rows.New("CARI_KOD").toString(), RowSums(rows.New("BORC"), rows.New("ALACAK"), 1));
  } while (rows.Next());
  for (const auto& [account, sum] : sums) AddToAccount(rows, account, sum);
}

}  // namespace

void AddAccountMovementRoutines(tsql::Engine& engine) {
  engine.Add(tsql::Procedure{"KSP_CAHAR_DBOP", kParameters, WriteAccountMovement});
  engine.Add(tsql::RowTrigger{
      "TBLCAHAR", KeepAccountTotals, {"CARI_KOD", "BORC", "ALACAK"}, {"CARI_KOD", "BORC", "ALACAK"}});
}
