/*
 * Lists the refunds made against a document's lines, with how each was paid back. For each line it
 * follows the matches in FATIADEESLEME to the refund invoice, then reads that invoice's payments
 * from FIRMAKKIADE and, for cards, the instalments from ODEME. The lines must be loaded first,
 * since their count and order drive the whole search.
 */
#include "trade/totals/card_refunds.h"

#include "core/baselib/sql_dialect.h"
#include "database/dataset/xquery.h"
#include "platform/base/text.h"
#include "trade/engine/document.h"
#include "trade/lines/document_lines.h"

namespace {

QString Lit(const QString& text) { return SQLQuotedStr(text); }

// Cash refunds are told by their name; anything else went back to a card.
bool IsCashRefund(const QString& kind) {
  // Turkish capitals turn "nakit" into "NAKİT" with a dotted capital, while a name already stored
  // as "NAKIT" keeps its plain I, so both spellings are accepted.
  const QString upper = TurkishUpper(kind.trimmed());
  return upper == "NAKİT" || upper == "NAKIT";
}

}  // namespace

std::vector<TIadeKrediKart> IadeKrediKartListesi(TGnlFat& engine, const TKrediObjInputRec& input) {
  TGnlKalemler& lines = engine.Kalemler();
  if (lines.KalemAdedi() == 0) {
    // The handler is put aside while the stored lines are loaded, so that loading does not run it
    // as if lines were being entered. It is emptied explicitly because a moved-from object need
    // not be empty.
    auto event = std::move(lines.OnKalemEkleDuzelt);
    lines.OnKalemEkleDuzelt = nullptr;
    engine.KalemleriGetir(false);
    lines.OnKalemEkleDuzelt = std::move(event);
  }
  const TUstBilgiler& header = engine.Ust;
  // A branch code of -1 on the engine means that the header's branch is used.
  const QString branch = QString::number(engine.SubeKodu() == -1 ? header.Sube : engine.SubeKodu());
  auto card = std::make_shared<TKKObject>();
  std::vector<TIadeKrediKart> result;
  // Counts from 1, as FATSIRANO and I_YEDEK1 do; Kalem counts from 0, hence the number - 1 below.
  for (int number = 1; number <= lines.KalemAdedi(); ++number) {
    TXQuery matches(TXQuery::SQLWithNoLock(
        "SELECT * FROM FATIADEESLEME WHERE FATTIP = " + Lit("1") + " AND FATNO = " + Lit(header.FatIrs_No) +
        " AND CARI_KODU = " + Lit(header.Cari.Kod) + " AND SUBE_KODU = " + branch +
        " AND FATSIRANO= " + QString::number(number)));
    for (const auto& match : matches) {
      const QString refund = match["IADEFATNO"].AsString();
      // A match without a refund invoice number has nothing to look up and gives no entry.
      if (refund.isEmpty()) continue;
      TXQuery invoice(TXQuery::SQLWithNoLock(
          "SELECT * FROM FATUIRS WHERE FTIRSIP = " + Lit("2") + " AND FATIRS_NO = " + Lit(refund) +
          " AND CARI_KODU = " + Lit(header.Cari.Kod) + " AND SUBE_KODU = " + branch));
      if (!invoice.Eof())
        card->FaturaCariyeYaz = engine.Prm.KAPALIFATURACARI == u'E' && invoice["TIPI"].AsInteger() == 4;
      card->FSourceObj.FInputRec = input;
      std::vector<TTahsilatList> items;
      TXQuery refunds(TXQuery::SQLWithNoLock(
          "SELECT IADETURU,IADETUTARI FROM FIRMAKKIADE WHERE IADEBELGETIP = " + Lit("2") +
          " AND IADEBELGENO = " + Lit(refund) + " AND SUBE_KODU = " + branch +
          " AND I_YEDEK1= " + QString::number(number)));
      for (const auto& row : refunds) {
        TTahsilatList& item = items.emplace_back();
        item.SozKodu = row["IADETURU"].AsString();
        item.Tutar = row["IADETUTARI"].AsFloat();
        item.TahTipi = IsCashRefund(item.SozKodu) ? kTahNakit : kTahKrediKarti;
        if (item.IsCard()) {
          TXQuery payment(TXQuery::SQLWithNoLock(
              "SELECT TAKSITSAY FROM ODEME WHERE ENTEGREFKEY=" + Lit("012" + refund + header.Cari.Kod) +
              " AND KRTKODU=" + Lit(item.SozKodu)));
          // Without a payment row the instalment count keeps its initial value.
          if (!payment.Eof()) item.TaksitSay = payment.Field(0).AsInteger();
        }
      }
      card->FSourceObj.FInputList = std::move(items);
      // One entry is added for each match, so a line refunded by two invoices appears twice with
      // the same SiraNo.
      result.push_back({.SiraNo = number,
                        .StokKodu = lines.Kalem(number - 1)->STra_KOD,
                        .IadeFatNo = refund,
                        .Adet = 1,
                        .KKObject = card});
    }
  }
  return result;
}
