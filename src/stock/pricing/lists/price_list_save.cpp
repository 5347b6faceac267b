#include "core/baselib/sql_dialect.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "stock/pricing/lists/price_list_manager.h"

namespace {

// A block holds at most so many statements more than this.
constexpr int kStatementsPerBlock = 10'000;

QString Variable() { return IsOracle() ? "XFIYAT_INCKEYNO" : "@FIYAT_INCKEYNO"; }

QString DateLiteral(TDateTime date) {
  const QString text = date == kNoPriceListDate || date <= 0 ? QString() : DateToSQLStr(date);
  return text.isEmpty() ? QString("NULL") : SQLQuotedStr(text);
}

QString Today_() { return SQLQuotedStr(DateToSQLStr(Today())); }

QString Sides(unsigned char type) { return type == lftAlis ? "'A'" : type == lftSatis ? "'S'" : "'A','S'"; }

// The rows of a list by its header: the code of a detailed one, the dates and group of an older one.
QString HeaderCondition(const TStokFiyatMas& header) {
  if (header.DetayliFiyatKullanim())
    return " WHERE  FIYATLISTEKODU = " + SQLQuotedStr(header.FiyatListeKodu) + " AND A_S IN(" +
           Sides(header.ListeFiyatTipi) + ")";
  const QString end = header.BitTar == kNoPriceListDate ? QString(" AND BITTAR IS NULL ")
                                                        : " AND BITTAR = " + DateLiteral(header.BitTar);
  const QString group = header.FiyatGrup.isEmpty() ? QString(" FIYATGRUBU IS NULL ")
                                                   : " FIYATGRUBU = " + SQLQuotedStr(header.FiyatGrup);
  return " WHERE  BASTAR = " + DateLiteral(header.BasTar) + end + " AND " + group + " AND A_S IN(" +
         Sides(header.ListeFiyatTipi) + ")";
}

}  // namespace

QString TStokFiyatDataManager::BuildUpsertSQL(QChar side, const QString& stock, int currency, int unit,
                                              const std::array<double, 4>& prices,
                                              const QString& variant) const {
  const TStokFiyatMas& header = *FStokFiyatFilterData.CurrStokFiyatMas;
  const bool detailed = GV().Detay_Fiyat_Listesi;
  QString where = " WHERE STOKKODU = " + SQLQuotedStr(stock) + " AND A_S = " + SQLQuotedStr(QString(side));
  where += currency < 1 ? QString(" AND FIYATDOVIZTIPI = 0")
                        : " AND FIYATDOVIZTIPI = " + QString::number(currency);
  if (detailed) {
    if (!header.FiyatListeKodu.isEmpty())
      where += " AND FIYATLISTEKODU = " + SQLQuotedStr(header.FiyatListeKodu);
    where += unit < 2 ? QString(" AND OLCUBR = 1") : " AND OLCUBR = " + QString::number(unit);
    where += variant.isEmpty() ? QString(" AND YAPKOD IS NULL") : " AND YAPKOD = " + SQLQuotedStr(variant);
  } else {
    where += " AND BASTAR = " + DateLiteral(header.BasTar);
    where += header.BitTar == kNoPriceListDate ? QString(" AND BITTAR IS NULL")
                                               : " AND BITTAR = " + DateLiteral(header.BitTar);
    where += header.FiyatGrup.isEmpty() ? QString(" AND FIYATGRUBU IS NULL")
                                        : " AND FIYATGRUBU = " + SQLQuotedStr(header.FiyatGrup);
  }
  QStringList pairs;
  if (detailed)
    pairs = FIsletmeSubeKodList;
  else
    pairs << QString::number(GV().Isletme_Kodu) + '=' + QString::number(GV().Kavrel_Sube());
  const QString user = QString::number(Session().Kavrel_User);
  const QString variable = Variable();
  QStringList scripts;
  for (const QString& pair : pairs) {
    const QString unit_code = pair.section('=', 0, 0), branch = pair.section('=', 1);
    const QString w2 = where + " AND ISLETME_KODU = " + unit_code + " AND SUBE_KODU = " + branch;
    const QString update =
        " UPDATE TBLSTOKFIAT SET  FIYAT1 = " + FloatToSQLStr(prices[0]) +
        ", FIYAT2 = " + FloatToSQLStr(prices[1]) + ", FIYAT3 = " + FloatToSQLStr(prices[2]) +
        ", FIYAT4 = " + FloatToSQLStr(prices[3]) + ", FIYATDOVIZTIPI = " + QString::number(currency) +
        ", BITTAR = " + DateLiteral(header.BitTar) + ", DEGISIKLIKKULLID = " + user +
        ", DEGISIKTAR = " + Today_() + w2;
    QString columns =
        "INSERT INTO TBLSTOKFIAT ( FIYATLISTEACIK, A_S, STOKKODU, FIYAT1, FIYAT2, FIYAT3, FIYAT4, "
        "FIYATDOVIZTIPI, BASTAR, BITTAR, FIYATGRUBU, KAYITKULLID, KAYITTAR,  SUBE_KODU, ISLETME_KODU, "
        "KAYIT_SUBE_KODU ";
    QStringList values{SQLQuotedStr(header.ListeAciklama),
                       SQLQuotedStr(QString(side)),
                       SQLQuotedStr(stock),
                       FloatToSQLStr(prices[0]),
                       FloatToSQLStr(prices[1]),
                       FloatToSQLStr(prices[2]),
                       FloatToSQLStr(prices[3]),
                       QString::number(currency),
                       DateLiteral(header.BasTar),
                       DateLiteral(header.BitTar),
                       header.FiyatGrup.isEmpty() ? QString("NULL") : SQLQuotedStr(header.FiyatGrup),
                       user,
                       Today_(),
                       branch,
                       unit_code,
                       QString::number(GV().Kavrel_Sube())};
    if (detailed) {
      columns += ", FIYATLISTEKODU, OLCUBR";
      values << SQLQuotedStr(header.FiyatListeKodu) << QString::number(unit);
      if (!variant.isEmpty()) {
        columns += ", YAPKOD";
        values << SQLQuotedStr(variant);
      }
    }
    const QString insert = columns + " )  VALUES ( " + values.join(", ") + " );";
    if (IsOracle())
      scripts << QStringList{variable + " := 0;",
                             "BEGIN",
                             "SELECT " + SQLIsNullFuncName() + "(INCKEYNO, 0) INTO " + variable +
                                 " FROM STOKFIATEKR  " + w2 + " ;",
                             " EXCEPTION WHEN NO_DATA_FOUND THEN " + variable + " := 0;",
                             "END;",
                             "BEGIN",
                             "IF (" + variable + " > 0) THEN",
                             update + ";",
                             "ELSE ",
                             insert,
                             "END IF;",
                             "END;"}
                     .join('\r');
    else
      scripts << QStringList{" SET " + variable + " = 0",
                             "",
                             "SELECT " + variable + " = " + SQLIsNullFuncName() +
                                 "(INCKEYNO, 0) FROM STOKFIATEKR " + NoLockHint() + w2,
                             "BEGIN",
                             "IF (" + variable + " > 0)",
                             "BEGIN ",
                             update,
                             "END ",
                             "ELSE ",
                             "BEGIN ",
                             insert,
                             "END ",
                             "END"}
                     .join('\r');
  }
  return scripts.join("\r\n");
}

void TStokFiyatDataManager::AddToBatchQuery(QChar side, const QString& stock, int currency, int unit,
                                            double price1, double price2, double price3, double price4,
                                            const QString& variant) {
  const std::array<double, 4> prices{price1, price2, price3, price4};
  FDBOprList.push_back({stock.left(35), variant.left(15), prices,
                        BuildUpsertSQL(side, stock, currency, unit, prices, variant)});
}

void TStokFiyatDataManager::BatchQueryCalistir() {
  last_scripts_.clear();
  if (FDBOprList.empty()) return;
  const QString start = IsOracle() ? "DECLARE XFIYAT_INCKEYNO NUMBER(10); " : "DECLARE @FIYAT_INCKEYNO INT; ";
  QStringList block{start, "BEGIN"};
  int count = 0;
  const auto run = [&] {
    block << "END;";
    const QString script = block.join("\r\n");
    last_scripts_ << script;
    ExecuteSQL(script);
    block = {start, "BEGIN"};
    count = 0;
  };
  // Inside the caller's transaction when there is one; a block that fails dooms it.
  Transaction transaction;
  for (const BatchItem& item : FDBOprList) {
    block << item.statement;
    if (++count > kStatementsPerBlock) run();
  }
  if (count > 0) run();
  transaction.Commit();
}

void TStokFiyatDataManager::SaveStokFiyatMas(const TStokFiyatMas& header) {
  if (header.RecState != lftDurumEdit) return;
  const QString sides = header.ListeFiyatTipi == lftAlisSatis
                            ? QString(" AND A_S IN('A','S')")
                            : " AND A_S = " + SQLQuotedStr(TListeFiyatTypeHelper::GetFiyatTipiChr(
                                                  header.ListeFiyatTipi, false, false));
  QString condition;
  if (header.DetayliFiyatKullanim()) {
    condition = " WHERE  FIYATLISTEKODU = " + SQLQuotedStr(header.FiyatListeKodu) + sides;
  } else {
    condition = HeaderCondition(header);
    condition = condition.left(condition.lastIndexOf(" AND A_S IN(")) + sides;
  }
  QString sql = " UPDATE TBLSTOKFIAT SET  FIYATLISTEACIK = " + SQLQuotedStr(header.ListeAciklama) +
                ", DEGISIKLIKKULLID = " + QString::number(Session().Kavrel_User) +
                ", DEGISIKTAR = " + Today_();
  if (header.DetayliFiyatKullanim())
    sql +=
        "\r\n, BASTAR = " + DateLiteral(header.BasTar) +
        ", BITTAR = " + (header.BitTar == kNoPriceListDate ? QString(" NULL ") : DateLiteral(header.BitTar)) +
        ", FIYATGRUBU = " + (header.FiyatGrup.isEmpty() ? QString(" NULL ") : SQLQuotedStr(header.FiyatGrup));
  ExecuteSQL(sql + condition);
}

bool TStokFiyatDataManager::DeleteStokFiyatMas(const TStokFiyatMas& header) {
  if (header.RecState != lftDurumEdit) return false;
  const QString condition = HeaderCondition(header);
  if (!QueryExists(TXQuery::SQLWithNoLock("SELECT FIYATLISTEKODU FROM TBLSTOKFIAT " + condition)))
    return false;
  ExecuteSQL(" DELETE FROM TBLSTOKFIAT " + condition);
  return true;
}
