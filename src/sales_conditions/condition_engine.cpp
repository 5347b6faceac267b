/*
 * Turns a sales condition into the price and discounts of a document's lines. Hazirla must run
 * first: it copies the document's header and parameters, reads the master and general row, then
 * collects, sorts and merges the extra conditions. DetayVer then works line by line: it picks a
 * detail row, lets extra conditions change it, looks up the price, converts it to the line's unit,
 * adjusts it for due days, nets it if asked and may hand it to the policy script. The readers
 * share FQuery, so a row must be copied before the next read, while side lookups open queries of
 * their own.
 */
#include "sales_conditions/condition_engine.h"

#include <QMutex>
#include <QRegularExpression>
#include <algorithm>
#include <map>

#include "core/baselib/messages.h"
#include "core/baselib/not_available.h"
#include "core/baselib/numbers.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/baselib/trace.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "core/support/profiler.h"
#include "database/dataset/xquery.h"
#include "stock/pricing/price_lookup.h"
#include "trade/engine/document.h"

namespace {

namespace msg {
constexpr int kNoDetailForStock = 2436;
}  // namespace msg

// The number of prices a line carries in Fiyatlar; KartFiyatiVer checks list numbers against it
// before indexing.
constexpr int kCardPrices = 7;

// The switch of section FATURA under which a line's own condition tells whether its amount is the price.
constexpr char kLineAmountAsPriceSwitch[] = "KOSULSATIRKOSDEGFIYAT";

// The condition script of each database and business unit, read once while the module is loaded.
struct ScriptCache {
  // Held through the database read as well, so two engines created at once do not both query the
  // script for the same key.
  QMutex lock;
  std::map<QString, QString> scripts;
};

ScriptCache& Scripts() {
  static ScriptCache cache;
  return cache;
}

// The key follows the current session, so switching database or business unit selects another
// script without clearing the cache.
QString ScriptKey() {
  return Session().DB_HostName + '_' + Session().DataBaseName + '_' + QString::number(GV().Isletme_Kodu);
}

QString DateLiteral(TDateTime date) { return DateToSQLLiteral(date); }

// The stock attribute that a condition's group kind compares its details with, as the line carries it.
QString LineGroupValue(const TGnlKalem& line, int group_kind) {
  // The cases must stay paired with those of CardGroupColumn: details of the main condition are
  // matched by the line's value, those of extra conditions by the card's column, and both have to
  // mean the same attribute.
  switch (group_kind) {
    case 2:
      return line.STOK_KOD[0];
    case 3:
      return line.STOK_KOD[1];
    case 4:
      return line.STOK_FIYATKODU;
    case 5:
      return line.STOK_KOD[2];
    case 6:
      return line.STOK_KOD[3];
    case 7:
      return line.STOK_KOD[4];
    // Any kind without a case of its own, 1 included, compares by the group code.
    default:
      return line.STOK_GRKOD;
  }
}

// The same attribute on the stock card.
QString CardGroupColumn(int group_kind) {
  switch (group_kind) {
    case 2:
      return "Kod_1";
    case 3:
      return "Kod_2";
    case 4:
      return "FiyatKodu";
    case 5:
      return "Kod_3";
    case 6:
      return "Kod_4";
    case 7:
      return "Kod_5";
    default:
      return "grup_kodu";
  }
}

bool MovesOut(TAltFat kind) { return AltFatInfo(kind).direction == u'C'; }

// Ends the pricing of the line with a warning instead of returning an empty detail; without a line
// the text carries no stock code.
[[noreturn]] void RefuseStock(const TGnlKalem* line) {
  QString text = GetMessageText(msg::kNoDetailForStock);
  if (line) text += " Stok Kodu:" + QString(line->STra_KOD);
  throw EKavrelWarning(text);
}

}  // namespace

// The four readers work on one query, which is declared before them in the class and therefore
// destroyed after them. ReadScript has to finish before Hazirla, because the collection of extra
// conditions asks KosulTipSupport which tables it may join.
TKosul::TKosul(TGnlFat* document) : FQuery(std::make_unique<TXQuery>()), FRefGnlFat(document) {
  const ProfileScope timing("TKosul.Create");
  FMaster = std::make_unique<TKMas>(*FQuery);
  FGenel = std::make_unique<TKGenel>(*FQuery);
  FDetay = std::make_unique<TKDetay>(*FQuery, *this);
  FIlave = std::make_unique<TKIlave>(*FQuery, *this);
  ReadScript();
}

// Defined here and not in the header, where TXQuery is only declared and unique_ptr could not
// delete it.
TKosul::~TKosul() = default;

void TKosul::ReadScript() {
  ScriptCache& cache = Scripts();
  const ProfileScope timing("TKosul.Create.CRSection");
  const QMutexLocker locker(&cache.lock);
  try {
    const QString key = ScriptKey();
    // A cached entry also proves that the script table could be read, so type support is switched
    // on without a query.
    if (const auto found = cache.scripts.find(key); found != cache.scripts.end()) {
      FKosulPolitikaVBCode = found->second;
      FKosulTipSupport = true;
      return;
    }
    // This read doubles as the test for condition types: if it throws, the next line is not
    // reached and the handler turns the support off.
    FQuery->RecSQL("SELECT VBSCRIPT FROM KOSSCRIPT");
    FKosulTipSupport = true;
    QString script = FQuery->Eof() ? QString() : FQuery->Field(0).AsString();
    // The stored text marks its line ends with <br>, in any letter case; "a<BR>b" becomes two
    // lines.
    script.replace(QRegularExpression("<br>", QRegularExpression::CaseInsensitiveOption), "\r\n");
    FKosulPolitikaVBCode = script.trimmed();
    // An empty script is cached too, but a failed read is not, so the next engine tries again.
    cache.scripts[key] = FKosulPolitikaVBCode;
  } catch (const Exception&) {
    // A company without the script table has neither a script nor condition types.
    FKosulTipSupport = false;
    FKosulPolitikaVBCode.clear();
  }
}

// Engines that already exist keep the copy they took in their constructor; only those created
// afterwards read the table again.
void ForgetConditionScripts() {
  ScriptCache& cache = Scripts();
  const QMutexLocker locker(&cache.lock);
  cache.scripts.clear();
}

// Drops what the previous document left, including the cached masters and card values, which would
// otherwise outlive a change in the tables. The policy script stays, as it does not depend on the
// document.
void TKosul::Temizle() {
  FKosulMas = {};
  FEkKosulMas = {};
  FKosulGenel = {};
  FKosulDetay = {};
  FSatirKosulDetay = {};
  FEkListe.clear();
  FEkKosulIncKeyNoList.clear();
  extra_masters_.clear();
  card_values_.clear();
  // A list number set before Hazirla is lost here, so an override has to be set after it.
  SetListeFiyat(0);
}

// The number affects later reads only; a general row that is already loaded keeps its own list
// number.
void TKosul::SetListeFiyat(int number) {
  FDetay->SetListeFiyat(number);
  FGenel->SetListeFiyat(number);
  ProfilerMark("TKosul.Hazirla.ListeFiyatAtamasi");
}

bool TKosul::Hazirla(const TKosulKodu& AnaKod, const TGnlFat& source) {
  FGnlPrm = source.Prm;
  FFatUst = source.Ust;
  FSatismi = source.Satismi();
  Temizle();

  // Set before the read, so that a condition that is not found leaves the defaults taken from the
  // document's parameters.
  FKosulMas = TKMas::NullKosulMas(FGnlPrm);
  if (!AnaKod.isEmpty()) {
    try {
      FKosulMas = FMaster->Get(AnaKod);
    } catch (const EAbort&) {
    }
  }
  ProfilerMark("TKosul.Hazirla.KosulMas");
  // The same fallback for the general row: when none is valid on the document's date, or the
  // latest is closed, the empty one remains.
  FKosulGenel = FGenel->NullKosulGenel();
  if (!AnaKod.isEmpty()) {
    try {
      FKosulGenel = FGenel->Get(AnaKod, FFatUst.Tarih);
    } catch (const EAbort&) {
    }
  }
  ProfilerMark("TKosul.Hazirla.KosulGenel");
  // A master that allows neither overwriting nor adding needs no extra conditions, which counts as
  // success.
  if (!FKosulMas.EkKosulUsteYaz && !FKosulMas.EkKosulTopla) return true;
  if (FKosulMas.CirodaKullan) return false;
  if (!FIlave->IlaveleriSakla(FEkListe, FFatUst.Tarih, FFatUst.Cari, FKosulMas, FFatUst)) return false;

  // The overwriting ones first, each group in code order, and of one code the general part first.
  const auto key = [](const TIlaveSartlar& entry) {
    // With B adding, C overwriting and A adding, the keys give the order C, A, B. An overwriting
    // entry replaces everything merged before it, so additions placed ahead of it would be lost.
    const bool overwrites = entry.IlaveSekli == isSifirDahil || entry.IlaveSekli == isSifirHaric;
    return std::tuple(overwrites ? '0' : '1', entry.KosulKodu, int(entry.HangiBilgiler));
  };
  std::stable_sort(FEkListe.begin(), FEkListe.end(),
                   [&key](const auto& a, const auto& b) { return key(*a) < key(*b); });
  ProfilerMark("TKosul.Hazirla.IlaveSartlarinSiralanmasi");

  for (const auto& entry : FEkListe) {
    // Detail parts wait in FEkListe until DetayVer has a line to apply them to.
    if (entry->HangiBilgiler != hbGenel) continue;
    try {
      const TKosulGenel extra = FGenel->Get(entry->KosulKodu, FFatUst.Tarih);
      // Set after the read has succeeded, so an entry that aborts changes nothing; when the entry
      // adds, Process starts from this copy and carries both settings into the result.
      FKosulGenel.IlaveSekli = entry->IlaveSekli;
      FKosulGenel.IskToplamSekli = entry->IskToplamSekli;
      FKosulGenel = TKGenel::Process(FKosulGenel, extra, entry->IlaveSekli);
    } catch (const EAbort&) {
    }
  }
  return true;
}

TKosulDetay TKosul::DetayVer(const DetailRequest& request) {
  const ProfileScope timing("TKosul.Detay");
  const TGnlKalem* line = request.Kalem;
  const QString own_code = line ? QString(line->Stra_KosulK).trimmed() : QString();
  // A line code equal to the document's condition does not count as its own, so the extra
  // conditions still apply to such a line.
  const bool own_condition =
      line && !request.Kosulguncelle && !own_code.isEmpty() && own_code != FKosulMas.Kod;

  TKosulKodu code = request.KosulKodu;
  int group_kind = 0;
  if (line && own_condition) {
    // An own condition that cannot be found is not replaced by the document's: the abort raised by
    // Get leaves this method.
    FEkKosulMas = FMaster->Get(own_code);
    code = own_code;
    group_kind = FEkKosulMas.KosulRaporKodu;
  } else if (line) {
    // With a line, the code in the request is ignored; it serves only calls that name a detail row
    // by its key.
    code = FKosulMas.Kod;
    group_kind = FKosulMas.KosulRaporKodu;
  }
  FEkKosulIncKeyNoList.clear();
  FSatirKosulDetay = {};

  TKosulDetay result = ChooseDetail(request, group_kind, code);
  // PesinSatirIsk counts from 1, so 2 clears IskOranlari[1]; values outside 1 to 6 clear nothing.
  // This comes before the extra conditions, which may fill the slot again.
  if (FKosulMas.PesinSatirIsk >= 1 && FKosulMas.PesinSatirIsk <= 6)
    result.IskOranlari[FKosulMas.PesinSatirIsk - 1] = 0;
  // Without a line there is no stock or unit to price, so the detail is stored and returned as it
  // was read.
  if (!line) {
    FKosulDetay = result;
    return result;
  }

  // Extra conditions belong to the document's condition and are not applied to a line that brings
  // its own.
  const bool extras_apply = !own_condition && !FEkListe.empty();
  // Whether this holds a list decides two things: extra details are collected in it instead of
  // being merged, and the script runs at the end. An empty list still runs the script.
  std::optional<std::vector<TKosulDetay>> script_list;
  if (FKosulMas.KosulPolitikaKullan && (extras_apply || FKosulMas.KosulPolitikaEkKosulBaglanmasin))
    script_list.emplace();
  if (extras_apply) {
    QString group_value = LineGroupValue(*line, group_kind);
    ApplyExtraConditions(*line, request, result, script_list ? &*script_list : nullptr, group_value);
    ProfilerMark("TKosul.Detay.EkKosul");
  }

  const QString b2b = FFatUst.Aciklama;
  // The header's Aciklama serves as a parameter name in section B2B; if that parameter is on, its
  // number replaces the list chosen by the detail and the due days become 0.
  if (!b2b.isEmpty() && GetPrgParamBool("B2B", b2b)) {
    result.ListeFiyat = ReadPrgParam("B2B", b2b).toInt();
    result.Vade = 0;
  }
  if (IsNoDate(result.FiyatTarihi) || result.FiyatTarihi == 0) result.FiyatTarihi = request.FiyatTarihi;

  // Passed by reference: it goes in as the detail's currency and comes back as that of the price
  // found, or unchanged when the price lookup yields none.
  int currency = result.KalemDovTip;
  result.KalemBrutFiyat = DetayFiyatVer(QString(line->STra_KOD), result.ListeFiyat, currency,
                                        result.FIYATGRUBU, result.FiyatTarihi, false, line);
  result.KalemDovTip = currency;
  ProfilerMark("TKosul.Detay.DetayFiyat");

  const bool amount_is_price = KosDegFiyatKabulEtVer(*line);
  // The amount moves into the price and its slot is emptied, otherwise it would also be deducted:
  // an amount of 12.5 gives price 12.5 and discount 0.
  if (amount_is_price && result.Tutarmi) {
    result.KalemBrutFiyat = result.IskOranlari[0];
    result.IskOranlari[0] = 0;
  }
  if (FKosulMas.IskMiFaizMi == u'E' && request.VadeGun > 0 && FKosulMas.FiyattanDusulsun)
    AdjustForDueDays(result, request.VadeGun);

  if (!amount_is_price && FKosulMas.FiyatlarNetlestirilsin) {
    // Has to precede IskontolariVer, which is given only the line and works from the stored
    // detail.
    FKosulDetay = result;
    const TIskontolar rates = IskontolariVer(*line);
    double& price = result.KalemBrutFiyat;
    // Amounts are subtracted as they are, so 100 with 5, 3 and 2 leaves 90; rates are first
    // combined step by step into one percentage.
    if (result.Tutarmi)
      price -= rates[0] + rates[1] + rates[2];
    else
      price -= price * TKDetay::IskKademele(TKDetay::IskKademele(rates[0], rates[1]), rates[2]) / 100;
    // The discounts are now inside the price, so ranges and rates are emptied to keep them from
    // being taken a second time.
    result.DetayRangeIskonto = {};
    result.EkKosulDetayRangeIskonto = {};
    result.IskOranlari = {};
  }
  const QString free_stock = result.MalFazlasi.StokKod;
  if (!free_stock.isEmpty() && free_stock != QString(line->STra_KOD)) {
    // A separate copy, so the currency found for the free stock does not overwrite that of the
    // line.
    int free_currency = result.KalemDovTip;
    result.KalemMFBrutFiyat = DetayFiyatVer(free_stock, result.ListeFiyat, free_currency, result.FIYATGRUBU,
                                            result.FiyatTarihi, true, line);
  }
  // Runs once price, netting and free goods are settled, because the script may change any of
  // them; the detail is stored after it for the same reason.
  if (script_list) KosulScriptCalistir(line, result, *script_list);

  FKosulDetay = result;
  return result;
}

// Finds the detail row for a line, or for a key when there is no line. The query returns the open
// rows valid on the condition date with the preferred one first; the code below steps over those
// that do not apply and lets FDetay read the row it stops on.
TKosulDetay TKosul::ChooseDetail(const DetailRequest& request, int group_kind, const TKosulKodu& code) {
  const TGnlKalem* line = request.Kalem;
  const QString stock = line ? QString(line->STra_KOD) : QString();
  const QString when = DateLiteral(request.KosulTarihi);
  QString filter;
  if (!line)
    filter = "(INCKEYNO = " + FloatToSQLStr(request.KosIncKeyNo) + ")";
  else if (group_kind == kRelationGroup)
    filter = StokKosulFiltresiVer(true, stock, {});
  else
    filter = StokKosulFiltresiVer(false, stock, LineGroupValue(*line, group_kind));

  QString sql;
  if (group_kind == kPriceListGroup) {
    sql =
        "SELECT * FROM KOSDETAY INNER JOIN TBLSTOKFIAT ON (KOSDETAY.RAPORKODU=TBLSTOKFIAT.FIYATGRUBU and "
        "TBLSTOKFIAT.stokkodu=" +
        SQLQuotedStr(stock) + ") WHERE BASLANGICTARIHI <= " + when +
        " AND ((BITISTARIHI Is Null) Or (BITISTARIHI>= " + when + ")) AND KOSUL_KOD = " + SQLQuotedStr(code) +
        " AND KAPATILMIS = " + SQLQuotedStr("H");
    if (GetPrgParamBool("KOSUL", "FIYATLISTESI_TARIH_KONTROL"))
      sql += " AND BASTAR <= " + when + " AND ((BITTAR Is Null) Or (BITTAR>= " + when + "))";
    // The null test admits details without a stock as well as those of this stock.
    if (GetPrgParamBool("KOSUL", "FIYATGRUPSTOK"))
      sql += " AND" + SQLIsNullFuncName() + "(KOSDETAY.STOKKODU, " + SQLQuotedStr(stock) +
             ")=" + SQLQuotedStr(stock) + " ORDER BY KOSDETAY.STOKKODU DESC, BASLANGICTARIHI DESC";
    else if (GetPrgParamBool("FATURA", "TARIHEGOREKOSULSIRALA"))
      sql += IsOracle() ? " ORDER BY BASLANGICTARIHI DESC, KOSDETAY.STOKKODU ASC"
                        : " ORDER BY BASLANGICTARIHI DESC, KOSDETAY.STOKKODU DESC";
  } else {
    // Decides between specific and recent. If the stock's own row starts in January and a group
    // row in March, the own row wins by default and the group row when this switch is on.
    const bool by_date = GetPrgParamBool("FATURA", "TARIHEGOREKOSULSIRALA");
    // Rows without a stock have to come last. Oracle sorts nulls last in ascending order;
    // elsewhere nulls count as lowest and come last in descending order.
    const QString order_stock = IsOracle() ? "STOKKODU ASC" : "STOKKODU DESC";
    sql = "SELECT * FROM KOSDETAY WHERE BASLANGICTARIHI <= " + when +
          " AND ((BITISTARIHI Is Null) Or (BITISTARIHI>= " + when +
          ")) AND KOSUL_KOD = " + SQLQuotedStr(code) + " And " + filter +
          " AND KAPATILMIS = " + SQLQuotedStr("H") +
          (by_date ? " ORDER BY BASLANGICTARIHI DESC, " + order_stock
                   : " ORDER BY " + order_stock + ", BASLANGICTARIHI DESC");
  }
  FQuery->RecSQL(sql);
  ProfilerMark("TKosul.Detay.SQLHazirla");

  const auto empty = [&] {
    TKosulDetay detay = FDetay->NullKosulDetay();
    detay.FiyatTarihi = request.FiyatTarihi;
    return detay;
  };
  if (FQuery->Eof()) {
    if (FKosulMas.UrunKisitla) RefuseStock(line);
    TKosulDetay detay = empty();
    // The caller's number replaces both the override and the default 1 that the empty detail
    // carries.
    detay.ListeFiyat = request.NullListeFiyat;
    if (GetPrgParamBool("FATURA", "KOSULDETAYSCRIPT"))
      detay =
          FDetay->Get(code, {.date = kEmptyConditionDate, .line = line, .free_goods = request.MalFazlasiMi});
    ProfilerMark("TKosul.Detay.UygunKosulDetayBulunamadi");
    return detay;
  }
  // A row with a stock code applies as it is. Group rows are passed over while they have no
  // RAPORKODU or, for a relation group, while the stock does not meet the relation; that test uses
  // its own query, so the position in FQuery holds.
  if ((*FQuery)["STOKKODU"].AsString().isEmpty()) {
    while (!FQuery->Eof() && ((*FQuery)["RAPORKODU"].AsString().isEmpty() ||
                              (group_kind == kRelationGroup && line &&
                               !StokIliskiVarMi(stock, (*FQuery)["STOKILISKI"].AsString(), code))))
      FQuery->Next();
    if (FQuery->Eof()) {
      if (group_kind == kRelationGroup && FKosulMas.UrunKisitla) RefuseStock(line);
      return empty();
    }
  }
  try {
    // Reads the row FQuery stands on without a new query. FSatirKosulDetay keeps it as it was
    // before extra conditions and pricing.
    FSatirKosulDetay = FDetay->Get((*FQuery)["KOSUL_KOD"].AsString(),
                                   {.share_query = true, .line = line, .free_goods = request.MalFazlasiMi});
    ProfilerMark("TKosul.Detay.Get");
    return FSatirKosulDetay;
  } catch (const EAbort&) {
    return empty();
  }
}

void TKosul::ApplyExtraConditions(const TGnlKalem& Kalem, const DetailRequest& request, TKosulDetay& result,
                                  std::vector<TKosulDetay>* script_list, QString& group_value) {
  const QString stock = Kalem.STra_KOD;
  for (const auto& entry : FEkListe) {
    if (entry->HangiBilgiler != hbDetay) continue;
    try {
      FEkKosulMas = ExtraMaster(entry->KosulKodu);
      const int kind = FEkKosulMas.KosulRaporKodu;
      QString filter;
      if (kind == kRelationGroup) {
        filter = StokKosulFiltresiVer(true, stock, {});
      } else {
        // When the stock has no card, group_value keeps what it had: the line's own value or that
        // of the preceding entry.
        if (const std::optional<QString> value = CardGroupValue(stock, kind)) group_value = *value;
        filter = StokKosulFiltresiVer(false, stock, group_value);
      }
      const TKosulDetay extra = FDetay->Get(entry->KosulKodu, {.date = request.KosulTarihi,
                                                               .where = filter,
                                                               .line = &Kalem,
                                                               .free_goods = request.MalFazlasiMi,
                                                               .extra_condition = true});
      if (kind == kRelationGroup && !StokIliskiVarMi(stock, extra.StokIliski, entry->KosulKodu)) continue;
      // Noted before the script branch, so the keys are complete whether details are merged or
      // only collected.
      if (extra.IslemTipi == kGroupOperation) FEkKosulIncKeyNoList << QString::number(qint64(extra.IncKeyNo));
      if (script_list) {
        script_list->push_back(extra);
        continue;
      }
      result.IlaveSekli = entry->IlaveSekli;
      result.IskToplamSekli = entry->IskToplamSekli;
      result = TKDetay::Process(result, extra, *entry);
    } catch (const Exception&) {
      // An extra condition that is missing, or cannot be read, does not apply to the line.
    }
  }
}

// The masters stay as they were read while the document is prepared; a missing one aborts each time.
const TKosulMas& TKosul::ExtraMaster(const TKosulKodu& code) {
  // A missing master is remembered as an empty optional and not queried again. The returned
  // reference stays valid while entries are added, since a map does not move its nodes, and ends
  // with Temizle.
  auto found = extra_masters_.find(code);
  if (found == extra_masters_.end()) {
    std::optional<TKosulMas> master;
    try {
      master = FMaster->Get(code);
    } catch (const EAbort&) {
    }
    found = extra_masters_.emplace(code, master).first;
  }
  if (!found->second) Abort();
  return *found->second;
}

// The stock card's attribute by group kind, read once for the line; nothing when there is no card.
std::optional<QString> TKosul::CardGroupValue(const QString& stock, int group_kind) {
  const QString key = stock + '|' + QString::number(group_kind);
  if (const auto found = card_values_.find(key); found != card_values_.end()) return found->second;
  const TXQuery card("Select " + CardGroupColumn(group_kind) +
                     " From Stsabit Where Stok_Kodu = " + SQLQuotedStr(stock));
  std::optional<QString> value;
  // An empty optional means no card, while a card with an empty attribute gives an empty text,
  // which then replaces the caller's value.
  if (card.Found()) value = card.Field(0).AsString();
  card_values_[key] = value;
  return value;
}

// Changes the price in one of two ways: compounded per full period, or linearly per day of
// difference from the detail's due days. Equal days leave the linear price as it is.
void TKosul::AdjustForDueDays(TKosulDetay& result, int due_days) const {
  double& price = result.KalemBrutFiyat;
  // One parameter is both the switch and the number of decimals; prices with a currency other than
  // 0 are not rounded.
  const bool round = GetPrgParamBool("FATURA", "KOSULFIYATYUVARLA") && result.KalemDovTip == 0;
  const int decimals = ReadPrgParam("FATURA", "KOSULFIYATYUVARLA").toInt();
  if (GetPrgParamBool("FATURA", "KOSULBILESIKFAIZ")) {
    const int period = ReadPrgParam("FATURA", "KOSULBILESIKFAIZ").toInt();
    // Without a period nothing is compounded; the price is still rounded below.
    for (int i = 0; period != 0 && i < due_days / period; ++i) {
      price *= 1 + result.GecikmeKatSayisi / 100;
      if (round) price = RoundDecimal(decimals, price);
    }
  } else if (due_days < result.Vade) {
    // The rate is a percentage per day. With Vade 30, 20 days, rate 0.1 and price 200, the price
    // falls by 10 * 0.1 * 200 / 100 = 2 to 198. A zero rate in the detail falls back to the
    // general row.
    const double rate = result.PesinIskOran != 0 ? result.PesinIskOran : FKosulGenel.PesinIskOran;
    price -= (result.Vade - due_days) * rate * price / 100;
  } else {
    const double rate = result.GecikmeKatSayisi != 0 ? result.GecikmeKatSayisi : FKosulGenel.GecikmeKatSayisi;
    if (due_days > result.Vade) price += (due_days - result.Vade) * rate * price / 100;
  }
  if (round) price = RoundDecimal(decimals, price);
}

double TKosul::DetayFiyatVer(const QString& stock, int list_number, int& currency, const QString& price_group,
                             TDateTime price_date, bool free_goods, const TGnlKalem* Kalem) const {
  bool sells = MovesOut(FFatUst.FtIrSip);
  // A return moves against its original direction, so goods coming back from a sale are still
  // priced from the sales side.
  if (FFatUst.Tipi == ftIade) sells = !sells;
  if (list_number == 0) list_number = 1;
  double price = 0;
  bool from_list = false;
  if (GV().Fiat_Sistemi) {
    // The account is passed only when the detail names no price group, so a named group is looked
    // up without it.
    const std::optional<TFiyatObje> row =
        DetayliFiyatGetir({.side = sells ? PriceSide::kSale : PriceSide::kPurchase,
                           .stock = stock,
                           .account = price_group.isEmpty() ? FFatUst.Cari.Kod : QString(),
                           .date = price_date,
                           .price_number = list_number,
                           .price_group = price_group,
                           .group_first = true,
                           .branch = GV().Kavrel_Sube()});
    if (row) {
      price = row->Fiyat;
      currency = row->DovTip;
    }
    // Taken before the fallback below, so that a card price is not converted as a list price would
    // be.
    from_list = price > 0;
    if (price == 0 && FGnlPrm.FiyatlarListeden == u'H')
      price = KartFiyatiVer(stock, list_number, currency, free_goods, Kalem);
  } else {
    price = KartFiyatiVer(stock, list_number, currency, free_goods, Kalem);
  }
  return BirimCarpaniUygula(stock, price, from_list, currency, free_goods, Kalem);
}

double TKosul::KartFiyatiVer(const QString& stock, int list_number, int& currency, bool free_goods,
                             const TGnlKalem* Kalem) const {
  // Replaces the caller's currency even when no price is found: the line's own if currency is
  // tracked, otherwise 0.
  currency = Kalem && FGnlPrm.DOVIZ_TAKIP == u'E' ? Kalem->DOVTIP : 0;
  double price = 0;
  // Free goods may be another stock, whose prices the line does not carry, so they come from the
  // card itself.
  if (free_goods || !Kalem) {
    try {
      const TXQuery card("SELECT * FROM STSABIT WHERE STOK_KODU = " + SQLQuotedStr(stock));
      if (card.Found()) {
        const QString side = FSatismi ? "Satis_Fiat" : "Alis_Fiat";
        // Lists 1 to 4 depend on the side, for example Satis_Fiat2 for list 2 of a sale; 5 to 7
        // have fixed columns and any other number leaves 0.
        if (list_number >= 1 && list_number <= 4) price = card[side + QString::number(list_number)].AsFloat();
        if (list_number == 5) price = card["DOV_ALIS_FIAT"].AsFloat();
        if (list_number == 6) price = card["DOV_SATIS_FIAT"].AsFloat();
        if (list_number == 7) price = card["DOV_MAL_FIAT"].AsFloat();
      }
    } catch (const Exception&) {
      // The card's price is only a fallback.
    }
    return price;
  }
  // A list number beyond the card's seven prices has none.
  const auto card_price = [&](int number) {
    return number >= 1 && number <= kCardPrices ? Kalem->Fiyatlar[number - 1] : 0.0;
  };
  // Otherwise a line in foreign currency ignores the list number and takes price 6 for a sale or 5
  // for a purchase.
  if (FGnlPrm.satisfiat_dovfiat == u'E' || currency < 1) return card_price(list_number);
  return card_price(FSatismi ? 6 : 5);
}

double TKosul::BirimCarpaniUygula(const QString& stock, double price, bool from_list, int currency,
                                  bool free_goods, const TGnlKalem* Kalem) const {
  if (free_goods || !Kalem) {
    double factor = 1;
    const TXQuery card("SELECT * FROM FATURASTSABIT WHERE STOK_KODU = " + SQLQuotedStr(stock));
    if (card.Found()) {
      const auto ratio = [&card](const char* numerator, const char* denominator) {
        // A zero denominator gives factor 1 and leaves the price alone; 1 over 12 turns 60 into 5.
        const double below = card[denominator].AsFloat();
        return below != 0 ? card[numerator].AsFloat() / below : 1.0;
      };
      const TField* unit_field = card.FindField("Fiat_Birimi");
      const int unit = unit_field && !unit_field->IsNull() ? unit_field->AsInteger() : 1;
      if (unit == 2) factor = ratio("Pay_1", "Payda_1");
      if (unit == 3) factor = ratio("Pay2", "Payda2");
      if (unit == 4 && card["I_Yedek1"].AsFloat() != 0) factor = ratio("IBR_Pay", "IBR_Payda");
      if (unit == 5 && card["L_Yedek1"].AsFloat() != 0) factor = ratio("lbr_Pay", "lbr_Payda");
    }
    return price * factor;
  }
  // Units 2 and 3 convert a list price, or any price with currency 0; units 4 and 5 convert in
  // every case.
  const bool converts = from_list || currency == 0;
  switch (Kalem->Fiat_birimi) {
    case 2:
      return converts ? price * Kalem->BrCevrim[0] : price;
    case 3:
      return converts ? price * Kalem->BrCevrim[1] : price;
    case 4:
      return price * Kalem->BrCevrim[2];
    case 5:
      return price * Kalem->BrCevrim[3];
    default:
      return price;
  }
}

// Whether an amount detail's first value is the price: the document's condition says so, or, under the
// switch, the line's own condition when it has another one.
bool TKosul::KosDegFiyatKabulEtVer(const TGnlKalem& Kalem) const {
  const QString own = QString(Kalem.Stra_KosulK).trimmed();
  if (!GetPrgParamBool("FATURA", kLineAmountAsPriceSwitch) || own == FKosulMas.Kod)
    return FKosulMas.KosDegFiyatKabulEt;
  // A query of its own leaves the rows in FQuery in place; if the code has no row, the document's
  // setting decides.
  const TXQuery row(TXQuery::SQLWithNoLock("SELECT KOSTABGIRDEGFIAT  FROM TBLKOSULMAS  WHERE KOSUL_KOD =" +
                                           SQLQuotedStr(own)));
  return row.Found() ? row.Field(0).AsString() == "E" : FKosulMas.KosDegFiyatKabulEt;
}
