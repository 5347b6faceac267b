/*
 * Answers questions about the current document from three sources: its header, its lines in memory
 * and the stored tables. Most stored-table questions use a temporary query of their own, but the
 * first-line account lookup runs on the engine's shared query and replaces what that held. The
 * last two functions act instead of answering: one prints the voucher, the other reopens the work
 * queries.
 */
#include "trade/posting/document_lookups.h"

#include "core/baselib/sql_dialect.h"
#include "core/baselib/suite_programs.h"
#include "core/baselib/switches.h"
#include "database/dataset/xquery.h"
#include "database/driver/statement_text.h"
#include "platform/base/text.h"
#include "trade/engine/document.h"
#include "trade/library/line_query.h"
#include "trade/lines/document_lines.h"
#include "trade/posting/document_predicates.h"

namespace {

// Only an account of exactly this length sends the lookup to the lines; a shorter one is taken as
// the real account.
constexpr int kFullAccountLength = 15;

bool Yes(QChar letter) { return letter == u'E'; }
bool IsOrder(TAltFat kind) { return kind == afASip || kind == afSSip; }

}  // namespace

bool UzunKodaCikis(const TGnlFat& fat) {
  const TUstBilgiler& ust = fat.Ust;
  return (ust.FtIrSip == afAmbarG || ust.FtIrSip == afAmbarC) && ust.CikisYeri == u'S' &&
         QString(ust.Cari.Kod).size() == kFullAccountLength;
}

QString IlkKalemCariKoduGetir(TGnlFat& fat) {
  const TUstBilgiler& ust = fat.Ust;
  if (!UzunKodaCikis(fat)) return ust.Cari.Kod;
  // Flag P drops the branch condition from the line query; otherwise only lines of the engine's
  // branch are searched.
  const bool all_branches = ust.SipIrsFatFlag == u'P';
  const QString sql =
      KalemSorgusuOlustur({.columns = "STHAR_ACIKLAMA",
                           .kind = ust.FtIrSip,
                           .mark = ust.Yedek,
                           .customer = ust.Cari.Kod,
                           .number = ust.FatIrs_No,
                           .branch = all_branches ? std::nullopt : std::optional(fat.SubeKodu()),
                           .plain = true,
                           .first_row_only = true});
  TXQuery& query = fat.Query();
  // The query is shared, so master fields and a table name left by earlier work are cleared before
  // the new statement runs.
  query.SetMasterFields({});
  query.TableName.clear();
  // When RecSQL answers false, the header's account is returned instead.
  if (!query.RecSQL(TXQuery::SQLWithNoLock(sql))) return ust.Cari.Kod;
  return query.Field(0).AsString();
}

bool GetDovizliDovizsiz(const TGnlFat& fat) {
  const TKalemListesi& lines = fat.Kalemler().KlmList();
  if (lines.empty() || !Yes(fat.Prm.DOVIZ_TAKIP)) return false;
  const TGnlKalem& first = *lines.front();
  // The first line sets the currency the others are measured against, so it must itself have a
  // currency type and a positive price. Types 1, 0, 1 give true; 1, 1 gives false for want of a
  // local line; 1, 0, 2 gives false because a second currency appears.
  if (first.STra_DOVTIP < 1 || first.STra_DOVFIAT <= 0) return false;
  bool local = false;
  for (const auto& line : lines) {
    if (line->STra_DOVTIP == 0)
      local = true;
    else if (line->STra_DOVTIP != first.STra_DOVTIP)
      return false;
  }
  return local;
}

bool GetSiparisMerkezSameBranch(const TGnlFat& fat) {
  if (!GetSiparisMerkez(fat.Yeni(), fat.Ust)) return false;
  if (!GetPrgParamBool("FATURA", "FARKLISUBE_SIPARIS_GUNCELLE")) return true;
  const TKalemListesi& lines = fat.Kalemler().KlmList();
  // Comparing with the first line is enough: branches 1, 1, 2 answer true at the third line, and
  // 1, 1 answers false. Without lines the loop does not run, so front() is not reached and the
  // answer is false.
  for (const auto& line : lines)
    if (line->Stra_SubeKodu != lines.front()->Stra_SubeKodu) return true;
  return false;
}

bool KayitYapanKullaniciGetir(const TGnlFat& fat, const QString& number, bool invoiced_waybill,
                              QString& user) {
  const TUstBilgiler& ust = fat.Ust;
  const QChar letter =
      invoiced_waybill ? (fat.Satismi() ? QChar(u'E') : QChar(u'F')) : KindLetter(ust.FtIrSip);
  const TXQuery row("Select FatIrs_No,KAYITYAPANKUL From FatuIrs Where FTirSip = " + SQLQuotedStr(letter) +
                    "And FatIrs_No = " + SQLQuotedStr(number.left(15)) + "And Cari_Kodu = " +
                    SQLQuotedStr(ust.Cari.Kod) + "And sube_kodu = " + QString::number(fat.SubeKodu()));
  // `user` keeps its former value when no row is found.
  if (row.Eof()) return false;
  user = row["KAYITYAPANKUL"].AsString();
  return true;
}

bool GetSiparisKapali(const TGnlFat& fat) {
  const TAltFat kind = fat.AltFat();
  // The range test relies on the order of TAltFat: a kind placed between afAlTalep and afSatTeklif
  // would be included too.
  return !fat.Yeni() && (IsOrder(kind) || (kind >= afAlTalep && kind <= afSatTeklif)) &&
         fat.Ust.Tipi == ftKapali;
}

bool GetDepoOnay(const TGnlFat& fat) {
  const TUstBilgiler& ust = fat.Ust;
  const bool needs = (ust.FtIrSip == afDepo && Yes(fat.Prm.DEP_TRANS_ONAYLI)) ||
                     (ust.FtIrSip == afLokalDepo && Yes(fat.Prm.LokalDepoOnay));
  return needs && static_cast<int>(ust.Exporttype) == 1 && ust.Update_Kodu == u'X';
}

bool OzelhesapKapatmaYapilmis(const TGnlFat& fat) {
  const TAltFat kind = fat.AltFat();
  if ((kind != afSFat && kind != afAFat) || fat.Yeni()) return false;
  if (AsciiUpper(QString(fat.Ust.Cari.hesaptutmasekli)) != "K" || !Yes(fat.Prm.OzelhesapKontrol))
    return false;
  // The key carries the kind's letter, so a copy of the header takes the kind from AltFat before
  // the key is built; the document's own header stays unchanged.
  TUstBilgiler ust = fat.Ust;
  ust.FtIrSip = kind;
  return !TXQuery("Select Cari_Kod From Cahar Where ent_ref_Key = " + SQLQuotedStr(BelgeEntegrefkey(ust)) +
                  "\nAnd Kapatilmis_Tutar > 0" + GetWorkPlaceMarker())
              .Eof();
}

bool SonRevizyonluSip(const TGnlFat& fat) {
  const TUstBilgiler& ust = fat.Ust;
  const TAltFat kind = ust.FtIrSip;
  if (!IsOrder(kind) && kind != afAlTeklif && kind != afSatTeklif) return false;
  const QString table = IsOrder(kind) ? "Sipamas" : "TeklifMas";
  const QString letter = "\nAnd Ftirsip = " + SQLQuotedStr(KindLetter(kind));
  // S_Yedek1 holds the number of the document this one replaces. If B names A and C names B, then
  // C is the last revision: B exists and nothing names C. B fails the second query, because C
  // names it.
  if (TXQuery(TXQuery::SQLWithNoLock("Select Fatirs_No From " + table +
                                     " Where Fatirs_No = " + SQLQuotedStr(ust.S_Yedek1) + letter))
          .Eof())
    return false;
  return TXQuery(TXQuery::SQLWithNoLock("Select Fatirs_No From " + table +
                                        " Where S_Yedek1 = " + SQLQuotedStr(ust.FatIrs_No) + letter))
      .Eof();
}

QString SubeKosulu(const TGnlFat& fat, bool with_and) {
  if (SubeFiltresizMi(fat.Ust)) return {};
  // For branch 3 the text is " Sube_Kodu = 3" or "And Sube_Kodu = 3". No space precedes "And", so
  // the caller's SQL must end with a separator.
  return QString(with_and ? "And" : "") + " Sube_Kodu = " + QString::number(fat.SubeKodu());
}

void PrintMuhFis(const TGnlFat& fat) {
  if (fat.CanPrintMuhFis()) PrintFisByDLL(fat.MuhFisNo(), fat.MuhFisAyKod(), fat.MuhFisYilKod());
}

void PrepareXQueryObjectsForThread(TGnlFat& fat) {
  for (TXQuery* query : {fat.FQuery2.get(), fat.FQuery3.get(), fat.FQuery4.get()}) {
    query->Close();
    // The condition is never true, so each query opens without rows; whatever result it held
    // before is lost.
    query->SetSQL("Select * FROM TBLFATUIRS Where 1=2");
    query->Open();
  }
}
