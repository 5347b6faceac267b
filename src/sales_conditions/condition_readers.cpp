/*
 * Reads the condition tables into plain structures and holds the rules for combining a main
 * condition with its extra ones. The Get methods report a row that is missing or closed by
 * aborting, which callers catch to keep a default or skip the entry. IlaveleriSakla gathers the
 * extra conditions that fit an account and header, and the Process functions later merge each one,
 * value by value, according to its mode. The readers move a query shared with the engine, so
 * relation checks run on separate ones.
 */
#include "sales_conditions/condition_readers.h"

#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/business/current_account.h"
#include "core/support/profiler.h"
#include "database/dataset/xquery.h"
#include "sales_conditions/condition_engine.h"
#include "trade/engine/document_header.h"
#include "trade/engine/document_line.h"
#include "trade/totals/document_parameters.h"

namespace {

namespace msg {
constexpr int kRelationSkipped = -92801;
}  // namespace msg

// For columns that must exist; anything but exactly "E", an empty value included, is a no.
bool Yes(const TDataSet& row, const char* column) { return row[column].AsString() == "E"; }

// An optional column, or its empty value.
const TField* Optional(const TDataSet& row, const char* column) { return row.FindField(column); }
// Lets the code run on a database whose table lacks the column: absent reads the same as empty, or
// 0 in the numeric variants below.
QString OptionalText(const TDataSet& row, const char* column) {
  const TField* field = Optional(row, column);
  return field ? field->AsString() : QString();
}
double OptionalFloat(const TDataSet& row, const char* column) {
  const TField* field = Optional(row, column);
  return field ? field->AsFloat() : 0;
}
int OptionalInt(const TDataSet& row, const char* column) {
  const TField* field = Optional(row, column);
  return field ? field->AsInteger() : 0;
}
// The first letter of a yes/no column, H when it is empty.
bool OptionalLetterYes(const TDataSet& row, const char* column) {
  return FirstCharOr(OptionalText(row, column), u'H') == u'E';
}

// Builds the names of numbered columns, which count from 1 while the arrays count from 0: ("ISK",
// 2) gives ISK2.
QString Numbered(const char* stem, int number) { return QString(stem) + QString::number(number); }

// General and detail rows use the same range column names, so both are read here. An empty MIKTUT
// counts as T.
TRangeIskonto ReadRange(const TDataSet& row) {
  TRangeIskonto range;
  range.Varmi = Yes(row, "RANGEISK");
  range.MiktarmiTutarmi = FirstCharOr(row["MIKTUT"].AsString(), u'T');
  for (int step = 0; step < 3; ++step) {
    range.Degerler[step] = row[Numbered("DEGER", step + 1)].AsFloat();
    range.Iskler[step] = row[Numbered("ISK", step + 1)].AsFloat();
  }
  range.HangiIsk = row["HANGIISK"].AsInteger();
  return range;
}

}  // namespace

// Callers take the first row, so this order decides which detail wins. It has to agree with the
// order ChooseDetail builds for itself, or the same condition could yield different rows.
QString KosulDetayOrder() {
  const bool by_date = GetPrgParamBool("FATURA", "TARIHEGOREKOSULSIRALA");
  const QString stock = IsOracle() ? "STOKKODU ASC" : "STOKKODU DESC";
  return by_date ? "ORDER BY BASLANGICTARIHI DESC, " + stock + ' '
                 : "ORDER BY " + stock + ", BASLANGICTARIHI DESC ";
}

namespace {

QString QuotedDate(TDateTime date) { return SQLQuotedStr(DateToSQLStr(date)); }

// Indexed by the stored ILAVESEKLI minus 1, so the order is part of the data format. The two
// dominant modes are absent because they are not stored; Process sets them for a single merge.
constexpr std::array<TIlaveSekli, 4> kStoredModes = {isSifirDahil, isSifirHaric, isEksiSifirla,
                                                     isNormalTopla};

}  // namespace

// Aborts when the code has no master. The join on 1 = 1 attaches the policy settings of CARIPARAM
// to the condition, and being an outer join it still returns the master when that table is empty.
TKosulMas TKMas::Get(const TKosulKodu& code) {
  if (!FQuery.RecSQL(" Select KOSULMAS.*, CARIPARAM.C_YEDEK3 KOSULPOLITIKA, CARIPARAM.C_YEDEK4 "
                     "KOSULPOLITIKAEKKOSUL From "
                     "KosulMas  LEFT OUTER JOIN CARIPARAM ON ( 1 = 1 )  Where KOSULMAS.KOSUL_KOD = " +
                     SQLQuotedStr(code)))
    Abort();
  // Refers to the query itself and is no copy, so everything needed from the master has to be read
  // before the type query further down replaces the row.
  const TDataSet& row = FQuery;
  TKosulMas master;
  master.Kod = code;
  master.Aciklama = row["ACIKLAMA"].AsString();
  master.UrunKisitla = Yes(row, "URUNKISITLA");
  master.EkKosulUsteYaz = Yes(row, "EKKOSULUSTEYAZ");
  master.EkKosulTopla = Yes(row, "EKKOSULTOPLA");
  master.IskMiFaizMi = FirstCharOr(row["VADEISKVEYAFAIZ"].AsString(), u'E');
  master.FiyattanDusulsun = Yes(row, "FIYATTANDUSULSUN");
  master.PesinGenelIsk = row["PESISKHANGIISK"].AsInteger();
  master.PesinSatirIsk = row["PESISKHANGISATISK"].AsInteger();
  master.VadeBazindaListeFiyat = Yes(row, "VADEBAZLISTEFIATI");
  master.VadelereBolunsun = Yes(row, "CAHESVADEBOLAT");
  master.KDVAyriKayit = Yes(row, "CARIYEKDVAYRIAT");
  master.DovFiyatCevrilsin = Yes(row, "SIPDFIATFATTLCEV");
  master.SipFiyatGuncellensin = Yes(row, "SIPFYENGECTARGUN");
  master.KosulRaporKodu = row["KOSRAPORKODU"].AsInteger();
  master.FiyatlarNetlestirilsin = Yes(row, "KOSTABFIATNETLES");
  master.KosDegFiyatKabulEt = Yes(row, "KOSTABGIRDEGFIAT");
  master.IrsFiyatGuncellensin = Yes(row, "IRSFYENGECTARGUN");
  master.CirodaKullan = OptionalText(row, "CIRODAKULLAN") == "E";
  // A missing, zero or negative maximum means no cap below 100 percent.
  const double most = OptionalFloat(row, "CIROMAXISKORAN");
  master.CiroMaxIskOran = most <= 0 ? 100 : most;
  master.KosulPolitikaKullan = FirstCharOr(row["KOSULPOLITIKA"].AsString(), u'H') == u'E';
  master.KosulPolitikaEkKosulBaglanmasin = FirstCharOr(row["KOSULPOLITIKAEKKOSUL"].AsString(), u'H') == u'E';
  master.KosulTipiKodu = OptionalText(row, "KOSTIPKODU");
  // The type is optional: without a code or a matching row, its description and priority keep
  // their defaults.
  if (!master.KosulTipiKodu.isEmpty() &&
      FQuery.RecSQL("SELECT ACIKLAMA, ONCELIK FROM KOSTIPMAS WHERE KOSTIPKODU = " +
                    SQLQuotedStr(master.KosulTipiKodu))) {
    master.KosulTipiAcik = FQuery["ACIKLAMA"].AsString();
    master.KosulOnceligi = FQuery["ONCELIK"].AsInteger();
  }
  return master;
}

// The master of a document without a condition. The flags a condition would decide come from the
// document's parameters instead, so splitting by due date, for example, follows CARIDE_BOLUNSUN.
TKosulMas TKMas::NullKosulMas(const PARAM& parameters) {
  TKosulMas master;
  master.CiroMaxIskOran = 0;
  master.VadelereBolunsun = parameters.CARIDE_BOLUNSUN == u'K';
  master.KDVAyriKayit = parameters.KDV_AYRILSIN == u'E';
  master.SipFiyatGuncellensin = parameters.SipKurGuncelle == u'E';
  return master;
}

// Aborts when no row is valid on the date; an end date left null means the row is open-ended and
// still applies.
TKosulGenel TKGenel::Get(const TKosulKodu& code, TDateTime date) {
  const QString when = QuotedDate(date);
  FQuery.RecSQL("Select * From KosGenel Where Kosul_Kod = " + SQLQuotedStr(code) + " and BASLANGICTAR <= " +
                when + " and ((BitisTar Is Null) Or (BitisTar >= " + when + ")) Order By BaslangicTar Desc");
  // Only the row that starts last counts: a closed one hides the older ones.
  if (FQuery.Eof() || FQuery["KAPATILMIS"].AsString() == "E") Abort();
  const TDataSet& row = FQuery;
  TKosulGenel genel;
  genel.Kod = code;
  genel.Aciklama = row["ACIKLAMA"].AsString();
  genel.BasTarih = row["BASLANGICTAR"].AsDateTime();
  genel.BitTarih = row["BITISTAR"].AsDateTime();
  genel.FiyatTarih = row["FIATTAR"].AsDateTime();
  genel.KosulTarih = row["KOSULTAR"].AsDateTime();
  genel.IskOran = {row["ISKORANI"].AsFloat(), row["ISKORANI2"].AsFloat(), row["ISKORANI3"].AsFloat()};
  // A list number set through SetListeFiyat wins over the row's; 0 means none is set.
  genel.ListeFiyat = FListeFiyat != 0 ? FListeFiyat : row["LISTEFIATI"].AsInteger();
  genel.VadeGunu = row["VADEGUNU"].AsInteger();
  genel.PesinIskOran = row["PESISKORAN"].AsFloat();
  genel.GecikmeKatSayisi = row["GECIKMEKATSAYI"].AsFloat();
  // Reads the four pairs of due days and list number, VADEGUNLERI1 with VADELISTEFIATI1 and so on.
  for (int i = 0; i < 4; ++i)
    genel.VadeDetay[i] = {row[Numbered("VADEGUNLERI", i + 1)].AsInteger(),
                          row[Numbered("VADELISTEFIATI", i + 1)].AsInteger()};
  for (int i = 0; i < 3; ++i) genel.GenelIskTipleri[i] = row[Numbered("GENELISKTIP", i + 1)].AsInteger();
  for (int i = 0; i < 6; ++i) genel.SatirIskTipleri[i] = row[Numbered("SATIRISKTIP", i + 1)].AsInteger();
  genel.GenelRangeIskonto = ReadRange(row);
  genel.SabitVadeTar = Optional(row, "VADETARIHI") ? row["VADETARIHI"].AsDateTime() : kEmptyConditionDate;
  genel.FaizOrani = OptionalFloat(row, "FAIZORANI");
  genel.RisksizIcinVade = OptionalInt(row, "RISKSIZICINVADE");
  genel.OdeKod = row["ODEKOD"].AsString();
  genel.KosulSiparisVadeDegis = OptionalLetterYes(row, "KOSVADETAR");
  return genel;
}

TKosulGenel TKGenel::NullKosulGenel() const {
  TKosulGenel genel;
  genel.ListeFiyat = FListeFiyat != 0 ? FListeFiyat : 1;
  return genel;
}

// An overwriting mode takes the extra row whole. Otherwise the main row is kept and only
// discounts, due days and the two rates are combined, so its dates and list number survive.
TKosulGenel TKGenel::Process(const TKosulGenel& old_genel, const TKosulGenel& new_genel, TIlaveSekli mode) {
  if (mode == isSifirDahil || mode == isSifirHaric) return new_genel;
  TKosulGenel result = old_genel;
  result.IskOran = IlaveIskontoBirlestir(new_genel.IskOran, old_genel.IskOran, mode);
  result.VadeGunu = int(IlaveDegerBirlestir(new_genel.VadeGunu, old_genel.VadeGunu, mode));
  result.PesinIskOran = IlaveDegerBirlestir(new_genel.PesinIskOran, old_genel.PesinIskOran, mode);
  result.GecikmeKatSayisi = IlaveDegerBirlestir(new_genel.GecikmeKatSayisi, old_genel.GecikmeKatSayisi, mode);
  // Kept beside the main range instead of replacing it; with several extra conditions the last one
  // merged remains.
  result.EkKosulRangeIskonto = new_genel.GenelRangeIskonto;
  return result;
}

// Reads one detail, either from the row the shared query already stands on or by its own query.
// What is filled in depends on the request: free goods get no discounts, and a group detail read
// for a line gets no range and no free goods.
TKosulDetay TKDetay::Get(const TKosulKodu& code, const DetailRead& read) {
  const ProfileScope timing("TKDetay.Get");
  if (!read.share_query) {
    QString sql = "Select * From KosDetay Where Kosul_Kod = " + SQLQuotedStr(code) + ' ';
    // The period is left out when no date is given and also whenever KOSULDETAYSCRIPT is on, so
    // rows of any period may then come first.
    if (read.date != kEmptyConditionDate && !IsNoDate(read.date) &&
        !GetPrgParamBool("FATURA", "KOSULDETAYSCRIPT")) {
      const QString when = QuotedDate(read.date);
      sql +=
          "and BASLANGICTARIHI <= " + when + " and ((BITISTARIHI Is Null) Or (BITISTARIHI >= " + when + ")) ";
    }
    // The text is joined so that each piece supplies the AND for the next; a caller's filter
    // therefore has to be one bracketed expression without a leading AND.
    sql += "AND ";
    if (!read.where.isEmpty()) sql += read.where + " AND";
    sql += " KAPATILMIS = " + SQLQuotedStr("H") + ' ' + KosulDetayOrder();
    FQuery.RecSQL(sql);
  }
  if (read.extra_condition) {
    // Moves to the first row whose relation the stock meets. If a row has no relation, it is
    // enough that the stock is found in STSABITKOSILISKI.
    const QString stock = read.line ? QString(read.line->STra_KOD) : QString();
    while (!FQuery.Eof() && !StokIliskiVarMi(stock, OptionalText(FQuery, "STOKILISKI"), code)) FQuery.Next();
  }
  // A shared query was built by the caller, so the closed flag is tested here again rather than
  // relied on from its filter.
  if (FQuery.Eof() || FirstCharOr(FQuery["KAPATILMIS"].AsString(), u'H') == u'E') Abort();

  const TDataSet& row = FQuery;
  TKosulDetay detay;
  detay.Kod = code;
  detay.BasTarih = row["BASLANGICTARIHI"].AsDateTime();
  detay.BitTarih = row["BITISTARIHI"].AsDateTime();
  detay.StokKodu = row["STOKKODU"].AsString();
  detay.RaporKodu = row["RAPORKODU"].AsString();
  detay.Vade = row["VADEGUNU"].AsInteger();
  detay.IncKeyNo = row["INCKEYNO"].AsFloat();
  detay.IslemTipi = row["ISLEMTIPI"].AsString();
  // A group detail that is read for a line gives it neither a range nor free goods.
  const bool discount_row = detay.IslemTipi != kGroupOperation || !read.line;
  // Free goods keep the empty discounts of a new detail; list, dates and due days are still read
  // for them.
  if (!read.free_goods) {
    detay.Tutarmi = row["ORANTUTAR"].AsString() == "T";
    // The first value has a column of its own, DEGERI, and is an amount or a rate depending on
    // Tutarmi; the other five come from ISKORAN2 to ISKORAN6.
    detay.IskOranlari[0] = row["DEGERI"].AsFloat();
    for (int i = 1; i < 6; ++i) detay.IskOranlari[i] = row[Numbered("ISKORAN", i + 1)].AsFloat();
    if (discount_row) {
      if (Yes(row, "RANGEISK")) detay.DetayRangeIskonto = ReadRange(row);
      if (!read.line) detay.IskontoStokIliski = OptionalText(row, "ISKONTOSTOKILISKI");
    } else if (Yes(row, "RANGEISK")) {
      // The range is not handed to the line, so the fixed discount in the slot it governs is
      // removed too: HANGIISK 3 clears IskOranlari[2]. Other numbers clear nothing.
      const int slot = row["HANGIISK"].AsInteger();
      if (slot >= 1 && slot <= 6) detay.IskOranlari[slot - 1] = 0;
    }
  }
  detay.FiyatTarihi = row["FIATTARIHI"].AsDateTime();
  detay.ListeFiyat = FListeFiyat != 0 ? FListeFiyat : row["LISTEFIATI"].AsInteger();
  // A group detail read for a line leaves the free goods empty, which also keeps Process from
  // replacing those of the main detail.
  if (discount_row) {
    detay.MalFazlasi.StokKod = row["MALFSTOKKODU"].AsString();
    for (int i = 0; i < 2; ++i) {
      detay.MalFazlasi.Miktarlar[i] = row[Numbered("MALFMIKTAR", i + 1)].AsFloat();
      detay.MalFazlasi.Fazlalar[i] = row[Numbered("MALFAZLASI", i + 1)].AsFloat();
    }
    detay.MalFiskTutMik = !read.line ? FirstCharOr(OptionalText(row, "MALFISKMIKTUT"), u'M') : u'M';
  }
  for (int i = 0; i < 3; ++i) detay.MiktarAraligi[i] = row[Numbered("MIKTAR", i + 1)].AsFloat();
  detay.SabitVadeTar = Optional(row, "VADETARIHI") ? row["VADETARIHI"].AsDateTime() : kEmptyConditionDate;
  detay.CMHesapDahil = OptionalText(row, "CMHESAPDAHIL") == "E";
  detay.CiroIskDahil = OptionalText(row, "CIROISKDAHIL") == "E";
  detay.PesinIskOran = OptionalFloat(row, "PESISKORAN");
  detay.GecikmeKatSayisi = OptionalFloat(row, "GECIKMEKATSAYI");
  detay.vadekodu = OptionalText(row, "VADEKODU");
  detay.VADEHANGIISK = OptionalInt(row, "VADEHANGIISK");
  detay.VADEISKONTOTIPI = OptionalInt(row, "VADEISKONTOTIPI");
  detay.OlcuBr = OptionalInt(row, "OLCUBR");
  detay.MalFIskIliski = OptionalText(row, "MALFISKILISKI");
  detay.MalFiskGrupMu = OptionalLetterYes(row, "MALFISKGRUPMU");
  detay.StokIliski = OptionalText(row, "STOKILISKI");
  detay.FireHangiIsk = OptionalInt(row, "FIREHANGIISK");
  detay.FireIskontoTipi = OptionalInt(row, "FIREISKONTOTIPI");
  detay.FIYATGRUBU = OptionalText(row, "FIYATGRUBU");
  // Read under the same switch that Process tests before it compares the two values.
  if (GetPrgParamBool("KOSUL", "BASKINKOSUL")) detay.BaskinKosul = OptionalText(row, "BASKIN_KOSUL");
  return detay;
}

TKosulDetay TKDetay::NullKosulDetay() const {
  TKosulDetay detay;
  detay.ListeFiyat = FListeFiyat != 0 ? FListeFiyat : 1;
  return detay;
}

// Merges an extra detail into the main one. An overwriting mode returns the extra detail whole;
// otherwise the result starts as the main detail and takes over single parts. The entry is changed
// as well, since the mode actually used is written back to it.
TKosulDetay TKDetay::Process(const TKosulDetay& old_detay, const TKosulDetay& new_detay,
                             TIlaveSartlar& ilave) {
  if (ilave.IlaveSekli == isSifirDahil || ilave.IlaveSekli == isSifirHaric) return new_detay;
  TKosulDetay result = old_detay;
  if (new_detay.DetayRangeIskonto.Varmi) result.EkKosulDetayRangeIskonto = new_detay.DetayRangeIskonto;
  // The first quantity tells whether the extra detail offers free goods; stock, quantities and
  // relation settings are then taken together, so that parts of two offers do not mix.
  if (new_detay.MalFazlasi.Miktarlar[0] != 0) {
    result.MalFazlasi = new_detay.MalFazlasi;
    result.MalFIskIliski = new_detay.MalFIskIliski;
    result.MalFiskGrupMu = new_detay.MalFiskGrupMu;
  }
  if (new_detay.IslemTipi == kGroupOperation) result.IslemTipi = kGroupOperation;

  // The entry is reused for every line, and an earlier merge may have left a dominant mode in it,
  // so the stored mode is restored first.
  ilave.IlaveSekli = ilave.UstIlaveSekli;
  // Dominance counts only when exactly one side is marked. An extra detail marked E gets
  // isAnaKosulBaskin, which makes IlaveDegerBirlestir return the extra value; a marked main detail
  // gets isEkKosulBaskin and keeps its own.
  if (GetPrgParamBool("KOSUL", "BASKINKOSUL") &&
      !(new_detay.BaskinKosul == "E" && old_detay.BaskinKosul == "E")) {
    if (new_detay.BaskinKosul == "E")
      ilave.IlaveSekli = isAnaKosulBaskin;
    else if (old_detay.BaskinKosul == "E")
      ilave.IlaveSekli = isEkKosulBaskin;
  }
  const TIlaveSekli mode = ilave.IlaveSekli;
  result.Vade = int(IlaveDegerBirlestir(new_detay.Vade, old_detay.Vade, mode));

  // The first slot is an amount in one kind of detail and a percentage in the other. The two
  // cannot be combined, so with different kinds the main value stays.
  const bool same_kind = new_detay.Tutarmi == old_detay.Tutarmi;
  if (ilave.IskToplamSekli == tsNormal) {
    for (int i = 0; i < 6; ++i)
      if (i > 0 || same_kind)
        result.IskOranlari[i] = IlaveDegerBirlestir(new_detay.IskOranlari[i], old_detay.IskOranlari[i], mode);
  } else {
    // In this branch the mode matters only for a first slot that holds amounts; rates are applied
    // one after the other, whatever the mode.
    if (same_kind)
      result.IskOranlari[0] =
          old_detay.Tutarmi ? IlaveDegerBirlestir(new_detay.IskOranlari[0], old_detay.IskOranlari[0], mode)
                            : IskKademele(old_detay.IskOranlari[0], new_detay.IskOranlari[0]);
    for (int i = 1; i < 6; ++i)
      result.IskOranlari[i] = IskKademele(old_detay.IskOranlari[i], new_detay.IskOranlari[i]);
  }
  return result;
}

// Appends to the list the extra conditions valid on the date that match the account or header.
// True also covers finding none; false means a row had a code out of range, and the entries stored
// before it remain in the list.
bool TKIlave::IlaveleriSakla(TIlaveListesi& list, TDateTime date, const TCariMas& account,
                             const TKosulMas& master, const TUstBilgiler& header) {
  const bool types = FRefKosul.KosulTipSupport();
  const QString when = QuotedDate(date);
  // Position is meaning: element KODTURU - 1 is the value that kind is compared with. The seventh
  // is a placeholder, because kind 7 is decided by a relation and not by a code.
  const std::array<QString, 13> values = {account.Kod,
                                          account.Grup_Kodu,
                                          account.Rapor_Kodu1,
                                          account.Rapor_Kodu2,
                                          master.Kod,
                                          QString(account.Tip),
                                          QString(),
                                          QString(header.Proje_Kodu),
                                          QString(header.Pla_Kodu),
                                          QString(header.Kod1),
                                          QString(header.Kod2),
                                          QString(header.Aciklama),
                                          QString(header.Cari_Kod2)};
  QStringList alternatives;
  for (int kind = 1; kind <= 13; ++kind)
    alternatives << (kind == 7 ? QString("( (EK.KODTURU = 7) ) ")
                               : "((EK.KODTURU = " + QString::number(kind) +
                                     ") AND (EK.KOD = " + SQLQuotedStr(values[kind - 1]) + ")) ");
  QString sql = "Select EK.*";
  // The type table is joined only when the engine found condition types supported; otherwise the
  // query does without it and the priorities stay 0.
  if (types) sql += ", TIP.ONCELIK KOSONCELIK";
  sql += " From KosulEk EK LEFT OUTER JOIN KOSULMAS MAS ON (MAS.KOSUL_KOD = EK.KOSUL_KOD) ";
  if (types) sql += "LEFT OUTER JOIN KOSTIPMAS TIP ON (MAS.KOSTIPKODU = TIP.KOSTIPKODU) ";
  sql += "Where ";
  // An extra condition never attaches the main condition to itself.
  if (!master.Kod.isEmpty()) sql += "EK.KOSUL_KOD <> " + SQLQuotedStr(master.Kod) + ' ';
  sql += (master.Kod.isEmpty() ? "" : "And ") + QString("EK.BASLANGICTAR <= ") + when +
         " AND ((EK.BITISTAR Is Null) Or (EK.BITISTAR >= " + when + ")) AND (" + alternatives.join("Or ") +
         ") ";
  // Lowest priority number first, with none counting as 0. The order matters below, where the
  // first of two equal entries is the one kept.
  if (types) sql += "ORDER BY " + SQLIsNullFuncName() + "(ONCELIK, 0)";
  if (!FQuery.RecSQL(sql)) return true;

  const bool has_relation = FQuery.FindField("CARIILISKI") != nullptr;

  for (; !FQuery.Eof(); FQuery.Next()) {
    const TDataSet& row = FQuery;
    if (has_relation && row["KODTURU"].AsInteger() == 7) {
      const QString relation = row["CARIILISKI"].AsString();
      // The relation is pasted into the query between brackets, so it must not be able to close
      // them. A refused one is reported and skips only its own row.
      if (!relation.isEmpty() && !IsSinglePredicate(relation)) {
        WarnSkippedRelation(row["KOSUL_KOD"].AsString());
        continue;
      }
      // Run on its own query, since the loop still needs the position in FQuery.
      QString check = "SELECT CARI_KOD FROM CASABITKOSILISKI WHERE CARI_KOD = " + SQLQuotedStr(account.Kod);
      if (!relation.isEmpty()) check += " AND (" + relation + ')';
      if (!TXQuery(check).Found()) continue;
    }
    const int parts = row["HANGIBILGILER"].AsInteger();
    const int mode = row["ILAVESEKLI"].AsInteger();
    const int sum = row["ISKTOPLAMSEKLI"].AsInteger();
    // Checked before the codes are used, as mode - 1 indexes kStoredModes and parts - 1 becomes an
    // enum value.
    if (parts < 1 || parts > 3 || mode < 1 || mode > 4 || sum < 1 || sum > 2) return false;

    TIlaveSartlar entry;
    entry.KosulOncelik = OptionalInt(row, "KOSONCELIK");
    entry.KodTuru = row["KODTURU"].AsInteger();
    entry.Kod = row["KOD"].AsString();
    entry.BasTarih = row["BASLANGICTAR"].AsDateTime();
    entry.BitTarih = row["BITISTAR"].AsDateTime();
    entry.Aciklama = row["ACIKLAMA"].AsString();
    entry.KosulKodu = row["KOSUL_KOD"].AsString();
    entry.HangiBilgiler = THangiBilgiler(parts - 1);
    // Two copies of the mode: Process may change IlaveSekli, while UstIlaveSekli keeps what was
    // stored.
    entry.IlaveSekli = entry.UstIlaveSekli = kStoredModes[mode - 1];
    entry.IskToplamSekli = sum == 1 ? tsKademeli : tsNormal;

    const bool overwrites = entry.IlaveSekli == isSifirDahil || entry.IlaveSekli == isSifirHaric;
    // The master allows overwriting and adding separately; an entry whose kind it does not allow
    // is dropped without stopping the collection.
    if (overwrites ? !master.EkKosulUsteYaz : !master.EkKosulTopla) continue;
    // Keeps one entry per condition code and part, so a condition reached through both the account
    // and its group is not applied twice. Taking the entry by value lets the caller change and
    // store it again.
    const auto store = [&list](TIlaveSartlar stored) {
      for (const auto& kept : list)
        if (kept->KosulKodu == stored.KosulKodu && kept->HangiBilgiler == stored.HangiBilgiler) return;
      list.push_back(std::make_unique<TIlaveSartlar>(std::move(stored)));
    };
    // An entry for both parts is stored as two, because the engine handles the general part in
    // Hazirla and the detail part per line, each looking for its own value only.
    if (entry.HangiBilgiler == hbHepsi) {
      entry.HangiBilgiler = hbGenel;
      store(entry);
      entry.HangiBilgiler = hbDetay;
    }
    store(entry);
  }
  return true;
}

// Combines one value of the extra condition with that of the main one. For main 10 and extra 5,
// both adding modes give 15; for extra -5, isEksiSifirla gives 0 and isNormalTopla 5. The Process
// functions return before reaching this with an overwriting mode.
double IlaveDegerBirlestir(double extra, double main, TIlaveSekli mode) {
  switch (mode) {
    case isSifirDahil:
      return main;
    case isSifirHaric:
      return extra != 0 ? main : 0;
    case isEksiSifirla:
      return extra >= 0 ? extra + main : 0;
    case isNormalTopla:
      return extra + main;
    case isAnaKosulBaskin:
      return extra;
    case isEkKosulBaskin:
      return main;
  }
  return main;
}

TGenelIskontolar IlaveIskontoBirlestir(const TGenelIskontolar& extra, const TGenelIskontolar& main,
                                       TIlaveSekli mode) {
  TGenelIskontolar result{};
  for (int i = 0; i < 3; ++i) result[i] = IlaveDegerBirlestir(extra[i], main[i], mode);
  return result;
}

// Tells whether a text stays one expression when put between brackets: no statement end or comment
// mark, and no bracket that closes more than the text opened. Text inside quotes is not examined.
bool IsSinglePredicate(const QString& predicate) {
  int depth = 0;
  bool quoted = false;
  for (qsizetype i = 0; i < predicate.size(); ++i) {
    const QChar c = predicate[i];
    // A doubled quote inside a literal toggles twice and so leaves the state right: 'a''b' is read
    // as one literal.
    if (c == u'\'') quoted = !quoted;
    if (quoted) continue;
    const QStringView pair = QStringView(predicate).mid(i, 2);
    if (c == u';' || pair == u"--" || pair == u"/*" || pair == u"*/") return false;
    if (c == u'(') ++depth;
    // The depth must not dip below zero even if it evens out later: "A=1) OR (B=2" ends at 0 but
    // would close the surrounding bracket at its first one.
    if (c == u')' && --depth < 0) return false;
  }
  // A quote or bracket left open would swallow the SQL that follows, so it is refused too.
  return !quoted && depth == 0;
}

void WarnSkippedRelation(const QString& condition_code) {
  ShowMesaj(GetMessageText(msg::kRelationSkipped, condition_code), mkError);
}

// Asks whether the stock is in STSABITKOSILISKI and meets the relation. An empty stock or relation
// leaves its part of the test out, and a relation that is not a single predicate counts as not met
// after a warning.
bool StokIliskiVarMi(const QString& stock, const QString& relation, const QString& condition) {
  if (!relation.isEmpty() && !IsSinglePredicate(relation)) {
    WarnSkippedRelation(condition);
    return false;
  }
  QString sql = "SELECT STOK_KODU FROM STSABITKOSILISKI WHERE 1=1";
  if (!stock.isEmpty()) sql += " AND STOK_KODU = " + SQLQuotedStr(stock);
  if (!relation.isEmpty()) sql += " AND (" + relation + ')';
  return TXQuery(sql).Found();
}

// Builds the bracketed filter for detail rows: those of the stock itself without a group, or those
// of the group without a stock. For relations the second half admits every row with a RAPORKODU,
// and the caller must then test each row's relation.
QString StokKosulFiltresiVer(bool relation, const QString& stock, const QString& group_value) {
  const QString own = " (   ((STOKKODU = " + SQLQuotedStr(stock) + ") AND (RAPORKODU IS NULL)) OR ";
  if (relation) return own + "  ( RAPORKODU Is Not Null ) " + " ) ";
  return own + "  ((RAPORKODU = " + SQLQuotedStr(group_value) + ") AND (STOKKODU IS NULL))" + " ) ";
}
