/*
 * Loads the stored document a second time into an engine of its own, adjusts the lines and header
 * there, and hands them to FaturaUstBilgiKopyala to be stored under the new number and account.
 * Copy does this work and raises on failure; Faturakopyala wraps it in a transaction when asked
 * and turns a raise into a rollback and a listed message. The caller's engine supplies the
 * source's keys, the error list and the query for the last updates; its header is only read.
 */
#include "trade/documents/document_duplicate.h"

#include "controls/dialogs/error_list.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "platform/base/exception.h"
#include "trade/documents/document_copy.h"
#include "trade/documents/document_loading.h"
#include "trade/engine/document.h"
#include "trade/lines/document_lines.h"
#include "trade/posting/workflow_approval.h"

namespace {

constexpr int kTradeModule = 1;

enum Message {
  kNoTransaction = 1546,
  kNoOpenLine = 3090,
  kCopied = 3174,
  kSourceLoaded = 3185,
  kSourceNotLoaded = 3186,
  kLinesLoaded = 3187,
  kLinesNotLoaded = 3188,
  kNotCopied = 3233,
};
// The character of EKALAN that marks a sales order line made into a purchase order.
constexpr int kPurchaseOrderMark = 16;

QString Text(int number) { return GetModulMessageText(number, kTradeModule); }
QString Quoted(const QString& text) { return SQLQuotedStr(text); }
QString Letter(TAltFat kind) { return SQLQuotedStr(QString(KindLetter(kind))); }

bool IsOrder(TAltFat kind) { return kind == afASip || kind == afSSip; }
// Relies on the request and offer kinds standing next to each other in TAltFat; a kind inserted
// between the two ends counts as one of them.
bool IsRequestOrOffer(TAltFat kind) { return kind >= afAlTalep && kind <= afSatTeklif; }

void Run(TGnlFat& fat, const QString& sql) {
  TXQuery& query = fat.Query();
  // The query is the engine's shared one, so what an earlier user tied it to is dropped before the
  // statement runs.
  query.SetMasterFields({});
  query.TableName.clear();
  try {
    query.Execute(sql);
  } catch (const Exception&) {
    fat.HataForm()->EkleOK(false, query);
    throw;
  }
}

void Copy(TGnlFat& fat, QString& FatNo, QString& Carikod, TFaturaDocNumber* DN, bool open_only,
          bool keep_empty, bool close_old, bool home) {
  const TAltFat kind = fat.Ust.FtIrSip;
  TGnlFat second(fat.HataForm(), fat.Prm, kind, true);
  const bool found = BulVeGetir(second, fat.FAltFat, fat.Ust.FatIrs_No, fat.Ust.Cari.Kod);
  fat.HataForm()->EkleOK(found, Text(kSourceLoaded), Text(kSourceNotLoaded));
  if (!found) Abort();
  const bool lines_read = second.KalemleriGetir(false);
  fat.HataForm()->EkleOK(lines_read, Text(kLinesLoaded), Text(kLinesNotLoaded));
  if (!lines_read) Abort();
  if (!QString(fat.Ust.Gib_Fatirs_No).isEmpty() && fat.Ust.Gib_Fatirs_No != second.Ust.Gib_Fatirs_No)
    second.Ust.Gib_Fatirs_No = fat.Ust.Gib_Fatirs_No;

  auto& lines = second.Kalemler().KlmList();
  if (IsOrder(kind) || IsRequestOrOffer(kind)) {
    for (const auto& line : lines) {
      // What is open is the quantity less the part already used: with STra_GCMIK 10 and
      // Firmadovtut 4, an open-only copy carries 6. Both counters go to zero in a full copy too,
      // because nothing of the new document has been used yet.
      if (open_only) {
        line->STra_GCMIK -= line->Firmadovtut;
        line->STra_MALFISK -= line->Firmadovmal;
      }
      line->Firmadovtut = line->Firmadovmal = 0;
    }
    if (open_only && !keep_empty) {
      // The index moves on only when a line is kept, since KalemSil brings the next line to the
      // same place.
      for (int at = 0; at < second.Kalemler().KalemAdedi();) {
        const TGnlKalem& line = *lines[at];
        if (line.STra_MALFISK + line.STra_GCMIK <= 0)
          second.Kalemler().KalemSil(at);
        else
          ++at;
      }
      if (second.Kalemler().KalemAdedi() == 0) {
        fat.HataForm()->Ekle(htAciklama, Text(kNoOpenLine));
        Abort();
      }
    }
  }
  int place = 0;
  for (const auto& line : lines) {
    ++place;
    // Invoice lines drop their waybill reference, while waybill lines refer to the new document
    // itself, with their place counted from 1.
    if (kind == afSFat || kind == afAFat) {
      line->Irsaliyeno.clear();
      line->Stra_IrsKont = 0;
    } else if (kind == afSIrs || kind == afAIrs) {
      line->Irsaliyeno = FatNo;
      line->Stra_IrsKont = place;
    }
  }
  second.Kalemler().KalemBackUp();

  TUstBilgiler target = second.Ust;
  if (IsRequestOrOffer(fat.FAltFat)) target.Tipi = home ? ftYurtici : ftYurtDisi;
  target.FatIrs_No = FatNo;
  target.Cari.Kod = Carikod;
  target.Update_Kodu = u'Y';
  if (second.Prm.MusSipSatSipOlus == u'E')
    for (const auto& line : lines)
      if (QString(line->Ekalan).startsWith(u'E') && line->Ekalan.size() > kPurchaseOrderMark)
        line->Ekalan[kPurchaseOrderMark] = u' ';
  // The source's approval is cleared before WFIslem gets the target, so the copy does not start
  // with it.
  target.OnayTipi = QChar(0);
  target.OnayNum = 0;
  WFIslem(second, target, true, 0);
  TUstBilgiler counterpart = second.KarsiUst();
  counterpart.FatIrs_No = FatNo;
  if (!FaturaUstBilgiKopyala(fat.HataForm(), DN, second, target, &second.Ek, false, kAllParts, kCopy,
                             &counterpart))
    Abort();

  // The copy may store another number than the one asked for, so the asked one is kept to list the
  // change.
  const QString asked = FatNo;
  FatNo = target.FatIrs_No;
  Carikod = target.Cari.Kod;
  if (FatNo != asked) fat.HataForm()->Ekle(htAciklama, asked + " --> " + FatNo);

  const QString direction = Quoted(QString(AltFatInfo(kind).direction));
  // The rows named here are the new order's, under the number and account as stored.
  if (IsOrder(fat.FAltFat) && !open_only && second.Prm.DAT_TESAYRI == u'E')
    Run(fat, " Update Sipatra Set F_Yedek3=0,F_Yedek4=0\nWhere FisNo=" + Quoted(target.FatIrs_No) +
                 "\nAnd Sthar_Aciklama =" + Quoted(target.Cari.Kod) + "\nAnd Sthar_GCKod = " + direction +
                 "\nAnd Sthar_Ftirsip = " + Letter(kind));
  // Closing works on the source's number and account, which fat.Ust still holds, first on the
  // lines and then on the header.
  if (close_old) {
    Run(fat, "Update SIpatra Set STHAR_HTUR = " + Quoted("K") + "\nWhere Fisno=" + Quoted(fat.Ust.FatIrs_No) +
                 "\nAnd Sthar_Aciklama =" + Quoted(fat.Ust.Cari.Kod) + "\nAnd Sthar_GCKod = " + direction +
                 "\nAnd Sthar_Ftirsip = " + Letter(kind));
    Run(fat, "Update SIpaMas Set TIPI = 1 \nWhere FatIrs_No = " + Quoted(fat.Ust.FatIrs_No) +
                 "\nAnd FtIrsIp=" + Letter(fat.FAltFat) + "\nAND CarI_kodu = " + Quoted(fat.Ust.Cari.Kod));
  }
}

}  // namespace

bool Faturakopyala(TGnlFat& fat, QString& FatNo, QString& Carikod, TFaturaDocNumber* DN, bool TesMikDusulsun,
                   bool SifirEksiMikKalemAktarilsin, bool EskiSipKapatilsin, bool Yurtici,
                   bool StartTransac) {
  TXQuery& query = fat.Query();
  // DBBeginTrans is reached only when StartTransac is set; otherwise the caller's transaction is
  // neither opened, committed nor rolled back here.
  if (StartTransac && !DBBeginTrans(query.DataBase())) {
    fat.HataForm()->Ekle(htHata, Text(kNoTransaction));
    return false;
  }
  try {
    Copy(fat, FatNo, Carikod, DN, TesMikDusulsun, SifirEksiMikKalemAktarilsin, EskiSipKapatilsin, Yurtici);
  } catch (...) {
    // The rollback comes before the message and the rethrow, so the caller gets the exception with
    // the transaction already ended.
    if (StartTransac) DBRollBackTrans(query.DataBase());
    fat.HataForm()->Ekle(htHata, Text(kNotCopied));
    throw;
  }
  fat.HataForm()->Ekle(htAciklama, Text(kCopied));
  if (StartTransac) DBCommitTrans(query.DataBase());
  return true;
}
