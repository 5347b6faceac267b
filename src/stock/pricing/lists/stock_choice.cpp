/*
 * Builds one SELECT over the stock cards from the search parameters, reads it into rows and serves
 * those rows to a grid by record and column. Calistir drives it: it takes the text from
 * BuildStokSQL, drops the old rows and adds one TStokSecimData per record. FStokList owns the
 * rows, while FStokDictionary points into them by key. ExistingListChoice and SourceListChoice
 * steer both the SQL and the reading, so the parameters must not change between the two.
 */
#include "stock/pricing/lists/stock_choice.h"

#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/versions.h"
#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"
#include "stock/pricing/lists/price_list_data.h"

namespace {

constexpr int kYes = -1558;
constexpr int kNo = -1559;

// Decides both the join to the variants and the sorting by YAPKOD, which must go together.
bool DetailedWithVariants() { return GV().Detay_Fiyat_Listesi && GV().EsnekYapVarMi; }

// The inner SELECT is grouped by stock, so the join cannot multiply a card that has several prices
// in the list. INNER JOIN drops cards outside the list; LEFT OUTER JOIN keeps them with a null
// MF.STOKKODU, which BuildStokSQL turns into STOK_SECIM 0.
QString ListJoin(const QString& code, bool only_its_stocks) {
  return QString(only_its_stocks ? "INNER JOIN" : "LEFT OUTER JOIN") +
         " (SELECT STOKFIAT.STOKKODU FROM STOKFIAT WHERE FIYATLISTEKODU = " + SQLQuotedStr(code) +
         " GROUP BY STOKFIAT.STOKKODU) MF ON (MF.STOKKODU=STSABIT.STOK_KODU)";
}

QString YesNo(bool value) { return GetMessageText(value ? kYes : kNo); }

}  // namespace

bool TStokDataManager::ExistingListChoice() const {
  const TStokFiyatMas* header = FStokSecimParams.CurrStokFiyatMas;
  return IsVersionAtLeast(9, 0, 30) && header &&
         (header->RecState == lftDurumBrowse || header->RecState == lftDurumEdit);
}

// Asks for a list being inserted, where ExistingListChoice asks for one being browsed or edited.
// The two therefore exclude each other, and the alias MF is joined at most once.
bool TStokDataManager::SourceListChoice() const {
  const TStokFiyatMas* header = FStokSecimParams.CurrStokFiyatMas;
  return IsVersionAtLeast(9, 0, 34) && header && header->RecState == lftDurumInsert &&
         FStokSecimParams.FiyatKaynakListdenGetir && !FStokSecimParams.KaynakFiyatListeKod.isEmpty();
}

QString TStokDataManager::BuildStokSQL() const {
  const TStokSecimParams& p = FStokSecimParams;
  const bool existing = ExistingListChoice(), source = SourceListChoice();
  // The pieces are appended in the order of the SQL clauses and joined by line breaks, which also
  // separate pieces that have no blank at their edge.
  QStringList sql{
      "SELECT STSABIT.STOK_KODU,STSABIT.STOK_ADI,STSABIT.GRUP_KODU,STSABIT.KOD_1,STSABIT.KOD_2,STSABIT.KOD_3,"
      "STSABIT.KOD_4,STSABIT.KOD_5,STSABIT.OLCU_BR1,STSABIT.OLCU_BR2,STSABIT.OLCU_BR3,STSABIT.PAY_1,"
      "STSABIT.PAYDA_1,STSABIT.PAY2,STSABIT.PAYDA2,STBIRIM1.OLCUBIRIMI BS1,STBIRIM1.PAY "
      "BS1PAY,STBIRIM1.PAYDA "
      "BS1PAYDA,STBIRIM2.OLCUBIRIMI BS2,STBIRIM2.PAY BS2PAY,STBIRIM2.PAYDA BS2PAYDA,STSABIT.YAPILANDIR "
      "YAPILANDIR,STSABIT.ALIS_DOV_TIP,STSABIT.SAT_DOV_TIP,CASE WHEN SF.STOKKODU IS NOT NULL THEN 1 ELSE 0 "
      "END "
      "AS FIYAT_TANIMLI"};
  if (existing || source) sql << ", CASE WHEN MF.STOKKODU IS NOT NULL THEN 1 ELSE 0 END AS STOK_SECIM";
  // YAPKOD and YAPACIK are selected whenever Detay_Fiyat_Listesi is on, as empty texts if there
  // are no variants, because Calistir reads both columns under that same condition.
  if (GV().Detay_Fiyat_Listesi) {
    if (GV().EsnekYapVarMi)
      sql << " , EM.YAPKOD , " + SQLOwnerPrefix() + "KSF_YAPACIK(EM.YAPKOD," +
                 SQLQuotedStr(QString(p.YapKodKullanimSekli)) + ",EM.YAPACIK) YAPACIK";
    else
      sql << ", '' YAPKOD,  ''  YAPACIK ";
  }
  sql << " FROM STSABIT";
  if (!p.SaticiKodu.isEmpty()) {
    const QString code = SQLQuotedStr(p.SaticiKodu);
    sql << "INNER JOIN CARISTOK CS ON ((STSABIT.STOK_KODU=CS.STOK_KODU AND STSABIT.SATICI_KODU=" + code +
               " AND CARI_KOD IS NULL) OR (STSABIT.STOK_KODU=CS.STOK_KODU AND (STSABIT.SATICI_KODU IS NULL "
               "OR "
               "STSABIT.SATICI_KODU<>" +
               code + ") AND CARI_KOD=" + code + "))";
  }
  // The totals table is joined if either the condition or the order needs its columns. With an
  // order alone it serves the ORDER BY, though cards without a totals row drop out as well.
  if (!p.IleriKisitStr.isEmpty())
    sql << "INNER JOIN STOKANATOPLAM ON ((STSABIT.STOK_KODU = STOKANATOPLAM.STOK_KODU) AND (" +
               p.IleriKisitStr + "))";
  else if (!p.IleriKisitOrderStr.isEmpty())
    sql << "INNER JOIN STOKANATOPLAM ON (STSABIT.STOK_KODU = STOKANATOPLAM.STOK_KODU) ";
  // An inner join, so a card without a STSABITEK row is not listed. That row also holds the keys
  // of the two units joined below, which may be missing.
  sql << "INNER JOIN STSABITEK ON STSABITEK.STOK_KODU=STSABIT.STOK_KODU ";
  // Gives a configurable card one row per variant. Other cards, and configurable ones without
  // variants, keep a single row with a null YAPKOD.
  if (DetailedWithVariants())
    sql << "LEFT JOIN ESNYAPMAS EM ON (STSABIT.YAPILANDIR='E' AND EM.YPLNDRSTOKKOD=STSABIT.STOK_KODU) ";
  sql << "LEFT OUTER JOIN TBLSTBIRIM STBIRIM1  ON (STSABITEK.I_YEDEK1 = STBIRIM1.INCKEYNO)"
      << "LEFT OUTER JOIN TBLSTBIRIM STBIRIM2  ON (STSABITEK.L_YEDEK1 = STBIRIM2.INCKEYNO)"
      << "LEFT OUTER JOIN (SELECT STOKFIAT.STOKKODU FROM STOKFIAT GROUP BY STOKFIAT.STOKKODU) SF ON "
         "(SF.STOKKODU=STSABIT.STOK_KODU)";
  if (existing) sql << ListJoin(p.CurrStokFiyatMas->FiyatListeKodu, p.SadeceFiyatListesindekiStoklariGetir);
  if (source) sql << ListJoin(p.KaynakFiyatListeKod, p.SadeceFiyatListesindekiStoklariGetir);
  // Always true, so that each filter after it can simply begin with AND.
  sql << "WHERE (1=1)";
  if (!p.IleriKisitStr.isEmpty())
    sql << "AND (STSABIT.STOK_KODU IN (SELECT STOK_KODU FROM STOKANA WHERE " + p.IleriKisitStr + ") )";
  if (!p.FiyatKodu.isEmpty()) sql << "AND (STSABIT.FIYATKODU = " + SQLQuotedStr(p.FiyatKodu) + ") ";
  if (!p.SaticiKodu.isEmpty()) sql << "AND (STSABIT.SATICI_KODU = " + SQLQuotedStr(p.SaticiKodu) + ") ";
  // The caller's order replaces the default one entirely; nothing is added to it.
  if (!p.IleriKisitOrderStr.isEmpty())
    sql << "ORDER BY " + p.IleriKisitOrderStr;
  else
    sql << QString("ORDER BY STOK_KODU ASC") + (DetailedWithVariants() ? ",YAPKOD ASC" : "");
  return TXQuery::SQLWithNoLock(sql.join("\r\n"));
}

void TStokDataManager::Cleanup() {
  // The dictionary holds plain pointers into the list, so it is emptied before the rows they point
  // to are destroyed.
  FStokDictionary.clear();
  FStokList.clear();
}

void TStokDataManager::Calistir() {
  const QString sql = BuildStokSQL();
  // From here on, pointers obtained earlier through Find or StokList are dead.
  Cleanup();
  const bool chosen_by_list = ExistingListChoice() || SourceListChoice();
  TXQuery rows(sql);
  for (const auto& row : rows) {
    auto stock = std::make_unique<TStokSecimData>();
    // STOK_SECIM is in the result only when a list decides the choice. Without such a list every
    // row starts as chosen.
    stock->Secim = chosen_by_list ? row["STOK_SECIM"].AsInteger() == 1 : true;
    stock->StokKodu = row["STOK_KODU"].AsString();
    stock->StokAd = row["STOK_ADI"].AsString();
    stock->GrupKodu = row["GRUP_KODU"].AsString();
    for (int i = 0; i < 5; ++i) stock->Kod[i] = row["KOD_" + QString::number(i + 1)].AsString();
    stock->OlcuBr1 = row["OLCU_BR1"].AsString();
    stock->OlcuBr2 = row["OLCU_BR2"].AsString();
    stock->OlcuBr3 = row["OLCU_BR3"].AsString();
    stock->PAY_1 = row["PAY_1"].AsFloat();
    stock->PAYDA_1 = row["PAYDA_1"].AsFloat();
    stock->PAY_2 = row["PAY2"].AsFloat();
    stock->PAYDA_2 = row["PAYDA2"].AsFloat();
    stock->Bs1 = row["BS1"].AsString();
    stock->Bs2 = row["BS2"].AsString();
    stock->BS1_PAY_1 = row["BS1PAY"].AsFloat();
    stock->BS1_PAYDA_1 = row["BS1PAYDA"].AsFloat();
    stock->BS2_PAY_2 = row["BS2PAY"].AsFloat();
    stock->BS2_PAYDA_2 = row["BS2PAYDA"].AsFloat();
    // An empty YAPILANDIR counts as 'H'. The test comes first because front() must not be called
    // on an empty string.
    const QString configurable = row["YAPILANDIR"].AsString();
    stock->Yapilandirilsin = (configurable.isEmpty() ? u'H' : configurable.front()) == u'E';
    stock->FiyatTanim = row["FIYAT_TANIMLI"].AsInteger() == 1;
    stock->AlisDovizTipi = row["ALIS_DOV_TIP"].AsInteger();
    stock->SatisDovizTipi = row["SAT_DOV_TIP"].AsInteger();
    if (GV().Detay_Fiyat_Listesi) {
      stock->YapKod = row["YAPKOD"].AsString();
      stock->YapAcik = row["YAPACIK"].AsString();
    }
    // Keeps the first row of a key; a later duplicate stays in the list but Find does not reach
    // it. This must come before the move below, which empties stock. The pointer itself stays good
    // as the vector grows, since only the unique_ptr moves and not the row.
    FStokDictionary.try_emplace(StokAnahtari(stock->StokKodu, stock->YapKod), stock.get());
    FStokList.push_back(std::move(stock));
  }
}

TStokSecimData* TStokDataManager::Find(const QString& key) const {
  // The key must have the form StokAnahtari gives for a stock code and a variant code. An unknown
  // key yields null.
  const auto found = FStokDictionary.find(key);
  return found == FStokDictionary.end() ? nullptr : found->second;
}

bool TStokDataManager::StokSecim() const {
  return std::ranges::any_of(FStokList, [](const auto& row) { return row->Secim; });
}

QVariant StokDataValue(const std::vector<std::unique_ptr<TStokSecimData>>& rows, int record, int column) {
  // A record outside the list gives an invalid QVariant, as does an unknown column below.
  if (record < 0 || record >= int(rows.size())) return {};
  const TStokSecimData& row = *rows[record];
  switch (column) {
    case 0:
      return row.Secim;
    case 1:
      return row.StokKodu;
    case 2:
      return row.StokAd;
    case 3:
      return row.YapKod;
    case 4:
      return row.YapAcik;
    case 5:
      return YesNo(row.Yapilandirilsin);
    case 6:
      return YesNo(row.FiyatTanim);
    case 7:
      return row.FiyatKodu;
    case 8:
      return row.SaticiKodu;
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
      // Columns 9 to 13 are codes 1 to 5: column 11 gives Kod[2], which is code 3.
      return row.Kod[column - 9];
    case 14:
      return row.GrupKodu;
    case 15:
      return YesNo(row.AlisDovizTipi != 0);
    case 16:
      return YesNo(row.SatisDovizTipi != 0);
    default:
      return {};
  }
}

void SetStokDataValue(std::vector<std::unique_ptr<TStokSecimData>>& rows, int record, int column,
                      const QVariant& value) {
  // Writes to other columns or to records outside the list are silently ignored.
  if (record < 0 || record >= int(rows.size()) || column != 0) return;
  rows[record]->Secim = value.toBool();
}
