#include "trade/engine/header_rows.h"

#include <QTime>

#include "core/modules/module_object.h"
#include "platform/data/dataset.h"
#include "trade/library/document_switches.h"

namespace {

QString Letter(QChar letter) { return letter.isNull() ? QString() : QString(letter); }
QChar FirstLetter(const TDataSet& row, const char* column, QChar otherwise = {}) {
  const QString text = row[column].AsString();
  return text.isEmpty() ? otherwise : text[0];
}
bool Has(const TDataSet& row, const char* column) { return row.FindField(column) != nullptr; }
// A date not later than 1 January 1900 is none.
bool DateSet(TDateTime date) { return date > 2; }

class Writer {
 public:
  explicit Writer(TDataSet& row) : row_(row) {}
  void Text(const char* column, const QString& value) { row_[column].SetAsString(value); }
  void Char(const char* column, QChar value) { row_[column].SetAsString(Letter(value)); }
  void Number(const char* column, double value) { row_[column].SetAsFloat(value); }
  void Integer(const char* column, int value) { row_[column].SetAsInteger(value); }
  void Date(const char* column, TDateTime value) { row_[column].SetAsDateTime(value); }

 private:
  TDataSet& row_;
};

// A text column, cut to its field's length.
template <int Width>
void ReadText(const TDataSet& row, const char* column, ShortText<Width>& field) {
  field = row[column].AsString();
}

}  // namespace

void UstBilgileriSatiraYaz(TDataSet& row, TUstBilgiler& header, const TFlagler& flags, int line_count) {
  const TAltFat kind = header.FtIrSip;
  Writer w(row);
  if (!KindIn(kind, {afSIrs, afAIrs}) && !IsOrderKind(kind) && !IsOfferKind(kind) &&
      DateSet(header.Entegre_Trh) && !DateSet(header.Siparis_Test))
    header.Siparis_Test = header.Entegre_Trh;

  w.Char("FTIRSIP", KindLetter(kind));
  w.Text("FATIRS_NO", header.FatIrs_No);
  // A central order belongs to no branch, and in a holding to no business unit.
  if (IsOrderKind(kind) && header.SipIrsFatFlag == u'P') {
    w.Integer("Isletme_Kodu", GV().HoldingMi() ? -1 : header.Isletme_Kodu);
    w.Integer("Sube_Kodu", -1);
  } else {
    w.Integer("Isletme_Kodu", header.Isletme_Kodu);
    w.Integer("Sube_Kodu", header.Sube);
  }
  w.Text("TIPI", QString::number(StoredFatTip(header.Tipi)));
  w.Text("CARI_KODU", header.Cari.Kod);
  w.Date("TARIH", header.Tarih);
  w.Integer("EXPORTTYPE", header.Exporttype);
  w.Number("BRUTTUTAR", header.BrutTutar);
  w.Number("SAT_ISKT", header.Sat_IskT);
  w.Number("MFAZ_ISKT", header.MFaz_IskT);
  for (int i = 0; i < 3; ++i)
    w.Number(("GEN_ISK" + std::to_string(i + 1) + "T").c_str(), header.Gen_Isk[i].T);
  for (int i = 0; i < 3; ++i)
    w.Number(("GEN_ISK" + std::to_string(i + 1) + "O").c_str(), header.Gen_Isk[i].O);
  for (int i = 0; i < 3; ++i)
    w.Integer(("GENISK" + std::to_string(i + 1) + "TIP").c_str(), header.Gen_Isk[i].Tip);
  w.Number("KDV", header.KDV);
  for (int i = 0; i < 3; ++i) w.Number(("FAT_ALTM" + std::to_string(i + 1)).c_str(), header.Fat_AltM[i]);
  w.Text("ACIKLAMA", header.Aciklama);
  w.Char("KOD1", header.Kod1);
  w.Char("KOD2", header.Kod2);
  w.Integer("ODEMEGUNU", header.OdemeGunu);
  // Only an invoice made from waybills keeps a due date of its own.
  w.Date("ODEMETARIHI", flags.Has(fgIrsdenFata) && DateSet(header.OdemeTarihi)
                            ? header.OdemeTarihi
                            : header.Tarih + header.OdemeGunu);
  w.Integer("GelSube_Kodu", header.GirisCikisKod.Giris);
  if (!IsOrderKind(kind)) w.Integer("GitSube_Kodu", header.GirisCikisKod.Cikis);
  w.Char("KDV_DAHILMI", header.KDV_Dahilmi ? u'E' : u'H');
  w.Date("SIPARIS_TEST", header.Siparis_Test);
  w.Text("CARI_KOD2", header.Cari_Kod2);
  w.Integer("SIRANO", header.SiraNo);
  w.Number("GENELTOPLAM", header.GenelToplam);
  w.Number("YUVARLAMA", header.Yuvarlama);
  w.Text("KS_KODU", header.KasaKodu);
  w.Char("Yedek", header.Yedek);
  w.Char("Update_Kodu", header.Update_Kodu);
  w.Text("Pla_kodu", header.Pla_Kodu);
  w.Integer("DovizTip", header.DovizTip);
  w.Number("DovizTut", header.DovizTut);
  w.Text("Proje_Kodu", header.Proje_Kodu);
  w.Text("Exportrefno", header.Exportrefno);
  w.Date("ExGumTarih", header.ExGumTarih);
  w.Text("ExGumrukNo", header.ExGumrukNo);
  w.Date("ExFiiliTarih", header.ExFiiliTarih);
  w.Text("KOSULKODU", header.KosulKodu);
  w.Date("KOSULTARIHI", header.KosulTarihi);
  w.Date("FIYATTARIHI", header.FiyatTarihi);
  w.Integer("FATKALEM_ADEDI", line_count);
  w.Text("AMBAR_KBLNO", header.AmbFisNo);
  w.Number("TOPLAM_MIK", header.Toplam_Mal_Agirligi);
  if (kind == afAmbarG || kind == afAmbarC) {
    w.Char("C_Yedek6", header.CikisYeri);
    w.Char("Yedek22", header.AmbHarTur);
  } else if (kind == afDepo || kind == afLokalDepo) {
    w.Char("C_Yedek6", header.AmbHarTur);
  }
  w.Integer("Bag_Tutar", header.BaglantiNo);
  w.Date("d_yedek10", header.FiiliTarih);
  w.Integer("TOPDEPO", header.TopDepo);
  w.Integer("TOPGIRDEPO", header.TopGirDepo);
  w.Number("F_yedek3", header.OTV);
  w.Text("S_Yedek1", header.S_Yedek1);
  w.Char("OnayTipi", header.OnayTipi.isNull() ? u'A' : header.OnayTipi);
  w.Integer("OnayNum", header.OnayNum);
  w.Char("Kapatilmis", header.SipIrsFatFlag);
  w.Text("OdeKod", QString(header.OdeKod).trimmed());
  w.Number("BrMaliyet", header.BrMaliyet);
  w.Integer("KosVadeGunu", header.KosVadeGunu);
  if (IsOfferKind(kind)) w.Integer("I_Yedek8", header.KullaniciNo);
  w.Integer("F_yedek4", header.Sabitlensin);
  w.Text("GIB_FATIRS_NO", header.Gib_Fatirs_No);
  const bool e_document = KindIn(kind, {afSIrs, afDepo, afLokalDepo, afAmbarC, afSSIrs, afSPSIrs}) ||
                          (kind == afSFat && flags.Has(fgDekIhrIth));
  w.Integer("EBELGE", e_document ? header.EBelgeKont : 0);
  w.Integer("HALFAT", header.HalFaturasi);
  w.Integer("SARJFAT", header.SarjFaturasi);
  w.Date("DOVBAZTAR", DateSet(header.DovBazTar) ? header.DovBazTar : header.Tarih);
  w.Number("OTVTEVTUTAR", header.OTVTevTutar);
  if (Has(row, "EXTERNALAPPID")) w.Text("EXTERNALAPPID", header.ExternalAppId);
  if (Has(row, "EXTERNALREFID")) w.Text("EXTERNALREFID", header.ExternalRefId);
  if (kind == afSFat || kind == afAFat) {
    w.Text("BFORM", header.BForm);
    w.Char("NAKTEVKODU", header.NakTevKod);
    w.Number("NAKTEVTUTAR", header.NakTevTutar);
    w.Integer("KONAKLAMA", header.Konaklama);
  }
  if (kind == afSFat) w.Integer("TEVKIFATIADE", header.TevkifatIade);
  if (kind == afSIrs) w.Char("FATURALASMAYACAK", header.Faturalasmayacak);
}

void FatEkOku(const TDataSet& row, TGnlFatEk& extra) {
  extra = {};
  extra.Sube_Kodu = row["SUBE_KODU"].AsInteger();
  extra.FKod = FirstLetter(row, "FKod");
  ReadText(row, "CKod", extra.CKod);
  for (int i = 0; i < 16; ++i) extra.Acik[i] = row[("Acik" + std::to_string(i + 1)).c_str()].AsString();
  if (Has(row, "OKCSERINO")) {
    ReadText(row, "OKCSERINO", extra.OKCSeriNo);
    ReadText(row, "ZRAPORNO", extra.ZRaporNo);
    extra.OKCTarih = row["OKCTARIH"].AsDateTime();
    ReadText(row, "OKCFISNO", extra.OKCFisno);
    ReadText(row, "OKCFISTIP", extra.OKCFisTip);
  }
  extra.PROFILEID = Has(row, "PROFILEID") ? row["PROFILEID"].AsInteger() : -1;
  extra.SiralamaTuru = FirstLetter(row, "SIRALAMATURU", u'H');
  extra.LimitAltiTevkifatHesaplandi = row["LIMITALTITEVKIFAT"].AsString() == "E";
}

void FatEkYaz(TDataSet& row, const TGnlFatEk& extra, const TUstBilgiler& header) {
  Writer w(row);
  w.Char("FKOD", KindLetter(header.FtIrSip));
  w.Text("FATIRSNO", header.FatIrs_No);
  w.Text("CKOD", header.Cari.Kod);
  for (int i = 0; i < 16; ++i) w.Text(("Acik" + std::to_string(i + 1)).c_str(), extra.Acik[i]);
  if (Has(row, "OKCSERINO")) {
    w.Text("OKCSERINO", extra.OKCSeriNo);
    w.Text("ZRAPORNO", extra.ZRaporNo);
    w.Date("OKCTARIH", extra.OKCTarih);
    w.Text("OKCFISNO", extra.OKCFisno);
    w.Text("OKCFISTIP", extra.OKCFisTip);
  }
  if (Has(row, "PROFILEID")) w.Integer("PROFILEID", extra.PROFILEID);
  w.Char("SIRALAMATURU", extra.SiralamaTuru);
  w.Char("LIMITALTITEVKIFAT", extra.LimitAltiTevkifatHesaplandi ? u'E' : u'H');
}

namespace {

// What a template and a stored row have alike: carrier, drivers and trailers.
void ReadTransport(const TDataSet& row, TEIrsEkBilgiler& record) {
  ReadText(row, "LICENSEPLATEID", record.LICENSEPLATEID);
  ReadText(row, "CARRIERVKN", record.CARRIERVKN);
  ReadText(row, "CARRIERNAME", record.CARRIERNAME);
  ReadText(row, "CARRIERSUBCITY", record.CARRIERSUBCITY);
  ReadText(row, "CARRIERCITY", record.CARRIERCITY);
  ReadText(row, "CARRIERCOUNTRY", record.CARRIERCOUNTRY);
  ReadText(row, "CARRIERPOSTAL", record.CARRIERPOSTAL);
  for (int i = 0; i < 3; ++i) {
    const std::string person = "DPERSON" + std::to_string(i + 1);
    TEIrsSofor& driver = record.DPERSON[i];
    driver.FIRSTNAME = row[(person + "FIRSTNAME").c_str()].AsString();
    driver.FAMILYNAME = row[(person + "FAMILYNAME").c_str()].AsString();
    driver.TITLE = row[(person + "TITLE").c_str()].AsString();
    driver.NID = row[(person + "NID").c_str()].AsString();
  }
  for (int i = 0; i < 3; ++i)
    record.DORSEPLAKA[i] = row[("DORSEPLAKA" + std::to_string(i + 1)).c_str()].AsString();
}

}  // namespace

void EIrsEkBilgileriOku(const TDataSet& row, TEIrsEkBilgiler& record) {
  record = {};
  ReadText(row, "GIB_FATIRS_NO", record.GIB_FATIRS_NO);
  ReadTransport(row, record);
  record.SEVKTAR = row["SEVKTAR"].AsDateTime();
  record.MATBUKULLANILSIN = row["MATBUKULLANILSIN"].AsInteger();
  ReadText(row, "MATBUNO", record.MATBUNO);
  record.MATBUTARIH = row["MATBUTARIH"].AsDateTime();
  ReadText(row, "FATIRS_NO", record.FATIRS_NO);
}

void EIrsSablonOku(const TDataSet& row, TEIrsEkBilgiler& record) {
  record = {};
  ReadTransport(row, record);
  const QTime now = QTime::currentTime();
  record.SEVKTAR = EntegrasyonKayitTarihi() + EncodeTime(now.hour(), now.minute(), now.second(), now.msec());
}

void HalEkOku(const TDataSet& row, TGnlFatHalEk& record) {
  record = {};
  record.Sube_Kodu = row["Sube_Kodu"].AsInteger();
  record.FKod = FirstLetter(row, "FKOD");
  ReadText(row, "FATIRSNO", record.No);
  ReadText(row, "CKOD", record.CKod);
  for (size_t i = 0; i < kHalMasrafKolonlari.size(); ++i) {
    const auto& columns = kHalMasrafKolonlari[i];
    THalMasraf& fee = record.Masraflar[i];
    fee.Oran = row[columns[0]].AsFloat();
    fee.KdvOran = row[columns[1]].AsFloat();
    fee.Tutar = row[columns[2]].AsFloat();
    fee.KdvTutar = row[columns[3]].AsFloat();
  }
}
