/*
 * Builds and runs the SQL that tells how much of each line of an order, offer, request or waybill
 * was delivered, and looks up the documents that can still be followed. SipTesKalMikGetir refuses
 * unserved kinds, lets BuildDeliveredQuery write the select and its lock condition, then turns
 * each row into a record through ReadDelivered. Those two helpers depend on the same switches, so
 * a column selected under a condition must be read under the same one. The remaining functions are
 * independent lookups that leave their result in the caller's query object, except SiparisKontrol,
 * which only judges a type letter.
 */
#include "trade/conversions/order_links.h"

#include "controls/dialogs/error_list.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/business/company_queries.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/xquery.h"
#include "platform/base/exception.h"
#include "stock/variants/variant_sql.h"
#include "trade/engine/document.h"

namespace {

constexpr int kTradeModule = 1;
constexpr int kOfferModule = 40;

QString Quoted(const QString& text) { return SQLQuotedStr(text); }
QString Quoted(QChar letter) { return SQLQuotedStr(QString(letter)); }

bool IsWaybill(TAltFat kind) { return kind == afSIrs || kind == afAIrs; }

bool Served(TAltFat kind) { return IsWaybill(kind) || IsOrderKind(kind) || IsOfferKind(kind); }

// The statement of SipTesKalMikGetir: the select on the tables, and the same conditions without the table
// names, under which a locking read locks the lines.
struct DeliveredQuery {
  QString sql;
  // Must stay free of table prefixes and of master columns, because it is applied to the line
  // table alone.
  QString lock_condition;
};

// Writes both texts in one pass. Conditions on the master table go only into the select, while
// line conditions go through `both`.
DeliveredQuery BuildDeliveredQuery(const TGnlFat& fat, const TSipTesKalMikArgs& a) {
  const TAltFatInfo& info = AltFatInfo(a.SipAltFat);
  const QString B = info.lines;
  const QString G = info.master;
  // A waybill line is numbered in its own column. The column name chosen here is selected,
  // filtered on, and read back by ReadDelivered under the same test.
  const QString K = IsWaybill(a.SipAltFat) ? "Stra_Irskont" : "Stra_Sipkont";
  const bool variants = GV().EsnekYapVarMi;
  const bool parcels = GV().Karma_Koli_Uygulamasi;
  // Local transfers and warehouse movements are matched without the customer, so this switches off
  // the Cari_Kodu condition below.
  const bool local_mode =
      a.Local_Depo && (fat.AltFat() == afLokalDepo || fat.AltFat() == afAmbarG || fat.AltFat() == afAmbarC);
  // With DAT_TESAYRI at E, the transferred part of a delivery is counted apart, in f_yedek3 and
  // f_yedek4. SipTesKalMikGetir repeats this test for ReadDelivered; if the two differ, rows are
  // filtered by one way of counting and reported by another.
  const bool by_transfer =
      !IsWaybill(a.SipAltFat) && !IsOfferKind(a.SipAltFat) && fat.Prm.DAT_TESAYRI == u'E';

  QString sql = "Select Stok_Kodu, " + K + ",Depo_Kodu,";
  sql += "\nStHar_GCMik, STHAR_MALFISK, IncKeyNo, Firma_DovTut,Firma_DovMal,";
  sql += "\nSTHAR_BF, STHAR_TESTAR," + B + ".StHar_Sip_Turu," + B + ".Sthar_Htur";
  sql += "\n,StHar_GCMik2," + B + ".L_Yedek9";
  sql += "\n,STHAR_NF,Sthar_Kdv,Baglanti_No,Fisno,Gen_Isk1o,Gen_Isk2o,Gen_Isk3o,STHAR_Tarih,KKMalF";
  if (variants)
    sql += "," + B + ".YapKod," + YapAcikFonksiyonYap(B + ".YAPKOD", "EsnYapMas.YAPACIK", "CLC_YAPACIK");
  sql += "\n," + B + ".f_yedek3," + B + ".f_yedek4";
  if (Session().Proje_Uygulamasi) sql += "\n," + B + ".Proje_Kodu";
  // ReadDelivered reads these two columns for afSSip only, so both conditions have to change
  // together.
  if (a.SipAltFat == afSSip) {
    sql += "\n," + SQLOwnerPrefix() + "KSF_SEVKYUKKALMIKGETIR(FISNO,Stra_Sipkont,1) SEVKKALMIK";
    sql += "\n," + SQLOwnerPrefix() + "KSF_SEVKYUKKALMIKGETIR(FISNO,Stra_Sipkont,2) SEVKKALMALFISK";
  }
  // A read under the lock goes without the hint, which would let it see rows regardless of other
  // transactions' locks.
  const QString hint = a.Transaction ? QString() : NoLockHint();
  sql += "\n From " + G + hint + " , " + B + hint;
  // The join binds to the table just before it, so the lines must stay last in the From list for
  // its On clause to see them. Being an outer join, it keeps lines without a variant.
  if (variants) sql += "\n Left Outer Join EsnYapMas on " + B + ".Yapkod = Esnyapmas.Yapkod";
  sql += "\n Where";

  QString w;
  // Appends one condition to the select and its bare form to the lock condition, so that the two
  // do not drift apart.
  const auto both = [&](const QString& prefixed, const QString& bare) {
    sql += "\n" + prefixed;
    w += bare;
  };
  // For every branch the column is compared with itself. That is true for any non-null branch and
  // gives the conditions that follow, which all begin with And, something to attach to.
  if (a.TumParcali)
    both("(" + B + ".Sube_kodu = " + B + ".Sube_kodu)", " (Sube_kodu = Sube_kodu)");
  else
    both("(" + B + ".Sube_kodu = " + QString::number(fat.SubeKodu()) + ")",
         " (Sube_kodu = " + QString::number(fat.SubeKodu()) + ")");
  if (!a.GnlSipNo.isEmpty()) sql += "\nAnd (FisNo = " + Quoted(a.GnlSipNo) + ")";
  if (parcels && !a.TesMik && !a.GnlSipNo.isEmpty() && a.SipKontNo == -1 && a.Inckey_No > 0) {
    const QString n = QString::number(a.Inckey_No);
    both("And ((" + B + ".Inckeyno = " + n + ") Or\n(" + B + ".L_Yedek9=" + n + "))",
         " And ((Inckeyno = " + n + ") Or (L_Yedek9=" + n + "))");
  } else if (!a.StokKod.isEmpty()) {
    both("And (Stok_Kodu = " + Quoted(a.StokKod) + ")", " And (Stok_Kodu = " + Quoted(a.StokKod) + ")");
  }
  if (!a.PlasKod.isEmpty() && GV().Plasiyer_Var && !GetPrgParamBool("FATURA", "KALMIKPLASIYERKONTROLETME"))
    both("And (Plasiyer_Kodu = " + Quoted(a.PlasKod) + ")",
         " And (Plasiyer_Kodu = " + Quoted(a.PlasKod) + ")");
  if (a.HTurControl)
    both("And (StHar_HTur = " + Quoted(info.movement) + ")",
         " And (StHar_HTur = " + Quoted(info.movement) + ")");
  // Zero is a real restriction here; only a negative number means any line.
  if (a.SipKontNo >= 0) {
    const QString line = Quoted(QString::number(a.SipKontNo));
    both("And (" + K + " = " + line + ")", " And (" + K + " = " + line + ")");
  }
  if (!a.CariKod.isEmpty() && a.SipAltFat != afAlTalep && !local_mode)
    sql += "\nAnd (" + G + ".Cari_Kodu = " + Quoted(a.CariKod) + ")";
  // Nulls are replaced before comparing, since in SQL a null is never unequal to a value and the
  // order would drop out.
  if (IsOrderKind(a.SipAltFat))
    sql += "\nAnd (" + SQLIsNull(G + ".Update_Kodu ", ftString) + " <> " + Quoted(QStringLiteral("Y")) + ")";
  // SipIhrTipKont takes precedence over TipKontrol. Under TipKontrol, FaturaTipi 6 admits type 6
  // alone and any other value admits 2, 3 and 4, so type 1 stays out in each case.
  if (a.SipIhrTipKont)
    sql += "\nAnd ((" + G + " .Tipi = 2) or (" + G + ".Tipi = 3) or (" + G + ".Tipi = 4)  or (" + G +
           ".Tipi = 6))";
  else if (a.TipKontrol)
    sql += a.FaturaTipi == 6
               ? "\nAnd (" + G + ".Tipi = " + Quoted(QString::number(a.FaturaTipi)) + ")"
               : "\nAnd ((" + G + " .Tipi = 2) or (" + G + ".Tipi = 3) or (" + G + ".Tipi = 4))";
  if (!a.TesCariKod.isEmpty() && a.SipAltFat != afAlTalep)
    both("And (Sthar_CariKOd = " + Quoted(a.TesCariKod) + ")",
         " And (Sthar_CariKOd = " + Quoted(a.TesCariKod) + ")");
  // L_Yedek9 is -1 on a parcel master, 0 on a plain line and positive on a component. A line
  // number of 1 or more makes this choice unnecessary, so it is skipped; with 0 it still applies.
  if (a.SipKontNo < 1 && parcels && !a.MasterBilesen) {
    if (a.KoliStok)
      both("And ((" + B + ".L_Yedek9 = -1) or (" + B + ".L_Yedek9=0))",
           " And ((L_Yedek9 = -1) or (L_Yedek9=0))");
    else
      both("And (" + B + ".L_Yedek9 > 0)", " And (L_Yedek9 > 0)");
  }
  if (a.BaglantiNo > 0) {
    const QString n = QString::number(a.BaglantiNo);
    both("And (Baglanti_No = " + n + ")", " And (Baglanti_No = " + n + ")");
  }
  // Firma_DovTut counts the whole delivery, transfers included. If 5 were delivered and all 5 by
  // transfer, the line passes with SilmeKontrol or Local_Depo, but otherwise 5 - 5 = 0 drops it.
  if (a.TesMik) {
    if (!by_transfer || a.SilmeKontrol)
      both("And ((Firma_DovTut > 0)  Or (Firma_DovMal > 0))",
           " And ((Firma_DovTut > 0)  Or (Firma_DovMal > 0))");
    else if (a.Local_Depo)
      both("And ((" + B + ".f_yedek3 > 0)  Or (" + B + ".f_yedek4 > 0))",
           " And ((f_yedek3 > 0)  Or (f_yedek4 > 0))");
    else
      both("And ((Firma_DovTut-" + B + ".f_yedek3 > 0)  Or (Firma_DovMal-" + B + ".f_yedek4 > 0))",
           " And ((Firma_DovTut-f_yedek3 > 0)  Or (Firma_DovMal-f_yedek4 > 0))");
  }
  if (IsOfferKind(a.SipAltFat)) sql += "\nAnd (" + G + ".FtIrsip=" + Quoted(info.letter) + ")";
  both("And (Sthar_gckod=" + Quoted(info.direction) + ")",
       " And (Sthar_gckod=" + Quoted(info.direction) + ")");
  // Number, kind and customer together tie a line to its master; sthar_aciklama holds the customer
  // code. Without all three, lines would pair with masters of other documents.
  sql += "\nAnd (" + B + ".Fisno = " + G + ".Fatirs_no)";
  sql += "\nAnd (" + B + ".sthar_ftirsip = " + G + ".Ftirsip)";
  if (IsWaybill(a.SipAltFat))
    sql += "\nAnd Not (" + B + ".sthar_ftirsip in (" + Quoted(KindLetter(afSPSIrs)) + "," +
           Quoted(KindLetter(afSPAIrs)) + "))";
  // The lock condition has no master to join, so it compares with the caller's customer code
  // instead.
  both("And (" + B + ".sthar_aciklama = " + G + ".Cari_kodu)",
       " And (sthar_aciklama = " + Quoted(a.CariKod) + ")");
  if (a.PlanKontrol && !GetPrgParamBool("FATURA", "PLANLISIPARISGETIR"))
    both("And (" + SQLIsNull(B + ".c_yedek6", ftString) + " <> " + Quoted(QStringLiteral("P")) + ")",
         " And (" + SQLIsNull("c_yedek6", ftString) + " <> " + Quoted(QStringLiteral("P")) + ")");
  if (Session().WorkPlaceVarMi) sql += "\n AND " + SQLIsNullDefault(B + ".ONAYTIPI", "A") + "=" + "'A'";
  if (a.SipAltFat == afSIrs)
    sql += "\nAnd (" + SQLIsNullFuncName() + "(FATURALASMAYACAK," + Quoted(QStringLiteral("H")) +
           ")=" + Quoted(QStringLiteral("H")) + ")";
  sql += "\nOrder By " + B + ".FisNo," + B + ".Stra_Sipkont," + B + ".Stok_Kodu," + B + ".DEPO_KODU";
  return {sql, w};
}

// Splits the stored totals, which include free goods, into paid and free quantities. The row must
// come from BuildDeliveredQuery with the same arguments.
TSipTesKalMik ReadDelivered(const TDataSet& row, const TSipTesKalMikArgs& a, bool by_transfer) {
  const bool waybill = IsWaybill(a.SipAltFat);
  TSipTesKalMik r;
  r.StokKodu = row["Stok_Kodu"].AsString();
  r.BelgeNo = row["Fisno"].AsString();
  r.SipKont = row[waybill ? "Stra_Irskont" : "Stra_Sipkont"].AsInteger();
  r.DepoKodu = row["Depo_Kodu"].AsInteger();
  r.KoliMarker = row["L_Yedek9"].AsInteger();
  // A parcel master keeps its quantity and free goods in separate columns. The marker counts only
  // while the parcel switch is on.
  const bool master = r.KoliMarker == -1 && GV().Karma_Koli_Uygulamasi;
  const double free_goods = row[master ? "KKMalF" : "STHAR_MALFISK"].AsFloat();
  // A stored quantity of 12 with 2 free gives Miktar 10 and MalFazlasi 2.
  r.Miktar = row[master ? "StHar_GCMik2" : "StHar_GCMik"].AsFloat() - free_goods;
  r.MalFazlasi = free_goods;
  const double delivered = row["Firma_DovTut"].AsFloat();
  const double delivered_free = row["Firma_DovMal"].AsFloat();
  const double transferred = row["f_yedek3"].AsFloat();
  const double transferred_free = row["f_yedek4"].AsFloat();
  if (!by_transfer) {
    r.TesMiktar = delivered - delivered_free;
    r.TesMalFazlasi = delivered_free;
  } else if (a.Local_Depo) {
    r.TesMiktar = transferred - transferred_free;
    r.TesMalFazlasi = transferred_free;
  } else {
    // With 8 delivered, 2 of them free, and 3 transferred, 1 of them free, this gives (8 - 3) - (2
    // - 1) = 4 paid and 1 free.
    r.TesMiktar = (delivered - transferred) - (delivered_free - transferred_free);
    r.TesMalFazlasi = delivered_free - transferred_free;
  }
  // Goods loaded on shipments are added to the delivered quantity, so that ordered less delivered
  // does not offer them again. SevkMiktar keeps the loaded share separately.
  if (a.SipAltFat == afSSip) {
    r.SevkMiktar = row["SEVKKALMIK"].AsFloat();
    r.TesMiktar += r.SevkMiktar;
    r.TesMalFazlasi += row["SEVKKALMALFISK"].AsFloat();
  }
  r.IncKeyNo = row["IncKeyNo"].AsInteger();
  r.BirimFiyat = row["STHAR_BF"].AsFloat();
  r.TesTarihi = row["STHAR_TESTAR"].AsDateTime();
  // An empty order kind becomes a space, whereas an empty movement below becomes a null character;
  // comparisons must respect the difference.
  const QString order_kind = row["StHar_Sip_Turu"].AsString();
  r.SipTuru = order_kind.isEmpty() ? u' ' : order_kind.front();
  const QString movement = row["Sthar_Htur"].AsString();
  r.HarTuru = movement.isEmpty() ? QChar() : movement.front();
  r.NetFiyat = row["STHAR_NF"].AsFloat();
  r.Kdv = row["Sthar_Kdv"].AsFloat();
  r.BaglantiNo = row["Baglanti_No"].AsInteger();
  r.GenIsk1 = row["Gen_Isk1o"].AsFloat();
  r.GenIsk2 = row["Gen_Isk2o"].AsFloat();
  r.GenIsk3 = row["Gen_Isk3o"].AsFloat();
  r.Tarih = row["STHAR_Tarih"].AsDateTime();
  const bool variants = GV().EsnekYapVarMi;
  // With the feature off the column was not selected, and the field gets the text NULL. Testing it
  // for emptiness does not detect that.
  r.YapKod = variants ? row["YapKod"].AsString() : QStringLiteral("NULL");
  r.YapAcik = variants ? row["CLC_YAPACIK"].AsString() : QStringLiteral("NULL");
  r.ProjeKodu = Session().Proje_Uygulamasi ? row["Proje_Kodu"].AsString() : QStringLiteral("NULL");
  return r;
}

}  // namespace

// Offer lines carry the request's number in AMBAR_KABULNO and its line in Stra_Irskont. A sales
// request is looked up among sales offers, any other kind among purchase offers.
bool TalebeBagliTeklifVar(const TGnlFat& fat, TXQuery& Q, const QString& StokKod, int SipKont) {
  const TAltFat offer = fat.Ust.FtIrSip == afSatTalep ? afSatTeklif : afAlTeklif;
  QString sql = QString("Select count(*) From ") + AltFatInfo(offer).lines +
                " Where AMBAR_KABULNO=" + Quoted(QString(fat.Ust.FatIrs_No));
  if (SipKont != -1) sql += "\nAnd Stra_Irskont=" + QString::number(SipKont);
  if (!StokKod.isEmpty()) sql += "\nAnd Stok_Kodu=" + Quoted(StokKod);
  sql += "\nAnd Sthar_FtIrsip=" + Quoted(KindLetter(offer));
  Q.RecSQL(sql);
  return Q.Eof() || Q.Field(0).AsInteger() > 0;
}

bool SipariseBagliSevkVar(TXQuery& Q, const QString& SipNo) {
  Q.RecSQL(TXQuery::SQLWithNoLock("SELECT SIPNO FROM SEVKTRA WHERE SIPNO=" + Quoted(SipNo) + " AND TIP=1"));
  return !Q.Eof();
}

std::vector<TSipTesKalMik> SipTesKalMikGetir(TGnlFat& fat, TXQuery& Q, const TSipTesKalMikArgs& args) {
  // Leaves before touching the query object, so its previous rows remain for an unserved kind.
  if (!Served(args.SipAltFat)) return {};
  Q.SetTable({}, {});
  Q.SetMasterFields({});
  const DeliveredQuery query = BuildDeliveredQuery(fat, args);
  if (args.Transaction)
    Q.RecSQLLocked(query.sql, AltFatInfo(args.SipAltFat).lines_table, query.lock_condition);
  else
    Q.RecSQL(query.sql);
  const bool by_transfer =
      !IsWaybill(args.SipAltFat) && !IsOfferKind(args.SipAltFat) && fat.Prm.DAT_TESAYRI == u'E';
  std::vector<TSipTesKalMik> records;
  for (const auto& row : Q) records.push_back(ReadDelivered(row, args, by_transfer));
  return records;
}

// A purchase request is not restricted by customer even if a code is given.
bool TalepBul(TXQuery& Q, TAltFat TalepAltFat, const QString& GnlTalepNo, const QString& CariKod,
              bool TipControl) {
  const TAltFatInfo& info = AltFatInfo(TalepAltFat);
  QString sql = QString("Select Fatirs_No, Tarih , Tipi,Bag_Tutar,Siparis_Test From \n") + info.master +
                "\nWhere Ftirsip = " + Quoted(info.letter);
  if (TipControl) sql += "\nAnd Tipi <> 1";
  if (!GnlTalepNo.isEmpty()) sql += "\nAnd Fatirs_No = " + Quoted(GnlTalepNo);
  if (!CariKod.isEmpty() && TalepAltFat != afAlTalep) sql += "\nAnd Cari_Kodu = " + Quoted(CariKod);
  sql += "\nOrder by Tarih";
  try {
    Q.RecSQL(TXQuery::SQLWithNoLock(sql));
    return !Q.Eof();
  } catch (const Exception&) {
    return false;
  }
}

bool SiparisBul(TGnlFat& fat, TXQuery& Q, TAltFat SipAltFat, const QString& GnlFatNo, const QString& CariKod,
                bool Irsaliyemi, const QString& /*PlasKod*/, bool TipControl, bool Lokal,
                const TGnlKalem* Kalem) {
  const QString master = Irsaliyemi ? "Fatuirs" : "Sipamas";
  QString list = "Fatirs_No, Tarih , Tipi,Bag_Tutar,Siparis_Test,";
  list += Kalem ? "Sipamas.Update_Kodu" : "Update_Kodu";
  // Joining the lines repeats an order once for each matching line; Distinct brings it back to one
  // row.
  if (Kalem) list = "Distinct " + list;
  QString sql = "Select " + list + " From\n" + master;
  if (!Irsaliyemi && Kalem) sql += "\n,Sipatra";
  sql += "\nWhere Ftirsip = " + Quoted(KindLetter(SipAltFat));
  if (TipControl && !Irsaliyemi) sql += "\nAnd Tipi <> 1";
  if (!GnlFatNo.isEmpty()) sql += "\nAnd Fatirs_No = " + Quoted(GnlFatNo);
  if (!CariKod.isEmpty() && !Lokal) sql += "\nAnd Cari_Kodu = " + Quoted(CariKod);
  if (Session().WorkPlaceVarMi) sql += "\n AND " + SQLIsNullDefault(master + ".ONAYTIPI", "A") + "=" + "'A'";
  if (Irsaliyemi)
    sql += "\nAND " + SQLIsNullFuncName() + "(FATURALASMAYACAK," + Quoted(QStringLiteral("H")) +
           ")=" + Quoted(QStringLiteral("H"));
  if (Kalem) {
    QString delivered = "Firma_DovTut", delivered_free = "Firma_DovMal";
    if (fat.Prm.DAT_TESAYRI == u'E') {
      // For transfer kinds only the transferred part counts as delivered, for others only the
      // rest, matching the split in ReadDelivered.
      const bool transfer = SipAltFat == afDepo || SipAltFat == afLokalDepo;
      delivered = transfer ? "Sipatra.f_yedek3" : "(Firma_DovTut-Sipatra.f_yedek3)";
      delivered_free = transfer ? "Sipatra.f_yedek4" : "(Firma_DovMal-Sipatra.f_yedek4)";
    }
    sql += "\nAnd Sipatra.Stok_Kodu=" + Quoted(QString(Kalem->STra_KOD));
    // Totals including free goods are compared, so 12 ordered with 2 free is settled by 12
    // delivered with 2 free. Parcel masters are compared through their own columns in the second
    // branch.
    sql += "\nAnd ((((Sthar_Gcmik <> " + delivered + ") Or (Sthar_MalFisk <> " + delivered_free +
           "))And(Sipatra.L_Yedek9<>-1)) Or";
    sql += "\n(((Sthar_Gcmik2 <> " + delivered + ") Or (KKMAlF <> " + delivered_free +
           "))And(Sipatra.L_Yedek9=-1)))";
    sql += "\nAnd (Sipatra.Fisno = Sipamas.Fatirs_no)";
    sql += "\nAnd (Sipatra.sthar_ftirsip = Sipamas.Ftirsip)";
    sql += "\nAnd (Sipatra.sthar_aciklama = Sipamas.Cari_kodu)";
    sql += "\nAnd (Sipatra.Sthar_HTUR = " + Quoted(QStringLiteral("H")) + ")";
  }
  sql += "\nOrder by Tarih";
  try {
    Q.RecSQL(TXQuery::SQLWithNoLock(sql));
    return !Q.Eof();
  } catch (const Exception&) {
    return false;
  }
}

// MesajVer affects only the message; the answer is the same without it. Without Header the type is
// not looked at.
bool SiparisKontrol(TGnlFat& fat, bool Header, QChar Tipi, bool MesajVer) {
  if (!Header || (Tipi != u'1' && Tipi != u'3')) return true;
  if (MesajVer) {
    const bool offer = fat.Ust.FtIrSip == afAlTeklif || fat.Ust.FtIrSip == afSatTeklif;
    // Offers have their own texts in another module: type 3 gives message 123 of module 40 for an
    // offer and 947 of module 1 for the rest.
    const int closed = offer ? 122 : 946;
    const int cancelled = offer ? 123 : 947;
    fat.FHata->Ekle(
        htAciklama,
        GetModulMessageText(Tipi == u'1' ? closed : cancelled, offer ? kOfferModule : kTradeModule), true);
  }
  return false;
}
