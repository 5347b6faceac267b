/*
 * Writes receipts and issues to the cell ledger DEPHAR after the checks that the caller picks. The
 * checks yield at most one objection: Refuse turns it into a result and, if it has a text, a
 * message, while without one Insert adds the row. Balances are summed from DEPHAR itself through
 * DepHarBakiye, so the checks have to run before the insert, or the new quantity would count
 * twice. Several checks do nothing unless their parameter is on.
 */
#include "stock/movements/cell_movements.h"

#include "controls/dialogs/error_list.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/modules/module_object.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/xquery.h"
#include "stock/movements/movement.h"

namespace {

constexpr int kCellModule = 33;
constexpr int kCellCode = 2;
constexpr int kNotEnoughInCell = 54;
constexpr int kWrongGroup = 170;
constexpr int kMoreThanTheMovement = 171;
constexpr int kOverCapacity = 172;
constexpr int kInCell = 173;
constexpr int kCapacity = 174;
constexpr int kBalanceRefuses = 221;
constexpr int kQuantity = 222;
constexpr int kBalanceWarns = 223;

// Quantities are doubles, and sums such as 0.1 + 0.2 do not come out exactly. Where this is used,
// an excess or a shortage up to this size is ignored.
constexpr double kTolerance = 0.00001;

// What a check has against a movement; without a text the user is not told.
struct Objection {
  TIslemSonuclari result;
  QString text;
};
using Check = std::optional<Objection>;

QString Text(int number) { return GetModulMessageText(number, kCellModule); }

bool IsOn(const char* parameter) { return GetCachedQuery(PRM_DINDEPO).Yes(parameter); }

// Both conditions are needed: on the web without a list, the message still goes through ShowError.
bool HataListesineYazilsinMi(const THataForm* errors) { return errors && Session().KavrelAppEnv == naeWEB; }

// Only the result code is filled in, so the key stays -1 and the error text empty. An objection
// without a text is returned silently, and the caller has to act on the code.
CellWriteResult Refuse(const Objection& objection, const CellMovement& movement, THataForm* errors) {
  if (objection.text.isEmpty()) return {objection.result};
  if (HataListesineYazilsinMi(errors))
    errors->Ekle(htHata, Text(kCellCode) + " : " + movement.HucreKodu + kLineBreak + objection.text);
  else
    ShowError(objection.text);
  return {objection.result};
}

// The variant is not given, so the balance covers every variant of the stock in the cell.
double BalanceInCell(const CellMovement& movement) {
  return DepHarBakiye({movement.StokKodu, movement.HucreKodu});
}

// `direction` is 1 for a receipt and -1 for an issue.
bool ExceedsItsMovement(const CellMovement& movement, int direction) {
  if (!IsOn("IRSKAYIT_TUTSUN")) return false;
  // Issues count as negative in the balance, so the direction makes the quantity already written
  // positive. For a movement of 10 with 6 issued, the balance is -6 and written is 6: issuing 5
  // more leaves 1 over and is refused, while 4 fits. Without a StharInc the balance must not be
  // asked for, because 0 means no filter and would sum the whole ledger.
  const double written =
      movement.StharInc > 0 ? direction * DepHarBakiye({.StharInc = movement.StharInc}) : 0;
  return written + movement.NetMiktar - movement.HareketMiktari > kTolerance;
}

QString GroupOf(const QString& stock) {
  return QueryString("SELECT S_YEDEK2 FROM STSABIT WHERE STOK_KODU = $0", stock);
}

QString CellGroupSql(const QString& cell) {
  return FormatSQL(
      "SELECT HACIMGRKOD, KAPASITE FROM DEPMAS, DEPHACIMGRP WHERE DEPMAS.HUCREGRKOD = DEPHACIMGRP.HUCREGRKOD "
      "AND DEPMAS.HUCREKODU = $0 AND DEPMAS.SUBE_KODU = #1",
      cell, GV().Kavrel_Sube());
}

// These three answer what is wrong; empty when nothing is.
QString CheckGroupAndCapacity(const CellMovement& movement, const QString& group, double capacity) {
  // The groups are compared even when the capacity check is off. A quantity that fills the cell
  // exactly is accepted: with 40 inside and a capacity of 50, 10 passes and 11 does not.
  if (DBCompareStr(group, GroupOf(movement.StokKodu)) != 0) return Text(kWrongGroup);
  if (!IsOn("KAPASITEKONTROLU")) return {};
  const double balance = BalanceInCell(movement);
  if (balance + movement.NetMiktar <= capacity) return {};
  return Text(kOverCapacity) + kLineBreak + Text(kInCell) + ':' + FloatToStr(balance) + kLineBreak +
         Text(kCapacity) + ':' + FloatToStr(capacity) + kLineBreak;
}

QString DepHarHacimKontrol(const CellMovement& movement) {
  if (!IsOn("URUNHACIMKONTROLU")) return {};
  const TXQuery cell(CellGroupSql(movement.HucreKodu));
  // A cell without a volume group has nothing to compare with and passes.
  return cell.Found()
             ? CheckGroupAndCapacity(movement, cell["HACIMGRKOD"].AsString(), cell["KAPASITE"].AsFloat())
             : QString();
}

QString DepHarMalGrubuKontrol(const CellMovement& movement) {
  if (!IsOn("HUCREMALGRUBUKONT")) return {};
  const TXQuery present(
      "SELECT S_YEDEK2 FROM STSABIT WHERE STOK_KODU IN (SELECT STOKKODU FROM TBLDEPHAR WHERE HUCREKODU = $0)",
      movement.HucreKodu);
  // A cell with no ledger rows yet accepts a stock of any group. Otherwise the first row found
  // supplies the group to match.
  if (!present.Found()) return {};
  return CheckGroupAndCapacity(movement, present["S_YEDEK2"].AsString(),
                               TXQuery(CellGroupSql(movement.HucreKodu))["KAPASITE"].AsFloat());
}

// The first objection ends the checks. The blank cell code is tested first because the later
// checks look up rows by it, and DepHarBakiye would take an empty code as no filter.
Check CheckPlacement(const CellMovement& movement) {
  if (movement.HucreKodu.trimmed().isEmpty()) return Objection{isHucreKodu};
  if (ExceedsItsMovement(movement, 1)) return Objection{isMiktar, Text(kMoreThanTheMovement)};
  if (const QString text = DepHarHacimKontrol(movement); !text.isEmpty()) return Objection{isMiktar, text};
  if (const QString text = DepHarMalGrubuKontrol(movement); !text.isEmpty())
    return Objection{isHucreKodu, text};
  return {};
}

Check CheckRelocation(const CellMovement& movement) {
  if (movement.NetMiktar - BalanceInCell(movement) > kTolerance)
    return Objection{isMiktar, Text(kNotEnoughInCell)};
  // Here both checks report isHucreKodu, whereas CheckPlacement reports isMiktar for the volume
  // check.
  for (const auto check : {DepHarHacimKontrol, DepHarMalGrubuKontrol})
    if (const QString text = check(movement); !text.isEmpty()) return Objection{isHucreKodu, text};
  return {};
}

Check CheckPicking(const CellMovement& movement, const THataForm* errors) {
  if (ExceedsItsMovement(movement, -1)) return Objection{isMiktar};
  const double balance = BalanceInCell(movement);
  // With a balance of 3 and 5 to be picked, the shortage is 2. If BAKIYEZORLANSIN is on, the issue
  // is refused and the message gives the balance, 3. Otherwise the user is only warned of the 2
  // and the row is written; on the web with an error list, even the warning is left out.
  const double shortage = movement.NetMiktar - balance;
  if (shortage <= kTolerance) return {};
  if (IsOn("BAKIYEZORLANSIN"))
    return Objection{isMiktar, Text(kBalanceRefuses) + kLineBreak + Text(kQuantity) + FloatToStr(balance)};
  if (!HataListesineYazilsinMi(errors))
    ShowError(Text(kBalanceWarns) + kLineBreak + Text(kQuantity) + FloatToStr(shortage));
  return {};
}

// The codes for cell and stock are required whatever checks are asked for, even with kNone.
Check CheckIssue(const CellMovement& movement, CellChecks checks, const THataForm* errors) {
  if (movement.HucreKodu.trimmed().isEmpty()) return Objection{isHucreKodu};
  if (movement.StokKodu.trimmed().isEmpty()) return Objection{isStokKodu};
  if (checks == CellChecks::kRelocation) return CheckRelocation(movement);
  return checks == CellChecks::kPicking ? CheckPicking(movement, errors) : Check();
}

CellWriteResult Insert(const CellMovement& movement, QChar direction) {
  // These ten values enter the INSERT as one piece through #0, so their order must follow the
  // column list. An empty variant and a missing StharInc are stored as null.
  const QString values =
      FormatSQL("$0, $1, $2, $3, $4, $5, #6, #7, $8, $9", movement.StokKodu,
                movement.YapKod.isEmpty() ? QVariant() : QVariant(movement.YapKod), movement.HucreKodu,
                direction, SqlDate(movement.Tarih), movement.HTur, movement.NetMiktar, movement.BrutMiktar,
                movement.FisNo, movement.StharInc > 0 ? QVariant(movement.StharInc) : QVariant());
  TXQuery insert;
  insert.SetLog(true);
  // The key has to be requested before Execute, since the result returns it as the number of the
  // new row.
  insert.GetLastRecordId = true;
  insert.SequenceName = "DEPHAR_SEQ";
  try {
    insert.Execute(
        "INSERT INTO DEPHAR (STOKKODU, YAPKOD, HUCREKODU, GC, TARIH, HTUR, NETMIKTAR, BRUTMIKTAR, "
        "DEPOHARFISNO, "
        "STHARINC, KAYITYAPANKUL, KAYITTARIHI) VALUES (#0, $1, $2)",
        {values, Session().Kavrel_User_Name, SqlDateTime(Now())});
  } catch (const EKavDataBaseError& error) {
    // Sonuc and key keep their defaults, isNOK and -1.
    return {.error = error.Message()};
  }
  return {isOk, insert.LastRecordId};
}

}  // namespace

// An empty text or a zero StharInc means no filter on that column. A receipt of 10 and an issue of
// 4 give 6. Rows whose GC is neither G nor C yield null, which SUM skips.
double DepHarBakiye(const CellRows& rows) {
  QString sql =
      "SELECT SUM(CASE GC WHEN 'G' THEN NETMIKTAR WHEN 'C' THEN -NETMIKTAR END) FROM DEPHAR WHERE HUCREKODU "
      "IS NOT NULL";
  if (!rows.HucreKodu.isEmpty()) sql += FormatSQL(" AND HUCREKODU = $0", rows.HucreKodu);
  if (!rows.StokKodu.isEmpty()) sql += FormatSQL(" AND STOKKODU = $0", rows.StokKodu);
  if (!rows.YapKod.isEmpty()) sql += FormatSQL(" AND YAPKOD = $0", rows.YapKod);
  if (rows.StharInc > 0) sql += FormatSQL(" AND STHARINC = #0", rows.StharInc);
  return QueryFloat(SQLWithNoLock(sql));
}

// Only kPlacement has checks for a receipt; with the other values the row is written directly.
CellWriteResult DepHarGirisYaz(const CellMovement& movement, CellChecks checks, THataForm* errors) {
  const Check objection = checks == CellChecks::kPlacement ? CheckPlacement(movement) : Check();
  return objection ? Refuse(*objection, movement, errors) : Insert(movement, kReceipt);
}

CellWriteResult DepHarCikisYaz(const CellMovement& movement, CellChecks checks, THataForm* errors) {
  const Check objection = CheckIssue(movement, checks, errors);
  return objection ? Refuse(*objection, movement, errors) : Insert(movement, kIssue);
}
