/*
 * Traces a current-account movement back to the program that shows its source document, and lists
 * the movements it was closed against. The search reads fixed positions of the movement's key: the
 * first two digits name the source, and the rest of the key, the movement kind, the description or
 * a table lookup settles the program and its values. Wherever no program fits, an empty optional
 * travels back up and nothing is opened. The closed counterparts are read first as rows of text
 * and then offered in a selection box, whose columns follow the order of those texts.
 */
#include "finance/accounts/source_documents.h"

#include <map>

#include "controls/selection/grid_box.h"
#include "core/baselib/messages.h"
#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"
#include "finance/accounts/special_closing_queries.h"
#include "finance/accounts/special_closing_rows.h"
#include "forms/links/link_factory.h"
#include "platform/base/date_time.h"
#include "platform/base/format.h"

namespace {

constexpr int kProducerReceipt = 3106;
constexpr int kOrder = 3105;
constexpr int kPurchaseOrder = 3094;
constexpr int kInvoiceModule = 1;

// The trade documents, by the kind letter in the third place of their key.
std::optional<TKavLinkAction> TradeDocument(QChar kind) {
  switch (kind.unicode()) {
    case u'8':
      return ActDAT;
    case u'1':
      return ActSatFat;
    case u'2':
      return ActAlisFat;
    case u'3':
      return ActSatIrs;
    case u'4':
      return ActAlisIrs;
    default:
      return std::nullopt;
  }
}

// A cash-box entry is found by its day, direction, kind and number, which its key carries.
QStringList CashEntryValues(const TGridKayit& row) {
  const QString& key = row.EntRefKey;
  // The positions below count from 1 and expect the K in third place. When a digit stands there,
  // the key has a longer prefix and everything shifts to the K: with the K at index 5 the offset
  // is 5 + 1 - 3 = 3, so at(3) is the K itself, at(4) the character after it, and the number
  // starts at index 13.
  const int offset = key.size() > 2 && key.at(2).isDigit() ? static_cast<int>(key.indexOf('K')) + 1 - 3 : 0;
  const auto at = [&](int position) { return QString(key.mid(offset + position - 1, 1)); };
  return {DateTimeToStr(row.Tarih), at(4), at(3), key.mid(offset + 10, 8)};
}

// The kind that the receipts' paper list gives a cheque or note; none when it does not list the number.
std::optional<int> PaperKind(const QString& number) {
  const TXQuery paper("SELECT CEKSENTIP FROM CEKSENDEK WHERE SC_NO = $0", number);
  return paper.Found() ? std::optional(paper["CEKSENTIP"].AsInteger()) : std::nullopt;
}

// The entry of a paper of that kind; none for another kind.
std::optional<SourceDocument> PaperEntry(int kind, const QString& number) {
  // These are the same four programs that SourceDocumentOf opens for the movement kinds G, H, E
  // and F, in that order.
  static const std::map<int, TKavLinkAction> kEntries{
      {1, ActMcekDevir}, {2, ActBcekDevir}, {3, ActMsenDevir}, {4, ActBsenDevir}};
  const auto entry = kEntries.find(kind);
  if (entry == kEntries.end()) return std::nullopt;
  return SourceDocument{entry->second, {number}};
}

// A receipt's movement: the paper it names, or else the receipt, an expense invoice or a self-employment
// receipt by the code that its key carries.
std::optional<SourceDocument> ReceiptOf(const TGridKayit& row) {
  const QString& key = row.EntRefKey;
  // The marker is six characters long and one separator follows it, so the paper number starts
  // seven characters on and takes up to 15. Once the marker is there it decides alone: a paper
  // that is not listed gives no document, and the key is not tried.
  if (const auto marker = row.Aciklama.indexOf("YADESY"); marker >= 0) {
    const QString paper = row.Aciklama.mid(marker + 7, 15).trimmed();
    const std::optional<int> kind = PaperKind(paper);
    return kind ? PaperEntry(*kind, paper) : std::nullopt;
  }
  // Without the marker, the key may still carry a paper number in the 15 characters from index 18.
  // Only a number that CEKSENDEK lists counts; otherwise the movement belongs to the receipt
  // itself.
  const QString paper = key.mid(18, 15).trimmed();
  if (const std::optional<int> kind = PaperKind(paper)) return PaperEntry(*kind, paper);
  const QString code = key.mid(8, 2).trimmed();
  const QString number = row.BelgeNo.trimmed();
  // The document number repeats the code in front, so the code's length is cut off: code AB with
  // number AB000123 gives 000123. For FT and SM, or when the row has no document number, the eight
  // characters of the key from index 10 are used instead.
  const QString receipt =
      !number.isEmpty() && code != "FT" && code != "SM" ? number.mid(code.size()) : key.mid(10, 8).trimmed();
  const TKavLinkAction action = code == "FT"   ? ActGenelGiderCariHesapFatura
                                : code == "SM" ? ActSMMDekont
                                               : ActGenelDekont;
  return SourceDocument{action, {code, receipt}};
}

// A bank transfer is shown on the account, in the direction and under the reference that its key names.
std::optional<SourceDocument> TransferOf(const QString& key) {
  // The three digits after the source number 37 choose the program, so a key starting with 37014
  // looks up 014. Any other code has no program.
  static const std::map<QString, TKavLinkAction> kPrograms{{"013", ActBankaMusHavaleEft},
                                                           {"014", ActBnkHesArasHavaleEft},
                                                           {"015", ActBnkHesArasVirman},
                                                           {"056", ActBankaMusHavaleEft}};
  const auto program = kPrograms.find(key.mid(2, 3));
  if (program == kPrograms.end()) return std::nullopt;
  const QString reference = key.mid(5, 15).trimmed();
  const TXQuery transfer("SELECT BA, TERSKAYIT, KAVHESKODU FROM BNKLOGTRA WHERE REFERANSNO = $0", reference);
  if (!transfer.Found()) return std::nullopt;
  const bool reversal = transfer["TERSKAYIT"].AsString() == "E";
  // A reversal turns the direction round: BA of B counts as incoming, but B on a reversing record
  // as outgoing. The program is told 0 for incoming and 1 for outgoing.
  const bool incoming = (transfer["BA"].AsString() == "B") != reversal;
  return SourceDocument{program->second,
                        {incoming ? "0" : "1", transfer["KAVHESKODU"].AsString(), reference}};
}

}  // namespace

// Tries the sources in a fixed order. Receipts and bank transfers are recognised by the key alone,
// before the movement kind is limited to B to H, so they are found even for a row whose kind is
// empty. Kind A and keys that don't start with a number are turned away first.
std::optional<SourceDocument> SourceDocumentOf(const TGridKayit& row) {
  const QChar kind = row.HareketTuru.isEmpty() ? QChar() : row.HareketTuru.at(0);
  const QString& key = row.EntRefKey;
  if (kind == u'A') return std::nullopt;
  bool number = false;
  const int source = key.left(2).toInt(&number);
  if (!number) return std::nullopt;
  if (source == 11) return ReceiptOf(row);
  if (source == 37) return TransferOf(key);
  if (kind < u'B' || kind > u'H') return std::nullopt;
  switch (kind.unicode()) {
    case u'D':
      // Both kinds of cash movement share the letter D, so the key's prefix has to be tested
      // before the general cash entry.
      if (key.startsWith("0615")) return SourceDocument{ActHizliTahsilat, {row.BelgeNo}};
      return SourceDocument{ActKasaKayit, CashEntryValues(row)};
    case u'E':
      return SourceDocument{ActMsenDevir, {row.BelgeNo}};
    case u'F':
      return SourceDocument{ActBsenDevir, {row.BelgeNo}};
    case u'G':
      return SourceDocument{ActMcekDevir, {row.BelgeNo}};
    case u'H':
      return SourceDocument{ActBcekDevir, {row.BelgeNo}};
    default:
      // Kinds B and C are left here. The description is tested before the key's letter, because a
      // producer receipt or an order would otherwise be opened as whatever trade document that
      // letter names.
      if (row.Aciklama.contains(GetModulMessageText(kProducerReceipt, kInvoiceModule)))
        return SourceDocument{ActMustahsil, {row.CariKod}};
      if (row.Aciklama.contains(GetModulMessageText(kOrder, kInvoiceModule)))
        return SourceDocument{
            // The purchase order text is looked for only inside a description that already holds
            // the order text, so it refines that match and never stands alone.
            row.Aciklama.contains(GetModulMessageText(kPurchaseOrder, kInvoiceModule)) ? ActMSip : ActSSip,
            {row.BelgeNo, row.CariKod}};
      // TradeDocument needs the third character, and reading it from a shorter key would be out of
      // range.
      if (key.size() < 3) return std::nullopt;
      if (const auto action = TradeDocument(key.at(2)))
        return SourceDocument{*action, {row.BelgeNo, row.CariKod}};
      return std::nullopt;
  }
}

// Does nothing when the movement has no document to show.
void BelgeDetayAc(const TGridKayit& row) {
  if (const auto document = SourceDocumentOf(row))
    TKavFormlinkFactory::GetKavLink(document->action, document->values).LinkExecute();
}

std::vector<QStringList> ClosedCounterparts(const TGridKayit& row, bool currency_account,
                                            const CurrencyNames& currencies) {
  // A debit is closed by credits and a credit by debits, so the amount column is the one opposite
  // to the movement's own side.
  const bool debit = row.IsDebit();
  std::vector<QStringList> rows;
  for (const auto& counterpart : TXQuery(ClosedCounterpartsSql(row.IncKeyNo, debit, currency_account))) {
    const QString kind = counterpart["HAREKET_TURU"].AsString();
    const auto date = [&](const char* field) {
      // A null date stays an empty text rather than turning into some default day.
      return counterpart[field].IsNull() ? QString() : DateTimeToStr(counterpart[field].AsDateTime());
    };
    const auto amount = [&](const char* field) { return FloatToStr(counterpart[field].AsFloat()); };
    // The cells are matched to columns by position only. Their order must stay that of the column
    // list in ChooseClosedCounterparts, and a column hidden by a setting still needs its cell.
    rows.push_back({date("VADE_TARIHI"), counterpart["BELGE_NO"].AsString(),
                    HareketTuruAdi(kind.isEmpty() ? QChar() : kind.at(0)),
                    amount(debit ? "ALACAKTUT" : "BORCTUT"), amount("KAPATILMIS"),
                    counterpart["INC_KEY_NUMBER"].AsString(), counterpart["ACIKLAMA"].AsString(),
                    amount("CBAKIYE"), counterpart["PROJE_KODU"].AsString(),
                    currencies.Show(counterpart["DOVIZ_TURU"].AsInteger()), date("TARIH"),
                    counterpart["RAPOR_KODU2"].AsString(), counterpart["PLASIYER_KODU"].AsString(),
                    counterpart["ODEME_GUNU"].AsString(), counterpart["SUBE_KODU"].AsString()});
  }
  return rows;
}

// The amount column and its caption switch sides with the movement, just as the cell does in
// ClosedCounterparts.
QStringList ChooseClosedCounterparts(const TGridKayit& row, bool currency_account,
                                     const CurrencyNames& currencies) {
  const bool debit = row.IsDebit();
  constexpr int kWide = 150;
  constexpr int kNarrow = 80;
  TKavGridBoxParams box{
      .Caption = GetMessageText(-6338),
      .Columns =
          {
              {"VADE_TARIHI", -619, ptDate, kdstNone, true, kWide},
              {"BELGE_NO", -1353, ptString, kdstNone, true, kWide},
              {"HAREKET_TURU", -4726, ptString, kdstNone, true, kWide},
              {debit ? "ALACAKTUT" : "BORCTUT", debit ? -622 : -621, ptDouble, kdstTutar, true, kWide,
               Qt::AlignRight},
              {"KAPATILMIS", -6327, ptDouble, kdstTutar, true, kWide, Qt::AlignRight},
              {"INC_KEY_NUMBER", -200, ptInteger, kdstNone, true, kWide},
              {"ACIKLAMA", -201, ptString, kdstNone, true, kWide},
              {"CBAKIYE", GetModulMessageText(424, 5), ptDouble, kdstTutar, true, kWide, Qt::AlignRight},
              {"PROJE_KODU", -1851, ptString, kdstNone, Session().Proje_Uygulamasi, kNarrow},
              {"DOVIZ_TURU", -193, ptString, kdstNone, true, kWide},
              {"TARIH", -198, ptDate, kdstNone, true, kWide},
              {"RAPOR_KODU2", -1996, ptString, kdstNone, GV().CRapKod, kNarrow},
              {"PLASIYER_KODU", -4257, ptString, kdstNone, GV().Plasiyer_Var, kNarrow},
              {"ODEME_GUNU", -2105, ptInteger, kdstNone, true, kWide},
              {"SUBE_KODU", -783, ptInteger, kdstNone, true, kWide},
          },
      .ListSource = ClosedCounterparts(row, currency_account, currencies),
      .ReturnField = "INC_KEY_NUMBER",
      .SelectionField = true,
      .ReturnRow = true,
      .Width = 1000,
      .Height = 300,
      .SelectionFieldWidth = 65,
      .FilterSelectionField = true,
      .ApplyBestFit = false,
      .ColumnAutoWidth = false,
      .CellAutoHeight = true,
      .ColumnMoving = true,
      .HideSelection = true,
      .FormBorderStyle = bsSizeable,
  };
  // With no counterparts the box is not opened at all. An empty result therefore means nothing to
  // show, a box that did not open, or a choice that was not confirmed.
  if (box.ListSource.empty() || !KavGridBoxGoster(box) || !box.Confirmed()) return {};
  return box.ResultValues();
}
