/*
 * Undoes the marks a document left in other tables and logs its deletion. SQL is put together from
 * quoted keys and run on a query the caller or the engine owns; an error is listed and raised
 * again, which stops the remaining statements. The longest path turns merged waybills back into
 * sales waybills: it collects their numbers, resets headers and lines, then handles the tables
 * keyed by number, posts them to the account again if the switches ask for it, and last restores
 * the serial and warehouse links. That order is fixed, since later steps search by values the
 * earlier ones write or erase.
 */
#include "trade/documents/cancel_follow_ups.h"

#include "controls/dialogs/error_list.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/modules/module_object.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/xquery.h"
#include "database/driver/query_params.h"
#include "platform/base/date_time.h"
#include "platform/base/exception.h"
#include "platform/base/variant.h"
#include "trade/documents/account_postings.h"
#include "trade/documents/document_loading.h"
#include "trade/engine/document.h"
#include "trade/library/document_links.h"
#include "trade/lines/document_lines.h"
#include "trade/totals/engine_totals.h"

namespace {

constexpr int kTradeModule = 1;
constexpr int kShipmentLinesFreed = 3067;
constexpr int kAccountWritten = 1553;
constexpr int kAccountNotWritten = 1554;
constexpr int kReferenceKeyLength = 50;
constexpr int kUserNameLength = 12;
// The extra description that holds the shipment numbers.
constexpr int kShipmentNote = 8;

QString Text(int number) { return GetModulMessageText(number, kTradeModule); }
QString Quoted(QChar letter) { return SQLQuotedStr(QString(letter)); }

// Runs a statement on the query; a failure is listed and raised.
void Run(TGnlFat& fat, TXQuery& query, const QString& sql, const QString& done = {}) {
  // The same query runs statement after statement, so its master link and table name are cleared
  // each time.
  query.SetMasterFields({});
  query.TableName.clear();
  try {
    query.Execute(sql);
  } catch (const Exception&) {
    fat.HataForm()->EkleOK(false, query);
    throw;
  }
  if (!done.isEmpty()) fat.HataForm()->Ekle(htBilgi, done);
}

}  // namespace

// The plan lines are found through ACIKLAMA10 of the document's SSATIRAC rows. It therefore has to
// run while those rows exist, before RemoveLines in the cancel deletes them.
void SevkiyatIrsFlagSifirla(TGnlFat& fat, TXQuery& query) {
  const TUstBilgiler& ust = fat.Ust;
  const QString sql =
      "UPDATE SEVKTRA SET IRSFLAG = 0\nWHERE TIP = 3\n" + BelgeNoKosulu(QString(fat.Ek.Acik[kShipmentNote])) +
      "\nAND SIRA IN (SELECT ACIKLAMA10 FROM SSATIRAC \nWHERE BGTIP = " + Quoted(KindLetter(ust.FtIrSip)) +
      "\nAnd FATNO = " + SQLQuotedStr(ust.FatIrs_No) + "\nAnd CKOD = " + SQLQuotedStr(ust.Cari.Kod) +
      "\nAND " + Session().WhereXValue() + ")";
  Run(fat, query, sql, Text(kShipmentLinesFreed));
}

void BirlesikIrsaliyeleriGeriAl(TGnlFat& fat, TXQuery& query) {
  const QString N = SQLQuotedStr(fat.Ust.FatIrs_No);
  const QString C = SQLQuotedStr(fat.Ust.Cari.Kod);
  const QString merged = Quoted(KindLetter(afSBirIrs));
  const QString waybill = Quoted(KindLetter(afSIrs));

  // Collected first: the update that follows clears S_yedek1 and changes the kind, and this search
  // would then find nothing.
  QStringList numbers;
  for (auto& row : TXQuery(SQLWithNoLock("Select Fatirs_No From Fatuirs Where\nFtirsip=" + merged +
                                         "\nand Cari_Kodu=" + C + "\nand S_yedek1 = " + N)))
    numbers << row["FATIRS_NO"].AsString();

  Run(fat, query,
      "Update FatuIrs Set \nFtirsip = " + waybill + "\n,S_yedek1 = NULL\nWhere FtIrSip = " + merged +
          "\nAnd Cari_Kodu = " + C + "\nAnd S_Yedek1 = " + N,
      "Fatuirs");
  const QString parcel = SQLIsNull("L_Yedek9", ftInteger);
  // The right-hand sides read the old values, so F_yedek4 can be copied and zeroed in one
  // statement. With F_Yedek3 at 5, a line whose L_Yedek9 is -1 gets 5 in Sthar_Gcmik2 and 0 in
  // Sthar_Gcmik; other lines get 5 in Sthar_Gcmik and keep their Sthar_Gcmik2.
  Run(fat, query,
      "Update Sthar Set \nSthar_malfisk = F_yedek4, F_yedek4 = 0\n,Sthar_Gcmik2 = (Case When " + parcel +
          " = -1 Then F_Yedek3 Else Sthar_Gcmik2 End)\n,Sthar_Gcmik = (Case When " + parcel +
          " <> -1 Then F_Yedek3 Else 0 End)\n,Sthar_Htur = " + Quoted(AltFatInfo(afSIrs).movement) +
          "\n,Sthar_Ftirsip = " + waybill + "\nWhere Sthar_Ftirsip = " + merged + "\nAnd Irsaliye_No = " + N +
          "\nAnd Sthar_Aciklama = " + C,
      "Sthar");

  // All three switches must be on before the waybills are posted to the current account again.
  const bool accounts = GetPrgParamBool("DEKONT", "BIRIRSCAHARSIL") && fat.Prm.IRS_CARI == u'E' &&
                        GetPrgParamBool("FATURA", "IRS_IHR_CARI_ISLE");
  // Built for the first waybill that needs it and used again for the rest, so the engine of the
  // cancelled document keeps its own header and lines.
  std::unique_ptr<TGnlFat> second;
  for (const QString& number : numbers) {
    const QString W = SQLQuotedStr(number);
    if (fat.EkAciklamalar())
      Run(fat, query,
          "Update FatuEK Set FKod = " + waybill + "\nWhere FKod = " + merged + "\n And CKod = " + C +
              "\n And FatIrsNo = " + W,
          "Fatuek");
    Run(fat, query,
        "Update FatuVade Set FKod = " + waybill + "\nWhere FKod = " + merged + "\n And CKod = " + C +
            "\n And FatIrsNo = " + W,
        "Fatuvade");
    // The key is kind letter, number and customer run together; just the kind letter differs
    // between the two forms.
    Run(fat, query,
        "Update Evrak Set Kod = " + SQLQuotedStr(KindLetter(fat.Ust.FtIrSip) + number + fat.Ust.Cari.Kod) +
            "\nWhere Kod = " + SQLQuotedStr(KindLetter(afSBirIrs) + number + fat.Ust.Cari.Kod) +
            "\nAND TABLOTIPI = 11",
        "Evrak");
    if (fat.Prm.c_yedek3 == u'E')
      Run(fat, query,
          "Update SSatirAc Set BgTip = " + waybill + "\nWhere BGTip = " + merged + "\nAnd FatNo = " + W +
              "\nAnd CKod = " + C,
          "SSatirac");
    if (!accounts) continue;
    if (!second) second = std::make_unique<TGnlFat>(fat.HataForm(), fat.Prm, afSIrs);
    // A waybill that cannot be loaded is passed over, and the loop goes on with the next one.
    if (!BulVeGetir(*second, afSIrs, number, fat.Ust.Cari.Kod)) continue;
    // The posting reads the lines as well as the totals, so both must be in place before it is
    // called.
    second->KalemleriGetir(false);
    second->Kalemler().KalemBackUp();
    ToplamOlustur(*second, true, false);
    // Has to match IntegrationKey in the cancel code, cut to 50 included, or a later cancel of
    // this waybill would not find these movements.
    const QString key = (ModulNoToPStr(kTradeModule) + KindLetter(afSIrs) + number + fat.Ust.Cari.Kod)
                            .left(kReferenceKeyLength);
    const bool written = CariHareketleriYaz(*second, {.reference_key = key, .due_rows = true});
    fat.HataForm()->EkleOK(written, Text(kAccountWritten), Text(kAccountNotWritten));
    if (!written) Abort();
  }

  // Relies on the line update above having set the waybill kind. Lines whose own FISNO differs
  // from the merged number are taken, and this query is separate so that the updates in the loop
  // do not disturb it.
  TXQuery rows(
      SQLWithNoLock("SELECT FISNO,INCKEYNO,STHAR_HTUR FROM STHAR WHERE IRSALIYE_NO<>FISNO and "
                    "IRSALIYE_NO=" +
                    N + "\nAND STHAR_ACIKLAMA=" + C + "\nAND STHAR_FTIRSIP=" + waybill));
  for (auto& row : rows) {
    const QString key = QString::number(row["INCKEYNO"].AsInteger());
    // Yedek4 holds the movement key that Stra_Inc had to give up; it is copied back and zeroed.
    // The warehouse rows below get the same treatment whether or not serials are tracked.
    if (GV().Seri_Takibi)
      Run(fat, query,
          "Update SeriTra Set\n Stra_Inc = Yedek4\n, Yedek4 = 0\n, BELGENO = " +
              SQLQuotedStr(row["FISNO"].AsString()) +
              "\n, BELGETIP = " + SQLQuotedStr(row["STHAR_HTUR"].AsString()) + "\nwhere \nYedek4=" + key,
          "Seritra");
    Run(fat, query, "Update dephar Set\n STHARINC = F_YEDEK7\n, F_YEDEK7 = 0\nwhere \nF_YEDEK7=" + key,
        "dephar");
  }
}

void SilinenKayitYaz(TGnlFat& fat, const QString& record) {
  const TAltFat kind = fat.Ust.FtIrSip;
  if (kind != afSFat && kind != afAFat && kind != afSIrs && kind != afAIrs) return;
  const bool sales = kind == afSFat || kind == afSIrs;
  const TUstBilgiler& ust = fat.Ust;
  // The two statements differ in where the customer goes: INFOCOLUMN3 for sales, KEY2 for
  // purchases. The parameters set further down must follow the same split.
  const QString sql =
      sales ? "INSERT INTO SILINENKAYITLAR(ISLETME_KODU,SUBE_KODU,MODUL_NO,PROGRAM_NO,KEY1,INFOCOLUMN1,"
              "INFOCOLUMN2,INFOCOLUMN3,SILINEN_KAYIT,KAYITYAPANKUL,KAYITTARIHI) VALUES(:ISLETME_KODU,"
              ":SUBE_KODU,:MODUL_NO,:PROGRAM_NO,:KEY1,:INFOCOLUMN1,:INFOCOLUMN2,:INFOCOLUMN3,:SILINENKAYIT,"
              ":KAYITYAPANKUL,:KAYITTARIHI)"
            : "INSERT INTO SILINENKAYITLAR(ISLETME_KODU,SUBE_KODU,MODUL_NO,PROGRAM_NO,KEY1,KEY2,INFOCOLUMN1,"
              "INFOCOLUMN2,SILINEN_KAYIT,KAYITYAPANKUL,KAYITTARIHI) VALUES(:ISLETME_KODU,:SUBE_KODU,"
              ":MODUL_NO,:PROGRAM_NO,:KEY1,:KEY2,:INFOCOLUMN1,:INFOCOLUMN2,:SILINENKAYIT,:KAYITYAPANKUL,"
              ":KAYITTARIHI)";
  // Two bytes for each QChar, without a terminator: three characters give six bytes. The array
  // copies the data, so it does not depend on the string afterwards.
  const QByteArray utf16(reinterpret_cast<const char*>(record.utf16()), record.size() * 2);
  TKavrelQueryParams params;
  params.Set("ISLETME_KODU", GV().Isletme_Kodu)
      .Set("SUBE_KODU", GV().Kavrel_Sube())
      .Set("MODUL_NO", Session().Kavrel_Modul)
      .Set("PROGRAM_NO", Session().Kavrel_Program)
      .Set("KEY1", QString(ust.FatIrs_No))
      .Set("INFOCOLUMN1", DateToSQLStr(ust.Tarih))
      .Set("INFOCOLUMN2", QString(ust.Gib_Fatirs_No))
      .Set("SILINENKAYIT", utf16, IsOracle() ? ftOraBlob : ftBlob)
      .Set("KAYITYAPANKUL", Session().Kavrel_User_Name.left(kUserNameLength))
      .Set("KAYITTARIHI", VarFromDateTime(Now()), ftDateTime);
  // Sets the one parameter that just one of the two statements names.
  if (sales)
    params.Set("INFOCOLUMN3", QString(ust.Cari.Kod));
  else
    params.Set("KEY2", QString(ust.Cari.Kod));
  TXQuery& query = fat.Query();
  query.SetMasterFields({});
  query.TableName.clear();
  try {
    query.ExecStatement(sql, &params);
  } catch (const Exception&) {
    fat.HataForm()->EkleOK(false, query);
    throw;
  }
}
