#include "core/baselib/sql_dialect.h"
#include "core/modules/module_object.h"
#include "core/rights/program_registry.h"
#include "core/session/session_lists.h"
#include "core/support/cipher.h"
#include "core/support/name_scrambler.h"
#include "database/dataset/xquery.h"
#include "platform/base/text.h"

namespace {

constexpr int kCodeLength = 8;
constexpr int kAccountLength = 35;
constexpr int kNameLength = 50;

// A head office sees the rows of all its unit's branches, and the holding sees every row.
QString AccountCodeRestriction(const TG_VClass& session) {
  if (session.HoldingMi()) return {};
  const QString unit = FormatSQL(" WHERE ISLETME_KODU IN (-1,#0)", session.Isletme_Kodu);
  return session.MerkezMi ? unit : unit + FormatSQL(" AND SUBE_KODU IN (-1,#0)", session.Kavrel_Sube());
}

QString DecodeKWISifre(const QString& stored) {
  const QLatin1StringView mark("#KWI#");
  if (!stored.startsWith(mark)) return stored;
  return FromCodePage(ScrambleTextKeyed(stored.mid(mark.size()).toLatin1(), false));
}

// Takes the branch's own definition, else the unit's, else the general one; false when there is none.
bool ReadKWIConnection(const TG_VClass& session, TKWIPrgObj& programs) {
  const TXQuery row(
      "SELECT * FROM KWIBAGLANTI WHERE (ISLETME_KODU = #0 AND SUBE_KODU IN (#1, -1)) "
      "OR (ISLETME_KODU = -1 AND SUBE_KODU = -1) ORDER BY ISLETME_KODU DESC, SUBE_KODU DESC",
      session.Isletme_Kodu, session.Kavrel_Sube());
  if (!row.Found()) return false;

  const bool shared = row["ORTAKBAG"].AsInteger() == 1;
  const QString user = shared ? UnscrambleText(row["KWIKULADI"].AsString()) : session.Kavrel_User_Name;
  const QString password =
      shared ? row["KWIKULSIFRE"].AsString()
             : QueryString("SELECT SIFRE KWIKULSIFRE FROM TBLKULLANP WHERE #0 AND KULLANICI_NO = #1",
                           session.WhereXValue(), session.Kavrel_User);
  programs.KWISirketAdi = row["KWISIRKETADI"].AsString().left(kNameLength);
  programs.OrtakBaglanti = shared;
  programs.OrtakKulAdi = user.left(kNameLength);
  programs.OrtakKulSifre = DecodeKWISifre(password).left(kNameLength);
  return true;
}

}  // namespace

void TG_VClass::FillIslemHesKodlari() {
  TBasisClass::FillIslemHesKodlari();
  auto& items = IslemHesapKodlari->Items;
  items.clear();
  for (const auto& row : TXQuery("SELECT * FROM TBLHESKODESLES" + AccountCodeRestriction(*this)))
    items.push_back({row["ISLEMTIPI"].AsString().left(kCodeLength),
                     row["KAYNAKHESKOD"].AsString().left(kAccountLength),
                     row["HEDEFHESKOD"].AsString().left(kAccountLength)});
}

void TG_VClass::FillKWIPrograms() {
  TBasisClass::FillKWIPrograms();
  TKWIPrgObj& programs = *KWIProgramObj;
  programs.Items.clear();
  if (!ReadKWIConnection(*this, programs)) return;

  for (const auto& row : TXQuery("SELECT * FROM #0 WHERE PAKETNO = #1 AND KWISIRKET = $2 ORDER BY PROGNO",
                                 KavrelTableName("KWINESNELERI"), KWIPaketNo(), programs.KWISirketAdi))
    programs.Items.push_back({.ModulNo = row["KULLANILACAKMODNO"].AsInteger(),
                              .ProgNo = row["PROGNO"].AsInteger(),
                              .GrupAdi = row["GRUPADI"].AsString().left(kNameLength),
                              .NesneTipi = SameText(row["NESNETIPI"].AsString(), "E") ? nntEkran : nntRehber,
                              .NesneKod = row["NESNEKOD"].AsString().left(kCodeLength),
                              .Baslik = row["BASLIK"].AsString().left(kNameLength),
                              .I_YEDEK1 = row["I_YEDEK1"].AsInteger()});
}
