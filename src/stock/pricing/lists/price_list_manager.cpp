/*
 * Builds one large SELECT for a price list, turns its records into rows in memory, and works out
 * which business units and branches a save writes to. Calistir drives it: the chosen stocks, units
 * and currencies go into temporary tables, BuildSelectSQL joins them to the list's prices and the
 * preceding ones, and LoadRows makes one row per stock, variant, currency and unit. The header's
 * state tells a new list from an existing one. The row list owns the rows; the index and the
 * selection hold plain pointers to them, so all are cleared together.
 */
#include "stock/pricing/lists/price_list_manager.h"

#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "stock/pricing/lists/branch_choice.h"

namespace {

namespace msg {
constexpr int kConfigurationStock = -4830;
}  // namespace msg

// LoadRows gives the stock with this code a message text as its name instead of its STOK_ADI.
constexpr char kConfigurationCode[] = "KONFIG";

// Oracle stores an empty string as NULL, so IS NULL covers both there; elsewhere the two differ,
// and NULL is turned into '' before the comparison.
QString NullSafeEmpty(const QString& column) {
  return IsOracle() ? column + " IS NULL" : SQLIsNullFuncName() + "(" + column + ", '') = ''";
}

// The prefix brings its own dot or blank. An empty group has to be tested with IS NULL, because an
// equality never matches a NULL column.
QString GroupCondition(const QString& prefix, const QString& group) {
  return group.isEmpty() ? prefix + "FIYATGRUBU IS NULL " : prefix + "FIYATGRUBU = " + SQLQuotedStr(group);
}

QString Number(double value) { return FloatToSQLStr(value); }

}  // namespace

// The filter is kept by reference and must outlive the manager. The branches may be null, in which
// case the list of places to save stays empty.
TStokFiyatDataManager::TStokFiyatDataManager(TStokFiyatFilterData& filter, TSubeDataManager* branches)
    : FStokFiyatFilterData(filter), FSubeDataManager(branches) {
  CreateIndexes();
}

TStokFiyatDataManager::~TStokFiyatDataManager() = default;

// The row index is given plain pointers to rows that FStokFiyatList owns, whereas the variant
// index is handed its items as unique pointers.
void TStokFiyatDataManager::CreateIndexes() {
  FStokMemDict = std::make_unique<TMemoryIndex<QString, TStokData>>(1, false);
  FYapKodMemDict = std::make_unique<TMemoryIndex<QString, TYapKodItem>>(1, true);
}

// Drops the holders of plain row pointers before the rows themselves. Afterwards there is no
// index: Find copes with that, but AddRow needs CreateIndexes to have run again.
void TStokFiyatDataManager::ClearRows() {
  FStokMemDict.reset();
  FYapKodMemDict.reset();
  FIsletmeSubeKodList.clear();
  FStokFiyatSecimList.clear();
  FStokFiyatList.clear();
}

// The query text is prepared before the old rows go, so an exception while preparing it leaves the
// previous rows in place. The places to save are worked out for either source.
void TStokFiyatDataManager::Calistir() {
  if (FStokFiyatFilterData.StokFiyatSourceType == sfstDB) {
    PrepareQuery();
    ClearRows();
    CreateIndexes();
    LoadRows();
  } else {
    ImportFromExcel();
  }
  BuildIsletmeSubeKodList();
}

TStokData* TStokFiyatDataManager::Find(const QString& key) {
  if (!FStokMemDict || !FStokMemDict->TryGetValue({key}) || FStokMemDict->ResultArray.empty()) return nullptr;
  return FStokMemDict->ResultArray.front();
}

// Keeps the selection in step with the row's own flag. Looking the row up first means that a
// repeated notice neither lists it twice nor removes it twice; the order is that in which rows
// were chosen.
void TStokFiyatDataManager::StokDataSelected(TStokData& row) {
  const auto listed = std::ranges::find(FStokFiyatSecimList, &row);
  if (row.Secim() && listed == FStokFiyatSecimList.end()) FStokFiyatSecimList.push_back(&row);
  if (!row.Secim() && listed != FStokFiyatSecimList.end()) FStokFiyatSecimList.erase(listed);
}

// The key must be set by now, since the row is indexed under it. The callback holds this manager,
// so a row must not be used after the manager is gone. Indexing comes before the move, which
// empties the pointer.
void TStokFiyatDataManager::AddRow(std::unique_ptr<TStokData> row) {
  row->OnSelectedStokData = [this](TStokData& selected) { StokDataSelected(selected); };
  FStokMemDict->Add({row->Key}, row.get());
  FStokFiyatList.push_back(std::move(row));
}

// On Oracle the tables are expected to exist and are only emptied. Elsewhere they are temporary
// tables that may remain from an earlier run on the connection, so each is created if absent and
// then emptied.
void TStokFiyatDataManager::PrepareTempTables() const {
  const QString keys = TempTableName(), units = TempUnitTableName(), currencies = TempCurrencyTableName();
  if (IsOracle()) {
    for (const QString& table : {units, currencies, keys}) ExecuteSQL("DELETE FROM " + table);
    return;
  }
  const auto prepare = [](const QString& table, const QString& columns) {
    ExecuteSQL("IF OBJECT_ID('tempdb.." + table + "') is null create table " + table + " " + columns);
    ExecuteSQL("IF OBJECT_ID('tempdb.." + table + "') is not null DELETE FROM " + table);
  };
  prepare(units, "(OLCUBR SMALLINT)");
  prepare(currencies, "(SIRA INT, BIRIM INT, ISIM VARCHAR(30))");
  // Unlike the other two, the key table is dropped and made anew, so it has the columns below
  // whatever an earlier table of that name looked like.
  ExecuteSQL("IF OBJECT_ID('tempdb.." + keys + "') is not null drop table " + keys);
  prepare(keys,
          "(STRINGVALUE VARCHAR(35), STRINGVALUE2 VARCHAR(100), FLOATVALUE DECIMAL(20,8), STRINGVALUE3 "
          "VARCHAR(100), INTEGERVALUE INT)");
}

// Sends all the inserts as one Begin ... End block, so a long choice of stocks costs one call to
// the database instead of one for each key.
void TStokFiyatDataManager::FillTempTables() const {
  const TStokFiyatParamData& p = *FStokFiyatFilterData.ParamData;
  const bool by_variant = p.EsnekYapFiyatlandirilsin;
  QStringList script{"Begin"};
  if (p.StokKoduList)
    for (const QString& key : *p.StokKoduList) {
      // A key joins stock and variant. When variants are not priced, the variant half is left out
      // of the insert.
      QString stock, variant;
      AnahtarAyir(key, stock, variant);
      script << "INSERT INTO " + TempTableName() + " (STRINGVALUE" + (by_variant ? ",STRINGVALUE2" : "") +
                    " )  VALUES ( " + SQLQuotedStr(stock) + (by_variant ? ", " + SQLQuotedStr(variant) : "") +
                    " );";
    }
  if (const auto* units = p.OlcuBirimList())
    for (const auto& unit : *units)
      script << "INSERT INTO " + TempUnitTableName() + " (OLCUBR )  VALUES ( " +
                    QString::number(unit->SiraNo) + " );";
  if (const auto* currencies = p.DovizBirimList())
    for (const auto& currency : *currencies) {
      // The names come as lines such as "2=EUR". For SiraNo 2 the pattern ^2=.* finds that line
      // and not "12=...", and the text after the equals sign, EUR, is stored. With no such line
      // the name stays empty.
      QString name;
      if (p.DovizBirimStrList)
        name = p.DovizBirimStrList->value(p.DovizBirimStrList->indexOf(
            QRegularExpression("^" + QString::number(currency->SiraNo) + "=.*")));
      name = name.mid(name.indexOf('=') + 1);
      script << "INSERT INTO " + TempCurrencyTableName() + " (SIRA,ISIM )  VALUES ( " +
                    QString::number(currency->SiraNo) + ", " + SQLQuotedStr(name) + " );";
    }
  // Only the opening Begin is there, so nothing was chosen; a block without statements would be a
  // syntax error.
  if (script.size() == 1) return;
  script << "End;";
  ExecuteSQL(script.join("\r\n"));
}

// Fills the temporary tables first, because the text built here joins them when LoadRows runs it.
void TStokFiyatDataManager::PrepareQuery() {
  PrepareTempTables();
  FillTempTables();
  const TStokFiyatMas& header = *FStokFiyatFilterData.CurrStokFiyatMas;
  const bool by_variant = FStokFiyatFilterData.ParamData->EsnekYapFiyatlandirilsin;
  switch (header.RecState) {
    case lftDurumInactive:
      return;
    case lftDurumInsert:
      // With variants priced, the first part ends in UNION and needs the second behind it, which
      // also carries the ORDER BY for both.
      FRowSql = BuildSelectSQL(false) + (by_variant ? BuildSelectSQL(true) : QString());
      return;
    case lftDurumBrowse:
    case lftDurumEdit:
      FRowSql = BuildSelectSQL(false) +
                (header.DetayliFiyatKullanim() && by_variant ? BuildSelectSQL(true) : QString());
      return;
  }
}

// The text of the rows: every chosen stock crossed with every chosen unit and currency, with the list's
// current prices and those of the list before it. With variants priced, the first part gives the variant rows
// and the second the rows without variant.
QString TStokFiyatDataManager::BuildSelectSQL(bool second) const {
  const TStokFiyatParamData& p = *FStokFiyatFilterData.ParamData;
  const TStokFiyatMas& header = *FStokFiyatFilterData.CurrStokFiyatMas;
  // Three switches shape the text: detailed adds unit and currency to the match of price rows,
  // by_variant splits the query in two parts, and variants also requires that the installation has
  // variants at all.
  const bool detailed = p.DetayliFiyatListe, by_variant = p.EsnekYapFiyatlandirilsin;
  const bool variants = by_variant && GV().EsnekYapVarMi;
  const bool new_list = header.RecState == lftDurumInsert;
  const bool workflow = p.WorkFlow;
  const unsigned char type = header.ListeFiyatTipi;
  const bool copies = new_list && p.FiyatKaynakListedenGetir;

  // Gives a quoted date in every case: a date of zero or less becomes the workflow's start date in
  // a workflow and today otherwise.
  const auto literal = [&](TDateTime date) {
    const QString text = date > 0 ? DateToSQLStr(date) : QString();
    return SQLQuotedStr(!text.isEmpty() ? text : DateToSQLStr(workflow ? p.WFBasTar : Today()));
  };
  // Conditions are written with neutral aliases and fitted to a side here: for letter A,
  // "STOKFIATEKR.FIYATGRUBU = 'G1'" becomes "ASTOKFIATEKR.FIYATGRUBU = 'G1'". The letter X leaves
  // the condition as it is, for subqueries that have no side alias. A workflow gets no such
  // condition.
  const auto side_condition = [&](const QString& letter, QString condition) {
    if (workflow) return QString();
    if (letter == "X") return " AND " + condition;
    condition.replace("STOKFIATEKR.", letter + "STOKFIATEKR.").replace("ESKIFIAT.", letter + "ESKIFIAT.");
    return " AND (" + condition + ")";
  };
  // In a plain list the stock alone identifies a price row, so nothing is added. In a detailed
  // list unit and currency must agree too, and the variant: the first part wants the variant of
  // EM, the second a price row whose variant is empty.
  const auto row_match = [&](const QString& prices) {
    if (!detailed) return QString();
    QString match =
        " AND (OLCU.OLCUBR = " + prices + ".OLCUBR) AND (DOV.SIRA = " + prices + ".FIYATDOVIZTIPI) ";
    if (!variants) return match + "  AND (" + NullSafeEmpty(prices + ".YAPKOD") + ") ";
    if (!second) return match + "  AND (" + prices + ".YAPKOD = EM.YAPKOD) ";
    return match + "  AND ( " + NullSafeEmpty(prices + ".YAPKOD") + " )";
  };
  // Price rows are kept per business unit and branch beside those common to every branch (-1): the session's
  // branch sees its own row where it has one and the common row otherwise, never another branch's. So an
  // older list is saved back as the branch has it, and a new list starts from the prices the branch had.
  const QString unit = QString::number(GV().Isletme_Kodu), branch = QString::number(GV().Kavrel_Sube());
  // A common row gives way only to an own row of the same stock, side, start date and group. In a
  // detailed list row_match narrows that further, so a branch's own price in one currency does not
  // hide the common prices in the others.
  const auto own_or_common = [&](const QString& prices, const QString& group_of_list) {
    const QString own = prices + "OWN";
    return " AND ((" + prices + ".ISLETME_KODU = " + unit + " AND " + prices + ".SUBE_KODU = " + branch +
           ") OR (" + prices + ".SUBE_KODU = -1 AND NOT EXISTS (SELECT 1 FROM STOKFIATEKR " + own +
           " WHERE " + own + ".STOKKODU = " + prices + ".STOKKODU AND " + own + ".A_S = " + prices +
           ".A_S AND " + own + ".BASTAR = " + prices + ".BASTAR AND " +
           GroupCondition(own + ".", group_of_list) + row_match(own) + " AND " + own +
           ".ISLETME_KODU = " + unit + " AND " + own + ".SUBE_KODU = " + branch + "))) ";
  };
  // Computes the four prices inside the SELECT, so the rows arrive already changed. With a value
  // of 15, a price of 200 becomes 230 when raised by percentage or margin and 170 when lowered by
  // percentage.
  const auto calculated = [&](const QString& alias, const QString& letter) {
    QStringList columns;
    const QString v = Number(p.HesaplamaDeger);
    for (int n = 1; n <= 4; ++n) {
      const QString price = alias + ".FIYAT" + QString::number(n);
      QString expression;
      switch (p.HesaplamaTipi) {
        case fhtYuzdeArttir:
        case fhtKarMarji:
          expression = "(" + price + "+(" + price + "*" + v + "/100)) ";
          break;
        case fhtYuzdeAzalt:
          expression = "(" + price + "-(" + price + "*" + v + "/100)) ";
          break;
        case fhtCarpim:
          expression = "((" + price + "*" + v + ")) ";
          break;
        case fhtTutarArttir:
        // With an amount of 5 added, a first price of 100 becomes 105, while a second price of -10
        // stays -10 and is later read by LoadRows as a ratio of 10.
        case fhtTutarAzalt: {
          const QString sign = p.HesaplamaTipi == fhtTutarArttir ? "+" : "-";
          // A negative price 2 to 4 stands for a ratio, which an amount does not change.
          expression = n == 1 ? "((" + price + sign + v + ")) "
                              : "( CASE WHEN  (" + SQLIsNullFuncName() + "(" + price + ",0) < 0) THEN " +
                                    price + " ELSE (" + price + sign + v + ") END ) ";
          break;
        }
        case fhtSabit:
          expression = v + " ";
          break;
      }
      columns << expression + letter + "FIYAT" + QString::number(n) + ",";
    }
    return columns;
  };

  QStringList sql{
      "SELECT STSABIT.STOK_ADI AS STOK_ADI,STSABIT.GRUP_KODU AS GRUP_KODU,STSABIT.STOK_KODU AS STOK_KODU,",
      "OLCU_BR1,",
      "OLCU_BR2,",
      "OLCU_BR3,",
      "PAY_1,",
      "PAYDA_1,",
      "PAY2,",
      "PAYDA2,",
      "STBIRIM1.OLCUBIRIMI BS1,",
      "STBIRIM1.PAY BS1PAY,",
      "STBIRIM1.PAYDA BS1PAYDA,",
      "STBIRIM2.OLCUBIRIMI BS2,",
      "STBIRIM2.PAY BS2PAY,",
      "STBIRIM2.PAYDA BS2PAYDA,"};
  // The aliases of one side's joined tables. Purchase and sale prices can stand in the same
  // record, so each side's columns get its letter in front, which lets LoadRows read both with the
  // same code.
  struct SideNames {
    QString letter, prices, old, max, stock, group;
    bool present;
  };
  const std::array<SideNames, 2> sides = {SideNames{"A", "ASTOKFIATEKR", "AESKIFIAT", "AMAXTAR", "ASTKKOD",
                                                    "AFYTGRUBU", type == lftAlis || type == lftAlisSatis},
                                          SideNames{"S", "SSTOKFIATEKR", "SESKIFIAT", "SMAXTAR", "SSTKKOD",
                                                    "SFYTGRUBU", type == lftSatis || type == lftAlisSatis}};
  for (const SideNames& s : sides) {
    if (!s.present) continue;
    sql << s.prices + ".A_S AS " + s.letter + "A_S,";
    if (p.FiyatlarDegistirilsin)
      sql << calculated(s.prices, s.letter);
    else
      for (int n = 1; n <= 4; ++n)
        sql << s.prices + ".FIYAT" + QString::number(n) + " AS " + s.letter + "FIYAT" + QString::number(n) +
                   ",";
    sql << s.prices + ".BITTAR AS " + s.letter + "BITTAR,"
        << s.prices + ".FIYATDOVIZTIPI AS " + s.letter + "FIYATDOVIZTIPI,"
        << s.prices + ".FIYATGRUBU AS " + s.letter + "FIYATGRUBU,"
        << s.prices + ".KAYITKULLID AS " + s.letter + "KAYITKULLID,"
        << s.prices + ".DEGISIKLIKKULLID AS " + s.letter + "DEGISIKLIKKULLID ,";
    if (new_list)
      sql << s.prices + ".ISLETME_KODU AS " + s.letter + "ISLETME_KODU,"
          << s.prices + ".SUBE_KODU AS " + s.letter + "SUBE_KODU,"
          << s.prices + ".KAYIT_SUBE_KODU AS " + s.letter + "KAYIT_SUBE_KODU ,";
    // The preceding list's prices come out as AF1 to AF4 or SF1 to SF4 and end up in the row's
    // EFiyat.
    for (int n = 1; n <= 4; ++n)
      sql << s.old + ".FIYAT" + QString::number(n) + " AS " + s.letter + "F" + QString::number(n) + ",";
    sql << s.old + ".FIYATDOVIZTIPI AS E" + s.letter + "FIYATDOVIZTIPI,";
  }
  // The pieces before this end in a comma and the ones after begin with one; the constant closes
  // the gap whichever sides are present.
  sql << "1";
  if (workflow)
    sql << ", " + p.WFTblName + ".BASTAR," << p.WFTblName + ".BITTAR," << p.WFTblName + ".ONAYNUM";
  if (detailed && variants)
    sql << ",EM.YAPKOD,"
        << SQLOwnerPrefix() + "KSF_YAPACIK( " + SQLIsNullFuncName() + "(EM.YAPKOD, '')," +
               SQLQuotedStr(QString(GV().EsnekAcikTipi)) + ", EM.YAPACIK ) YAPACIK";
  if (detailed) sql << ",OLCU.OLCUBR";
  sql << ",DOV.SIRA," << "DOV.ISIM ISIM";
  sql << "FROM STSABIT " << "INNER JOIN TBLSTSABITEK STSABITEK  ON (STSABIT.STOK_KODU = STSABITEK.STOK_KODU)"
      << "LEFT OUTER JOIN TBLSTBIRIM STBIRIM1  ON (STSABITEK.I_YEDEK1 = STBIRIM1.INCKEYNO)"
      << "LEFT OUTER JOIN TBLSTBIRIM STBIRIM2  ON (STSABITEK.L_YEDEK1 = STBIRIM2.INCKEYNO)";
  // Joining on 1=1 crosses the stocks with the chosen units and currencies: 10 stocks, 2 units and
  // 3 currencies give 60 records. The outer join keeps a stock even if one of these tables is
  // empty.
  if (detailed) sql << "LEFT OUTER JOIN " + TempUnitTableName() + " OLCU ON (1=1)";
  sql << "LEFT OUTER JOIN " + TempCurrencyTableName() + " DOV ON (1=1)";
  if (detailed && variants)
    sql << "LEFT OUTER JOIN ESNYAPMAS EM ON ((EM.YPLNDRSTOKKOD=STSABIT.STOK_KODU) AND (STSABIT.YAPILANDIR = "
           "'E'))";
  // Without a choice of stocks no restriction is added. With variants priced, a key that names a
  // variant is served by the first part and a key without one by the second.
  if (p.StokKoduList && !p.StokKoduList->isEmpty()) {
    const QString keys = TempTableName();
    if (by_variant && !second)
      sql << "INNER JOIN " + keys + " ON (STSABIT.STOK_KODU = " + keys +
                 ".STRINGVALUE AND EM.YAPKOD = " + keys + ".STRINGVALUE2) ";
    else if (by_variant)
      sql << "INNER JOIN " + keys + " ON (STSABIT.STOK_KODU = " + keys + ".STRINGVALUE AND " +
                 NullSafeEmpty(keys + ".STRINGVALUE2") + ") ";
    else
      sql << "INNER JOIN " + keys + " ON (STSABIT.STOK_KODU = " + keys + ".STRINGVALUE) ";
  }
  const QString group = header.FiyatGrup;
  for (const SideNames& s : sides) {
    if (!s.present) continue;
    const QString quoted = SQLQuotedStr(s.letter);
    // In a workflow the preceding price is that of the latest start date among rows with ONAYTIPI
    // 'A' for the same stock and group, with no limit from the header's date.
    if (workflow) {
      sql << "LEFT OUTER JOIN STOKFIATEKR " + s.prices + " ON ((STSABIT.STOK_KODU=" + s.prices +
                 ".STOKKODU " + row_match(s.prices) + ") AND (" + s.prices + ".A_S = " + quoted + "))";
      sql << "LEFT OUTER JOIN ( SELECT STOKKODU " + s.stock + ", MAX(BASTAR) MAXBASTAR, FIYATGRUBU " +
                 s.group + " FROM STOKFIATEKR WHERE A_S=" + quoted +
                 " AND ONAYTIPI='A' GROUP BY STOKKODU,FIYATGRUBU) " + s.max + " ON ((" + s.stock +
                 " = STSABIT.STOK_KODU) AND (" + s.group + "=" + s.prices + ".FIYATGRUBU))";
      sql << "LEFT OUTER JOIN STOKFIATEKR " + s.old + " ON ((STSABIT.STOK_KODU=" + s.old + ".STOKKODU " +
                 row_match(s.old) + ") AND (" + s.old + ".A_S = " + quoted + ") AND (" + s.old +
                 ".BASTAR =" + s.max + ".MAXBASTAR) AND (" + s.old + ".FIYATGRUBU=" + s.prices +
                 ".FIYATGRUBU))";
      continue;
    }
    // Finds the latest start date strictly before this list's own. For a list starting on 1 June,
    // with earlier ones on 1 March and 1 May, it gives 1 May. The date is taken per stock, not per
    // unit or currency.
    sql << "LEFT OUTER JOIN ( SELECT STOKKODU " + s.stock +
               ", MAX(BASTAR) MAXBASTAR FROM STOKFIATEKR WHERE A_S =" + quoted + " AND BASTAR < " +
               literal(header.BasTar) + side_condition("X", GroupCondition(" ", group)) +
               " AND ((ISLETME_KODU = " + unit + " AND SUBE_KODU = " + branch + ") OR SUBE_KODU = -1)" +
               " GROUP BY STOKKODU) " + s.max + " ON  (" + s.stock + " = STSABIT.STOK_KODU)";
    // Both sides copy from this one source side, so sale prices can be started from purchase
    // prices.
    const QString source =
        SQLQuotedStr(TListeFiyatTypeHelper::GetFiyatTipiChr(p.KaynakAlinacakFiyat, false, false));
    // A detailed list finds its price rows by list code. A plain one finds them by start date and
    // group, which can match a common row and a branch's own, so there own_or_common has to pick
    // one.
    if (copies && detailed)
      sql << "LEFT OUTER JOIN STOKFIATEKR " + s.prices + " ON ((STSABIT.STOK_KODU=" + s.prices +
                 ".STOKKODU " + row_match(s.prices) + ") AND (" + s.prices + ".A_S = " + source + ") AND (" +
                 s.prices + ".FIYATLISTEKODU =" + SQLQuotedStr(p.KaynakFiyatListeKodu) + ") )";
    else if (copies)
      sql << "LEFT OUTER JOIN STOKFIATEKR " + s.prices + " ON ((STSABIT.STOK_KODU=" + s.prices +
                 ".STOKKODU) AND (" + s.prices + ".A_S = " + source + ") AND (" + s.prices +
                 ".BASTAR =" + literal(p.KaynakFiyatBasTar) + ") " +
                 side_condition(s.letter, GroupCondition("STOKFIATEKR.", p.KaynakFiyatGrup)) +
                 own_or_common(s.prices, p.KaynakFiyatGrup) + ")";
    else if (detailed)
      sql << "LEFT OUTER JOIN STOKFIATEKR " + s.prices + " ON ((STSABIT.STOK_KODU=" + s.prices +
                 ".STOKKODU " + row_match(s.prices) + ") AND (" + s.prices + ".A_S = " + quoted + ") AND (" +
                 s.prices + ".FIYATLISTEKODU =" + SQLQuotedStr(header.FiyatListeKodu) + ") " +
                 side_condition(s.letter, GroupCondition("STOKFIATEKR.", group)) + ")";
    else
      sql << "LEFT OUTER JOIN STOKFIATEKR " + s.prices + " ON ((STSABIT.STOK_KODU=" + s.prices +
                 ".STOKKODU) AND (" + s.prices + ".A_S = " + quoted + ") AND (" + s.prices +
                 ".BASTAR =" + literal(header.BasTar) + ") " +
                 side_condition(s.letter, GroupCondition("STOKFIATEKR.", group)) +
                 own_or_common(s.prices, group) + ")";
    sql << "LEFT OUTER JOIN STOKFIATEKR " + s.old + " ON ((STSABIT.STOK_KODU=" + s.old + ".STOKKODU " +
               row_match(s.old) + ") AND (" + s.old + ".A_S = " + quoted + ") AND (" + s.old +
               ".BASTAR =" + s.max + ".MAXBASTAR) " +
               side_condition(s.letter, GroupCondition("ESKIFIAT.", group)) + own_or_common(s.old, group) +
               ")";
  }
  if (Session().WorkPlaceVarMi) {
    const QString waiting =
        "( SELECT TBLSTOKFIAT.INCKEYNO FROM TBLSTOKFIAT  LEFT OUTER JOIN (SELECT * FROM "
        "WORKFLOWTRA WHERE DURUMU='B'  AND KULLANICINO=" +
        QString::number(Session().Kavrel_User) +
        ") XWFTRA ON (TBLSTOKFIAT.ONAYNUM = XWFTRA.ONAYNUMARASI)  WHERE TBLSTOKFIAT.ONAYTIPI IN "
        "('U','I')  AND XWFTRA.KULLANICINO IS NOT NULL )";
    if (workflow) {
      sql << "LEFT OUTER JOIN TBLWORKFLOWTRA AWORKFLOWTRA ON (AWORKFLOWTRA.ONAYNUMARASI=" + p.WFTblName +
                 ".ONAYNUM)"
          << "WHERE" << p.WFTblName + ".ONAYTIPI IN ('U','I')" << "AND " + p.WFTblName + ".INCKEYNO IN "
          << waiting;
    } else {
      // Outside a workflow, a stock with such an open record in this group is left out unless the
      // record is among the user's own. A stock without one finds no match in the outer join, and
      // the IS NULL test lets it through.
      const QString sides_of = type == lftAlis ? "A_S='A' AND " : type == lftSatis ? "A_S='S' AND " : " ";
      sql << "LEFT OUTER JOIN (SELECT * FROM TBLSTOKFIAT WHERE " + sides_of + GroupCondition(" ", group) +
                 " AND ONAYTIPI IN ('U','I')) AWORKFLOW ON (AWORKFLOW.STOKKODU=STSABIT.STOK_KODU)"
          << "WHERE"
          << " ((AWORKFLOW.ONAYTIPI IS NULL) OR (AWORKFLOW.ONAYTIPI='A') OR "
          << " (AWORKFLOW.ONAYTIPI IN ('U','I')"
          << "AND AWORKFLOW.INCKEYNO IN " << waiting + "))";
    }
  }
  // An ORDER BY belongs to the whole union, so it may stand only after the last part.
  if (!by_variant || second)
    sql << QString("ORDER BY STOK_KODU ASC") + (detailed && variants ? ",YAPKOD ASC" : "");
  else
    sql << " UNION ";
  return TXQuery::SQLWithNoLock(sql.join("\r\n")) + (by_variant && !second ? "\r\n" : "");
}

// Turns the records into rows. Which columns exist depends on how the query was built, so the
// variant and unit columns are looked for before they are read.
void TStokFiyatDataManager::LoadRows() {
  const TStokFiyatParamData& p = *FStokFiyatFilterData.ParamData;
  const bool detailed = p.DetayliFiyatListe;
  const unsigned char type = FStokFiyatFilterData.CurrStokFiyatMas->ListeFiyatTipi;
  try {
    TXQuery rows(FRowSql);
    const bool has_variant = rows.FindField("YAPKOD") != nullptr;
    const bool has_unit = rows.FindField("OLCUBR") != nullptr;
    for (const auto& record : rows) {
      const QString stock = record["STOK_KODU"].AsString();
      const QString variant = detailed && (p.EsnekYapFiyatlandirilsin || has_variant) && has_variant
                                  ? record["YAPKOD"].AsString()
                                  : QString();
      // A plain list has no unit column, and its rows count as being in the first unit.
      const int unit = detailed && has_unit ? record["OLCUBR"].AsInteger() : 1;
      const int currency = record["SIRA"].AsInteger();
      const QString key = StokSiraAnahtari(stock, variant, currency, unit);
      // The joins can return the same stock, variant, currency and unit more than once. The first
      // record makes the row; later ones add only to the variant index.
      if (!Find(key)) {
        auto row = std::make_unique<TStokData>();
        row->StokKodu = stock;
        row->StokAd = KodKiyasla(stock, kConfigurationCode) == 0 ? GetMessageText(msg::kConfigurationStock)
                                                                 : record["STOK_ADI"].AsString();
        if (detailed) {
          if (!variant.isEmpty()) {
            row->YapKod = variant;
            row->YapAcik = record["YAPACIK"].AsString();
          }
          const std::array<QString, 5> names = {record["OLCU_BR1"].AsString(), record["OLCU_BR2"].AsString(),
                                                record["OLCU_BR3"].AsString(), record["BS1"].AsString(),
                                                record["BS2"].AsString()};
          // The pairs run parallel to the five names above. The first unit is the base with a
          // ratio of 1 to 1, so its pair is blank and never read.
          const std::array<std::pair<const char*, const char*>, 5> ratios = {std::pair{"", ""},
                                                                             {"PAY_1", "PAYDA_1"},
                                                                             {"PAY2", "PAYDA2"},
                                                                             {"BS1PAY", "BS1PAYDA"},
                                                                             {"BS2PAY", "BS2PAYDA"}};
          const bool no_names = std::ranges::all_of(names, &QString::isEmpty);
          // The cross join offers every chosen unit for every stock, so units the stock lacks are
          // skipped here. With names for units 1 and 2 only, units 3 to 5 are dropped. Unit 1 is
          // kept without a name if all five are empty, so that such a stock can still be priced.
          if (unit < 1 || unit > 5 || (names[unit - 1].isEmpty() && !(unit == 1 && no_names))) continue;
          row->OlcuBrSt = names[unit - 1];
          row->OlcuPay = unit == 1 ? 1 : record[ratios[unit - 1].first].AsFloat();
          row->OlcuPayda = unit == 1 ? 1 : record[ratios[unit - 1].second].AsFloat();
          row->OlcuBr = unit;
        }
        row->DovTip = currency;
        row->DovIsim = record["ISIM"].AsString();
        if (p.WorkFlow) {
          row->WFDurum = "B";
          row->WFOnayNumarasi = QString::number(record["ONAYNUM"].AsInteger());
        }
        // A stored price 2 to 4 below zero is a ratio with its sign turned: -12.5 in the second
        // price is passed to SetOran as 12.5. The first price is taken as it stands.
        const auto read = [&](TStokData::Side& side, const QString& letter) {
          side.Fiyat[0] = record[letter + "FIYAT1"].AsFloat();
          for (int n = 2; n <= 4; ++n) {
            const double price = record[letter + "FIYAT" + QString::number(n)].AsFloat();
            if (price < 0)
              row->SetOran(side, n, -price);
            else
              side.Fiyat[n - 1] = price;
          }
          side.FiyatGrubu = record[letter + "FIYATGRUBU"].AsString();
          side.BitisTarih = record[letter + "BITTAR"].AsDateTime();
          for (int n = 1; n <= 4; ++n)
            side.EFiyat[n - 1] = record[letter + "F" + QString::number(n)].AsFloat();
        };
        // The query holds columns just for the sides of this list, so a side that is absent must
        // not be read.
        if (type == lftAlis || type == lftAlisSatis) read(row->Alis, "A");
        if (type == lftSatis || type == lftAlisSatis) read(row->Satis, "S");
        row->Key = key;
        // The SELECT has already recalculated these prices, so they differ from the stored ones
        // and the row is marked.
        if (p.FiyatlarDegistirilsin) row->MarkChanged();
        AddRow(std::move(row));
      }
      if (detailed && (p.EsnekYapFiyatlandirilsin || has_variant))
        FYapKodMemDict->Add(
            {stock}, std::make_unique<TYapKodItem>(TYapKodItem{StokAnahtari(stock, variant), stock, variant,
                                                               record["YAPACIK"].AsString()}));
    }
  } catch (const EAbort&) {
    // An abort goes on to the caller without a message; it has its own handler so that the general
    // one below does not show it.
    throw;
  } catch (const Exception& error) {
    // Rows added before the failure stay in the list, and Calistir carries on with the places to
    // save.
    ShowMesaj(error.Message(), mkError);
  }
}

// Leaves the list empty unless the header is being edited or inserted. An edit names each chosen
// branch; an insert shortens a fully chosen business unit to -1.
void TStokFiyatDataManager::BuildIsletmeSubeKodList() {
  FIsletmeSubeKodList.clear();
  const TStokFiyatMas& header = *FStokFiyatFilterData.CurrStokFiyatMas;
  if (!FSubeDataManager) return;
  const auto pair = [this](int unit, int branch) {
    FIsletmeSubeKodList << QString::number(unit) + '=' + QString::number(branch);
  };
  if (header.RecState == lftDurumEdit) {
    for (const auto& unit : FSubeDataManager->IsletmeList())
      for (const TSubeSecimData* branch : unit->SubeDataList)
        if (branch->Secim) pair(unit->IsletmeKodu, branch->SubeKodu);
    return;
  }
  if (header.RecState != lftDurumInsert) return;
  const QStringList& without = FSubeDataManager->IsletmeSubeDetaysizList();
  bool every = true;
  for (const auto& unit : FSubeDataManager->IsletmeList()) {
    // A business unit without branches counts as fully selected, since all_of is true for an empty
    // list.
    unit->AllSelected =
        std::ranges::all_of(unit->SubeDataList, [](const TSubeSecimData* b) { return b->Secim; });
    every = every && unit->AllSelected;
    if (unit->AllSelected && !without.isEmpty()) {
      // The equals sign belongs to the prefix, so business unit 1 does not match a line of unit
      // 12. A single line for the unit is enough to stop it from being written as a whole.
      const QString name = QString::number(unit->IsletmeKodu) + '=';
      unit->AllSelected =
          std::ranges::none_of(without, [&](const QString& line) { return line.startsWith(name); });
    }
  }
  // Everything is chosen and nothing is excepted, so one pair can stand for all: "-1=-1" at the
  // head office of a holding, or the session's business unit with -1 at the head office of a
  // single company and with the session's branch elsewhere.
  if (every && without.isEmpty()) {
    if (!GV().HoldingMi())
      pair(GV().Isletme_Kodu, GV().MerkezMi ? -1 : GV().Kavrel_Sube());
    else if (GV().MerkezMi)
      pair(-1, -1);
    return;
  }
  // With every branch of unit 1 chosen and only branch 5 of unit 2, the result is "1=-1" and
  // "2=5".
  for (const auto& unit : FSubeDataManager->IsletmeList()) {
    if (unit->AllSelected) {
      pair(unit->IsletmeKodu, -1);
      continue;
    }
    for (const TSubeSecimData* branch : unit->SubeDataList)
      if (branch->Secim) pair(unit->IsletmeKodu, branch->SubeKodu);
  }
}
