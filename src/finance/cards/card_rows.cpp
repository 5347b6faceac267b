// The cash rows and current-account movements of a card document, and the descriptions of all its rows.

#include <cmath>

#include "core/baselib/messages.h"
#include "core/baselib/switches.h"
#include "core/baselib/warning.h"
#include "core/business/due_dates.h"
#include "core/session/session.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/xquery.h"
#include "finance/accounting/account_descriptions.h"
#include "finance/cards/card_object.h"
#include "finance/cards/collection_support.h"

namespace {

// The positive numbers here are looked up with GetModulMessageText under this module, except the
// two Failed ones, which go to RaiseStep together with the exception that was caught.
constexpr int kBankModule = 37;
constexpr int kCurrencyNotAllowed = 2232;
constexpr int kAccountRowsFailed = 2233;
constexpr int kNoSuchBox = 2234;
constexpr int kNoBankParameters = 2235;
constexpr int kCashRowsFailed = 2236;

// Description kinds, and the codes under which the lookup library is asked about them.
enum DescriptionKind { kCashText = 0, kAccountText = 1, kBankText = 2, kAccountingText = 3 };

// The currency counts only when `foreign` is set; the cash rows test both before they take over an
// amount in foreign currency.
struct Box {
  bool foreign = false;
  int currency = 0;
};

// A code with no row in KASAMAS raises a warning, so no caller goes on with a default box. Any
// DOVIZLI other than "E" makes the box a local one.
Box ReadBox(const QString& code) {
  const TXQuery box("SELECT KSMAS_KOD, DOVIZLI, DOVIZTIPI FROM KASAMAS WHERE KSMAS_KOD = $0", code);
  if (!box.Found()) RaiseWarning(GetModulMessageText(kNoSuchBox, kBankModule, code));
  return {box["DOVIZLI"].AsString() == "E", box["DOVIZTIPI"].AsInteger()};
}

// The last four characters of the number but its check digit.
QString CardMark(const QString& stored) {
  // A number of nine characters, 123456789, is read from position 4 and gives 5678. One of four
  // characters or fewer comes back whole, which also keeps the start position from going below
  // zero.
  const QString number = KartNoCevir(stored, false);
  if (number.size() <= 4) return number;
  return number.mid(number.size() - 5, 4);
}

// Empty parts are kept, so a missing contract code leaves two blanks in a row.
QString Joined(const QStringList& parts) { return parts.join(' '); }

}  // namespace

// Builds one cash row for each line that is not paper or a transfer. Nothing is written here: the
// rows wait in cash_ until SaveCash takes them. The list is emptied first, so a second call
// replaces the rows instead of adding to them.
void TKKObject::KasaKayitlariOlustur(CardDirection direction) {
  cash_.clear();
  try {
    // The document's box is read even when each line names its own, so an unknown document box
    // stops the build at once.
    const Box document_box = ReadBox(Input().KsKodu);
    const ParameterRow parameters = GetCachedQuery(PRM_BANKA_SUBE);
    if (!parameters.Found()) RaiseWarning(GetModulMessageText(kNoBankParameters, kBankModule));
    // Only the letter H switches the cash rows of card lines off; another value leaves them on.
    KrediKasaIslensin = parameters.Text("YEDEK1") != "H";
    const bool refund = Input().IadeMi || direction.iade_firma_kk;
    for (int index = 0; index < std::ssize(Lines()); ++index) {
      const TTahsilatList& line = Lines()[index];
      if (line.IsPaperOrTransfer()) continue;
      const bool own_box = !line.KasaKod.trimmed().isEmpty();
      const Box box = own_box ? ReadBox(line.KasaKod) : document_box;
      TKKKasaRec row;
      row.KSMAS_KOD = KasaKodu(line);
      row.CARI_MUH = "C";
      row.KOD = Input().CKod;
      row.PLASIYER_KODU = line.PlasiyerKodu;
      row.PROJE_KODU = line.ProjeKodu;
      row.REFKOD = line.ReferansKodu;
      row.KREDI_KART_NO = line.KartNo;
      // A collection and a company-card refund give G, a company payment and a refunded collection
      // give C. The account movement below follows the same split, with C going to the debit side.
      row.IO = (!direction.firma_kk && !refund) || (direction.firma_kk && refund) ? "G" : "C";
      // The amount carries no sign, since the direction is told by IO alone.
      row.TUTAR = std::abs(line.Tutar);
      row.FISNO = Input().BelgeNo;
      row.TARIH = Input().BelgeTarih;
      row.KULL_ID = Session().Kavrel_User;
      row.TIP = KasaTipi();
      row.ACIKLAMA = KKAciklamaOlustur(index, kCashText, direction, false, false);
      // The foreign amount is taken over only when the box is kept in the very currency of the
      // line; otherwise the row keeps its default foreign amount and rate.
      if (box.foreign && box.currency == line.DovTip && line.DovTutar > 0) {
        row.DOVIZTUT = line.DovTutar;
        row.KUR = line.Kur;
      }
      row.ONAYTIPI = OnayTipi();
      row.ONAYNUM = OnayNumarasi();
      row.KAYNAK = KasaKaynak();
      row.ENTEGREFKEY = Input().Entegrefkey;
      row.KRTSOZMASINCKEYNO = line.KrtSozMasIncKeyNo;
      row.TAKSIT = line.TaksitSay;
      row.GECERLI = "E";
      // A card line still gets its row when card cash is switched off; the row is just marked so
      // that SaveCash passes over it.
      row.Yazilacak = line.IsCash() || KrediKasaIslensin;
      // The index is that of the document's line, not of the row: skipped lines make the two
      // differ.
      row.Satir = index;
      cash_.push_back(row);
    }
  } catch (const std::exception& error) {
    RaiseStep(kCashRowsFailed, error, true);
  }
}

// Builds the current-account movements that SaveAccounts writes later, one for each line that is
// not paper or a transfer. Both lists are set anew before the first check, so a document without a
// real account ends with no movements rather than with those of an earlier build.
void TKKObject::CariKayitlariOlustur(CardDirection direction) {
  accounts_.clear();
  account_list_ = ListOf(droCahar);
  try {
    if (!GercekCari()) return;
    const TXQuery account(
        "SELECT CARI_KOD, CARI_ISIM, DOVIZLIMI, DOVIZ_TIPI FROM CASABIT WHERE CARI_KOD = $0", Input().CKod);
    if (!account.Found()) RaiseWarning(GetMessageText(-98923, Input().CKod));
    const bool foreign = account["DOVIZLIMI"].AsString() == "E";
    const int account_currency = foreign ? account["DOVIZ_TIPI"].AsInteger() : 0;
    const bool account_rates = GetPrgParamBool("KASA", "CARIDOVIZ");
    const bool refund = Input().IadeMi || direction.iade_firma_kk;
    for (int index = 0; index < std::ssize(Lines()); ++index) {
      const TTahsilatList& line = Lines()[index];
      if (line.IsPaperOrTransfer()) continue;
      TKKCaharRec row;
      row.CariKod = Input().CKod;
      row.Tarih = Input().BelgeTarih;
      // The average due date is worked out from bank_, so with this switch on the bank rows must
      // be built before the movements. Without them the document's own date is used.
      row.VadeTarihi = GetPrgParamBool("BANKA", "CARIORTVADE") ? CariOrtalamaVade(index) : Input().BelgeTarih;
      row.BelgeNo = Input().BelgeNo;
      row.Aciklama = KKAciklamaOlustur(index, kAccountText, direction, false, false);
      // Company payment and refund cancel each other out: a payment by company card is a debit,
      // its refund a credit, a plain collection a credit and its refund a debit.
      const bool debit = direction.firma_kk != refund;
      (debit ? row.Borc : row.Alacak) = line.Tutar;
      // The order of the cases matters. The line's amount in the account's currency comes first,
      // then the line's own currency if the account is kept in it or names none.
      if (foreign && line.CariDovTip != line.DovTip && line.DovTutar > 0 && account_rates) {
        row.DovizTuru = line.CariDovTip;
        row.DovizTutar = line.CariDovizTutar;
      } else if (foreign && (account_currency == line.DovTip || account_currency == 0) && line.DovTutar > 0) {
        row.DovizTuru = line.DovTip;
        row.DovizTutar = line.DovTutar;
      } else if (foreign && account_currency != 0 && !account_rates) {
        // Reached by a foreign account with a fixed currency when the line brings no usable amount
        // in it and CARIDOVIZ is off, so there is nothing to post in the account's currency.
        RaiseWarning(GetModulMessageText(kCurrencyNotAllowed, kBankModule, Input().CKod));
      } else if (account_rates) {
        row.DovizTuru = line.CariDovTip;
        row.DovizTutar = line.CariDovizTutar;
      }
      row.Kod1 = line.CRapKod1;
      row.PlasiyerKodu = line.PlasiyerKodu;
      row.EntRefKey = Input().Entegrefkey;
      row.RaporKodu2 = line.CRapKod2;
      row.ProjeKodu = line.ProjeKodu;
      row.OnayTipi = OnayTipi();
      row.OnayNum = OnayNumarasi();
      // A negative link number is stored as 0.
      row.BaglantiNo = std::max(0, Input().BaglantiNo);
      row.Satir = index;
      accounts_.push_back(row);
    }
  } catch (const std::exception& error) {
    RaiseStep(kAccountRowsFailed, error, true);
  }
}

// The line's own instalments are the bank list's instalment rows of its index; a line of no instalments made
// one row, its single payment. Only shares that add up to more than nothing are averaged, to the nearest day,
// half a day away from the document's date.
TDateTime TKKObject::CariOrtalamaVade(int line) const {
  // All instalments of a line weigh the same, a line of 900 in three giving 300 each.
  WeightedDays weighted;
  const TTahsilatList& source = Lines()[line];
  const int count = std::max(1, source.TaksitSay);
  for (const TBnkHesTraRec& row : bank_)
    if (row.HARTURU == 4 && row.CLC_TAHSILATLISTIND == line)
      weighted.AddWeightedDay(static_cast<int>(row.VADETARIH - Input().BelgeTarih), source.Tutar / count);
  if (weighted.total <= 0) return Input().BelgeTarih;
  // Instalments due 30 and 61 days after the document average 45.5 days, which becomes 46.
  return Input().BelgeTarih + std::round(weighted.weighted_sum / weighted.total);
}

// Makes the plain text through KKAciklamaMetni once for each set of arguments and keeps it, then
// lets the lookup under the kind's code replace or complete it. Only the plain text is kept;
// Described is asked on each call.
QString TKKObject::KKAciklamaOlustur(int index, int kind, CardDirection direction, bool flag_a, bool flag_b,
                                     const QString& instalment, const QString& extra) const {
  const DescriptionSources& sources = Descriptions();
  // All arguments that can change the plain text must be compared here, or one row would get
  // another's description.
  const auto same = [&](const DescriptionSources::Made& made) {
    return made.line == index && made.kind == kind && made.company_card == direction.firma_kk &&
           made.flag_a == flag_a && made.flag_b == flag_b && made.instalment == instalment &&
           made.extra == extra;
  };
  const auto found = std::ranges::find_if(sources.made, same);
  const QString& text =
      found != sources.made.end()
          ? found->text
          : descriptions_->made
                .emplace_back(index, kind, direction.firma_kk, flag_a, flag_b, instalment, extra,
                              KKAciklamaMetni(index, kind, direction, instalment, extra))
                .text;
  // Code 0 means that no lookup is made. It remains for accounting texts with neither flag, or
  // with flag_a alone on a document that is neither cash nor invoice.
  int code = 0;
  switch (kind) {
    case kCashText:
      code = 24;
      break;
    case kAccountText:
      code = 9;
      break;
    case kBankText:
      code = 14;
      break;
    default:
      if (flag_a && (KasaMi() || FaturaMi())) code = 6;
      // Tested last, so flag_b wins when both flags are set.
      if (flag_b) code = 16;
  }
  if (code == 0) return text;
  return Described(code, kind == kAccountText && FaturaMi() ? *sources.invoice : *sources.collection, text);
}

QString TKKObject::KKAciklamaMetni(int index, int kind, CardDirection direction, const QString& instalment,
                                   const QString& extra) const {
  const TTahsilatList& line = Lines()[index];
  const QString mark = CardMark(line.KartNo);
  const QString document = "FT.:" + Input().BelgeNo;
  const QString count = QString::number(line.TaksitSay);
  // A note of blanks alone counts as none.
  const bool with_note = Descriptions().with_note && !line.Aciklama.trimmed().isEmpty();
  QString text;
  switch (kind) {
    case kCashText:
      text = Joined({CariIsim(), document, line.SozKodu, count, mark});
      break;
    case kAccountText:
      text = (with_note ? line.Aciklama + " " : QString()) +
             Joined({direction.firma_kk ? QString("ÖDEME") + (line.PuanKullan ? " PUAN" : "") : "TAHSİLAT",
                     KasaKodu(line), line.SozKodu, count, mark});
      break;
    case kBankText: {
      const QString tail = Joined({document, line.SozKodu, count, extra, mark});
      // The name gives way so that the numbers behind it survive: a tail of 30 characters leaves
      // 19 for the name, 50 in all with the blank. A tail of 49 or more leaves no name.
      text = CariIsim().left(std::max<qsizetype>(0, 49 - tail.size())) + " " + tail;
      break;
    }
    default:
      text = Joined(
          {CariIsim(), document, line.SozKodu, instalment.isEmpty() ? count : instalment, extra, mark});
  }
  // The account text already has the note in front. For the bank text it comes after the name was
  // cut, so the note may take it past 50 characters.
  if (kind != kAccountText && with_note) text += " " + line.Aciklama;
  return text;
}
