/*
 * Writes a whole trade document as one JSON text: its header, its extra texts, its current lines
 * and its backup lines. BelgeJsonOlustur builds the root and calls one builder for each part, and
 * these call smaller ones for accounts, discounts, notes and line details. The builders copy
 * members out of memory under fixed key names; only the serial rows are read from the database,
 * with one query for each line. The key names are the format its readers rely on, and some differ
 * from the member they come from. Before the root becomes text, the document's OnAfterSerialize
 * hook can still change it.
 */
#include "trade/engine/document_snapshot.h"

#include "core/modules/module_object.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/xquery.h"
#include "platform/base/date_time.h"
#include "trade/engine/document.h"
#include "trade/lines/document_lines.h"

namespace {

// Position i of the JSON array is element i of the member. Zeros are written too, because leaving
// one out would shift those after it.
template <typename T, size_t N>
TJsonArray Numbers(const std::array<T, N>& values) {
  TJsonArray array;
  for (const T& value : values) array.emplace_back(value);
  return array;
}

// The width of the ShortText is deduced and does not reach the JSON. Empty texts stay in as
// elements, so positions keep their meaning here as well.
template <size_t N, int Width>
TJsonArray Texts(const std::array<ShortText<Width>, N>& values) {
  TJsonArray array;
  for (const QString& value : values) array.emplace_back(value);
  return array;
}

// Gives three objects, also for discounts that are not set, so a reader can address a discount by
// its position.
TJsonArray Discounts(const std::array<TGenIsk, 3>& discounts) {
  TJsonArray array;
  for (const TGenIsk& discount : discounts)
    array.emplace_back(TJsonObject().Add("O", discount.O).Add("T", discount.T).Add("Tip", discount.Tip));
  return array;
}

// The serial rows of a line, in the order the database gives them.
TJsonArray Serials(const TGnlKalem& line) {
  // Stays empty when the line has no serial rows. KalemJson then writes an empty list and the
  // count 0, which differs from passing it no list at all.
  TJsonArray serials;
  for (const auto& row :
       TXQuery("SELECT SERI_NO,MIKTAR,MIKTAR2,ACIK1,ACIK2,ACIK3,GCKOD,YEDEK1,YEDEK4,SERI_NO_3,SERI_NO_4,"
               "ACIKLAMA_4,ACIKLAMA_5,SON_KULLANMA_TARIHI,BARKOD FROM SERITRA " +
               NoLockHint() + " WHERE STRA_INC=" + QString::number(line.IncKeyNo))) {
    // One object for each row. Its keys are the column names of SERITRA, so renaming a column in
    // the query also changes the format.
    TJsonObject serial;
    serial.Add("SERI_NO", row["SERI_NO"].AsString())
        .Add("MIKTAR", row["MIKTAR"].AsFloat())
        .Add("MIKTAR2", row["MIKTAR2"].AsFloat());
    // The loop variable serves both as the column to read and as the key to write, so a column
    // listed here must also stand in the select above.
    for (const char* column : {"ACIK1", "ACIK2", "ACIK3", "GCKOD", "YEDEK1"})
      serial.Add(column, row[column].AsString());
    // Read as a number, unlike YEDEK1, which goes out as text with the columns above.
    serial.Add("YEDEK4", row["YEDEK4"].AsFloat());
    for (const char* column : {"SERI_NO_3", "SERI_NO_4", "ACIKLAMA_4", "ACIKLAMA_5"})
      serial.Add(column, row[column].AsString());
    // An expiry date that is not set is left out.
    if (const TDateTime expiry = row["SON_KULLANMA_TARIHI"].AsDateTime(); expiry > 2)
      serial.Add("SON_KULLANMA_TARIHI", DateTimeToStr(expiry));
    serial.Add("BARKOD", row["BARKOD"].AsString());
    // The row's object is moved into the array and is not used again; the next round starts with a
    // new one.
    serials.emplace_back(std::move(serial));
  }
  return serials;
}

// The ten note texts become one array, while the spares get a key each. Members of type ShortText
// are turned into a QString for Add, as in the other builders here.
TJsonObject NotesJson(const TGnlKalemSatirAck& notes) {
  TJsonObject object;
  object.Add("Aciklamalar", Texts(notes.Aciklamalar));
  // Keys count from 1 and the array from 0: S_YEDEK[0] is written as S_YEDEK1 and S_YEDEK[3] as
  // S_YEDEK4.
  for (int i = 0; i < 4; ++i) object.Add("S_YEDEK" + QString::number(i + 1), QString(notes.S_YEDEK[i]));
  // These spares are numbered on from the four texts, so the offset is 5: F_YEDEK[0] becomes
  // F_YEDEK5 and F_YEDEK[3] becomes F_YEDEK8.
  for (int i = 0; i < 4; ++i) object.Add("F_YEDEK" + QString::number(i + 5), notes.F_YEDEK[i]);
  // The stored format names the note's I_YEDEK9 so.
  object.Add("F_YEDEK9", notes.I_YEDEK9).Add("I_YEDEK10", notes.I_YEDEK10).Add("G_YEDEK11", notes.G_YEDEK11);
  return object;
}

// Writes blank and zero values like any others, so the details of every line have the same keys.
// DiibNoArr, OTVTevTutar and SevkBelgeNo are not among them; a reader of the JSON cannot get these
// three from here.
TJsonObject DetailJson(const TGnlKalemDetay& d) {
  TJsonObject o;
  o.Add("TABLOTIPI", d.TABLOTIPI).Add("INCKEYNO", d.INCKEYNO).Add("REFINCKEYNO", d.REFINCKEYNO);
  o.Add("STHAR_STISIM", QString(d.STHAR_STISIM)).Add("STHAR_GTIP", QString(d.STHAR_GTIP));
  o.Add("DIIBNO", QString(d.DIIBNO))
      .Add("STHAR_DOVNF", d.STHAR_DOVNF)
      .Add("STHAR_TEVKIFAT", d.STHAR_TEVKIFAT);
  o.Add("STHAR_FOB", d.STHAR_FOB).Add("STHAR_CIF", d.STHAR_CIF).Add("STHAR_HESFIYAT1", d.STHAR_HESFIYAT1);
  o.Add("STHAR_HESFIYAT2", d.STHAR_HESFIYAT2).Add("BRUTKG", d.BRUTKG).Add("NETKG", d.NETKG);
  o.Add("EKBILGI1", QString(d.EKBILGI1)).Add("EKBILGI2", QString(d.EKBILGI2));
  // The keys follow the members, not the table. As the member C_YEDEK3 carries the column
  // C_YEDEK2, a reader who compares this JSON with a row of KALEMDETAY has to swap the two.
  o.Add("C_YEDEK1", d.C_YEDEK1)
      .Add("C_YEDEK3", d.C_YEDEK3)
      .Add("C_YEDEK2", d.C_YEDEK2)
      .Add("C_YEDEK4", d.C_YEDEK4);
  o.Add("B_YEDEK1", d.B_YEDEK1).Add("B_YEDEK2", d.B_YEDEK2);
  for (int i = 0; i < 4; ++i) o.Add("S_YEDEK" + QString::number(i + 1), QString(d.S_YEDEK[i]));
  for (int i = 0; i < 4; ++i) o.Add("I_YEDEK" + QString::number(i + 1), d.I_YEDEK[i]);
  // Six elements here, against four in the loops around it. Each bound has to match the size of
  // its std::array, since indexing does not check it.
  for (int i = 0; i < 6; ++i) o.Add("F_YEDEK" + QString::number(i + 1), d.F_YEDEK[i]);
  // The dates go to Add as TDateTime, while the expiry date of a serial row is first made into
  // text by DateTimeToStr.
  for (int i = 0; i < 4; ++i) o.Add("D_YEDEK" + QString::number(i + 1), d.D_YEDEK[i]);
  o.Add("MENSEI", QString(d.MENSEI)).Add("GUMRUKVERGIORAN", d.GUMRUKVERGIORAN);
  o.Add("REJIMKODU", QString(d.REJIMKODU))
      .Add("FIYATKODU", QString(d.FIYATKODU))
      .Add("KunyeNo", QString(d.KunyeNo));
  o.Add("MalSahibi", QString(d.MalSahibi)).Add("MalSahibiTCKNO", QString(d.MalSahibiTCKNO));
  o.Add("GEKAPTutar", d.GEKAPTutar).Add("GEKAPAmbTutar", d.GEKAPAmbTutar).Add("StopajOran", d.StopajOran);
  o.Add("StopajTutar", d.StopajTutar).Add("KdvTutar", d.KdvTutar).Add("KALEMISTISNA", d.KALEMISTISNA);
  o.Add("SevkSubeDepo", d.SevkSubeDepo)
      .Add("MusteriyeSevk", d.MusteriyeSevk)
      .Add("SarjSeri", QString(d.SarjSeri));
  return o;
}

}  // namespace

// Serves both accounts of the header, Cari and TesCari, so a key added here appears in both
// objects. No value is tested before it is written: an account that was never filled still gives
// the full set of keys with its blank or zero values.
TJsonObject CariJson(const TCariMas& c) {
  TJsonObject o;
  o.Add("Sube_Kodu", c.Sube_Kodu).Add("Isletme_Kodu", c.Isletme_Kodu).Add("Kod", c.Kod).Add("Tel", c.Tel);
  o.Add("Il", c.Il).Add("Isim", c.Isim).Add("Tip", c.Tip).Add("Grup_Kodu", c.Grup_Kodu);
  o.Add("Rapor_Kodu1", c.Rapor_Kodu1).Add("Rapor_Kodu2", c.Rapor_Kodu2).Add("Rapor_Kodu3", c.Rapor_Kodu3);
  o.Add("Rapor_Kodu4", c.Rapor_Kodu4)
      .Add("Rapor_Kodu5", c.Rapor_Kodu5)
      .Add("Adres", c.Adres)
      .Add("Ilce", c.Ilce);
  o.Add("Vergi_Dairesi", c.Vergi_Dairesi).Add("Vergi_Numarasi", c.Vergi_Numarasi).Add("Fax", c.Fax);
  o.Add("POSTAKODU", c.POSTAKODU).Add("ULKE_KODU", c.ULKE_KODU).Add("DETAY_KODU", c.DETAY_KODU);
  o.Add("NAKLIYE_KATSAYISI", c.NAKLIYE_KATSAYISI)
      .Add("RISK_SINIRI", c.RISK_SINIRI)
      .Add("TEMINATI", c.TEMINATI);
  o.Add("CARISK", c.CARISK).Add("CCRISK", c.CCRISK).Add("SARISK", c.SARISK).Add("SCRISK", c.SCRISK);
  o.Add("CM_BORCT", c.CM_BORCT).Add("CM_ALACT", c.CM_ALACT).Add("CM_RAP_TARIH", c.CM_RAP_TARIH);
  o.Add("KosulKodu", c.KosulKodu).Add("ISKONTO_ORANI", c.ISKONTO_ORANI).Add("VADE_GUNU", c.VADE_GUNU);
  o.Add("LISTE_FIATI", c.LISTE_FIATI).Add("ACIK1", c.ACIK1).Add("ACIK2", c.ACIK2).Add("ACIK3", c.ACIK3);
  o.Add("M_KOD", c.M_KOD).Add("DOVIZ_TIPI", c.DOVIZ_TIPI).Add("DOVIZ_TURU", c.DOVIZ_TURU);
  o.Add("hesaptutmasekli", c.hesaptutmasekli).Add("yedek1", c.yedek1).Add("UPDATE_KODU", c.UPDATE_KODU);
  o.Add("plasiyer_kodu", c.plasiyer_kodu).Add("kayittar", c.kayittar).Add("kayityapan", c.kayityapan);
  o.Add("updatetar", c.updatetar).Add("updateyapan", c.updateyapan);
  o.Add("kull1n", c.kull1n).Add("kull2n", c.kull2n).Add("kull3n", c.kull3n).Add("kull4n", c.kull4n);
  o.Add("kull1s", c.kull1s).Add("kull2s", c.kull2s).Add("kull3s", c.kull3s).Add("kull4s", c.kull4s);
  o.Add("kull5n", c.kull5n).Add("kull6n", c.kull6n).Add("sales_volume", c.sales_volume).Add("prim", c.prim);
  o.Add("FIYATGRUBU", c.FIYATGRUBU).Add("Kilit", c.Kilit).Add("Baglanti", c.Baglanti);
  o.Add("ProjeDetay", c.ProjeDetay).Add("YurtIciDovTip", c.YurtIciDovTip).Add("Lokal_Depo", c.Lokal_Depo);
  o.Add("KURFARKIBORC", c.KURFARKIBORC).Add("KURFARKIALAC", c.KURFARKIALAC);
  o.Add("Musteribazkdv", c.Musteribazkdv).Add("OdeKod", c.OdeKod).Add("AgirlikIsk", c.AgirlikIsk);
  o.Add("kull5s", c.kull5s).Add("kull6s", c.kull6s).Add("kull7s", c.kull7s).Add("kull8s", c.kull8s);
  o.Add("SigaraCari", c.SigaraCari).Add("EczaciCari", c.EczaciCari).Add("TCKimlikNo", c.TCKimlikNo);
  o.Add("EFaturaCari", c.EFaturaCari).Add("EFaturaTarih", c.EFaturaTarih).Add("EFatTicariMi", c.EFatTicariMi);
  return o;
}

// Joins the plain header fields with nested objects and arrays for the grouped ones. It only reads
// the header, and nothing is left out for being blank or zero.
TJsonObject UstJson(const TUstBilgiler& u) {
  TJsonObject o;
  o.Add("Isletme_Kodu", u.Isletme_Kodu).Add("Sube", u.Sube).Add("Cari", CariJson(u.Cari));
  o.Add("TesCari", CariJson(u.TesCari)).Add("KasaKodu", QString(u.KasaKodu));
  // The kind is written as its letter here whatever the caller chose with HarfliTur; that choice
  // concerns the root object alone.
  o.Add("FtIrSip", KindLetter(u.FtIrSip)).Add("FatIrs_No", QString(u.FatIrs_No));
  // Tipi is cast to int, so the JSON holds the ordinal. Reordering the values of its type would
  // change the meaning of texts already written.
  o.Add("Siparis_Numarasi", QString(u.Siparis_Numarasi)).Add("Tarih", u.Tarih).Add("Tipi", int(u.Tipi));
  o.Add("BrutTutar", u.BrutTutar).Add("Sat_IskT", u.Sat_IskT).Add("MFaz_IskT", u.MFaz_IskT).Add("KDV", u.KDV);
  o.Add("Aciklama", QString(u.Aciklama))
      .Add("Kod1", u.Kod1)
      .Add("Kod2", u.Kod2)
      .Add("OdemeGunu", u.OdemeGunu);
  o.Add("OdemeTarihi", u.OdemeTarihi).Add("Entegre_Trh", u.Entegre_Trh).Add("KDV_Dahilmi", u.KDV_Dahilmi);
  o.Add("Siparis_Test", u.Siparis_Test)
      .Add("Cari_Kod2", QString(u.Cari_Kod2))
      .Add("Pla_Kodu", QString(u.Pla_Kodu));
  o.Add("SiraNo", u.SiraNo).Add("GenelToplam", u.GenelToplam).Add("Yuvarlama", u.Yuvarlama);
  o.Add("Toplam_Mik", u.Toplam_Mik).Add("Update_Kodu", u.Update_Kodu).Add("DovizTip", u.DovizTip);
  // The key is DovBazTarihi though the member is DovBazTar; the key belongs to the format and
  // stays when the member is renamed.
  o.Add("DovizTut", u.DovizTut).Add("DovBazTarihi", u.DovBazTar).Add("OTVTevTutar", u.OTVTevTutar);
  // The key Bform is spelled with a small f, unlike the member BForm. JSON keys are
  // case-sensitive, so the spelling matters to a reader.
  o.Add("Bform", u.BForm).Add("CikisYeri", u.CikisYeri).Add("AmbFisNo", QString(u.AmbFisNo));
  o.Add("AmbHarTur", u.AmbHarTur).Add("Yedek", u.Yedek).Add("Numune", u.Numune).Add("YurtDisi", u.YurtDisi);
  o.Add("AlisIrsKarsiKod", QString(u.AlisIrsKarsiKod)).Add("Proje_Kodu", QString(u.Proje_Kodu));
  o.Add("Exportrefno", QString(u.Exportrefno)).Add("KosulKodu", QString(u.KosulKodu));
  o.Add("KosulTarihi", u.KosulTarihi)
      .Add("FiyatTarihi", u.FiyatTarihi)
      .Add("Bolge_Farki_Isk", u.Bolge_Farki_Isk);
  o.Add("Toplam_Mal_Agirligi", u.Toplam_Mal_Agirligi).Add("Exporttype", int(u.Exporttype));
  o.Add("ExGumTarih", u.ExGumTarih)
      .Add("ExGumrukNo", QString(u.ExGumrukNo))
      .Add("Siparis_Tar", u.Siparis_Tar);
  o.Add("S_Yedek1", QString(u.S_Yedek1)).Add("BaglantiNo", u.BaglantiNo).Add("FiiliTarih", u.FiiliTarih);
  o.Add("DovizKdvTut", u.DovizKdvTut).Add("TempUzunKod", QString(u.TempUzunKod));
  o.Add("OzelNakTutar", u.OzelNakTutar)
      .Add("TopDepo", u.TopDepo)
      .Add("OTV", u.OTV)
      .Add("TopGirDepo", u.TopGirDepo);
  o.Add("GelSube", u.GelSube).Add("GitSube", u.GitSube).Add("OnayTipi", u.OnayTipi).Add("OnayNum", u.OnayNum);
  o.Add("SipIrsFatFlag", u.SipIrsFatFlag).Add("MalFazlasiKdvsi", u.MalFazlasiKdvsi);
  o.Add("KullaniciNo", u.KullaniciNo).Add("OdeKod", QString(u.OdeKod)).Add("BrMaliyet", u.BrMaliyet);
  o.Add("KosVadeGunu", u.KosVadeGunu).Add("Sabitlensin", u.Sabitlensin).Add("DovizOtvTut", u.DovizOtvTut);
  o.Add("DovizBrutToplam", u.DovizBrutToplam).Add("ExFiiliTarih", u.ExFiiliTarih);
  o.Add("Gib_Fatirs_No", QString(u.Gib_Fatirs_No)).Add("EfatOzelKod", u.EfatOzelKod).Add("TmpOTV", u.TmpOTV);
  o.Add("ZRaporNo", QString(u.ZRaporNo))
      .Add("EBelgeKont", u.EBelgeKont)
      .Add("ExternalAppId", u.ExternalAppId);
  o.Add("ExternalRefId", u.ExternalRefId)
      .Add("HalFaturasi", int(u.HalFaturasi))
      .Add("Konaklama", u.Konaklama);
  o.Add("Gen_Isk", Discounts(u.Gen_Isk)).Add("Fat_AltM", Numbers(u.Fat_AltM));
  // One object for each entry of KDVDetay in the order of the member, entries with a zero rate or
  // amount included.
  TJsonArray vat;
  for (const TKdvDetay& rate : u.KDVDetay)
    vat.emplace_back(
        TJsonObject().Add("Oran", rate.Oran).Add("Deger", rate.Deger).Add("Matrah", rate.Matrah));
  // Moved, because the array is not needed after this; the accounts below are handed over in the
  // same way.
  o.Add("KDVDetay", std::move(vat));
  o.Add("GirisCikisKod",
        TJsonObject().Add("Cikis", u.GirisCikisKod.Cikis).Add("Giris", u.GirisCikisKod.Giris));
  // Each of these members becomes a single array, unlike the numbered spares of a line detail,
  // which get a key for each element.
  o.Add("Bolor", Numbers(u.Bolor)).Add("Gunler", Numbers(u.Gunler)).Add("RaporKodu", Texts(u.RaporKodu));
  o.Add("VProjeKodu", Texts(u.VProjeKodu)).Add("VadeTar", Numbers(u.VadeTar));
  o.Add("Siparis",
        TJsonObject().Add("ChKod", QString(u.Siparis.ChKod)).Add("ChKodMKod", QString(u.Siparis.ChKodMKod)));
  o.Add("RiskYapisi",
        TJsonObject().Add("ArtiVade", u.RiskYapisi.ArtiVade).Add("RiskDegeri", u.RiskYapisi.RiskDegeri));
  TJsonArray accounts;
  for (const QString& text : u.CaMuhAcik) accounts.emplace_back(text);
  // Has the same shape as Gen_Isk above, as both go through Discounts: three objects with O, T and
  // Tip.
  o.Add("CaMuhAcik", std::move(accounts)).Add("DovGen_Isk", Discounts(u.DovGen_Isk));
  return o;
}

// The keys are mostly in capitals and do not follow the members: No is written as FATIRSNO and
// CKod as CKOD.
TJsonObject FatuEkJson(const TGnlFatEk& e) {
  TJsonObject o;
  o.Add("FKOD", e.FKod).Add("FATIRSNO", QString(e.No)).Add("CKOD", QString(e.CKod));
  // Sixteen texts, each under a key of its own: Acik[0] is written as Acik1 and Acik[15] as
  // Acik16.
  for (int i = 0; i < 16; ++i) o.Add("Acik" + QString::number(i + 1), QString(e.Acik[i]));
  o.Add("OKCSERINO", QString(e.OKCSeriNo)).Add("ZRAPORNO", QString(e.ZRaporNo)).Add("OKCTARIH", e.OKCTarih);
  o.Add("OKCFISNO", QString(e.OKCFisno)).Add("OKCFISTIP", QString(e.OKCFisTip)).Add("PROFILEID", e.PROFILEID);
  return o;
}

// serials may be null, which means that serial numbers do not apply to this document; both serial
// keys are then missing. The line's working state stays out, among it the marks in KalemFlag and
// the pointer GercekKalem, which would mean nothing outside the process. A new member of TGnlKalem
// does not appear in the JSON until it is added here.
TJsonObject KalemJson(const TGnlKalem& k, const TJsonArray* serials) {
  TJsonObject o;
  o.Add("STra_KOD", QString(k.STra_KOD)).Add("STra_FATIRSNO", QString(k.STra_FATIRSNO));
  o.Add("STra_GCMIK", k.STra_GCMIK).Add("STra_GCMIK2", k.STra_GCMIK2).Add("CEVRIM", k.CEVRIM);
  o.Add("STra_TAR", k.STra_TAR)
      .Add("STra_NF", k.STra_NF)
      .Add("STra_BF", k.STra_BF)
      .Add("STra_IAF", k.STra_IAF);
  o.Add("STra_KDV", k.STra_KDV).Add("STra_SatIsk", k.STra_SatIsk).Add("STra_SatIsk2", k.STra_SatIsk2);
  o.Add("STra_MALFISK", k.STra_MALFISK).Add("STra_HTUR", k.STra_HTUR).Add("STra_DOVTIP", k.STra_DOVTIP);
  o.Add("PROMASYON_KODU", k.PROMASYON_KODU)
      .Add("STra_DOVFIAT", k.STra_DOVFIAT)
      .Add("STra_ODEGUN", k.STra_ODEGUN);
  o.Add("STra_KOD1", k.STra_KOD1).Add("STra_KOD2", k.STra_KOD2).Add("STra_SIPNUM", QString(k.STra_SIPNUM));
  o.Add("STra_SIP_TURU", k.STra_SIP_TURU).Add("Plasiyer_Kodu", QString(k.Plasiyer_Kodu));
  o.Add("Ekalanneden", k.Ekalanneden).Add("Ekalan", QString(k.Ekalan)).Add("Ekalan1", QString(k.Ekalan1));
  o.Add("Stra_Otv", k.Stra_Otv)
      .Add("Redneden", k.Redneden)
      .Add("Sira", k.Sira)
      .Add("STra_SIPKONT", k.STra_SIPKONT);
  o.Add("Ambarkabulno", QString(k.Ambarkabulno)).Add("Firmadovtip", k.Firmadovtip);
  o.Add("Firmadovtut", k.Firmadovtut).Add("Firmadovmal", k.Firmadovmal).Add("Update_kodu", k.Update_kodu);
  o.Add("Irsaliyeno", QString(k.Irsaliyeno)).Add("Irsaliyetar", k.Irsaliyetar);
  o.Add("Stra_KosulK", QString(k.Stra_KosulK))
      .Add("Ecza_fat_tip", k.Ecza_fat_tip)
      .Add("STra_testar", k.STra_testar);
  o.Add("Olcubr", k.Olcubr).Add("Vadetar", k.Vadetar).Add("Listeno", QString(k.Listeno));
  o.Add("BaglantiNo", k.BaglantiNo).Add("Yed_Bf", k.Yed_Bf).Add("STra_BGTIP", k.STra_BGTIP);
  o.Add("MuhasebeKodu", QString(k.MuhasebeKodu)).Add("ReferansKodu", QString(k.ReferansKodu));
  o.Add("C_Yedek6", k.C_Yedek6).Add("ProjeKodu", QString(k.ProjeKodu)).Add("STra_FTIRSIP", k.STra_FTIRSIP);
  o.Add("STra_CARI_KOD", QString(k.STra_CARI_KOD)).Add("STra_GC", k.STra_GC).Add("DEPO_KODU", k.DEPO_KODU);
  o.Add("Gir_Depo_Kodu", k.Gir_Depo_Kodu).Add("STra_ACIK", QString(k.STra_ACIK));
  o.Add("Stra_OnayTipi", k.Stra_OnayTipi)
      .Add("Stra_OnayNum", k.Stra_OnayNum)
      .Add("Stra_SubeKodu", k.Stra_SubeKodu);
  o.Add("Stok_IsletmeKod", k.Stok_IsletmeKod).Add("Stok_SubeKod", k.Stok_SubeKod);
  o.Add("Stra_Exporttype", k.Stra_Exporttype).Add("IncKeyNo", k.IncKeyNo).Add("IncKeyNo2", k.IncKeyNo2);
  o.Add("TesMik", k.TesMik).Add("TesMFMik", k.TesMFMik).Add("MALADI", QString(k.MALADI));
  o.Add("SATREF_KOD", QString(k.SATREF_KOD));
  // Written as STOK_KOD1 to STOK_KOD5, a key for each, while the unit names in OBR go out as one
  // array.
  for (int i = 0; i < 5; ++i) o.Add("STOK_KOD" + QString::number(i + 1), QString(k.STOK_KOD[i]));
  o.Add("STOK_GRKOD", QString(k.STOK_GRKOD)).Add("STOK_FIYATKODU", QString(k.STOK_FIYATKODU));
  // ST_BRAGIR is a float and is widened to double, which shows its rounding: 0.1 held as a float
  // comes out near 0.100000001. ST_NAKT below behaves the same way.
  o.Add("ST_BRAGIR", double(k.ST_BRAGIR)).Add("STMUHDKOD", k.STMUHDKOD).Add("SONGIRBFIAT", k.SONGIRBFIAT);
  o.Add("ST_NAKT", double(k.ST_NAKT)).Add("SabitDepKod", k.SabitDepKod).Add("DOVTIP", k.DOVTIP);
  o.Add("DOVIZ_TURU", k.DOVIZ_TURU).Add("Kilit", k.Kilit).Add("SatisKDVOran", k.SatisKDVOran);
  // Isk_Flag goes out as its ordinal: 0 when the first line discount is a rate, 1 when it is an
  // amount.
  o.Add("AlisKDVOran", k.AlisKDVOran).Add("Isk_Flag", int(k.Isk_Flag)).Add("BolgFarr", k.BolgFarr);
  o.Add("SipTesKont", k.SipTesKont).Add("Mamulmu", k.Mamulmu).Add("SeriTakibi", k.SeriTakibi);
  o.Add("Stra_Exportmik", k.Stra_Exportmik)
      .Add("STra_SatIsk3", k.STra_SatIsk3)
      .Add("Stra_KosTar", k.Stra_KosTar);
  o.Add("Stra_FiyatTar", k.Stra_FiyatTar)
      .Add("S_Yedek2", QString(k.S_Yedek2))
      .Add("S_Yedek1", QString(k.S_Yedek1));
  o.Add("Kul_Mik", k.Kul_Mik).Add("Fiat_birimi", k.Fiat_birimi).Add("Satici_Kodu", QString(k.Satici_Kodu));
  o.Add("Koli_Inc", k.Koli_Inc)
      .Add("KoliStok", k.KoliStok)
      .Add("Tur", k.Tur)
      .Add("Stra_FiiliTar", k.Stra_FiiliTar);
  o.Add("BirimPuan", k.BirimPuan)
      .Add("PuanDeger", k.PuanDeger)
      .Add("OtvFlag", k.OtvFlag)
      .Add("Otvtut", k.Otvtut);
  o.Add("STra_SatIsk4", k.STra_SatIsk4)
      .Add("STra_SatIsk5", k.STra_SatIsk5)
      .Add("STra_SatIsk6", k.STra_SatIsk6);
  o.Add("Kull1S", QString(k.Kull1S)).Add("KKMalF", k.KKMalF).Add("Stra_FiyatBirimi", k.Stra_FiyatBirimi);
  o.Add("Stra_IrsKont", k.Stra_IrsKont).Add("SatisKilit", k.SatisKilit).Add("Payda_1", k.Payda_1);
  o.Add("SaticiSipKilit", k.SaticiSipKilit).Add("MusteriSipKilit", k.MusteriSipKilit);
  o.Add("SatinAlmaKilit", k.SatinAlmaKilit).Add("AlisTalTekKilit", k.AlisTalTekKilit);
  o.Add("SatisTalTekKilit", k.SatisTalTekKilit).Add("YapKodKilit", k.YapKodKilit);
  o.Add("YapKodSatSipKilit", k.YapKodSatSipKilit).Add("YapKodMusSipKilit", k.YapKodMusSipKilit);
  o.Add("YapKodSatinAlmaKilit", k.YapKodSatinAlmaKilit).Add("YapKodSatisKilit", k.YapKodSatisKilit);
  o.Add("Yapkod", QString(k.Yapkod)).Add("Yapilandir", k.Yapilandir).Add("SigaraStok", k.SigaraStok);
  o.Add("KartonBF", k.KartonBF).Add("IskontoMuaf", k.IskontoMuaf).Add("ToplamIsk", k.ToplamIsk);
  o.Add("YapAcik", QString(k.YapAcik)).Add("HoldingTax", k.HoldingTax).Add("TDKod2", k.TDKod2);
  o.Add("Stra_OTVFiyat", k.Stra_OTVFiyat).Add("KodTuru", k.KodTuru).Add("Eczaci_Kari", k.Eczaci_Kari);
  o.Add("Sonraki_Kod", QString(k.Sonraki_Kod)).Add("KalemSatirAc", NotesJson(k.KalemSatirAc));
  // The count is taken from the same array as the list, so the two agree. The array is copied, as
  // the caller keeps ownership of it.
  if (serials) o.Add("KalemSeriList", *serials).Add("SeriSayisi", int(serials->size()));
  o.Add("GidecekDepoIsim", QString(k.GidecekDepoIsim)).Add("AsortiKod", QString(k.AsortiKod));
  o.Add("KalemDetay", DetailJson(k.KalemDetay)).Add("ToplamMalFIsk", k.ToplamMalFIsk);
  // EsnekMi is no member but derived: true when Yapilandir is E, false for any other letter or
  // none. The two unit arrays start at different units, OBR at unit 1 and BrCevrim at unit 2. For
  // unit 3 the name is therefore at position 2 and the conversion at position 1.
  o.Add("EsnekMi", k.Yapilandir == u'E').Add("BrCevrim", Numbers(k.BrCevrim)).Add("OBR", Texts(k.OBR));
  o.Add("Fiyatlar", Numbers(k.Fiyatlar)).Add("Sat_IskTipleri", Numbers(k.Sat_IskTipleri));
  o.Add("KalemGenIskOran", Numbers(k.KalemGenIskOran));
  return o;
}

// Output is assigned in the last step only, so if a serial query or the hook throws, the caller's
// text is still the old one.
void BelgeJsonOlustur(TGnlFat& Fat, bool HarfliTur, QString& Output) {
  const TUstBilgiler& header = Fat.Ust;
  TJsonObject root;
  root.Add("FatirsNo", QString(header.FatIrs_No)).Add("CariKod", header.Cari.Kod);
  // The two forms differ in the key as well as in the value: Ftirsip holds the letter and FtIrSip
  // the ordinal. A reader can tell by the key which one it has.
  if (HarfliTur)
    root.Add("Ftirsip", KindLetter(header.FtIrSip));
  else
    root.Add("FtIrSip", int(header.FtIrSip));
  root.Add("Ust", UstJson(header)).Add("Fatuek", FatuEkJson(Fat.Ek));

  // Decided once for the whole document. Orders and offers, and installations with serial tracking
  // switched off, cause no serial query, and their lines carry no serial keys.
  const bool serials_tracked = !IsOrderOrOfferKind(header.FtIrSip) && GV().Seri_Takibi;
  const TGnlKalemler& lines = Fat.Kalemler();
  TJsonArray current;
  for (int i = 0; i < lines.KalemAdedi(); ++i) {
    const TGnlKalem& line = *lines.Kalem(i);
    // Lives until the end of the round, which is long enough because KalemJson copies the list
    // into the line's object.
    const TJsonArray serials = serials_tracked ? Serials(line) : TJsonArray();
    // Null rather than the empty array when serials are not tracked; otherwise each line would
    // claim to have 0 serials.
    current.emplace_back(KalemJson(line, serials_tracked ? &serials : nullptr));
  }
  root.Add("Kalem", std::move(current));
  // The backup list can hold empty entries, which are skipped. Positions in YedekKalem therefore
  // need not match those in the list.
  TJsonArray backup;
  for (const auto& line : lines.YedKlmList())
    if (line) {
      // Looks up SERITRA by the key of the backup line at this moment, so the serials are those
      // stored now and not a copy kept with the line.
      const TJsonArray serials = serials_tracked ? Serials(*line) : TJsonArray();
      backup.emplace_back(KalemJson(*line, serials_tracked ? &serials : nullptr));
    }
  root.Add("YedekKalem", std::move(backup));

  // Comes after all parts are in the root and before it is made into text, so the hook sees the
  // full document and whatever it changes reaches Output.
  if (Fat.OnAfterSerialize) Fat.OnAfterSerialize(root);
  Output = root.ToText();
}
