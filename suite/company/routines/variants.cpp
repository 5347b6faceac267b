/*
 * Answers SQL calls about product variants: describing them, pricing their feature values,
 * counting whole assortment sets in stock, and making, replacing and tracing their codes.
 * AddVariantRoutines binds the entry points to SQL names; they share no state in memory, so what
 * one call leaves for another lies in tables. New codes come from MakeVariantCodes through
 * NewVariantCode to NumberedCode, which draws on a stored counter. Replacing a code writes the log
 * rows that the history function later follows backwards.
 */
#include <QDateTime>
#include <cmath>
#include <map>
#include <optional>

#include "suite/company/routines/code_change.h"
#include "suite/tsql/engine.h"

namespace {

// The kind says how a company describes its variants: K by the codes of the features and their values, A by
// their names, anything else by the description that was entered.
QVariant DescribeVariant(tsql::Call& call) {
  const QString kind = call.Argument("TIP").toString();
  if (kind != "K" && kind != "A") return call.Argument("YAPACIK");

  // The variant's own stock gives the order through its profile; features without a place there
  // have a null SIRANO, which T-SQL sorts first. A missing name falls back to its code.
  const auto values = call.Open(
      "SELECT T.OZKOD, T.DEGERKOD, ISNULL(F.OZACIK, T.OZKOD), ISNULL(V.DEGERACIK, T.DEGERKOD) "
      "FROM TBLESNYAPTRA T JOIN TBLESNYAPMAS M ON M.YAPKOD = T.YAPKOD "
      "LEFT JOIN TBLESNOZMAS F ON F.OZKOD = T.OZKOD "
      "LEFT JOIN TBLESNOZTRA V ON V.OZKOD = T.OZKOD AND V.DEGERKOD = T.DEGERKOD "
      "LEFT JOIN TBLESNYAPPROF P ON P.STOK_KODU = M.YPLNDRSTOKKOD AND P.OZKOD = T.OZKOD "
      "WHERE T.YAPKOD = @YAPKOD ORDER BY P.SIRANO, T.OZKOD");
  // Codes are in columns 0 and 1, names in 2 and 3, so the value is always at feature + 1.
  const int feature = kind == "K" ? 0 : 2;
  QStringList parts;
  while (values->Next()) parts.append(values->Text(feature) + ": " + values->Text(feature + 1));
  return parts.isEmpty() ? call.Argument("YAPACIK") : parts.join(", ");
}

// The price of a feature's value that holds on the day. An empty stock or value holds for all; the most
// specific row wins: the stock's own, then the value's own, then the price group's own, then the one that
// starts last.
QVariant FindValuePrice(tsql::Call& call) {
  // Descending order puts a filled code ahead of the empty text, and the stock is compared first:
  // a row for this stock and no value at 10 beats a row for this value and no stock at 12. A
  // FIYATNO other than 2, 3 or 4 reads FIYAT1. BITTAR is inclusive.
  const QVariant price = call.Scalar(
      "SELECT TOP 1 CASE @FIYATNO WHEN 2 THEN FIYAT2 WHEN 3 THEN FIYAT3 WHEN 4 THEN FIYAT4 ELSE FIYAT1 END "
      "FROM TBLESNOZFIY WHERE (STOK_KODU = @STOKKODU OR ISNULL(STOK_KODU, '') = '') AND OZMASKOD = @OZKOD "
      "AND (OZTRADEGKOD = @DEGERKOD OR ISNULL(OZTRADEGKOD, '') = '') "
      "AND A_S = @A_S AND FIYATDOVIZTIPI = @DOVTIP AND (FIYATGRUBU IS NULL OR FIYATGRUBU = @FIYATGRUBU) "
      "AND BASTAR <= @TARIH AND (BITTAR IS NULL OR BITTAR >= @TARIH) "
      "ORDER BY ISNULL(STOK_KODU, '') DESC, ISNULL(OZTRADEGKOD, '') DESC, ISNULL(FIYATGRUBU, '') DESC, "
      "BASTAR DESC");
  // Without a matching row the value is invalid and becomes 0.
  return price.toDouble();
}

// The features of a stock's profile, and their places in it, as texts that two stocks share when their
// profiles agree.
QVariant ProfileText(tsql::Call& call, int column) {
  // Both texts come from this one order, so the nth feature in one belongs to the nth place in the
  // other.
  const auto rows =
      call.Open("SELECT OZKOD, SIRANO FROM TBLESNYAPPROF WHERE STOK_KODU = @STOK_KODU ORDER BY SIRANO");
  QStringList parts;
  while (rows->Next()) parts.append(rows->Text(column));
  return parts.join(',');
}

// Tables whose YAPKOD defines a code rather than records something under it.
bool DefinesCode(const CodeColumn& column) {
  // The new code has a definition of its own, so the old one's is not moved onto it. The totals
  // are held back because ChangeVariantCode handles them after the movements.
  return column.table == "TBLESNYAPMAS" || column.table == "TBLESNYAPTRA" || column.table == "TBLSTOKPH";
}

// Everything recorded under the old code goes to the new one; with SIL the old code goes too. The totals
// follow the movements, and what was booked against the old code's totals is added to the new one's.
void ChangeVariantCode(tsql::Call& call) {
  const CodeChange change{call.Argument("ESKI_KOD").toString(), call.Argument("YENI_KOD").toString()};
  const auto exists = [&](const QString& code) {
    return call.Scalar("SELECT 1 FROM TBLESNYAPMAS WHERE YAPKOD = :code", {{"code", code}}).isValid();
  };
  call.Atomically([&] {
    if (change.new_code.isEmpty() || change.new_code == change.old_code)
      call.Raise("The new configuration code is empty, or the same as the old one.");
    if (!exists(change.old_code)) call.Raise("There is no configuration code " + change.old_code + '.');
    // The target must exist too. ChangeStockCode can copy a card to a new code, but here a change
    // is always a merge into a defined one.
    if (!exists(change.new_code)) call.Raise("There is no configuration code " + change.new_code + '.');

    // When YAPKOD changes in TBLSTHAR, KeepTotals takes the row from the old code's totals and
    // adds it to the new one's. The totals must still carry the old code at that point; were they
    // renamed first, the trigger would miss rows and sum the whole stock anew.
    for (const CodeColumn& column : ColumnsOfType(call, "VARIANTCODE"))
      if (!DefinesCode(column)) MoveCode(call, column, change);
    MoveTotals(call, "YAPKOD", change);
    const CodeColumn totals{"TBLSTOKPH", "YAPKOD"};
    // This runs with or without SIL: the old code's totals go even when its definition stays.
    MoveCode(call, totals, change);
    DropCode(call, totals, change.old_code);

    if (call.Argument("SIL").toString() == "E") {
      for (const CodeColumn& column : ColumnsOfType(call, "VARIANTCODE"))
        if (column.table != "TBLESNYAPMAS") DropCode(call, column, change.old_code);
      call.Execute("DELETE FROM TBLESNYAPMAS WHERE YAPKOD = @ESKI_KOD");
    }
    // ListVariantCodeHistory looks rows up by CURRENT_YAPKOD, so a change is logged under the code
    // that took over.
    call.Execute(
        "INSERT INTO TBLYAPKODCHANGELOG (CURRENT_YAPKOD, SIRKET_KODU, ONCEKI_YAPKOD, SONRAKI_YAPKOD, "
        "DEGISIKLIK_TARIHI, SYSTEMDATA, KAYITYAPANKUL, KAYITTARIHI) "
        "VALUES (@YENI_KOD, DB_NAME(), @ESKI_KOD, @YENI_KOD, GETDATE(), 'E', @KULLANICI, GETDATE())");
  });
}

// The code's own changes, and those of the codes that it took over; the oldest first.
void ListVariantCodeHistory(tsql::Call& call) {
  // Keyed by INCKEYNO, which both sorts the output and lists a row once however often it is
  // reached.
  std::map<int, std::vector<QVariant>> history;
  QStringList codes{call.Argument(0).toString()};
  // The list grows inside the loop, hence an index and a size read anew each round. If A became B
  // (key 1) and B became C (key 2), asking for C finds key 2 and adds B, finds key 1 and adds A,
  // then ends. Both rows show C as CURRENT_YAPKOD.
  for (int next = 0; next < codes.size(); ++next) {
    const auto rows = call.Open(
        "SELECT INCKEYNO, SIRKET_KODU, ONCEKI_YAPKOD, SONRAKI_YAPKOD, DEGISIKLIK_TARIHI, SYSTEMDATA "
        "FROM TBLYAPKODCHANGELOG WHERE CURRENT_YAPKOD = :code",
        {{"code", codes[next]}});
    while (rows->Next()) {
      const int key = rows->Value(0).toInt();
      if (history.contains(key)) continue;
      history[key] = {
          key,           rows->Value(1), rows->Value(2), rows->Value(3), call.Argument(0), rows->Value(4),
          rows->Value(5)};
      // A cycle of changes ends where it began.
      if (const QString former = rows->Text(2); !former.isEmpty() && !codes.contains(former))
        codes.append(former);
    }
  }
  for (const auto& [key, row] : history) call.AddRow(row);
}

// The start of a code by the first active numbering definition that applies to the stock; its number is
// drawn. A definition whose start a script makes is left to the desktop.
std::optional<QString> NumberedCode(tsql::Call& call, const QString& stock) {
  const auto definitions = call.Open(
      "SELECT YAPNUMKOD, SD, BASLANGICKAREKTER, UZUNLUK, C_YEDEK2, KISIT FROM ESNYAPNUM WHERE AKTIF = 'E' "
      "ORDER BY YAPNUMKOD");
  struct Definition {
    QString code, kind, start, assignment, restriction;
    int length;
  };
  std::vector<Definition> all;
  while (definitions->Next())
    all.push_back({definitions->Text(0), definitions->Text(1), definitions->Text(2).trimmed(),
                   definitions->Text(4), definitions->Text(5).trimmed(), definitions->Value(3).toInt()});
  const DbParameters of_stock{{"stock", stock}};
  for (const Definition& definition : all) {
    // Assignment 1 requires the stock to be listed for the definition. Otherwise the restriction
    // is an SQL condition on the stock's row in ESNSTOKANA, and an empty one accepts any stock
    // found there. The line break before the bracket keeps a trailing -- comment from swallowing
    // it.
    const bool applies =
        definition.assignment == "1"
            ? call.Scalar("SELECT 1 FROM ESNYAPNUMSTOK WHERE STOKKODU = :stock AND YAPNUMKODSTOK = :code",
                          {{"stock", stock}, {"code", definition.code}})
                  .isValid()
            : call.Scalar("SELECT 1 FROM ESNSTOKANA WHERE STOK_KODU = :stock\nAND (" +
                              (definition.restriction.isEmpty() ? "1=1" : definition.restriction) + "\n)",
                          of_stock)
                  .isValid();
    if (!applies || definition.kind == "C") continue;
    const QString marker = "($STOKKODU)";
    QString start = definition.start.toUpper();
    // Kind D holds a query whose result is the start, so the stock goes in as a quoted literal;
    // elsewhere it is plain text. The marker matches in any case because the start was put in
    // upper case first.
    if (definition.kind == "D")
      start = call.Scalar(start.replace(marker, "'" + QString(stock).replace("'", "''") + "'")).toString();
    else
      start.replace(marker, stock);
    // The counter moves on even if the code proves to be taken, which gives NewVariantCode another
    // number on its next try. The number used is the one before the step: a null counter becomes 1
    // and yields 0.
    call.Execute("UPDATE TBLESNYAPNUM SET SONNUMARA = ISNULL(SONNUMARA, 0) + 1 WHERE YAPNUMKOD = :code",
                 {{"code", definition.code}});
    const qint64 number =
        call.Scalar("SELECT SONNUMARA FROM TBLESNYAPNUM WHERE YAPNUMKOD = :code", {{"code", definition.code}})
            .toLongLong() -
        1;
    // The length is that of the whole code: start AB, length 8 and number 41 give AB000041. A
    // number wider than the space left is not cut here.
    return start + QString::number(number).rightJustified(definition.length - int(start.size()), '0');
  }
  return std::nullopt;
}

// Without a definition the code is the last 13 digits of the millisecond clock, and a repeat
// within one millisecond loops until the clock moves. That works only if the caller inserts each
// code into TBLESNYAPMAS before asking for the next.
QString NewVariantCode(tsql::Call& call, const QString& stock) {
  for (;;) {
    const QString code = NumberedCode(call, stock)
                             .value_or(QString::number(QDateTime::currentMSecsSinceEpoch()).right(13))
                             .left(15);
    if (!call.Scalar("SELECT 1 FROM TBLESNYAPMAS WHERE YAPKOD = :code", {{"code", code}}).isValid())
      return code;
  }
}

// Makes a code of the stock for each combination of the values in TBLKISIT that has none, and lists the new
// codes in TYAPMAS and TYAPTRA.
void MakeVariantCodes(tsql::Call& call) {
  const QString stock = call.Argument("STOK_KODU").toString();
  std::vector<std::pair<QString, QStringList>> features;
  // The order keeps a feature's values together, so a group starts where OZKOD changes and has at
  // least one value, which position 0 below relies on.
  for (const auto rows = call.Open("SELECT DISTINCT OZKOD, DEGERKOD FROM TBLKISIT ORDER BY OZKOD, DEGERKOD");
       rows->Next();) {
    if (features.empty() || features.back().first != rows->Text(0)) features.push_back({rows->Text(0), {}});
    features.back().second.append(rows->Text(1));
  }
  if (features.empty()) return;
  call.Atomically([&] {
    std::vector<int> at(features.size(), 0);
    for (bool more = true; more;) {
      // A code matches when it has each chosen pair and exactly as many lines as there are
      // features. Without the count, a code with one more feature would pass for this combination.
      QString existing =
          "SELECT M.YAPKOD FROM TBLESNYAPMAS M WHERE M.YPLNDRSTOKKOD = :stock AND (SELECT COUNT(*) FROM "
          "TBLESNYAPTRA T WHERE T.YAPKOD = M.YAPKOD) = :count";
      DbParameters parameters{{"stock", stock}, {"count", int(features.size())}};
      QStringList values;
      for (size_t i = 0; i < features.size(); ++i) {
        const QString f = QString("f%1").arg(i), v = QString("v%1").arg(i);
        existing +=
            QString(
                " AND EXISTS (SELECT 1 FROM TBLESNYAPTRA T WHERE T.YAPKOD = M.YAPKOD AND T.OZKOD = :%1 "
                "AND T.DEGERKOD = :%2)")
                .arg(f, v);
        parameters.push_back({f, features[i].first});
        parameters.push_back({v, features[i].second[at[i]]});
        values.append(features[i].second[at[i]]);
      }
      if (!call.Scalar(existing, parameters).isValid()) {
        const QString code = NewVariantCode(call, stock);
        call.Execute(
            "INSERT INTO TBLESNYAPMAS (YAPKOD, YAPACIK, YPLNDRSTOKKOD, GECBASTAR, GECBITTAR, ISLETME_KODU, "
            "SUBE_KODU, "
            "KAYITTARIHI) VALUES (:code, :name, :stock, CAST(GETDATE() AS DATE), CAST(GETDATE() AS DATE), "
            ":unit, -1, "
            "GETDATE())",
            {{"code", code},
             {"name", values.join(", ").left(255)},
             {"stock", stock},
             {"unit", call.Argument("ISLETME_KODU")}});
        call.Execute("INSERT INTO TYAPMAS (YAPKOD) VALUES (:code)", {{"code", code}});
        for (size_t i = 0; i < features.size(); ++i) {
          const DbParameters line{{"code", code}, {"feature", features[i].first}, {"value", values[int(i)]}};
          call.Execute(
              "INSERT INTO TBLESNYAPTRA (YAPKOD, OZKOD, DEGERKOD, KAYITTARIHI) VALUES (:code, :feature, "
              ":value, GETDATE())",
              line);
          call.Execute("INSERT INTO TYAPTRA (YAPKOD, OZKOD, DEGERKOD) VALUES (:code, :feature, :value)",
                       line);
        }
        call.Execute("INSERT INTO TBLESNSTMAS (STOKKODU, YAPKOD, OTOREC) VALUES (:stock, :code, 'H')",
                     {{"stock", stock}, {"code", code}});
      }
      // The last feature changes fastest.
      more = false;
      // Works like an odometer: a position past its end returns to 0 and carries to the feature
      // before it. With 2 and 3 values it runs 00, 01, 02, 10, 11, 12; then the first feature
      // wraps too, and the loop ends.
      for (int i = int(features.size()) - 1; i >= 0 && !more; --i) {
        if (++at[i] < features[i].second.size())
          more = true;
        else
          at[i] = 0;
      }
    }
  });
}

// How many whole sets of an assortment's row the warehouse holds; warehouse 0 stands for all of them.
QVariant AssortmentBalance(tsql::Call& call) {
  // The totals keep a row with DEPO_KODU 0 for all warehouses, so 0 needs no special case; an
  // empty or non-numeric argument converts to 0 as well. The filter on ASORTI_MIKTAR prevents a
  // division by zero below.
  const auto cells = call.Open(
      "SELECT A.ASORTI_MIKTAR, ISNULL((SELECT SUM(P.TOP_GIRIS_MIK - P.TOP_CIKIS_MIK) FROM TBLSTOKPH P WHERE "
      "P.STOK_KODU = A.STOK_KODU AND P.YAPKOD = A.YAPKOD AND P.DEPO_KODU = :warehouse), 0) FROM "
      "STOKASORTIYAPKOD A "
      "WHERE A.STOK_KODU = @STOK_KODU AND A.ASORTIKOD = @ASORTIKOD AND A.AOZDEGERKOD = @AOZDEGERKOD AND "
      "A.ASORTI_MIKTAR > 0",
      {{"warehouse", call.Argument("DEPO_KODU").toString().toInt()}});
  std::optional<double> sets;
  while (cells->Next()) {
    // The scarcest cell decides: needing 2 and 3 pieces with 9 and 7 in stock allows 4 and 2 sets,
    // so the answer is 2.
    const double whole = std::floor(cells->Real(1) / cells->Real(0));
    sets = sets ? std::min(*sets, whole) : whole;
  }
  return sets.value_or(0);
}

}  // namespace

void AddVariantRoutines(tsql::Engine& engine) {
  engine.Add(tsql::ScalarFunction{"KSF_YAPACIK", "@YAPKOD VARCHAR(15), @TIP CHAR(1), @YAPACIK VARCHAR(255)",
                                  "VARCHAR(1000)", DescribeVariant});
  engine.Add(tsql::ScalarFunction{"KSP_ENSFIYATGETIR",
                                  "@STOKKODU VARCHAR(35), @A_S CHAR(1), @TARIH DATETIME, @OZKOD VARCHAR(15), "
                                  "@DEGERKOD VARCHAR(15), @FIYATNO INT, @DOVTIP INT, @FIYATGRUBU VARCHAR(30)",
                                  "DECIMAL(28,8)", FindValuePrice});
  engine.Add(tsql::ScalarFunction{"KSF_OZKODGETIR", "@STOK_KODU VARCHAR(35)", "VARCHAR(1000)",
                                  [](tsql::Call& call) { return ProfileText(call, 0); }});
  engine.Add(tsql::ScalarFunction{"KSF_OZSIRAGETIR", "@STOK_KODU VARCHAR(35)", "VARCHAR(1000)",
                                  [](tsql::Call& call) { return ProfileText(call, 1); }});
  engine.Add(tsql::Procedure{
      "KSP_YAPKOD_CHANGE",
      "@ESKI_KOD VARCHAR(15), @YENI_KOD VARCHAR(15), @SIL CHAR(1), @KULLANICI VARCHAR(12) = NULL",
      ChangeVariantCode});
  // The columns are matched by position, so their order must stay that of the rows
  // ListVariantCodeHistory builds.
  engine.Add(tsql::TableFunction{
      "KSF_YAPKODCHANGELOG", "@YAPKOD VARCHAR(15)",
      "INCKEYNO INT, SIRKET_KODU VARCHAR(30), ONCEKI_YAPKOD VARCHAR(15), SONRAKI_YAPKOD VARCHAR(15), "
      "CURRENT_YAPKOD VARCHAR(15), DEGISIKLIK_TARIHI DATETIME, SYSTEMDATA CHAR(1)",
      ListVariantCodeHistory});
  engine.Add(tsql::ScalarFunction{"ASORTIBAKIYEBUL",
                                  "@STOK_KODU VARCHAR(35), @ASORTIKOD VARCHAR(35), @AOZDEGERKOD VARCHAR(15), "
                                  "@DEPO_KODU VARCHAR(6)",
                                  "DECIMAL(28,8)", AssortmentBalance});
  engine.Add(tsql::Procedure{"ESNKOD",
                             "@BASLANGIC VARCHAR(15), @ADET INT, @OZSAYISI INT, @STOK_KODU VARCHAR(35), "
                             "@ISLETME_KODU SMALLINT",
                             MakeVariantCodes});
}
