// How the lines of a document are ordered before they are stored, and when two lines are the same.

#include <algorithm>
#include <tuple>

#include "core/baselib/numbers.h"
#include "core/support/profiler.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "trade/lines/document_lines.h"

namespace {

// Leading zeros make text order follow the number: 7 in width 4 gives "0007", which sorts before
// "0012". The width is a minimum, so a longer number keeps its digits.
QString Padded(int number, int width) { return QString("%1").arg(number, width, 10, QChar('0')); }
QString Padded(const QString& text, int width) { return text.rightJustified(width, '0'); }

// The letter of the document parameters chooses the kind; an unknown one keeps all lines equal.
TSiralamaTipi KindOfLetter(QChar letter) {
  // The match is on the exact capital letter, so 'k' falls to the default. SortKey gives
  // stParametre an empty text, and the stable sort then leaves the lines where they were.
  switch (letter.unicode()) {
    case 'I':
    case 'K':
      return stStokKodu;
    case 'U':
      return stUreticiKodu;
    case 'R':
      return stGrupKodu;
    case 'O':
      return stKod1;
    case 'D':
      return stKod2;
    case 'L':
      return stKdV;
    case 'T':
      return stTestar;
    case 'P':
      return stDepoStokAdi;
    case '1':
      return stKullS1;
    case '2':
      return stKosulKodu;
    case '3':
      return stIskMuaf;
    case '4':
      return stKodTesTar;
    case '5':
      return stEkalan;
    case 'M':
      return stManuelSirala;
    default:
      return stParametre;
  }
}

QString SortKey(const TGnlKalem& line, TSiralamaTipi kind) {
  switch (kind) {
    case stStokKodu:
      return line.STra_KOD;
    case stUreticiKodu:
      return line.SATREF_KOD + line.STra_KOD;
    case stGrupKodu:
      return line.STOK_GRKOD;
    case stKod1:
      return line.STOK_KOD[0];
    case stKod2:
      return line.STOK_KOD[1];
    case stSatIsk:
      return Padded(FloatToStr(line.STra_SatIsk), 5) + Padded(line.Sira, 4);
    case stStraAcik:
      return line.STra_ACIK;
    case stKdV:
      return Padded(FloatToStr(line.STra_KDV), 5);
    case stSiraNo:
    case stManuelSirala:
      return Padded(line.Sira, 4);
    case stTestar:
      return DateToStr(line.STra_testar);
    case stDepoStokAdi:
      return Padded(line.DEPO_KODU, 2) + line.MALADI;
    case stKullS1:
      return line.Kull1S;
    case stKosulKodu:
      return line.Stra_KosulK;
    case stIskMuaf:
      return QString(line.IskontoMuaf);
    // Year, month and day in fixed widths make text order equal date order: 5 March 2024 adds
    // "20240305" after the stock code.
    case stKodTesTar: {
      const QDate day = ToQDate(line.STra_testar);
      return line.STra_KOD + Padded(day.year(), 4) + Padded(day.month(), 2) + Padded(day.day(), 2);
    }
    case stEkalan:
      return line.Ekalan;
    case stDepoKodu:
    case stParametre:
      return {};
  }
  return {};
}

// The order of the Turkish alphabet, and where two texts differ only in case, that case.
int CompareCaseSensitive(const QString& left, const QString& right) {
  // The plain comparison runs only on a tie and goes by character code, so "ABC" comes before
  // "abc".
  if (const int order = CompareTurkish(left, right); order != 0) return order;
  return left.compare(right);
}

// What the save compares to tell whether a line must be written again. The long span holds everything up to
// the total discount and the first characters of the variant's description; the short one stops with the
// last line discount and the first characters of the stock's first user field.
auto Identity(const TGnlKalem& k) {
  // std::tie holds references to the line's fields and copies nothing, so the result must not
  // outlive k. Numbers are compared exactly, without rounding.
  return std::tie(k.STra_KOD, k.STra_FATIRSNO, k.STra_GCMIK, k.STra_GCMIK2, k.CEVRIM, k.STra_TAR, k.STra_NF,
                  k.STra_BF, k.STra_IAF, k.STra_KDV, k.STra_SatIsk, k.STra_SatIsk2, k.STra_MALFISK,
                  k.STra_HTUR, k.STra_DOVTIP, k.PROMASYON_KODU, k.STra_DOVFIAT, k.STra_ODEGUN, k.STra_KOD1,
                  k.STra_KOD2, k.STra_SIPNUM, k.STra_SIP_TURU, k.Plasiyer_Kodu, k.Ekalanneden, k.Ekalan,
                  k.Ekalan1);
}

auto Links(const TGnlKalem& k) {
  return std::tie(k.Stra_Otv, k.Redneden, k.Sira, k.STra_SIPKONT, k.Ambarkabulno, k.Firmadovtip,
                  k.Firmadovtut, k.Firmadovmal, k.Update_kodu, k.Irsaliyeno, k.Irsaliyetar, k.Stra_KosulK,
                  k.Ecza_fat_tip, k.STra_testar, k.Olcubr, k.Vadetar, k.Listeno, k.BaglantiNo, k.BrCevrim,
                  k.Yed_Bf, k.STra_BGTIP, k.MuhasebeKodu, k.ReferansKodu, k.C_Yedek6, k.ProjeKodu,
                  k.STra_FTIRSIP, k.STra_CARI_KOD);
}

auto Places(const TGnlKalem& k) {
  return std::tie(k.STra_GC, k.DEPO_KODU, k.Gir_Depo_Kodu, k.STra_ACIK, k.Stra_OnayTipi, k.Stra_OnayNum,
                  k.Stra_SubeKodu, k.Stok_IsletmeKod, k.Stok_SubeKod, k.Stra_Exporttype, k.IncKeyNo,
                  k.IncKeyNo2, k.TesMik, k.TesMFMik);
}

// KalemFlag takes part too: two lines with the same content but different flags are not the same.
auto Card(const TGnlKalem& k) {
  return std::tie(k.MALADI, k.SATREF_KOD, k.STOK_KOD, k.STOK_GRKOD, k.STOK_FIYATKODU, k.ST_BRAGIR,
                  k.STMUHDKOD, k.SONGIRBFIAT, k.ST_NAKT, k.OBR, k.SabitDepKod, k.DOVTIP, k.DOVIZ_TURU,
                  k.Fiyatlar, k.Kilit, k.SatisKDVOran, k.AlisKDVOran, k.Isk_Flag, k.BolgFarr, k.SipTesKont,
                  k.KalemFlag, k.Mamulmu, k.SeriTakibi);
}

auto Terms(const TGnlKalem& k) {
  return std::tie(k.Stra_Exportmik, k.STra_SatIsk3, k.Stra_KosTar, k.Stra_FiyatTar, k.S_Yedek2, k.S_Yedek1,
                  k.Kul_Mik, k.Fiat_birimi, k.Satici_Kodu, k.Sat_IskTipleri, k.Koli_Inc, k.KoliStok, k.Tur,
                  k.Stra_FiiliTar, k.BirimPuan, k.PuanDeger, k.KalemGenIskOran, k.OtvFlag, k.Otvtut,
                  k.STra_SatIsk4, k.STra_SatIsk5, k.STra_SatIsk6);
}

// This group belongs to the long span alone. It takes Kull1S in full, while the short span looks
// at its first 17 characters.
auto Locks(const TGnlKalem& k) {
  return std::tie(k.Kull1S, k.KKMalF, k.Stra_FiyatBirimi, k.GercekKalem, k.Stra_IrsKont, k.SatisKilit,
                  k.Payda_1, k.SaticiSipKilit, k.MusteriSipKilit, k.SatinAlmaKilit, k.AlisTalTekKilit,
                  k.SatisTalTekKilit, k.YapKodKilit, k.YapKodSatSipKilit, k.YapKodMusSipKilit,
                  k.YapKodSatinAlmaKilit, k.YapKodSatisKilit, k.Yapkod, k.Yapilandir, k.SigaraStok,
                  k.KartonBF, k.IskontoMuaf, k.ToplamIsk);
}

bool ShortSpanEqual(const TGnlKalem& a, const TGnlKalem& b) {
  return Identity(a) == Identity(b) && Links(a) == Links(b) && Places(a) == Places(b) && Card(a) == Card(b) &&
         Terms(a) == Terms(b);
}

// StHarKalemGetir turns a null C_Yedek6 into a space, so a line read from the database has to
// match one whose mark was left null.
QChar BlankAsSpace(QChar mark) { return mark.isNull() ? QChar(' ') : mark; }

}  // namespace

// Sorts list in place by one key per line, then marks and, if asked, numbers the lines. The
// entries must not be null, as SortKey reads through them. With no lines in the document, or with
// the letter M, nothing is moved or numbered.
void TGnlKalemler::KalemleriSirala(TSiralamaTipi tipi, TKalemListesi& list, QChar turu, bool yeni_sip_mi,
                                   bool sira_duzenle) {
  if (lines_.empty() || QString(turu).trimmed() == "M") return;
  const ProfileScope timing("TGnlKalemler.KalemleriSirala");
  // Y and stDepoKodu both hand the choice to KindOfLetter. Y is unknown there, so it keeps the
  // order even when tipi names a field; stDepoKodu with 'K' sorts by stock code.
  TSiralamaTipi kind = tipi == stDepoKodu || turu == 'Y' ? stParametre : tipi;
  if (kind == stParametre) kind = KindOfLetter(turu);

  std::vector<std::pair<QString, std::unique_ptr<TGnlKalem>>> keyed;
  keyed.reserve(list.size());
  // std::move is just a cast here: the pointer leaves list when the pair is built, after SortKey
  // has read the line. Until the lines are put back, list holds null pointers.
  for (auto& line : list) keyed.emplace_back(SortKey(*line, kind), std::move(line));
  // Stability matters: lines with equal keys, such as two lines of the same stock, keep their
  // earlier order.
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return CompareCaseSensitive(a.first, b.first) < 0; });
  for (size_t i = 0; i < keyed.size(); ++i) list[i] = std::move(keyed[i].second);

  KalemFlagAta(-1, list, {kfSirali}, true);
  // The smaller count keeps the index inside list when it is shorter than the document.
  const int count = std::min(KalemAdedi(), static_cast<int>(list.size()));
  for (int i = 0; i < count; ++i) {
    // Sira starts at 1 and is set first, since STra_SIPKONT copies it: with both switches on, the
    // third line gets 3 in both. Without sira_duzenle the copy takes the Sira the line already
    // had.
    if (sira_duzenle) list[i]->Sira = i + 1;
    if (yeni_sip_mi) list[i]->STra_SIPKONT = list[i]->Sira;
  }
}

// ikinci_kayit_mi picks the short span; otherwise Locks and the first 55 characters of YapAcik
// must agree as well. Texts that differ only beyond those limits count as equal.
bool TGnlKalemler::KalemlerEsitmi(const TGnlKalem& first, const TGnlKalem& second,
                                  bool ikinci_kayit_mi) const {
  // With this flag set no two lines are the same, not even a line and its copy.
  if (Flagged(fgDekIhrIth)) return false;
  if (!ShortSpanEqual(first, second)) return false;
  if (ikinci_kayit_mi) return first.Kull1S.left(17) == second.Kull1S.left(17);
  return Locks(first) == Locks(second) && first.YapAcik.left(55) == second.YapAcik.left(55);
}

// A looser test than KalemlerEsitmi: STra_GCMIK, STra_GCMIK2 and Sira are left out, so lines that
// differ in these can still match, and the two prices are compared after rounding. With two
// decimals, 10.001 and 10.004 are the same price.
bool TGnlKalemler::KalemlerEsitmiKumule(const TGnlKalem& a, const TGnlKalem& b, const TKDSVal& decimals) {
  const auto price = [&](double value) { return RoundDecimal(decimals[kdstFiyat], value); };
  const auto currency_price = [&](double value) { return RoundDecimal(decimals[kdstDovFiyat], value); };
  // For these kinds a different STra_SIPKONT does not separate two lines. Looking at a is enough,
  // because STra_FTIRSIP itself must agree further down.
  const bool orders_or_offers = QString("67CDGH").contains(a.STra_FTIRSIP);
  // A discount of b below 1 is taken as a fraction of a's percentage: 0.25 in b matches 25 in a.
  // The rule looks at b alone, so the two arguments cannot be swapped.
  const bool discounts_agree =
      b.STra_SatIsk >= 1 ? a.STra_SatIsk == b.STra_SatIsk : a.STra_SatIsk == b.STra_SatIsk * 100;
  return std::tie(a.STra_KOD, a.Yapkod, a.CEVRIM) == std::tie(b.STra_KOD, b.Yapkod, b.CEVRIM) &&
         price(a.STra_BF) == price(b.STra_BF) &&
         std::tie(a.STra_IAF, a.STra_SatIsk2, a.STra_MALFISK, a.STra_DOVTIP, a.PROMASYON_KODU) ==
             std::tie(b.STra_IAF, b.STra_SatIsk2, b.STra_MALFISK, b.STra_DOVTIP, b.PROMASYON_KODU) &&
         currency_price(a.STra_DOVFIAT) == currency_price(b.STra_DOVFIAT) &&
         std::tie(a.STra_ODEGUN, a.STra_SIPNUM, a.STra_SIP_TURU, a.Plasiyer_Kodu, a.Ekalanneden, a.Ekalan,
                  a.Ekalan1, a.Stra_Otv,
                  a.Redneden) == std::tie(b.STra_ODEGUN, b.STra_SIPNUM, b.STra_SIP_TURU, b.Plasiyer_Kodu,
                                          b.Ekalanneden, b.Ekalan, b.Ekalan1, b.Stra_Otv, b.Redneden) &&
         (a.STra_SIPKONT == b.STra_SIPKONT || orders_or_offers) &&
         std::tie(a.Irsaliyeno, a.Irsaliyetar, a.Stra_KosulK, a.Ecza_fat_tip, a.STra_testar, a.Olcubr,
                  a.Vadetar, a.Listeno, a.BaglantiNo, a.MuhasebeKodu, a.ReferansKodu) ==
             std::tie(b.Irsaliyeno, b.Irsaliyetar, b.Stra_KosulK, b.Ecza_fat_tip, b.STra_testar, b.Olcubr,
                      b.Vadetar, b.Listeno, b.BaglantiNo, b.MuhasebeKodu, b.ReferansKodu) &&
         BlankAsSpace(a.C_Yedek6) == BlankAsSpace(b.C_Yedek6) &&
         std::tie(a.ProjeKodu, a.STra_FTIRSIP, a.DEPO_KODU, a.Gir_Depo_Kodu, a.Stra_Exporttype,
                  a.STra_SatIsk3, a.STra_SatIsk4, a.STra_SatIsk5, a.STra_SatIsk6, a.Stra_KosTar,
                  a.Stra_FiyatTar, a.Stra_SubeKodu, a.Stok_IsletmeKod, a.S_Yedek2) ==
             std::tie(b.ProjeKodu, b.STra_FTIRSIP, b.DEPO_KODU, b.Gir_Depo_Kodu, b.Stra_Exporttype,
                      b.STra_SatIsk3, b.STra_SatIsk4, b.STra_SatIsk5, b.STra_SatIsk6, b.Stra_KosTar,
                      b.Stra_FiyatTar, b.Stra_SubeKodu, b.Stok_IsletmeKod, b.S_Yedek2) &&
         discounts_agree;
}
