#include "core/modules/module_lists.h"

#include "core/baselib/sql_dialect.h"
#include "core/modules/module_object.h"
#include "core/rights/program_registry.h"
#include "core/session/session_lists.h"
#include "core/support/cipher.h"
#include "core/support/name_scrambler.h"
#include "database/dataset/xquery.h"
#include "platform/base/text.h"

namespace {

constexpr int kHoldingUnit = 0;
constexpr int kCodeLength = 8;
constexpr int kAccountLength = 35;
constexpr int kNameLength = 50;

QString DecodeKWISifre(const QString& stored) {
  const QLatin1StringView mark("#KWI#");
  if (!stored.startsWith(mark)) return stored;
  return FromCodePage(ScrambleTextKeyed(stored.mid(mark.size()).toLatin1(), false));
}

}  // namespace

QString AccountCodeRulesSQL(int unit, int branch, bool head_office) {
  QString sql = "SELECT * FROM TBLHESKODESLES";
  if (unit == kHoldingUnit) return sql;
  sql += FormatSQL(" WHERE ISLETME_KODU IN (-1,#0)", unit);
  return head_office ? sql : sql + FormatSQL(" AND SUBE_KODU IN (-1,#0)", branch);
}

TIslemHesKodRec AccountCodeRule(const std::function<QString(const QString&)>& column) {
  return {column("ISLEMTIPI").left(kCodeLength), column("KAYNAKHESKOD").left(kAccountLength),
          column("HEDEFHESKOD").left(kAccountLength)};
}

void LoadKWIPrograms(TBasisClass& session, const QString& connection_sql,
                     QString (*decode_password)(const QString&)) {
  TKWIPrgObj& programs = *session.KWIProgramObj;
  programs.Items.clear();
  const TXQuery connection(connection_sql);
  if (!connection.Found()) return;

  const bool shared = connection["ORTAKBAG"].AsInteger() == 1;
  const QString user = shared ? UnscrambleText(connection["KWIKULADI"].AsString()) : session.Kavrel_User_Name;
  const QString password =
      shared ? connection["KWIKULSIFRE"].AsString()
             : QueryString("SELECT SIFRE KWIKULSIFRE FROM TBLKULLANP WHERE #0 AND KULLANICI_NO = #1",
                           session.WhereXValue(), session.Kavrel_User);
  programs.KWISirketAdi = connection["KWISIRKETADI"].AsString().left(kNameLength);
  programs.OrtakBaglanti = shared;
  programs.OrtakKulAdi = user.left(kNameLength);
  programs.OrtakKulSifre = decode_password(password).left(kNameLength);

  for (const auto& row : TXQuery("SELECT * FROM #0 WHERE PAKETNO = #1 AND KWISIRKET = $2 ORDER BY PROGNO",
                                 KavrelTableName("KWINESNELERI"), KWIPaketNo(), programs.KWISirketAdi))
    programs.Items.push_back({.ModulNo = row["KULLANILACAKMODNO"].AsInteger(),
                              .ProgNo = row["PROGNO"].AsInteger(),
                              .GrupAdi = row["GRUPADI"].AsString().left(kNameLength),
                              .NesneTipi = SameText(row["NESNETIPI"].AsString(), "E") ? nntEkran : nntRehber,
                              .NesneKod = row["NESNEKOD"].AsString().left(kCodeLength),
                              .Baslik = row["BASLIK"].AsString().left(kNameLength),
                              .I_YEDEK1 = session.KavrelPrg == npDazid ? row["I_YEDEK1"].AsInteger() : 0});
}

void TG_VClass::FillIslemHesKodlari() {
  TBasisClass::FillIslemHesKodlari();
  auto& items = IslemHesapKodlari->Items;
  items.clear();
  for (const auto& row : TXQuery(AccountCodeRulesSQL(Isletme_Kodu, Kavrel_Sube(), MerkezMi)))
    items.push_back(AccountCodeRule([&](const QString& name) { return row[name].AsString(); }));
}

// Takes the branch's own connection, else the unit's, else the general one.
void TG_VClass::FillKWIPrograms() {
  TBasisClass::FillKWIPrograms();
  LoadKWIPrograms(
      *this,
      FormatSQL("SELECT * FROM KWIBAGLANTI WHERE (ISLETME_KODU = #0 AND SUBE_KODU IN (#1, -1)) "
                "OR (ISLETME_KODU = -1 AND SUBE_KODU = -1) ORDER BY ISLETME_KODU DESC, SUBE_KODU DESC",
                Isletme_Kodu, Kavrel_Sube()),
      DecodeKWISifre);
}
