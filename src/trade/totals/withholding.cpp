// Withholding: the share of the VAT that the buyer keeps, carried as the negative second footer cost, by
// code, by line and by VAT rate.

#include "core/baselib/sql_dialect.h"
#include "core/baselib/versions.h"
#include "core/modules/module_object.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/xquery.h"
#include "stock/pricing/price_lookup.h"
#include "trade/library/document_kinds.h"
#include "trade/totals/totals_run.h"

namespace {

// The first text has to match the title of the second footer cost exactly for it to count as
// withholding. The second, found in a line's EKBILGI2, keeps that line out even when it carries a
// withholding code.
const char kTevkifat[] = "TEVKİFAT";
const char kTevkifatYok[] = "TEVKİFATYOK";

// A switch named with the dotted capital İ is tried so first, then with a plain I.
bool Switch(const QString& key) {
  if (GetPrgParamBool("FATURA", key)) return true;
  QString plain = key;
  plain.replace(u'İ', u'I');
  return plain != key && GetPrgParamBool("FATURA", plain);
}

// Reads the value under the spelling whose switch is on. When the dotted spelling is off, the
// plain one is read without a test, so callers check the switch first.
QString SwitchValue(const QString& key) {
  if (GetPrgParamBool("FATURA", key)) return ReadPrgParam("FATURA", key);
  QString plain = key;
  plain.replace(u'İ', u'I');
  return ReadPrgParam("FATURA", plain);
}

// A letter other than C or G gives an empty key, which YonTevkifatPrmVarMi takes as switched off.
QString DirectionKey(QChar letter) {
  if (letter == u'C') return "SATISTEVKİFAT";
  if (letter == u'G') return "ALISTEVKİFAT";
  return {};
}

}  // namespace

bool DocumentTotals::YonTevkifatPrmVarMi(QChar letter) {
  const QString key = DirectionKey(letter);
  return !key.isEmpty() && Switch(key);
}

bool DocumentTotals::YonluTevkifatPrmVarMi() {
  return YonTevkifatPrmVarMi(u'C') || YonTevkifatPrmVarMi(u'G');
}

// As soon as one direction has its own switch, the general one no longer counts, not even for the
// other direction. With just SATISTEVKİFAT on, 'G' gives false although TEVKİFAT may be on too.
bool DocumentTotals::TevkifatOzelPrmVarMi(QChar io) {
  if (YonluTevkifatPrmVarMi()) return YonTevkifatPrmVarMi(io);
  return Switch("TEVKİFAT");
}

bool DocumentTotals::YonTevkifatCPrmMi(QChar letter) {
  return YonTevkifatPrmVarMi(letter) && SwitchValue(DirectionKey(letter)).trimmed() == "C";
}

bool DocumentTotals::YonTevkifatKPrmMi(QChar letter) {
  return YonTevkifatPrmVarMi(letter) && SwitchValue(DirectionKey(letter)).trimmed() == "K";
}

// The sign is part of the test: a second footer cost of zero or above is not withholding. Once
// TevkifatOlustur has set that cost to 0, the predicates built on this one turn false as well.
bool DocumentTotals::TevkifatHeaderActive() const {
  return prm_.FAT_ALTM2_VARMI == u'E' && prm_.FAT_ALTM2_TANIM == kTevkifat && ust_.Fat_AltM[1] < 0;
}

// The value of the direction's own switch decides when there is one; the value of the general
// switch is then not read.
bool DocumentTotals::TevkivatCOzelPrmVarMi(QChar io) const {
  if (!TevkifatHeaderActive()) return false;
  if (YonluTevkifatPrmVarMi()) return YonTevkifatCPrmMi(io);
  return TevkifatOzelPrmVarMi(io) && SwitchValue("TEVKİFAT").trimmed() == "C";
}

bool DocumentTotals::TevkivatKOzelPrmVarMi(QChar io) const {
  if (!TevkifatHeaderActive()) return false;
  if (YonluTevkifatPrmVarMi()) return YonTevkifatKPrmMi(io);
  return TevkifatOzelPrmVarMi(io) && SwitchValue("TEVKİFAT").trimmed() == "K";
}

// FindKey changes the active code of the shared manager, so AktifTevKod has to be read directly
// after it. The code is searched by the document date, then tested against the line's own date; a
// line dated after the code's last day is not withheld.
bool DocumentTotals::KalemTevkifatliMi(const TGnlKalem& line) const {
  if (line.TDKod2.isEmpty() || line.KalemDetay.EKBILGI2 == kTevkifatYok) return false;
  if (!doc_.TevkifatQ->FindKey(ust_.Sube, line.TDKod2, ust_.Tarih)) return false;
  return TTevkifatManager::Gecerli(doc_.TevkifatQ->AktifTevKod(), line.STra_TAR);
}

bool DocumentTotals::SatirTevkifatliMi(int index) const {
  return index >= 0 && index < static_cast<int>(doc_.Kalemler.size()) &&
         KalemTevkifatliMi(*doc_.Kalemler[index]);
}

// Without line-based withholding the header decides for the whole document and the index is not
// looked at. With it, an index of 0 or more asks about that line, and a negative one asks whether
// at least one line is withheld.
bool DocumentTotals::TevkifatVarMi(int index) const {
  if (!TevkifatHeaderActive()) return false;
  if (!GetPrgParamBool("FATURA", "SATIRBAZITEVKIFAT")) return true;
  if (index >= 0)
    return index < static_cast<int>(doc_.Kalemler.size()) && KalemTevkifatliMi(*doc_.Kalemler[index]);
  return std::ranges::any_of(doc_.Kalemler,
                             [this](const TGnlKalem* line) { return KalemTevkifatliMi(*line); });
}

// Sums the withheld lines with their VAT: a net price of 100, a quantity of 2 and 20 % VAT add
// 240.
double DocumentTotals::TevkifatliKalemToplami() const {
  Ext total = 0;
  for (const TGnlKalem* line : doc_.YedekKalemler)
    if (KalemTevkifatliMi(*line))
      total += Ext(line->STra_NF) * GCMFMik(*line) * (1 + Ext(line->STra_KDV) / 100);
  return static_cast<double>(total);
}

// The header's special code 2 takes precedence over the parameters, and a numerator of 0 falls
// back to 9/10. TevkifatOlustur applies the same order, and the two have to agree or the breakdown
// by rate would use another share than the total.
void DocumentTotals::TevkifatOraniBul(double& pay, double& payda) const {
  pay = prm_.TevkifatOraniPay;
  payda = prm_.TevkifatOraniPayda;
  if (!ust_.Kod2.isNull() && ust_.Kod2 != u' ' &&
      doc_.TevkifatQ->FindKey(ust_.Sube, QString(ust_.Kod2), ust_.Tarih)) {
    pay = doc_.TevkifatQ->AktifTevKod().FPay;
    payda = doc_.TevkifatQ->AktifTevKod().FPayda;
  }
  if (pay == 0) {
    pay = 9;
    payda = 10;
  }
}

// A limit of 0 means that there is none, and a base equal to the limit has reached it: with a
// limit of 1000, a base of 1000 is not below but 999 is.
bool DocumentTotals::TevkifatLimitAltinda(double base) const {
  Trace(77, "TEvakifatCAri");
  const double limit = doc_.Ek && doc_.Ek->LimitAltiTevkifatHesaplandi ? 0 : prm_.FAT_ALT_LIMIT;
  bool below = !(limit == 0 || limit <= base);
  Trace(78, "TEvakifatCAri");
  if (GetPrgParamBool("FATURA", "TEVKIFATCARIBAZINDA")) {
    Trace(79, "TEvakifatCAri");
    // The switch's value is the number, 1 to 8, of a text field of the customer. 'E' there forces
    // withholding and 'H' prevents it, whatever the base; another text or number leaves the result
    // of the limit. A value that is no integer throws.
    const QString value = ReadPrgParam("FATURA", "TEVKIFATCARIBAZINDA").trimmed();
    bool number = false;
    const int field = value.toInt(&number);
    if (!number) throw EConvertError(QString("'%1' is not a valid integer value").arg(value));
    const std::array<const QString*, 8> texts{&ust_.Cari.kull1s, &ust_.Cari.kull2s, &ust_.Cari.kull3s,
                                              &ust_.Cari.kull4s, &ust_.Cari.kull5s, &ust_.Cari.kull6s,
                                              &ust_.Cari.kull7s, &ust_.Cari.kull8s};
    if (field >= 1 && field <= 8) {
      const QString& text = *texts[field - 1];
      if (text == "E") below = false;
      if (text == "H") below = true;
    }
  }
  Trace(80, "TEvakifatCAri");
  return below;
}

// The transport cost sits in the first footer cost, so without an amount there, or without a VAT
// rate for it, nothing can be withheld.
bool DocumentTotals::NakliyeTevkifatiVar() const {
  return !ust_.NakTevKod.isNull() && ust_.NakTevKod != u' ' && prm_.NAKLIYE_KDV_ORANI > 0 &&
         ust_.Fat_AltM[0] != 0 && (ust_.FtIrSip == afSFat || ust_.FtIrSip == afAFat);
}

// Works out the VAT of the transport cost and the part withheld from it. A cost of 500 at 20 % has
// 100 VAT, and a code of 2/10 withholds 20. If the code is not found, the VAT is still returned
// and the withheld amount stays at its default.
DocumentTotals::NakliyeTevkifati DocumentTotals::NakliyeTevkifatiBul() const {
  const Ext vat = Ext(prm_.NAKLIYE_KDV_ORANI) * ust_.Fat_AltM[0] / 100;
  TXQuery query("SELECT OZELKOD, PAY, PAYDA, I_YEDEK3 FROM TEVKIFATKOD WHERE OZELKOD=" +
                SQLQuotedStr(QString(ust_.NakTevKod)));
  NakliyeTevkifati result{.kdv = static_cast<double>(vat)};
  if (query.Eof()) return result;
  try {
    const int pay = query["PAY"].AsInteger();
    const int payda = query["PAYDA"].AsInteger();
    result.devlet_kodu = query["I_YEDEK3"].AsInteger();
    // The product with the VAT comes before the division, so the two integers are not divided by
    // each other.
    if (payda != 0) result.tutar = static_cast<double>(pay * vat / payda);
  } catch (const Exception&) {
    result.tutar = 0;
  }
  return result;
}

// Gives the amount that is held against the limit. With line-based withholding it also books the
// transport share into TevkifatTopYedek, so that list must be filled anew before each call or the
// share is counted twice.
double DocumentTotals::TevkifatMatrahi(const NakliyeTevkifati* nakliye) {
  Trace(39, "teVKIFAT");
  if (!GetPrgParamBool("FATURA", "SATIRBAZITEVKIFAT"))
    return ust_.GenelToplam + (nakliye ? ust_.Fat_AltM[0] : 0);
  if (nakliye) {
    const QString key = QString(ust_.NakTevKod);
    if (TTevkifatDetay* found = doc_.TevkifatTopYedek->FindRecord(key)) {
      // Withheld amounts are kept negative and their bases positive, hence the opposite signs.
      found->Tutar -= nakliye->tutar;
      found->TevkifatHesapTutar += ust_.Fat_AltM[0];
    } else {
      doc_.TevkifatTopYedek->Add(key, {.TDKod2 = key,
                                       .Tutar = -nakliye->tutar,
                                       .TevkifatKod = nakliye->devlet_kodu,
                                       .TevkifatHesapTutar = ust_.Fat_AltM[0]});
    }
  }
  Ext base = 0;
  for (const auto& node : *doc_.TevkifatTopYedek) base += node.Data.TevkifatHesapTutar;
  Trace(45, "teVKIFAT");
  return static_cast<double>(base);
}

// Sets the second footer cost to the negative withheld amount, or clears it. The base is worked
// out before the test because the limit applies to it, and because the line-based branch further
// down reads the list that TevkifatMatrahi completes.
void DocumentTotals::TevkifatOlustur(bool sifirla) {
  double pay = prm_.TevkifatOraniPay;
  double payda = prm_.TevkifatOraniPayda;
  const std::optional<NakliyeTevkifati> nakliye =
      NakliyeTevkifatiVar() ? std::optional(NakliyeTevkifatiBul()) : std::nullopt;
  const double base = TevkifatMatrahi(nakliye ? &*nakliye : nullptr);

  if (sifirla || TevkifatLimitAltinda(base)) {
    Trace(40, "teVKIFAT");
    ust_.Fat_AltM[1] = 0;
    ust_.NakTevKod = QChar();
    ust_.NakTevTutar = 0;
    doc_.TevkifatTop->Clear();
    doc_.TevkifatKdvTop->Clear();
    // Falling below the limit clears the totals but leaves the codes on the lines, so a later run
    // with a larger base can still withhold. An explicit reset removes them from both line lists,
    // which must be of the same length.
    if (sifirla) {
      for (std::size_t index = 0; index < doc_.Kalemler.size(); ++index) {
        for (TGnlKalem* line : {doc_.Kalemler[index], doc_.YedekKalemler[index]}) {
          line->TDKod2.clear();
          line->KalemDetay.STHAR_TEVKIFAT = 0;
        }
      }
    }
    return;
  }
  Trace(41, "teVKIFAT");

  if (GetPrgParamBool("FATURA", "SATIRBAZITEVKIFAT")) {
    ust_.Fat_AltM[1] = 0;
    // Each code is held against the limit by its own base as well. With a limit of 1000 and bases
    // of 900 and 1500, the joint base of 2400 passes the first test, yet the second code's share
    // alone is added.
    doc_.TevkifatTopYedek->AscendingLoop([&](const QString&, const TTevkifatDetay& share) {
      if (prm_.FAT_ALT_LIMIT == 0 || share.TevkifatHesapTutar >= prm_.FAT_ALT_LIMIT) {
        ust_.Fat_AltM[1] += share.Tutar;
        if (nakliye) ust_.NakTevTutar = -nakliye->tutar;
      }
    });
    return;
  }

  doc_.TevkifatTop->Clear();
  doc_.TevkifatKdvTop->Clear();
  Trace(43, "teVKIFAT");
  if (!ust_.Kod2.isNull() && ust_.Kod2 != u' ' &&
      doc_.TevkifatQ->FindKey(ust_.Sube, QString(ust_.Kod2), ust_.Tarih)) {
    pay = doc_.TevkifatQ->AktifTevKod().FPay;
    payda = doc_.TevkifatQ->AktifTevKod().FPayda;
  }
  if (pay == 0) {
    pay = 9;
    payda = 10;
  }
  // VAT of 200 at 9/10 gives -180. The result is rounded here, before the transport share is
  // added.
  const auto withheld = [&](Ext amount) { return -TutarYuvarla(static_cast<double>(amount * pay / payda)); };
  // The cost's value on entry chooses the case. If it is not 0, goods and transport are withheld
  // separately: VAT of 300 with 100 from transport gives -180 for the goods at 9/10, and a
  // transport share of 20 makes it -200. If it is 0 and there is transport withholding, just the
  // transport share is set.
  if (ust_.Fat_AltM[1] != 0) {
    ust_.Fat_AltM[1] = withheld(ust_.KDV);
    if (nakliye) {
      ust_.Fat_AltM[1] = withheld(Ext(ust_.KDV) - nakliye->kdv);
      ust_.NakTevTutar = -nakliye->tutar;
      ust_.Fat_AltM[1] += ust_.NakTevTutar;
    }
  } else if (nakliye) {
    ust_.NakTevTutar = -nakliye->tutar;
    ust_.Fat_AltM[1] = ust_.NakTevTutar;
  } else {
    ust_.Fat_AltM[1] = withheld(ust_.KDV);
  }
  // Has to come last, since the breakdown is fitted to the second footer cost set above.
  if (prm_.TEV_KDV_KOD_DEGIS == u'E') KdvKirilimi(pay, payda);
}

// Rebuilds the breakdown alone and takes the second footer cost as it stands.
void DocumentTotals::TevkifatKDVDetayOlustur() {
  double pay = 0;
  double payda = 0;
  TevkifatOraniBul(pay, payda);
  doc_.TevkifatKdvTop->Clear();
  if (prm_.TEV_KDV_KOD_DEGIS == u'E') KdvKirilimi(pay, payda);
}

// Splits the withheld amount by VAT rate. Rows with the same rate are joined under one key, and
// each new key gets its account.
void DocumentTotals::KdvKirilimi(double pay, double payda) {
  const QChar direction = AltFatInfo(ust_.FtIrSip).direction;
  for (const TKdvDetay& row : ust_.KDVDetay) {
    if (row.Oran == 0) continue;
    const double share = TutarYuvarla(static_cast<double>(Ext(row.Deger) * pay / payda));
    const QString key = QString::number(row.Oran);
    if (TTevkifatKdvDetay* found = doc_.TevkifatKdvTop->FindRecord(key))
      found->Tutar -= share;
    else
      doc_.TevkifatKdvTop->Add(
          key, {.Tutar = -share, .Kdv = row.Oran, .MuhKod = TevkifatKdvHesapKodu(direction, row.Oran)});
  }
  // The shares are rounded one by one and can miss the total. With two decimals, two VAT amounts
  // of 10.04 at 9/10 give -9.04 each, or -18.08, against a total of -18.07; the first share takes
  // the 0.01 and becomes -9.03.
  Ext sum = 0;
  for (const auto& node : *doc_.TevkifatKdvTop) sum += node.Data.Tutar;
  const double difference = static_cast<double>(Ext(ust_.Fat_AltM[1]) - sum);
  if (difference == 0 || doc_.TevkifatKdvTop->IsEmpty()) return;
  bool first = true;
  doc_.TevkifatKdvTop->AscendingLoop([&](const QString&, TTevkifatKdvDetay& share) {
    if (!first) return;
    share.Tutar = TutarYuvarla(share.Tutar + difference);
    first = false;
  });
}

// A reset also clears the amounts on the lines; otherwise the next run would add them up again.
void DocumentTotals::OTVTevkifatOlustur(bool sifirla) {
  ust_.OTVTevTutar = 0;
  if (sifirla) {
    for (TGnlKalem* line : doc_.YedekKalemler) line->KalemDetay.OTVTevTutar = 0;
    return;
  }
  Ext total = 0;
  for (const TGnlKalem* line : doc_.YedekKalemler) total += line->KalemDetay.OTVTevTutar;
  ust_.OTVTevTutar = static_cast<double>(total);
}

// A positive code of the header wins, and -1 there states that the document has none. With other
// values the first line with a positive code decides.
int DocumentTotals::BelgeIstisnaKoduVer() const {
  if (doc_.Kalemler.empty()) return 0;
  if (ust_.EfatOzelKod > 0) return ust_.EfatOzelKod;
  if (ust_.EfatOzelKod == -1) return 0;
  const auto& lines =
      doc_.YedekKalemler.empty() || !doc_.YedekKalemler.front() ? doc_.Kalemler : doc_.YedekKalemler;
  for (const TGnlKalem* line : lines)
    if (line->KalemDetay.I_YEDEK[0] > 0) return line->KalemDetay.I_YEDEK[0];
  return 0;
}

bool DocumentTotals::GetDiplomatikFat() const {
  return prm_.KONAKLAMA != 0 && ust_.Konaklama == 1 && prm_.KONVERORAN > 0 && BelgeIstisnaKoduVer() == 1;
}

// In this table SATIS_HESAP_KODU holds the direction letter and ALIS_HESAP_KODU the account. No
// row gives an empty account.
QString DocumentTotals::TevkifatKdvHesapKodu(QChar direction, double rate) {
  TXQuery query("SELECT ALIS_HESAP_KODU FROM TEVKIFATKDVKOD WHERE KDVORAN=" + FloatToSQLStr(rate) +
                " AND SUBE_KODU = " + QString::number(GV().Kavrel_Sube()) +
                " AND MODULNO=" + QString::number(Session().Kavrel_Modul) +
                " AND SATIS_HESAP_KODU=" + SQLQuotedStr(QString(direction)));
  return query.Eof() ? QString() : query.Field(0).AsString();
}

// A sales invoice needs no switch. Another kind needs the switch and must be neither one of the
// purchase kinds listed nor a return.
bool DocumentTotals::EczaciFaturasiMi(const TUstBilgiler& header) {
  const TAltFat kind = header.FtIrSip;
  if (kind != afSFat) {
    if (!GetPrgParamBool("FATURA", "ECZAUYGULAMASI")) return false;
    if (kind == afAFat || kind == afAIrs || kind == afASip || kind == afAmbarG || kind == afAlTalep ||
        kind == afAlTeklif)
      return false;
    if (header.Tipi == ftIade || header.Tipi == ftZIade) return false;
  }
  return header.Cari.EczaciCari && IsVersionAtLeast(3, 0, 10);
}

// The switch's value is a price number counted from 1; a value that is no number or out of range
// becomes 1. Under the detailed price system a price that is not found gives 0, not the price
// passed in.
double DocumentTotals::EczaciFiyatiBul(const TGnlKalem& line, const TUstBilgiler& header, double price) {
  if (!GetPrgParamBool("FATURA", "ECZACIFATURASI_FIYAT")) return price;
  bool number = false;
  int which = ReadPrgParam("FATURA", "ECZACIFATURASI_FIYAT").trimmed().toInt(&number);
  if (!number || which < 1 || which > static_cast<int>(line.Fiyatlar.size())) which = 1;
  if (GV().Fiat_Sistemi) {
    const std::optional<TFiyatObje> found =
        DetayliFiyatGetir({.side = PriceSide::kSale,
                           .stock = line.STra_KOD,
                           .account = header.Cari.Kod,
                           .date = header.FiyatTarihi > 2 ? header.FiyatTarihi : header.Tarih,
                           .price_number = which,
                           .price_group = header.Cari.FIYATGRUBU});
    return found ? found->Fiyat : 0;
  }
  return line.Fiyatlar[which - 1];
}

QString DocumentTotals::AlisC_Yedek13() { return GetCachedQuery(PRM_AFATURA).Text("C_YEDEK13"); }

// Unless the switch covers all goods, one line with a service code is enough for the whole
// document.
bool DocumentTotals::GetStopajFaturasi() const {
  if (prm_.STOPAJUYGULAMASI == 0) return false;
  if (GetPrgParamBool("FATURA", "STOPAJTUMSTOKLAR")) return true;
  return std::ranges::any_of(doc_.Kalemler,
                             [](const TGnlKalem* line) { return HizmetKoduMu(line->STra_KOD); });
}

bool DocumentTotals::GetSiparisMi(TAltFat kind) { return kind == afASip || kind == afSSip; }

bool DocumentTotals::FaturaIrsaliyeMi(TAltFat kind) {
  return kind == afSFat || kind == afAFat || kind == afSIrs || kind == afAIrs;
}

bool DocumentTotals::GetDepoBelgesiMi(TAltFat kind) {
  return kind == afDepo || kind == afLokalDepo || kind == afAmbarG || kind == afAmbarC;
}

// Works by exclusion: a kind that is not listed counts as a sale, such as afDepo and afLokalDepo.
bool DocumentTotals::GetSatismi(TAltFat kind) {
  return kind != afAFat && kind != afAIrs && kind != afASip && kind != afAmbarG && kind != afAlTalep &&
         kind != afAlTeklif;
}
