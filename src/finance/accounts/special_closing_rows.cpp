#include "finance/accounts/special_closing_rows.h"

#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "core/baselib/sql_dialect.h"
#include "database/dataset/xquery.h"

namespace {

constexpr int kAccountsModule = 5;
constexpr int kFirstKindName = 487;  // A; the letters up to L follow
constexpr QChar kFieldSeparator = QChar(27);

}  // namespace

double ClosingNumbers::Round(double amount) const {
  return StrToFloatSafe(FormatAmount(decimals[kdstTutar], kind == notTamGoster, true, amount));
}

QString ClosingNumbers::Show(double amount) const {
  return FloatToStrDec(decimals[kdstTutar], kind == notSifirGosterme, amount);
}

void CurrencyNames::Load() {
  names_ = {{0, "TL"}};
  for (const auto& row : TXQuery(SQLWithNoLock("SELECT SIRA, ISIM FROM KUR")))
    if (!names_.contains(row["SIRA"].AsInteger()))
      names_.insert(row["SIRA"].AsInteger(), row["ISIM"].AsString());
}

QString CurrencyNames::Show(int currency) const {
  const QString name = names_.value(currency);
  return name.isEmpty() ? QString::number(currency) : QString("%1-%2").arg(currency).arg(name);
}

QString HareketTuruAdi(QChar kind) {
  if (kind < u'A' || kind > u'L') return {};
  return GetModulMessageText(kFirstKindName + (kind.unicode() - u'A'), kAccountsModule);
}

TGridKayit ReadClosingRow(const TDataSet& row, const QString& amount_column, bool as_debit,
                          bool currency_account, const ClosingNumbers& numbers,
                          const CurrencyNames& currencies) {
  TGridKayit item;
  item.DovTip = currency_account ? row["DOVIZ_TURU"].AsInteger() : 0;
  item.VadeTarihi = row["VADE_TARIHI"].AsDateTime();
  item.BelgeNo = row["BELGE_NO"].AsString();
  item.Aciklama = row["ACIKLAMA"].AsString();
  item.Tarih = row["TARIH"].AsDateTime();
  item.ProjeKodu = row["PROJE_KODU"].AsString();
  item.RaporKodu2 = row["RAPOR_KODU2"].AsString();
  item.PlasiyerKodu = row["PLASIYER_KODU"].AsString();
  item.VadeGunu = row["ODEME_GUNU"].AsInteger();
  item.SubeKodu = row["SUBE_KODU"].AsInteger();
  item.HareketTuru = row["HAREKET_TURU"].AsString();
  item.EntRefKey = row["ENT_REF_KEY"].AsString();
  item.CariKod = row["CARIKOD"].AsString();
  item.IncKeyNo = row["INC_KEY_NUMBER"].AsInteger();
  const double amount = row[amount_column].AsFloat();
  if (as_debit) {
    item.Borc = numbers.Round(amount);
    item.BorcGosterim = numbers.Show(amount);
  } else {
    item.Alacak = StrToFloatSafe(FloatToStrDec(numbers.decimals[kdstDovFiyat], false, amount));
    item.AlacakGosterim = numbers.Show(amount);
  }
  item.KapatilmisTutar = numbers.Round(row["KAPATILMIS_TUTAR"].AsFloat());
  item.KapatilmisTutarGosterim = numbers.Show(item.KapatilmisTutar);
  item.Bakiye = numbers.Round(row["CBAKIYE"].AsFloat());
  item.BakiyeGosterim = numbers.Show(item.Bakiye);
  item.DovIsim = currencies.Show(item.DovTip);
  item.BelgeTipi = HareketTuruAdi(item.HareketTuru.isEmpty() ? QChar() : item.HareketTuru.at(0));
  item.BA = as_debit ? "B" : "A";
  return item;
}

QString KalemMetni(const SelectionItem& item, bool with_due_date) {
  QStringList fields{QString::number(item.key), QString::number(item.amount, 'g', 15), item.project,
                     QString::number(item.currency)};
  if (with_due_date) fields << QString::number(item.due, 'g', 15);
  return fields.join(kFieldSeparator);
}

QString KalemMetni(const TGridKayit& row, bool with_due_date) {
  return KalemMetni({row.IncKeyNo, row.Bakiye, row.ProjeKodu, row.DovTip, row.VadeTarihi}, with_due_date);
}

std::optional<SelectionItem> KalemCoz(const QString& text) {
  if (text.isEmpty()) return std::nullopt;
  const QStringList fields = text.split(kFieldSeparator);
  SelectionItem item;
  item.key = fields.value(0).toInt();
  item.amount = fields.value(1).toDouble();
  item.project = fields.value(2).left(255);
  item.currency = fields.value(3).toInt();
  item.due = fields.value(4).toDouble();
  return item;
}
