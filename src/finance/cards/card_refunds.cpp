/*
 * Records which purchase invoices a return refunds and spreads the refunded amounts over the
 * company card's payment plan. KayitlariOlustur prepares the matches and refunds in memory, and
 * IadeHesaplaraIsle writes them after IadeEskiKayitlarOK has removed those of an earlier save.
 * Matches are written before refunds, because each refund row stores the key of its match. Each
 * item's own card object posts its remaining rows last.
 */
#include "finance/cards/card_refunds.h"

#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"
#include "platform/base/exception.h"
#include "platform/base/text.h"

namespace {

int Branch() { return GV().Kavrel_Sube(); }

// The integration key of the purchase that a company card paid.
QString PaidDocumentKey(const QString& number, const QString& account) { return "012" + number + account; }

}  // namespace

// Both lists are emptied first, so a repeated build does not double them. Every item's card object
// also builds its rows here, which IadeHesaplaraIsle later has it write.
void TKKIadeObject::KayitlariOlustur() {
  matches_.clear();
  refunds_.clear();
  try {
    for (const TKKIadeItem& item : IadeList)
      matches_.push_back({FatNo, item.FatSiraNo, CariKod, item.IadeFatNo, item.IadeFatSiraNo});
  } catch (const std::exception& error) {
    RaiseWarning(GetMessageText(-98914) + "\n" + ExceptionText(error));
  }
  try {
    for (const TKKIadeItem& item : IadeList) {
      item.KKObject->KKKayitlariOlustur({.firma_kk = true, .iade_firma_kk = true});
      // One refund for each payment line, so a document paid with two cards gives two.
      for (const TTahsilatList& line : item.KKObject->FSourceObj.FInputList)
        refunds_.push_back(
            {item.IadeFatNo, "2", line.SozKodu, line.Tutar, line.CRapKod1, line.KrtSozMasIncKeyNo});
    }
  } catch (const std::exception& error) {
    RaiseWarning(GetMessageText(-98915) + "\n" + ExceptionText(error));
  }
}

// Sets yeni_belge to true and deletes nothing when the document has no earlier matches. Otherwise
// the dependent rows go first and the matches last, since the matches supply the keys and document
// numbers by which the others are found.
void TKKIadeObject::IadeEskiKayitlarOK(bool& yeni_belge) {
  const QString where = "SUBE_KODU=#0 AND FATNO=$1 AND CARI_KODU=$2 AND FATTIP='1'";
  TXQuery earlier(SQLWithNoLock("SELECT INCKEYNO,IADEFATNO FROM FATIADEESLEME WHERE " + where), Branch(),
                  FatNo, CariKod);
  yeni_belge = !earlier.Found();
  if (yeni_belge) return;
  for (const auto& row : earlier) {
    if (row["INCKEYNO"].AsInteger() <= 0) continue;
    const QString refunded = row["IADEFATNO"].AsString();
    // The 'I' in C_YEDEK2 is what IadeOdemeDetayiYaz writes into its rows, so other payment rows
    // of the same document stay.
    ExecuteSQL("DELETE FROM KRTODEMETRADET WHERE SUBE_KODU=#0 AND C_YEDEK2='I' AND BELGENO=$1", Branch(),
               refunded);
    ExecuteSQL("DELETE FROM KRTODEMETRADETMAS WHERE SUBE_KODU=#0 AND C_YEDEK2='I' AND V_YEDEK1=$1", Branch(),
               refunded);
    ExecuteSQL("DELETE FROM FIRMAKKIADE WHERE SUBE_KODU=#0 AND IADEESLEMEINCKEY=#1", Branch(),
               row["INCKEYNO"].AsInteger());
  }
  ExecuteSQL("DELETE FROM FATIADEESLEME WHERE " + where, Branch(), FatNo, CariKod);
}

// Writes a payment master and a detail row for each plan row of the refunded purchase and returns
// the key of the match, or 0 when there is none.
int TKKIadeObject::IadeOdemeDetayiYaz(const Refund& refund) const {
  // I_YEDEK1 is compared with the match's FATSIRANO here. The match also supplies the account,
  // which is part of the purchase's integration key.
  const TXQuery match("SELECT CARI_KODU,INCKEYNO FROM FATIADEESLEME WHERE FATSIRANO=#0 AND IADEFATNO=$1",
                      refund.I_YEDEK1, refund.IADEBELGENO);
  const QString account = match.Found() ? match["CARI_KODU"].AsString() : QString();
  const int key = match.Found() ? match["INCKEYNO"].AsInteger() : 0;
  const QString paid = PaidDocumentKey(refund.IADEBELGENO, account);
  const int instalments =
      QueryInt("SELECT TAKSITSAY FROM ODEME WHERE ENTEGREFKEY=$0 AND KRTKODU=$1", paid, refund.IADETURU);
  TXQuery plan(
      "SELECT INCKEYNO,HESOZETTARIH FROM KARTODEMETRA WHERE KARTKODU=$0 AND ENTEGREFKEY=$1 ORDER BY "
      "HESOZETTARIH ASC",
      refund.IADETURU, paid);
  // A refund of 300 on a purchase in 3 instalments puts 100 on each plan row. A count below 1
  // gives a share of 0 instead of a division by zero.
  const double share = instalments >= 1 ? refund.IADETUTARI / instalments : 0;
  for (const auto& row : plan) {
    TXQuery master;
    // The detail row below stores the new master's key in MASINCKEYNO, so the insert has to report
    // it.
    master.GetLastRecordId = true;
    master.SequenceName = "TBLKRTODEMETRADETMAS_SEQ";
    // The statement date serves as payment date too, and the share fills all three amounts.
    master.Execute(
        "INSERT INTO KRTODEMETRADETMAS (SUBE_KODU,KARTKODU,HESAPOZETTARIH,HESAPLANANHESAPOZETTUTARI,"
        "HESAPOZETITUTARI,TOPLAMODEMETUTARI,ODEMETARIHI,C_YEDEK2,V_YEDEK1) VALUES (#0,$1,$2,#3,#3,#3,$2,'I',"
        "$4)",
        {Branch(), refund.IADETURU, SqlDate(row["HESOZETTARIH"].AsDateTime()), share, refund.IADEBELGENO});
    ExecuteSQL(
        "INSERT INTO KRTODEMETRADET (SUBE_KODU,MASINCKEYNO,ODEMEINCKEYNO,BELGENO,SATIRODEMETUTARI,C_YEDEK2) "
        "VALUES (#0,#1,#2,$3,#4,'I')",
        Branch(), master.LastRecordId, row["INCKEYNO"].AsInteger(), refund.IADEBELGENO, share);
    // Marks the plan row itself as touched by a refund, with the same 'I' as the payment rows.
    ExecuteSQL("UPDATE KARTODEMETRA SET C_YEDEK2='I' WHERE KARTKODU=$0 AND ENTEGREFKEY=$1 AND INCKEYNO=#2",
               refund.IADETURU, paid, row["INCKEYNO"].AsInteger());
  }
  return key;
}

// The order matters: old rows are removed, matches inserted, refunds inserted with the keys of
// those matches, and only then do the card objects post.
void TKKIadeObject::IadeHesaplaraIsle(bool yeni_belge, TBaseARProvider* provider) {
  // Holds what the database says about earlier matches, separately from the caller's yeni_belge.
  // The card objects get this value, while yeni_belge decides only on the delete in the last loop.
  bool none_before = true;
  IadeEskiKayitlarOK(none_before);
  try {
    for (const Match& match : matches_)
      ExecuteSQL(
          "INSERT INTO FATIADEESLEME (SUBE_KODU,FATNO,FATSIRANO,FATTIP,CARI_KODU,IADEFATNO,IADEFATSIRANO) "
          "VALUES (#0,$1,#2,'1',$3,$4,#5)",
          Branch(), match.FATNO, match.FATSIRANO, match.CARI_KODU, match.IADEFATNO, match.IADEFATSIRANO);
  } catch (const std::exception& error) {
    throw Exception(GetMessageText(-98916) + "\n" + ExceptionText(error));
  }
  try {
    for (const Refund& refund : refunds_) {
      // A row whose card line finds no match points at this document's match of the refunded document, so
      // that saving the document again or cancelling it removes the row with that match.
      int key = IadeOdemeDetayiYaz(refund);
      if (key <= 0)
        key = QueryInt(
            "SELECT INCKEYNO FROM FATIADEESLEME WHERE SUBE_KODU=#0 AND FATNO=$1 AND CARI_KODU=$2 AND "
            "FATTIP='1' AND IADEFATNO=$3",
            Branch(), FatNo, CariKod, refund.IADEBELGENO);
      ExecuteSQL(
          "INSERT INTO FIRMAKKIADE (SUBE_KODU,IADEBELGENO,IADEBELGETIP,IADEESLEMEINCKEY,IADETURU,IADETUTARI,"
          "PUANIADESI,I_YEDEK1) VALUES (#0,$1,$2,#3,$4,#5,$6,#7)",
          Branch(), refund.IADEBELGENO, refund.IADEBELGETIP, key, refund.IADETURU, refund.IADETUTARI,
          refund.PUANIADESI, refund.I_YEDEK1);
    }
  } catch (const std::exception& error) {
    throw Exception(GetMessageText(-98917) + "\n" + ExceptionText(error));
  }
  for (TKKIadeItem& item : IadeList) {
    // IadeEskiKayitlarOK deletes FIRMAKKIADE rows by the key of their match, so rows without a key
    // have to be removed by document number.
    if (yeni_belge)
      ExecuteSQL("DELETE FROM FIRMAKKIADE WHERE SUBE_KODU=#0 AND IADEBELGENO=$1 AND IADEESLEMEINCKEY IS NULL",
                 Branch(), item.IadeFatNo);
    item.KKObject->FaturaCariyeYaz = FCariyeYaz;
    // Set before KKHesaplaraIsle so that every item's card object is handed the caller's provider.
    item.KKObject->FSourceObj.FInputRec.InputARP = provider;
    item.KKObject->KKHesaplaraIsle(none_before, {.firma_kk = true, .iade_firma_kk = true});
  }
}

// Removes the matches and their dependent rows by this document's number and account, then cancels
// the card postings of each item passed in. It works on the items argument, not on IadeList, and
// has no use for none_before.
void TKKIadeObject::IadeIptal(std::vector<TKKIadeItem>& items) {
  bool none_before = true;
  IadeEskiKayitlarOK(none_before);
  for (TKKIadeItem& item : items) {
    ExecuteSQL("DELETE FROM FIRMAKKIADE WHERE SUBE_KODU=#0 AND IADEBELGENO=$1 AND IADEESLEMEINCKEY IS NULL",
               Branch(), item.IadeFatNo);
    item.KKObject->KKIptal({.firma_kk = true, .iade_firma_kk = true});
  }
}
