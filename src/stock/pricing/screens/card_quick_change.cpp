/*
 * Sets up and runs bulk column changes on stock data: choice 1 is the STSABITEK extension, 2 the
 * planning rows and anything else the cards. StockQuickChange pairs columns with captions by
 * position. Its SELECTs end in 1=2, so they bring back no rows and serve for their column lists,
 * which go to ReadFields together with the captions. StokHizliDegistir then runs the change,
 * directly for choice 0 and through a composed condition on stock codes for the others.
 * CodeConstantExists stands apart and looks a typed code up in the table that defines it.
 */
#include "stock/pricing/screens/card_quick_change.h"

#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "database/driver/internal_log.h"

namespace {

QStringList Texts(std::initializer_list<int> numbers) {
  QStringList texts;
  for (const int number : numbers) texts << GetMessageText(number);
  return texts;
}

// The order matters: 39 shared columns, then the 3 of choice 0, then the 16 user fields. For
// choice 0 there are 42 captions, so the list ends exactly where the user fields begin and
// StockQuickChange can cut them off.
QString RestrictionSql(int choice) {
  // Brings its own trailing comma, so the column list stays valid SQL with it and with the empty
  // text.
  const QString own = choice == 0 ? " STSABIT.ALIS_KDV_KODU, STSABIT.ISLETME_KODU, STSABIT.SUBE_KODU," : "";
  return "SELECT STOKSABITOTR.STOK_KODU, STOKSABITOTR.URETICI_KODU, STOKSABITOTR.STOK_ADI, "
         "STOKSABITOTR.GRUP_KODU, "
         "STOKSABITOTR.KOD_1, STOKSABITOTR.KOD_2, STSABIT.KOD_3, STSABIT.KOD_4, STSABIT.KOD_5, "
         "STOKSABITOTR.SATICI_KODU, STOKSABITOTR.OLCU_BR1, STOKSABITOTR.OLCU_BR2, STOKSABITOTR.PAY_1, "
         "STOKSABITOTR.PAYDA_1, STOKSABITOTR.OLCU_BR3, STOKSABITOTR.PAY2, STOKSABITOTR.PAYDA2, "
         "STOKSABITOTR.FIAT_BIRIMI, STOKSABITOTR.AZAMI_STOK, STOKSABITOTR.ASGARI_STOK, "
         "STOKSABITOTR.TEMIN_SURESI, "
         "STOKSABITOTR.KUL_MIK, STOKSABITOTR.RISK_SURESI, STOKSABITOTR.ZAMAN_BIRIMI, "
         "STOKSABITOTR.SATIS_FIAT1, "
         "STOKSABITOTR.SATIS_FIAT2, STOKSABITOTR.SATIS_FIAT3, STOKSABITOTR.SATIS_FIAT4, "
         "STOKSABITOTR.ALIS_FIAT1, "
         "STOKSABITOTR.SAT_DOV_TIP, STOKSABITOTR.DOV_ALIS_FIAT, STOKSABITOTR.DOV_MAL_FIAT, "
         "STOKSABITOTR.DOV_SATIS_FIAT, STOKSABITOTR.MUH_DETAYKODU, STOKSABITOTR.KDV_ORANI, "
         "STSABIT.ALIS_DOV_TIP, "
         "STSABIT.DEPO_KODU, STSABIT.L_YEDEK9, STSABIT.F_YEDEK4," +
         own +
         " STOKSABITOTR.KULL1N, STOKSABITOTR.KULL2N, STOKSABITOTR.KULL3N, STOKSABITOTR.KULL4N, "
         "STOKSABITOTR.KULL5N, STOKSABITOTR.KULL6N, STOKSABITOTR.KULL7N, STOKSABITOTR.KULL8N, "
         "STOKSABITOTR.KULL1S, STOKSABITOTR.KULL2S, STOKSABITOTR.KULL3S, STOKSABITOTR.KULL4S, "
         "STOKSABITOTR.KULL5S, STOKSABITOTR.KULL6S, STOKSABITOTR.KULL7S, STOKSABITOTR.KULL8S"
         " FROM STOKSABITOTR,STSABIT WHERE 1=2";
}

// Follows the column order of RestrictionSql: the 39 shared captions answer STOK_KODU to F_YEDEK4.
// A caption added or dropped in the middle would shift all later ones onto the wrong columns.
QStringList RestrictionCaptions(int choice) {
  QStringList captions = Texts({506,  519,  507, 521, 522, 523, 1749, 1751, 1753, 518,  580, 581,  583,
                                584,  582,  585, 586, 516, 533, 534,  535,  526,  536,  537, 1113, 1114,
                                1115, 1116, 676, 603, 715, 874, 716,  520,  1198, 2030, 556, 1478, 1479});
  // The cards have their own columns at the end; the user fields are offered for the other tables.
  if (choice == 0)
    captions << Texts({1197, 1907, 1588});
  else
    captions << Texts(
        {1682, 1683, 1684, 1685, 1909, 1910, 1911, 1912, 1686, 1687, 1688, 1689, 1690, 1691, 1692, 1693});
  return captions;
}

}  // namespace

QuickChange StockQuickChange(int choice) {
  QuickChange change;
  change.primary = "STOK_KODU";
  change.query_table = "STOKSABITOTR";
  QString change_sql;
  QStringList captions;
  if (choice == 1) {
    change.table = "STSABITEK";
    change.name_field = "STOK_KODU";
    change_sql =
        "Select "
        "BIRIM_MALIYET,TUR,MGRUP,KULL1N,KULL2N,KULL3N,KULL4N,KULL5N,KULL6N,KULL7N,KULL8N,KULL1S,KULL2S,"
        "KULL3S,KULL4S,KULL5S,KULL6S,KULL7S,KULL8S,B_YEDEK1,F_YEDEK1 from stsabitek where 1=2";
    captions = Texts({550, 551, 552});
    // These columns are captioned with their own names. Their order repeats the SELECT above,
    // after its first three columns and before its last two, 21 in all.
    for (const char* name : {"KULL1N", "KULL2N", "KULL3N", "KULL4N", "KULL5N", "KULL6N", "KULL7N", "KULL8N",
                             "KULL1S", "KULL2S", "KULL3S", "KULL4S", "KULL5S", "KULL6S", "KULL7S", "KULL8S"})
      captions << name;
    captions << Texts({1521, 1522});
  } else if (choice == 2) {
    change.table = "TBLCARISTOK";
    change.name_field = "CARISTOKISMI";
    change_sql =
        "Select OLCU_BR, LOT_SIZE,TEDARIK_SURESI,MINSIPARISMIKTARI,YUKLEME_PERIYOD_TIPI,YUKLEME_GUNU,"
        "NAKLIYE_SURESI,KESINLESME_PERIYOD_TIPI,KESINLESME_SURESI,PLAN_HAFTA_SAYISI,PLAN_AY_SAYISI,"
        "SIPARIS_POLITIKA,FAZTESORAN,SATISKDVORANI,ALISKDVORANI,FAZLAURORAN,ABCKODU,PERFORMANSKODU,AZAMI_"
        "STOK,"
        "ASGARI_STOK,KUL_MIK,KULL1N,KULL2N,KULL3N,KULL4N,KULL5N,KULL6N,KULL7N,KULL8N,KULL1S,KULL2S,KULL3S,"
        "KULL4S,KULL5S,KULL6S,KULL7S,KULL8S from CARISTOK where 1=2";
    // The first 6 captions reach YUKLEME_GUNU, the module message stands for NAKLIYE_SURESI, and
    // the other 14 run from KESINLESME_PERIYOD_TIPI to KUL_MIK.
    captions = Texts({757, 574, 535, 577, 2142, 1538});
    captions << GetModulMessageText(1625, 5)
             << Texts({2143, 1540, 1541, 1542, 2144, 1741, 1198, 1592, 1944, 1374, 1543, 533, 534, 526});
  } else {
    change.table = "STSABIT";
    change.name_field = "STOK_ADI";
    change_sql =
        "SELECT URETICI_KODU, STOK_ADI, GRUP_KODU, KOD_1, KOD_2, KOD_3, KOD_4, KOD_5, SATICI_KODU, OLCU_BR1, "
        "OLCU_BR2, PAY_1, PAYDA_1, OLCU_BR3, PAY2, PAYDA2, FIAT_BIRIMI, AZAMI_STOK, ASGARI_STOK, "
        "TEMIN_SURESI, "
        "KUL_MIK, RISK_SURESI, ZAMAN_BIRIMI, SATIS_FIAT1, SATIS_FIAT2,SATIS_FIAT3, SATIS_FIAT4, ALIS_FIAT1, "
        "ALIS_FIAT2, ALIS_FIAT3, ALIS_FIAT4, SAT_DOV_TIP,DOV_ALIS_FIAT, DOV_MAL_FIAT, DOV_SATIS_FIAT, "
        "MUH_DETAYKODU , KDV_ORANI , ALIS_KDV_KODU ,FIYATKODU, NAKLIYET_TUT,S_YEDEK2,ALIS_DOV_TIP, "
        "DEPO_KODU, "
        "L_YEDEK9,F_YEDEK4";
    // 45 captions for the 45 columns read in every case. Each optional column below appends its
    // caption in the same block, which keeps the two lists level.
    captions = Texts({519,  507, 521, 522, 523, 1749, 1751, 1753, 518,  580,  581,  583,  584, 582,  585,
                      586,  516, 533, 534, 535, 526,  536,  537,  1113, 1114, 1115, 1116, 676, 1117, 1118,
                      1119, 603, 715, 874, 716, 520,  1198, 1197, 1202, 528,  1494, 2030, 556, 1478, 1479});
    if (GV().HoldingMi() && GV().MerkezMi) {
      change_sql += ", ISLETME_KODU";
      captions << GetMessageText(1907);
    }
    // With both flags set, ISLETME_KODU, SUBE_KODU and HARIC_SUBE take places 46 to 48; with
    // MerkezMi alone the last two take 46 and 47. HARIC_SUBE is selected as a text literal under
    // that alias, so the query does not need a column of that name in STSABIT.
    if (GV().MerkezMi) {
      change_sql += ", SUBE_KODU, " + SQLQuotedStr("HARIC_SUBE") + " as HARIC_SUBE";
      captions << GetMessageText(1588) << GetMessageText(-6663);
    }
    change_sql += " FROM STSABIT where 1=2";
  }
  const QStringList restriction_captions = RestrictionCaptions(choice);
  change.ReadFields(RestrictionSql(choice), restriction_captions, change_sql, captions);
  // A column without a caption is not offered.
  if (change.restriction_fields.size() > size_t(restriction_captions.size()))
    change.restriction_fields.resize(restriction_captions.size());
  // The user fields are looked up in the cards' extension, the others in the cards.
  change.restriction_table = "STSABIT";
  // Has to run after the trim. For choice 0 the user fields are gone by then and no second table
  // is set; for the others KULL1N sits at index 39, and the fields from there on belong to
  // STSABITEK.
  for (int field = 0; field < int(change.restriction_fields.size()); ++field)
    if (change.restriction_fields[field].name.compare("KULL1N", Qt::CaseInsensitive) == 0) {
      change.own_table_from = field;
      change.own_table = "STSABITEK";
    }
  return change;
}

// Without restrictions the inner select has no WHERE and the condition covers every stock of
// STOKSABITOTR. With a WhereText of GRUP_KODU = 'A' it selects the stocks of that group.
QString ComposedStockCondition(const QuickChange& change) {
  QString text = "(STOK_KODU IN (Select Stok_kodu from STOKSABITOTR ";
  if (change.Restricted()) text += " Where " + change.WhereText();
  return text + "))";
}

bool StokHizliDegistir(QuickChange& change, int choice) {
  if (choice == 0) return change.Change();
  // The stock condition stands for the restrictions, so that a change always has one. It selects by stock
  // alone: every planning row of a chosen stock changes, of any account and variant code, as the approved
  // change of the same stocks does.
  QuickChange composed = change;
  // Built from the caller's change, whose restrictions stay as they are. Just the copy is emptied,
  // so that its UPDATE brings no WHERE of its own before the one appended below.
  const QString condition = ComposedStockCondition(change);
  composed.restrictions.clear();
  composed.order.clear();
  const QString update = composed.UpdateSql();
  // Leaves before the log and the transaction, so a run with nothing to change records nothing.
  if (update.isEmpty()) return false;
  // Gets the same WHERE as the update, so the check and the update speak of the same rows.
  composed.CheckValuesFit("WHERE " + condition);
  WriteInternalLog(change.table, "Hizli Değişiklik İşlemi başladı");
  Transaction transaction;
  ExecuteSQL(update + "\nWHERE " + condition);
  transaction.Commit();
  // Reached after the commit: a start entry without this one marks a run that did not finish.
  WriteInternalLog(change.table, "Hızlı değişiklik işlemi bitti.");
  return true;
}

bool CodeConstantExists(const QString& column, const QString& value) {
  // A blank code is accepted without a query, which lets a code be cleared.
  if (value.trimmed().isEmpty()) return true;
  QString sql;
  // Makes the match independent of the case of the column name. Columns not named below, such as
  // KOD_3, pass unchecked. For SAT_DOV_TIP and ALIS_DOV_TIP a text that is not a number turns into
  // 0 through toInt, so SIRA = 0 is looked up.
  const QString name = column.toUpper();
  if (name == "GRUP_KODU")
    sql = "SELECT GRUP_KOD FROM STGRUP WHERE GRUP_KOD = " + SQLQuotedStr(value);
  else if (name == "KOD_1")
    sql = "SELECT GRUP_KOD FROM  STOKKOD1 WHERE GRUP_KOD = " + SQLQuotedStr(value);
  else if (name == "KOD_2")
    sql = "SELECT GRUP_KOD FROM  STOKKOD2 WHERE GRUP_KOD = " + SQLQuotedStr(value);
  else if (name == "MUH_DETAYKODU")
    sql = "SELECT MUH_DETAYKOD FROM STMUHDETAY WHERE MUH_DETAYKOD = " + SQLQuotedStr(value);
  else if (name == "SAT_DOV_TIP" || name == "ALIS_DOV_TIP")
    sql = "SELECT SIRA FROM  KUR WHERE SIRA = " + QString::number(value.toInt());
  else
    return true;
  return TXQuery(TXQuery::SQLWithNoLock(sql)).Found();
}
