/*
 * Adds two procedures that each insert one row for a call: KSP_MUHAGEC_DBOP into the staging table
 * TBLMUHAGEC and KSP_MUHFIS_DBOP into the voucher lines of TBLMUHFIS. Each has one parameter text,
 * which declares the procedure's arguments and also yields the column list of its INSERT. A
 * parameter must therefore bear its column's exact name, and one added to the text is written to
 * the table as well. Both accept the operation "I" alone.
 */
#include "suite/tsql/engine.h"

namespace {

// In the order of the call's arguments; @ISLEM is the operation and not a column.
constexpr char kParameters[] =
    "@SUBE_KODU SMALLINT, @MGECDK VARCHAR(2), @KS_KOD VARCHAR(8), @TARIH VARCHAR(30), @KOD VARCHAR(35), "
    "@ACIKLAMA VARCHAR(100), @MIKTAR DECIMAL(28,8), @TUTAR DECIMAL(28,8), @KULL_ID SMALLINT, "
    "@EVRAKTARIHI VARCHAR(30), @MUHREFKOD VARCHAR(15), @REFKOD VARCHAR(8), @ENTEGREFKEY VARCHAR(50), "
    "@KAYITTIPI TINYINT, @DOVIZ_TIPI TINYINT, @DOVTUT DECIMAL(28,8), @UPDATE_KODU CHAR(1), "
    "@MODULCHOICE VARCHAR(30), @YONTEM CHAR(1), @AKTARIM TINYINT, @YEDEK VARCHAR(15), @YEDEK1 VARCHAR(15), "
    "@YEDEK2 DECIMAL(28,8), @YEDEK3 DECIMAL(28,8), @YEDEK5 CHAR(1), @YEDEK6 CHAR(1), @YEDEK7 TINYINT, "
    "@VADEGUNU SMALLINT, @YEDEK9 INT, @YEDEK10 VARCHAR(30), @PROJE_KODU VARCHAR(15), "
    "@KAYITYAPANKUL VARCHAR(12), @KAYITTARIHI DATETIME, @DUZELTMEYAPANKUL VARCHAR(12), "
    "@DUZELTMETARIHI DATETIME, @ONAYTIPI CHAR(1), @ONAYNUM INT, @KAYITSEKLI CHAR(1), @GUID VARCHAR(50), "
    "@ISLEMSIRANO INT, @ISLEM CHAR(1), @BELGE_TIPI VARCHAR(50), @BELGE_NO VARCHAR(17), "
    "@BELGE_TARIH VARCHAR(30), @ODEME_TURU VARCHAR(50), @KAYNAKDOVKUR VARCHAR(100)";

// Splits at "@" and not at the commas, because DECIMAL(28,8) has a comma of its own. "@KOD
// VARCHAR(35), " becomes "KOD VARCHAR(35), ", whose text up to the first blank is the column, KOD.
// @ISLEM stands among the others and is left out by its name, not its place.
QStringList Columns() {
  QStringList columns;
  for (const QString& parameter : QString(kParameters).split('@', Qt::SkipEmptyParts))
    if (const QString name = parameter.section(' ', 0, 0); name != "ISLEM") columns.append(name);
  return columns;
}

// Dates come as texts; an empty one is no date.
QString ValueOf(const QString& column) {
  // The date columns whose parameters are VARCHAR: TARIH gives NULLIF(@TARIH, ''), while KOD gives
  // plain @KOD. KAYITTARIHI and DUZELTMETARIHI are declared DATETIME and go in as they are. A new
  // date that is passed as text must be added here, or an empty one would reach the column as ''.
  static const QStringList kDates{"TARIH", "EVRAKTARIHI", "YEDEK10", "BELGE_TARIH"};
  return kDates.contains(column) ? "NULLIF(@" + column + ", '')" : '@' + column;
}

// One call stages one line; the staging table takes no changes but a later posting's supersede.
void StageLine(tsql::Call& call) {
  const QString operation = call.Argument("ISLEM").toString();
  if (operation != "I") tsql::Context::Raise("KSP_MUHAGEC_DBOP: geçersiz işlem '" + operation + "'.");
  // Built at the first call and kept, as the text depends on the parameter list alone. Names and
  // values both follow the order of Columns(), which keeps each value under its own column.
  static const QString kInsert = [] {
    QStringList values;
    for (const QString& column : Columns()) values.append(ValueOf(column));
    return "INSERT INTO TBLMUHAGEC (" + Columns().join(", ") + ") VALUES (" + values.join(", ") + ")";
  }();
  call.Execute(kInsert);
}

// The voucher line's values in the order of the call's arguments; @ISLEM is the operation.
constexpr char kVoucherLineParameters[] =
    "@AY_KODU TINYINT, @FISNO VARCHAR(15), @SIRA INT, @HES_KOD VARCHAR(35), @TARIH VARCHAR(30), "
    "@BA CHAR(1), @ACIKLAMA VARCHAR(100), @TUTAR DECIMAL(28,8), @MIKTAR DECIMAL(28,8), @REF_KOD VARCHAR(15), "
    "@ACIKLAMA2 VARCHAR(35), @DOVIZTIP TINYINT, @DOVIZTUT DECIMAL(28,8), @FIRMADOVTIP TINYINT, "
    "@FIRMADOVTUT DECIMAL(28,8), @UPDATEKODU CHAR(1), @EVRAKTARIHI VARCHAR(30), @HESAPISMI VARCHAR(50), "
    "@YONTEM CHAR(1), @ENTEGREFKEY VARCHAR(60), @S_YEDEK1 VARCHAR(8), @S_YEDEK2 VARCHAR(8), "
    "@F_YEDEK1 DECIMAL(28,8), @F_YEDEK2 DECIMAL(28,8), @VADEGUNU SMALLINT, @I_YEDEK1 SMALLINT, "
    "@I_YEDEK2 INT, @C_YEDEK1 CHAR(1), @C_YEDEK2 CHAR(1), @B_YEDEK1 TINYINT, @D_YEDEK1 VARCHAR(30), "
    "@PROJE_KODU VARCHAR(15), @SUBE_KODU SMALLINT, @YEDEK5 CHAR(1), @YEDEK6 SMALLINT, "
    "@KAYITYAPANKUL VARCHAR(12), @KAYITTARIHI DATETIME, @DUZELTMEYAPANKUL VARCHAR(12), "
    "@DUZELTMETARIHI DATETIME, @S_YEDEK3 VARCHAR(15), @S_YEDEK4 VARCHAR(16), @ISLEMSIRANO INT, "
    "@GUID VARCHAR(50), @KAYITSEKLI CHAR(1), @ISLEM CHAR(1), @MGECDK VARCHAR(2), @KULL_ID SMALLINT, "
    "@ISLEMTIPI VARCHAR(8), @YIL_KODU SMALLINT";

QStringList VoucherLineColumns() {
  QStringList columns;
  for (const QString& parameter : QString(kVoucherLineParameters).split('@', Qt::SkipEmptyParts))
    if (const QString name = parameter.section(' ', 0, 0); name != "ISLEM") columns.append(name);
  return columns;
}

// One call writes one voucher line; a second line under the same voucher and line number is refused.
void WriteVoucherLine(tsql::Call& call) {
  const QString operation = call.Argument("ISLEM").toString();
  if (operation != "I") tsql::Context::Raise("KSP_MUHFIS_DBOP: geçersiz işlem '" + operation + "'.");
  // A line is known by year, month, voucher number and line number, so the same FISNO and SIRA may
  // come again in another month. The branch is not compared: a line that differs in SUBE_KODU
  // alone is refused. The check comes before the insert so that the caller gets a message naming
  // the voucher and the line.
  if (call.Scalar("SELECT COUNT(*) FROM TBLMUHFIS WHERE YIL_KODU = @YIL_KODU AND AY_KODU = @AY_KODU "
                  "AND FISNO = @FISNO AND SIRA = @SIRA")
          .toInt() > 0)
    tsql::Context::Raise(QString("KSP_MUHFIS_DBOP: %1 numaralı fişin %2. satırı zaten var.")
                             .arg(call.Argument("FISNO").toString(), call.Argument("SIRA").toString()));
  static const QString kInsert = [] {
    // This table's own text dates, in place of ValueOf, whose list belongs to the staging table.
    // D_YEDEK1 comes as text and is emptied to NULL like the other two.
    const QStringList dates{"TARIH", "EVRAKTARIHI", "D_YEDEK1"};
    QStringList values;
    for (const QString& column : VoucherLineColumns())
      values.append(dates.contains(column) ? "NULLIF(@" + column + ", '')" : '@' + column);
    return "INSERT INTO TBLMUHFIS (" + VoucherLineColumns().join(", ") + ") VALUES (" + values.join(", ") +
           ")";
  }();
  call.Execute(kInsert);
}

}  // namespace

void AddAccountingStagingRoutines(tsql::Engine& engine) {
  engine.Add(tsql::Procedure{"KSP_MUHAGEC_DBOP", kParameters, StageLine});
  engine.Add(tsql::Procedure{"KSP_MUHFIS_DBOP", kVoucherLineParameters, WriteVoucherLine});
}
