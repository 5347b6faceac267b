#include "trade/library/kkeg_manager.h"

#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"
#include "platform/base/format.h"
#include "trade/engine/document.h"
#include "trade/library/document_kinds.h"
#include "trade/lines/document_lines.h"

namespace {

// The rules of TGnlKalem::StokMevzuat.
enum Rule { kAboveUnitLimit = 1, kAll = 2, kRentAboveLimit = 3, kExpenseShare = 4 };

constexpr int kPurchaseHeaderType = 2;

}  // namespace

TKKEGManager::TKKEGManager(TGnlFat& document) : FGnlfat(document) {
  // The branch's parameter row is wide; only these of its columns are wanted.
  const TXQuery row(
      "SELECT KKEGSTOKBAZINDA, KKEGKDV, KKEGGIDER, KKEGDETAYKDV, GEKAPALISHES, GEKAPALISAMBALAJHES, "
      "GEKAPALISIADEHES, GEKAPALISIADEAMBALAJHES, GEKAPSATISHES, GEKAPSATISAMBALAJHES, GEKAPSATISIADEHES, "
      "GEKAPSATISIADEAMBALAJHES FROM TBLPARAM WHERE SUBE_KODU=#0",
      document.Ust.Sube);
  if (!row.Found()) return;
  if (row["KKEGSTOKBAZINDA"].AsString() == "E") {
    fMuhStokBaz = true;
    fIndMuhStokBaz = StrToInt(row["KKEGKDV"].AsString());
    fGiderMuhStokBaz = StrToInt(row["KKEGGIDER"].AsString());
    fIndMuhKdvStokBaz = StrToInt(row["KKEGDETAYKDV"].AsString());
  } else {
    FGiderMuhKod = row["KKEGGIDER"].AsString();
    FIndMuhKod = row["KKEGKDV"].AsString();
    fIndMuhKDVKod = row["KKEGDETAYKDV"].AsString();
  }
  FGekapAlisMuhKod = row["GEKAPALISHES"].AsString();
  FGekapAlisAmbMuhKod = row["GEKAPALISAMBALAJHES"].AsString();
  FGekapAlisIadeMuhKod = row["GEKAPALISIADEHES"].AsString();
  FGekapAlisIadeAmbMuhKod = row["GEKAPALISIADEAMBALAJHES"].AsString();
  FGekapSatisMuhKod = row["GEKAPSATISHES"].AsString();
  FGekapSatisAmbMuhKod = row["GEKAPSATISAMBALAJHES"].AsString();
  FGekapSatisIadeMuhKod = row["GEKAPSATISIADEHES"].AsString();
  FGekapSatisIadeAmbMuhKod = row["GEKAPSATISIADEAMBALAJHES"].AsString();
}

bool TKKEGManager::FallsUnderRules(const TGnlKalem& line) const {
  return FGnlfat.Ust.FtIrSip == afAFat && FGnlfat.Prm.c_yedek1 == u'E' && HizmetKoduMu(line.STra_KOD) &&
         line.StokMevzuat >= kAboveUnitLimit && line.StokMevzuat <= kExpenseShare;
}

const TKKEGDetails& TKKEGManager::Of(int line) const {
  static const TKKEGDetails kNone;
  const auto found = Dictionary.find(line);
  return found == Dictionary.end() ? kNone : found->second;
}

bool TKKEGManager::IsGetAddKdvReflist(int index) {
  const TGnlKalem* line = FGnlfat.Kalemler().Kalem(index);
  if (!line || !FallsUnderRules(*line)) return false;
  Dictionary.try_emplace(index, TKKEGDetails{.KalemIndex = index});
  return true;
}

void TKKEGManager::AddNormalKDV(int line, double vat) {
  Dictionary.try_emplace(line, TKKEGDetails{.KalemIndex = line}).first->second.NormalKDV = vat;
}

void TKKEGManager::SetKKEGNormalKdv(int line, double vat) {
  if (const auto found = Dictionary.find(line); found != Dictionary.end()) found->second.NormalKDV = vat;
}

void TKKEGManager::LowerVat(double vat_rate, double amount) {
  for (TKdvDetay& slot : FGnlfat.Ust.KDVDetay) {
    if (slot.Oran != vat_rate) continue;
    slot.Deger -= amount;
    FGnlfat.Ust.KDV -= amount;
  }
}

void TKKEGManager::AddAndCheckKalem(int index, double unit_price) {
  const TGnlKalem* line = FGnlfat.Kalemler().Kalem(index);
  if (!line || !FallsUnderRules(*line)) return;
  const auto found = Dictionary.find(index);
  if (found == Dictionary.end()) return;
  TKKEGDetails& e = found->second;
  const double q = FGnlfat.Kalemler().HesMik(*line);
  const double p = unit_price;
  const double o = line->Stra_Otv;
  const double v = line->STra_KDV;
  const double n = e.NormalKDV;
  const double m = FGnlfat.Prm.KKEGKDVOTVSINIR;
  const double r = FGnlfat.Prm.KKEGKIRASINIR;
  const double s = FGnlfat.Prm.KKEGMASRAFORAN;
  const double kept_vat = GV().Ent_F.malBazKdv ? 0 : n;
  bool applied = true;

  switch (line->StokMevzuat) {
    case kAboveUnitLimit:
      if (o <= 0) {
        if (q * m < n) {
          e.KKEGGiderToplam = q * p;
          e.KKEGToplam = n - q * m;
          e.KKEGKDVsizToplam = q * p - q * m;
        } else {
          e.KKEGToplam = 0;
          e.KKEGKDVsizToplam = q * p - n;
          e.KKEGGiderToplam = n + e.KKEGKDVsizToplam;
        }
      } else {
        e.NormalOTV = q * o;
        e.KKEGOTV = -e.NormalOTV;
        if (q * m < q * o + n) {
          e.KKEGGiderToplam = q * m;
          e.KKEGToplam = q * o + n - q * m;
        } else {
          e.KKEGGiderToplam = q * o + n;
          e.KKEGToplam = 0;
        }
        e.KKEGKDVsizToplam = q * p - e.KKEGGiderToplam;
        e.KKEGGiderToplam += e.KKEGKDVsizToplam;
      }
      LowerVat(v, n - e.KKEGKDV);
      e.KKEGKDV = kept_vat;
      break;
    case kAll:
      e.NormalOTV = q * o;
      LowerVat(v, n);
      e.KKEGKDVsizToplam = e.KKEGGiderToplam = q * p;
      e.KKEGKDV = kept_vat;
      e.KKEGToplam = 0;
      e.KKEGOTV = -e.NormalOTV;
      break;
    case kRentAboveLimit:
      if (p < r) {
        applied = false;
        break;
      }
      e.KKEGKDVsizToplam = e.KKEGKDVIndKdvsizToplam = (p - r) * q;
      e.KKEGKDV = q * r * v / 100;
      e.KKEGToplam = e.KKEGKDVsizToplam + n - e.KKEGKDV;
      e.KKEGFarkKDV = n - e.KKEGKDV;
      LowerVat(v, n - e.KKEGKDV);
      break;
    case kExpenseShare: {
      e.KKEGKDVsizToplam = e.KKEGKDVIndKdvsizToplam = q * (p * s / 100);
      const double x = v * e.KKEGKDVsizToplam / 100;
      e.KKEGFarkKDV = x;
      e.KKEGToplam = e.KKEGKDVsizToplam + x;
      e.KKEGKDV = n - x;
      LowerVat(v, x);
      break;
    }
  }
  if (applied && fMuhStokBaz) AddToAccounts(*line, e);
}

void TKKEGManager::AddToAccounts(const TGnlKalem& line, const TKKEGDetails& entry) {
  TXQuery details;
  details.SetSQL("Select * From TBLStMuhDetay");
  details.DefaultDBValues = {"Sube_Kodu=" + QString::number(FGnlfat.Ust.Sube)};
  TSDetay accounts;
  FGnlfat.Kalemler().StokDetayOku(details, accounts, line.STMUHDKOD, -1, kPurchaseHeaderType);
  const auto account = [&](int number) -> QString {
    return accounts.Sat_Hes_Kod.at(number >= 0 && number <= 7 ? number : 0);
  };
  const auto add = [](std::map<QString, TKKEGDetails>& sums, const QString& code) -> TKKEGDetails& {
    auto [place, added] = sums.try_emplace(code);
    if (added) place->second.StokDetHes = code;
    return place->second;
  };
  add(DictKDVHes, account(fIndMuhStokBaz)).KKEGStokIndToplam += entry.KKEGToplam - entry.KKEGFarkKDV;
  add(DictKDVDetHes, account(fIndMuhKdvStokBaz)).KKEGFarkKDV += entry.KKEGFarkKDV;
  add(DictGiderHes, account(fGiderMuhStokBaz)).KKEGGiderToplam += entry.KKEGGiderToplam;
}

bool TKKEGManager::IsMaliyetKalemFaturasi() const {
  if (FGnlfat.Ust.FtIrSip != afAFat || FGnlfat.Prm.c_yedek1 != u'E') return false;
  const TGnlKalemler& lines = FGnlfat.Kalemler();
  if (lines.KalemAdedi() == 0) return true;
  for (int index = 0; index < lines.KalemAdedi(); ++index) {
    const TGnlKalem& line = *lines.Kalem(index);
    if (line.StokMevzuat == kAll && HizmetKoduMu(line.STra_KOD)) return true;
  }
  return false;
}

template <typename Field>
double TKKEGManager::Sum(Field field) const {
  double sum = 0;
  for (const auto& [index, entry] : Dictionary) sum += field(entry);
  return sum;
}

double TKKEGManager::GetKKEGGenelToplam() const {
  return Sum([](const auto& e) { return e.KKEGToplam; });
}
double TKKEGManager::GetKKEGGenelGiderToplam() const {
  return Sum([](const auto& e) { return e.KKEGGiderToplam; });
}
double TKKEGManager::GetKKEGOTVToplam() const {
  return Sum([](const auto& e) { return e.KKEGOTV; });
}
double TKKEGManager::GetKKEGKDVFark() const {
  return Sum([](const auto& e) { return e.KKEGFarkKDV; });
}
double TKKEGManager::GetIndKdvKKEGMatrah() const {
  return Sum([](const auto& e) { return e.KKEGKDVIndKdvsizToplam; });
}
double TKKEGManager::GetKKEGGenelFarkKDVToplami() const {
  return Sum([](const auto& e) { return e.NormalKDV - e.KKEGKDV; });
}

double TKKEGManager::GetGekapTutar() const {
  const TGnlKalemler& lines = FGnlfat.Kalemler();
  double sum = 0;
  for (int index = 0; const TGnlKalem* line = lines.YedekKalem(index); ++index)
    if (line->GekapStok) sum += lines.KalemGekapTutar(*line);
  return sum;
}

double TKKEGManager::GetGekapAmbTutar() const {
  const TGnlKalemler& lines = FGnlfat.Kalemler();
  double sum = 0;
  for (int index = 0; const TGnlKalem* line = lines.YedekKalem(index); ++index)
    sum += lines.KalemGekapAmbTutar(*line);
  return sum;
}
