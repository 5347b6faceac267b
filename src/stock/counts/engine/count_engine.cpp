/*
 * Compares counted quantities with book balances and writes the stock movements that bring the two
 * together. DoSayim clears the state of the run, lets the derived engine do its preparatory work
 * and then walks through the count records, where DoSayimFarki settles one group from the FCur
 * fields and FToplamMiktar. Cards and balances are read in bulk beforehand, and the texts of the
 * inserts and the links are kept and reused during the run. Accounting sums and links gather in
 * members, so they have to be posted or flushed after the last group. A preview fills PreviewList
 * in place of writing movements.
 */
#include "stock/counts/engine/count_engine.h"

#include <cmath>

#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/baselib/warning.h"
#include "core/business/exchange_rates.h"
#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"
#include "database/driver/internal_log.h"
#include "database/driver/query_params.h"
#include "finance/accounting/provider_factory.h"
#include "stock/counts/engine/count_cost.h"

namespace {

// Written as REF_TIP, which tells whether the key of a link belongs to a stock movement or to a
// cell movement.
constexpr int kLinkStock = 0;
constexpr int kLinkCell = 1;
// These three must equal the case numbers in SayimMaliyetFiyatiVer, because DoSayimFarki and
// InsertMovement treat those types differently.
constexpr int kCostCurrencyPurchase = 16;
constexpr int kCostCurrencySales = 17;
constexpr int kCostLastCostAccounting = 21;

QChar FirstLetter(const QString& text, QChar empty) { return text.isEmpty() ? empty : text.at(0); }

}  // namespace

// Adds to the sum already kept under the key, or appends a new one. Only the three amounts are
// added; the document number and the other fields stay those of the first entry. The index holds
// positions and not addresses, since the vector may move its elements as it grows.
void CountSums::Add(const QString& key, const TSayimEnt& sum) {
  if (const auto found = index_.find(key); found != index_.end()) {
    TSayimEnt& existing = sums_[*found];
    existing.TLTutar += sum.TLTutar;
    existing.DovTutar += sum.DovTutar;
    existing.Mik += sum.Mik;
    return;
  }
  // The size before the append is the position that the new sum will take, so the index entry has
  // to be made first.
  index_.insert(key, static_cast<int>(sums_.size()));
  sums_.push_back(sum);
}

TSayimMain::TSayimMain()
    : ProjeKirilimiYapilsin(Session().Proje_Uygulamasi),
      arp_(TTicariProviderFactory::createARProvider(true, true, true, false)) {}

TSayimMain::~TSayimMain() = default;

int TSayimMain::RestrictedWarehouse() const {
  bool number = false;
  // The warehouse goes into the SQL text as a bare number, so it is parsed here and anything that
  // is not a whole number raises the warning.
  const int warehouse = Kst_DepoKodu.trimmed().toInt(&number);
  if (!number) RaiseWarning(-93200, Kst_DepoKodu);
  return warehouse;
}

// The alias must name a table with STOK_KODU, and with YAPKOD where variants are in use. The join
// brings in the alias UG, on which the product group condition of RestrictionLines relies.
QString TSayimMain::UrunGrubuJoin(const QString& alias) const {
  QString join = " INNER JOIN CONFIGURUNGRUPMAMULBAGLANTI UGMB " + NoLockHint() +
                 " ON (UGMB.STOKKODU=" + alias + ".STOK_KODU ";
  // Both sides go through the null replacement, because in SQL a null variant would not equal
  // another null and the row would be lost.
  if (GV().EsnekYapVarMi)
    join +=
        "AND (" + SQLIsNull("UGMB.STOKYAPKOD", ftString) + "=" + SQLIsNull(alias + ".YAPKOD", ftString) + ")";
  return join + ")\n INNER JOIN CONFIGURUNGRUP UG " + NoLockHint() + " ON (UG.INCKEYNO=UGMB.URUNGRUBU_ID) ";
}

bool TSayimMain::StockCardRestricted() const {
  // The joined text is empty only when all six restrictions are, so one test tells whether the
  // card has to be joined.
  return !(Kst_GrupKodu + Kst_Kod1 + Kst_Kod2 + Kst_Kod3 + Kst_Kod4 + Kst_Kod5).isEmpty();
}

// Builds the conditions from the Kst fields that are filled; the caller passes its own column
// names, and an empty name drops that condition. The conditions on UG and SBT use fixed aliases,
// so a caller has to join those tables whenever the matching restriction is set.
QString TSayimMain::RestrictionLines(const QString& stock, const QString& warehouse, const QString& cell,
                                     const QString& cell_group, const QString& project) const {
  QString lines;
  const auto add = [&lines](const QString& column, const QString& value) {
    if (!column.isEmpty() && !value.isEmpty()) lines += "\nAND " + column + " = " + SQLQuotedStr(value);
  };
  add(stock, Kst_StokKodu);
  // Kept apart from the other conditions because the warehouse is compared as a number, without
  // quotes.
  if (!Kst_DepoKodu.isEmpty()) lines += "\nAND " + warehouse + " = " + QString::number(RestrictedWarehouse());
  add(cell, Kst_HucreKodu);
  add(cell_group, Kst_HucreGrupKodu);
  add(project, Kst_ProjeKodu);
  add("UG.GRUP_KODU", Kst_UrunGrubu);
  add("SBT.GRUP_KODU", Kst_GrupKodu);
  const QString codes[] = {Kst_Kod1, Kst_Kod2, Kst_Kod3, Kst_Kod4, Kst_Kod5};
  for (int i = 0; i < 5; ++i) add("SBT.KOD_" + QString::number(i + 1), codes[i]);
  return lines;
}

// Brings the members that gather data during a run back to their starting state, so that an engine
// used twice does not post the sums or links of the run before. The query objects are created once
// and kept.
void TSayimMain::PrepareSayim() {
  if (!sayim_q_) sayim_q_ = std::make_unique<TXQuery>();
  if (!stsabit_q_) stsabit_q_ = std::make_unique<TXQuery>();
  if (!seri_q_) seri_q_ = std::make_unique<TXQuery>();
  muhlar_g_ = {};
  muhlar_c_ = {};
  run_literals_ = {};
  movement_texts_.clear();
  numbers_ = {};
  link_recorder_.clear();
  // No moment of the present gives -1, so the first link is sure to build its time stamp.
  link_second_ = -1;
  pending_links_.clear();
  pending_link_count_ = 0;
  FToplamMiktar = 0;
  dephar_ids_.clear();
}

// Removes the links that an earlier pass of the same run id left, limited to the kind of this
// engine, so that processing again does not double them.
void TSayimMain::DeleteIslemBaglari() {
  TXQuery remove;
  remove.SetLog(true);
  remove.Execute("DELETE FROM SAYIMISLEMHAREKETBAG\nWHERE SAYIMISLEM_ID=" + QString::number(SayimIslemId) +
                 "\n AND REF_TIP=" + QString::number(GetObjTip() == StokSayim ? kLinkStock : kLinkCell));
}

void TSayimMain::DoSayim() {
  PrepareSayim();
  // The old links go before DoBeforeStharSayim, since links made from there on belong to the new
  // pass.
  if (DetayliSayimSistemi && !ForPreview) DeleteIslemBaglari();
  DoBeforeStharSayim();
  // DoStharSayim returns at once when StokIsle is off, so links gathered so far are written here
  // and do not wait for its own flush.
  FlushLinks();
  DoStharSayim();
}

void TSayimMain::DoStharSayim() {
  if (!StokIsle) return;
  PrepareSayimQ();
  // The balances are read once, before the first group; movements that the loop inserts afterwards
  // do not change the amounts in book_.
  PrefetchBooks();
  DoBeforeOpen();
  try {
    for (SayimQ().First(); !SayimQ().Eof(); SayimQ().Next()) {
      if (!TakesCurrentRecord()) continue;
      DoForCurrentRecord();
      SetSayimFields();
    }
    // The last group has no following record that could close it, so it is settled after the loop.
    DoSonGrup();
    FlushLinks();
    // The accounting sums are also built in a preview, but they are posted and the count is marked
    // as processed only in a real run.
    if (!ForPreview) {
      DoMahsup();
      if (DetayliSayimSistemi) {
        UpdateSonIslenmeIslemId();
        UpdateSayimIslem();
      }
    }
  } catch (const EAbort&) {
    // An abort passes on unchanged, without the failure entry in the log and without being
    // replaced by another message.
    throw;
  } catch (const Exception& error) {
    DoSayimHata(error.Message());
  }
  WriteInternalLog("StHar", "Sayım Farkını Satış Hareketlerine İşleme tamamlandı.");
}

void TSayimMain::DoSayimHata(const QString& message) {
  WriteInternalLog("StHar", "Sayım Farkını Satış Hareketlerine İşleme başarısız. " + message);
  // The detailed system throws the error text itself, the other one a general message. As this
  // method always throws, the completion entry in DoStharSayim is written only after a run without
  // an error.
  throw Exception(DetayliSayimSistemi ? message : GetMessageText(-98942) + "\r\n");
}

void TSayimMain::DoSonGrup() {
  // An empty stock code means that no group was opened, for example when the count had no records
  // to take.
  if (!FCurStokKod.isEmpty()) DoSayimFarki();
}

void TSayimMain::PrefetchBooks() {
  // The derived table C holds a stock once, however many lines were counted. Without DISTINCT the
  // join in ReadBalances would repeat the movements and multiply the balance: three lines of one
  // stock would turn 10 into 30.
  const QString counted = "(SELECT DISTINCT STOK_KODU FROM " + GetSayimTableName() + " WHERE " +
                          (DetayliSayimSistemi ? "SAYIM_KODU = " + SQLQuotedStr(SayimKodu)
                                               : "TARIH = " + DateToSQLLiteral(SayimTarihi)) +
                          ") C";
  ReadCards(counted);
  ReadBalances(counted);
}

void TSayimMain::ReadCards(const QString& counted) {
  // Only what a difference of this run asks of its stock card: the serial switches where serials are
  // tracked, the accounting detail where the differences are posted, and the prices of the cost type. The
  // card is read as a visible stock card, so its extension row is taken from the table itself.
  QStringList columns = {"SBT.STOK_KODU", "C.STOK_KODU SAYIM_STOK_KODU", "EK.STOK_KODU EK_STOK_KODU"};
  if (GV().Seri_Takibi) columns << "SBT.GIRIS_SERI" << "SBT.CIKIS_SERI";
  if (MahsupYap) columns << "SBT.MUH_DETAYKODU";
  columns << CostCardColumns(MaliyetTipi);
  cards_.clear();
  visible_cards_.clear();
  last_visible_ = {};
  // The code is selected twice because the count may spell it differently from the card:
  // visible_cards_ is keyed by the spelling of the count, cards_ by that of the card. A stock
  // whose spelling misses in cards_ is read by OpenStSabitQ with its own query.
  TXQuery cards("SELECT " + columns.join(", ") + " FROM " + counted + "\nINNER JOIN STSABIT SBT" +
                NoLockHint() + " ON (SBT.STOK_KODU = C.STOK_KODU)\nLEFT OUTER JOIN TBLSTSABITEK EK" +
                NoLockHint() + " ON (EK.STOK_KODU = SBT.STOK_KODU)");
  if (cards.IsEmpty()) return;
  const CostCardFields cost(cards);
  const TField &counted_stock = cards["SAYIM_STOK_KODU"], &extension = cards["EK_STOK_KODU"];
  // These columns are selected only under the switches above, so the pointers are null when a
  // switch is off, and the card then gets empty serial letters or detail 0.
  const TField *entry = cards.FindField("GIRIS_SERI"), *exit = cards.FindField("CIKIS_SERI"),
               *detail = cards.FindField("MUH_DETAYKODU");
  cards_.reserve(cards.RecordCount());
  visible_cards_.reserve(cards.RecordCount());
  for (cards.First(); !cards.Eof(); cards.Next()) {
    // Entered before the test of the extension row, because the stock is a visible card either
    // way.
    visible_cards_.insert(counted_stock.AsString(), true);
    // A card without its extension row is read on its own, as a stock that was not counted.
    if (extension.IsNull()) continue;
    GroupCard card{cost.Read(), entry ? entry->AsString() : QString(), exit ? exit->AsString() : QString(),
                   detail ? detail->AsInteger() : 0};
    // The key is copied out first, since the card is moved into the table in the next statement.
    const QString stock = card.cost.stock;
    cards_.insert(stock, std::move(card));
  }
}

bool TSayimMain::VisibleCard(const QString& stock) {
  // The remembered code starts as a null text, which would equal a null code and answer with the
  // starting value; the second test prevents that.
  if (last_visible_.first == stock && !stock.isNull()) return last_visible_.second;
  // The lines of a stock follow each other; a code that the cards did not answer as it is spelt, as one
  // typed in other letters, is asked of the visible cards.
  auto found = visible_cards_.find(stock);
  // The answer of the database is kept even when it is negative, so a code without a card is asked
  // only once a run.
  if (found == visible_cards_.end())
    found = visible_cards_.insert(
        stock, QueryExists("SELECT STOK_KODU FROM STSABIT" + NoLockHint() + " WHERE STOK_KODU = $0", stock));
  last_visible_ = {stock, *found};
  return *found;
}

void TSayimMain::ReadBalances(const QString& counted) {
  book_.clear();
  // A balance is kept apart only by what a group may ask of it: the variant where variants are in use, the
  // project where the differences are made by project.
  const bool variants = GV().EsnekYapVarMi;
  const bool projects = Session().Proje_Uygulamasi && ProjeKirilimiYapilsin;
  // The stock needs its table alias, because C has a column of the same name; the same list serves
  // as the select columns and as the grouping.
  QString keys = "H.STOK_KODU, DEPO_KODU";
  if (variants) keys += ", YAPKOD";
  if (projects) keys += ", PROJE_KODU";
  TXQuery balances(
      "SELECT " + keys +
      ", SUM(  CASE WHEN STHAR_GCKOD = 'C' THEN (-1)*STHAR_GCMIK ELSE STHAR_GCMIK END) BAKIYE "
      "FROM " +
      counted + "\nINNER JOIN STHAR H" + NoLockHint() +
      " ON (H.STOK_KODU = C.STOK_KODU)\nWHERE (STHAR_TARIH <= " + DateToSQLLiteral(StokSinirTarihi) +
      ") AND " + Session().WhereXValue() + " GROUP BY " + keys);
  if (balances.IsEmpty()) return;
  const TField &stock = balances["STOK_KODU"], &warehouse = balances["DEPO_KODU"],
               &amount = balances["BAKIYE"];
  const TField *variant = variants ? &balances["YAPKOD"] : nullptr,
               *project = projects ? &balances["PROJE_KODU"] : nullptr;
  for (balances.First(); !balances.Eof(); balances.Next())
    book_[stock.AsString()].push_back({warehouse.AsInteger(), variant ? variant->AsString() : QString(),
                                       project ? project->AsString() : QString(), amount.AsFloat()});
}

// Fills card_ and stok_bakiye_ for the current group, from the prefetched tables when the stock is
// in them, else by a query of its own. Both ways narrow the balance by warehouse, and by variant
// and project only where those are in use and filled, so a change to one has to be made in the
// other.
void TSayimMain::OpenStSabitQ() {
  const bool by_variant = GV().EsnekYapVarMi && !FCurYapKod.isEmpty();
  const bool by_project =
      Session().Proje_Uygulamasi && !FCurProje.trimmed().isEmpty() && ProjeKirilimiYapilsin;
  if (const auto card = cards_.constFind(FCurStokKod); card != cards_.constEnd()) {
    card_ = *card;
    // A stock without movements has no parts, and its balance must then be 0 and not that of the
    // group before.
    stok_bakiye_ = 0;
    if (const auto parts = book_.constFind(FCurStokKod); parts != book_.constEnd())
      for (const BookPart& part : *parts)
        // The sums are those of the database, so a group's variant and project are compared with their
        // parts as the database compares texts: on SQL Server without case and the blanks that end them.
        if (part.warehouse == FCurDepo && (!by_variant || DBCompareStr(part.variant, FCurYapKod) == 0) &&
            (!by_project || DBCompareStr(part.project, FCurProje) == 0))
          stok_bakiye_ += part.amount;
    return;
  }
  // Reached by a card without an extension row, which ReadCards leaves out, and by a code that
  // cards_ does not hold as it is spelt.
  QString sql =
      "Select  STSABIT.*, \n(SELECT SUM(  CASE WHEN STHAR_GCKOD = 'C' THEN (-1)*STHAR_GCMIK ELSE STHAR_GCMIK "
      "END)  FROM STHAR " +
      NoLockHint() + " WHERE (STOK_KODU = " + SQLQuotedStr(FCurStokKod) +
      ") AND\n (STHAR_TARIH <= " + DateToSQLLiteral(StokSinirTarihi) +
      ")\n AND (DEPO_KODU = " + QString::number(FCurDepo) + ")\n AND " + Session().WhereXValue();
  if (by_variant) sql += "\n AND YAPKOD= " + SQLQuotedStr(FCurYapKod);
  if (by_project) sql += "\n AND PROJE_KODU= " + SQLQuotedStr(FCurProje);
  // A card without its extension row keeps its book balance: joined inner, it would read as none and the
  // whole counted quantity would become a surplus.
  sql += "\n ) STHARBAKIYE \n, STSABITEK.TUR From StSabit \nLEFT OUTER JOIN STSABITEK " + NoLockHint() +
         " ON (STSABITEK.STOK_KODU = STSABIT.STOK_KODU) \nWhere STSABIT.Stok_kodu = " +
         SQLQuotedStr(FCurStokKod);
  stsabit_q_->RecSQL(sql);
  const TXQuery& card = *stsabit_q_;
  card_.cost = CostCard::Of(card);
  card_.entry_serials = card["GIRIS_SERI"].AsString();
  card_.exit_serials = card["CIKIS_SERI"].AsString();
  card_.accounting_detail = card["MUH_DETAYKODU"].AsInteger();
  stok_bakiye_ = card["STHARBAKIYE"].AsFloat();
}

// The difference is book less count: a book of 10 against 12 counted gives -2 and a receipt G,
// against 7 it gives 3 and an issue C. With serial tracking a difference of 0 takes its direction
// from the balance, G for zero or below and C above.
QChar TSayimMain::GetGirisCikis(double fark) const {
  if (fark != 0 || !GV().Seri_Takibi) return fark <= 0 ? u'G' : u'C';
  return stok_bakiye_ <= 0 ? u'G' : u'C';
}

double TSayimMain::GetFarkFiyati(QChar direction, double& currency, double raw_difference) {
  currency = 0;
  // Where this setting applies, the unit cost of the card replaces the cost type, and the currency
  // price stays 0.
  if (GV().SubeDahilMaliyetSis && Session().Kavrel_Modul == 4 &&
      GetPrgParamBool("STOK", "SAYIMFARKISUBELERDAHIL"))
    return BirimMaliyetVer(FCurStokKod);
  // The price is asked for the unrounded difference, and as an issue only when the direction is C.
  const double price = SayimMaliyetFiyatiVer(card_.cost, MaliyetTipi, direction == u'C', currency,
                                             raw_difference, MaliyetSinirTar);
  return EksileriIsle ? std::abs(price) : price;
}

// Settles one group: reads its card and balance, works out the difference and the price, then
// writes the movements or preview lines. It relies on the FCur fields and FToplamMiktar still
// describing that group.
void TSayimMain::DoSayimFarki() {
  OpenStSabitQ();
  // An empty serial switch counts as H, so serials are handled only where the card says E.
  GiristeSeriTakibiYap = FirstLetter(card_.entry_serials, u'H') == u'E';
  CikistaSeriTakibiYap = FirstLetter(card_.exit_serials, u'H') == u'E';
  double raw = stok_bakiye_ - FToplamMiktar;
  // Whether there is a difference is decided after rounding: with two decimals, 0.004 becomes 0
  // and a stock without serials gets no movement.
  double fark = RoundDecimal(Ondalik, raw);
  // A surplus that is not to be processed is set to zero and reported: the counter goes up per
  // group, while the list names a stock once however many of its groups were passed over.
  if (fark < 0 && !EksileriIsle) {
    fark = raw = 0;
    ++PassedSurpluses;
    if (!PassedSurplusStocks.contains(FCurStokKod)) PassedSurplusStocks << FCurStokKod;
  }
  serial_handling_ = GV().Seri_Takibi && (GiristeSeriTakibiYap || CikistaSeriTakibiYap);
  // A stock with serials goes on even at zero, since its serials may differ although the
  // quantities agree.
  if (fark == 0 && !serial_handling_) return;

  const double quantity = std::abs(fark);
  const QChar direction = GetGirisCikis(fark);
  // A stock's price is determined once for the variant groups that follow each other.
  const bool keeps_price =
      GV().EsnekYapVarMi && !FCurYapKod.isEmpty() && FFiat != 0 && FFiatStokKod == FCurStokKod;
  // The price is also worked out again when the kept one is 0, so a stock without a price is asked
  // for in each of its groups.
  if (!keeps_price) {
    FFiat = GetFarkFiyati(direction, FDovFiat, raw);
    FFiatStokKod = FCurStokKod;
  }
  double price = FFiat;
  double currency_price = FDovFiat;
  if (MaliyetTipi == kCostCurrencyPurchase || MaliyetTipi == kCostCurrencySales) {
    // The detailed system has no count date of its own: its rate is that of the movement date.
    const TDateTime rate_day = SayimTarihi > 0 ? SayimTarihi : HareketTarihi;
    // Under these two types the card gives a price in foreign currency, so it becomes the currency
    // price and the local price follows from the rate: 2.50 at a rate of 40 gives 100.
    currency_price = FFiat;
    price = FFiat * DovizKuruGetir(GV().Firma_Dov_Tipi, rate_day);
  }

  // The difference alone is summed for accounting, even where the movements below take out the
  // whole balance and enter the whole count.
  if (MahsupYap) AddMuhTutar(direction, currency_price, price, quantity);
  // With a book of 10 and 7 counted, a stock with serials gets an issue of 10 and then a receipt
  // of 7, while a plain stock count writes one issue of 3. The cell count also takes the balance
  // out and enters the count.
  if (serial_handling_) {
    InsertBakiyeTers(price, currency_price);
    DoBakiyeSerileri();
    // When nothing was counted, taking the balance out is already the whole result and there is no
    // quantity to enter.
    if (FToplamMiktar > 0) {
      InsertSayimGiris(currency_price, price);
      DoSayimSerileri();
    }
  } else if (GetObjTip() == StokSayim) {
    InsertSayimFarki(direction, currency_price, price, quantity);
  } else {
    InsertBakiyeTers(price, currency_price);
    InsertSayimGiris(currency_price, price);
  }
}

// Turns a number into SQL text and remembers the last two, since one movement asks for the same
// few numbers again. An unused slot holds 0 with an empty text, so without the test for emptiness
// a 0 would be answered with nothing.
QString TSayimMain::NumberLiteral(double value) {
  // The quantity and the price of a movement take turns: the last two of them are kept.
  for (const auto& [number, text] : numbers_)
    if (number == value && !text.isEmpty()) return text;
  auto& slot = numbers_[next_number_];
  next_number_ = (next_number_ + 1) % numbers_.size();
  slot = {value, FloatToSQLStr(value)};
  return slot.second;
}

// Inserts one stock movement and returns its new key, or 0 when none came back. The statement is
// put together from optional parts and kept under a number that tells which parts it has; later
// movements of the same shape only bind their values.
int TSayimMain::InsertMovement(QChar kind, QChar direction, double quantity, double price,
                               double currency_price, bool with_correction_date) {
  // What every movement of the run writes alike is written into the text, the rest is bound: the server
  // so reads the text once for all the movements of one shape, and the text of a shape is made once a run.
  if (run_literals_.branch.isEmpty())
    run_literals_ = {QString::number(GV().Kavrel_Sube()), SQLQuotedStr(Aciklama),
                     DateToSQLLiteral(HareketTarihi)};
  if (with_correction_date) {
    // The date of today stands as a literal inside the kept texts, so a run that passes midnight
    // has to drop them and build them anew.
    if (const TDateTime today = Today(); today != today_.first) {
      today_ = {today, DateToSQLLiteral(today)};
      movement_texts_.clear();
    }
  }
  const int currency = GV().Firma_Dov_Tipi;
  const bool issue = direction == u'C';
  // The currency columns are left out unless there is both a positive currency price and a company
  // currency.
  const bool with_currency = currency_price > 0 && currency != 0;
  const bool with_reference = !FCurRef.isEmpty();
  const bool with_issue_price = issue && kind != u'R';
  const QChar accounting = Session().Dovizli_Muhasebe;
  const bool with_currency_cost = with_issue_price && (accounting == u'F' || accounting == u'I');
  const bool with_variant = GV().EsnekYapVarMi;
  const bool with_cost_kind = kind == u'D' && MaliyetTipi == kCostLastCostAccounting;
  // One bit stands for each choice that alters the text, so currency with variants gives 1 + 16 =
  // 17. A new optional part needs its own bit, or a kept text would be executed with values that
  // do not fit its columns.
  const unsigned shape = unsigned(with_currency) | unsigned(with_reference) << 1 |
                         unsigned(with_issue_price) << 2 | unsigned(with_currency_cost) << 3 |
                         unsigned(with_variant) << 4 | unsigned(with_correction_date) << 5 |
                         unsigned(with_cost_kind) << 6 | unsigned(issue) << 7;
  const auto known = movement_texts_.constFind(shape);
  const bool build = known == movement_texts_.constEnd();

  // The names are taken by position. At most 14 values are bound, eight fixed and six optional, so
  // a new bind has to stay within this list.
  static const QString kNames[] = {"P1", "P2",  "P3",  "P4",  "P5",  "P6",  "P7",  "P8",
                                   "P9", "P10", "P11", "P12", "P13", "P14", "P15", "P16"};
  TKavrelQueryParams& params = movement_params_;
  params.Clear();
  params.Reserve(std::size(kNames));
  QString columns, values;
  if (build) {
    columns.reserve(320);
    columns +=
        u"INSERT INTO TBLSTHAR (SUBE_KODU, STOK_KODU, DEPO_KODU, PROJE_KODU, FISNO, CEVRIM, STHAR_NF, "
        u"STHAR_HTUR, STHAR_GCMIK, STHAR_GCKOD, STHAR_ACIKLAMA, STHAR_TARIH, STHAR_BF";
    values.reserve(160);
  }
  // Column names and literals matter only while the text is being built; for a known shape these
  // helpers do nothing.
  const auto column = [&](QStringView name) {
    if (build) columns += name;
  };
  const auto add = [&](QStringView value) {
    if (!build) return;
    values += u", ";
    values += value;
  };
  // The value is bound in both cases and only the text is skipped, so the order of the binds must
  // not depend on anything that the shape leaves out.
  const auto bind = [&](const QVariant& value) {
    const QString& name = kNames[params.Size()];
    params.Add(name, value);
    if (!build) return;
    values += u", :";
    values += name;
  };
  // A project or document number that is empty or the text "NULL" is written as NULL.
  const auto text_or_null = [](const QString& text) {
    // The trimmed form serves the test only; a text that passes is bound with its blanks.
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() || trimmed == u"NULL" ? QVariant() : QVariant(text);
  };
  // The numbers go as the texts that the statement with literals carried.
  const QVariant price_text = NumberLiteral(price);
  // Every movement of a count is in the stock's main unit, whatever unit its lines were typed in.
  if (build) values += run_literals_.branch;
  // From here the values follow the order of the column list above, bound ones and literals mixed,
  // so a column and its value have to be moved together.
  bind(FCurStokKod);
  bind(FCurDepo);
  bind(text_or_null(FCurProje));
  bind(text_or_null(FCurFisNo));
  add(u"0");
  bind(price_text);
  add(u"'A'");
  bind(NumberLiteral(quantity));
  bind(QString(direction));
  add(run_literals_.description);
  add(run_literals_.movement_date);
  bind(price_text);
  if (with_currency) {
    column(u", STHAR_DOVTIP, STHAR_DOVFIAT, FIRMA_DOVTIP, FIRMA_DOVTUT");
    // The text is needed only for a literal, which is ignored for a known shape, so the conversion
    // is saved there.
    const QString currency_text = build ? QString::number(currency) : QString();
    const QVariant currency_price_text = NumberLiteral(currency_price);
    add(currency_text);
    bind(currency_price_text);
    add(currency_text);
    bind(currency_price_text);
  }
  if (with_reference) {
    column(u", S_YEDEK1");
    bind(FCurRef);
  }
  if (with_issue_price) {
    column(u", STHAR_IAF");
    bind(price_text);
    if (with_currency_cost) {
      column(u", FIRMA_DOVMAL");
      bind(NumberLiteral(currency_price));
    }
  }
  if (with_variant) {
    column(u", YAPKOD");
    // A blank variant is stored as NULL and not as blanks.
    bind(FCurYapKod.trimmed().isEmpty() ? QVariant() : QVariant(FCurYapKod));
  }
  if (with_correction_date) {
    column(u", DUZELTMETARIHI");
    add(today_.second);
  }
  if (with_cost_kind) {
    column(u", STHAR_BGTIP");
    // The letter depends on the direction, which is why the direction has a bit of its own in the
    // shape.
    add(issue ? u"'V'" : u"'U'");
  }
  if (build) {
    columns += u") VALUES (";
    columns += values;
    columns += u')';
  }
  const QString& text = build ? *movement_texts_.insert(shape, std::move(columns)) : *known;
  // One query object serves the movements of the engine and is set up to hand back the key of the
  // inserted row.
  if (!insert_q_) {
    insert_q_ = std::make_unique<TXQuery>();
    insert_q_->GetLastRecordId = true;
    insert_q_->SequenceName = "STHAR_SEQ";
  }
  insert_q_->ExecStatement(text, &params);
  insert_q_->FetchLastRecordId();
  last_insert_key_ = insert_q_->LastRecordId > 0 ? insert_q_->LastRecordId : 0;
  return last_insert_key_;
}

// Records what a movement would be, with the group's fields and the balance passed in, so a
// preview goes through the same decisions as a real run.
void TSayimMain::AddPreview(double balance, QChar direction, double quantity) {
  TSayimIslemePreview line;
  line.StokKodu = FCurStokKod;
  line.StokAdi = FCurStokAd;
  line.YapKod = FCurYapKod;
  line.DepoKodu = FCurDepo;
  line.ProjeKodu = FCurProje;
  line.SayimMiktari = FToplamMiktar;
  line.MevcutBakiye = balance;
  line.HareketTuru = direction;
  line.HareketMiktari = quantity;
  PreviewList.push_back(std::move(line));
}

void TSayimMain::InsertSayimFarki(QChar direction, double currency_price, double price, double quantity) {
  if (ForPreview) return AddPreview(stok_bakiye_, direction, quantity);
  const int key = InsertMovement(u'D', direction, quantity, price, currency_price, true);
  // The link needs the key of the movement, so it can only follow the insert.
  if (DetayliSayimSistemi) AddIslemBag(key, kLinkStock);
}

void TSayimMain::InsertBakiyeTers(double price, double currency_price) {
  // Cleared first, so that a group with a zero balance does not leave the movement of an earlier
  // group in this field.
  FLastFarkStharId = 0;
  if (stok_bakiye_ == 0) return;
  // The movement works against the balance: 10 in the book is issued as 10, while -4 is received
  // as 4.
  const QChar direction = stok_bakiye_ <= 0 ? u'G' : u'C';
  if (ForPreview) {
    if (GetObjTip() == StokSayim) AddPreview(std::abs(stok_bakiye_), direction, std::abs(stok_bakiye_));
    return;
  }
  FLastFarkStharId = InsertMovement(u'B', direction, std::abs(stok_bakiye_), price, currency_price, true);
  if (DetayliSayimSistemi) AddIslemBag(FLastFarkStharId, kLinkStock);
  // Direction 0 stands for the rows that belong to the reversal, 1 in InsertSayimGiris for those
  // of the counted entry.
  LinkCellRows(FLastFarkStharId, 0);
}

void TSayimMain::InsertSayimGiris(double currency_price, double price) {
  FLastSymFarkStharId = 0;
  if (ForPreview) {
    if (GetObjTip() == StokSayim) {
      AddPreview(std::abs(stok_bakiye_), u'G', FToplamMiktar);
      // Taken after the line was appended, so it is the position of that line in PreviewList.
      FLastSayimFarkPreview = static_cast<int>(PreviewList.size()) - 1;
    }
    return;
  }
  // The counted quantity always enters as a receipt, and this movement carries no correction date.
  FLastSymFarkStharId = InsertMovement(u'R', u'G', FToplamMiktar, price, currency_price, false);
  if (DetayliSayimSistemi) AddIslemBag(FLastSymFarkStharId, kLinkStock);
  LinkCellRows(FLastSymFarkStharId, 1);
}

void TSayimMain::AddDepharId(const QString& stock, const QString& variant, int key, int direction,
                             int warehouse) {
  // The key joins the four parts with a separator: stock A1 without a variant in warehouse 3,
  // direction 0, gives A1&&3&0. LinkCellRows builds it the same way, and the two have to stay
  // alike to find each other.
  const QString id =
      stock + '&' + variant + '&' + QString::number(warehouse) + '&' + QString::number(direction);
  auto [found, inserted] = dephar_ids_.try_emplace(id);
  // A key of 0 is kept only as the first entry of its group; later ones are dropped.
  if (inserted || key != 0) found->second.push_back(key);
}

// Writes the key of the stock movement into the cell rows that were registered for the current
// group through AddDepharId. A group without such rows is left alone.
void TSayimMain::LinkCellRows(int stock_key, int direction) {
  const QString id =
      FCurStokKod + '&' + FCurYapKod + '&' + QString::number(FCurDepo) + '&' + QString::number(direction);
  const auto found = dephar_ids_.find(id);
  if (found == dephar_ids_.end()) return;
  TXQuery update;
  for (const int cell_key : found->second)
    update.Execute("UPDATE DEPHAR SET STHARINC =" + QString::number(stock_key) +
                   " WHERE INCKEY =" + QString::number(cell_key));
}

void TSayimMain::AddIslemBag(int key, int kind) {
  // The head of the insert, the run, the recorder and the moment of a second are written once; the links
  // wait in the text of their insert.
  if (link_recorder_.isEmpty()) {
    link_recorder_ = SQLQuotedStr(Session().Kavrel_User_Name);
    link_run_ = QString::number(SayimIslemId);
  }
  const TDateTime now = Now();
  // A date value counts days, so times 86400 it counts seconds; half a day is 43200. Links made
  // within one second share their stamp, which also closes the row's bracket.
  if (const auto second = static_cast<qint64>(std::floor(now * 86400)); second != link_second_) {
    link_second_ = second;
    link_stamp_ = QStringLiteral(", ") + link_recorder_ + QStringLiteral(", ") + SqlDateTime(now).Quoted() +
                  QChar(u')');
  }
  if (pending_links_.isEmpty()) {
    // Room for a full batch is reserved at once, so the text does not have to grow link by link.
    pending_links_.reserve(kLinksAtOnce * (40 + link_stamp_.size()));
    pending_links_ +=
        u"INSERT INTO TBLSAYIMISLEMHAREKETBAG (SAYIMISLEM_ID, REF_TIP, REF_INCKEYNO, KAYITYAPANKUL, "
        u"KAYITTARIHI) VALUES (";
  } else {
    pending_links_ += u", (";
  }
  pending_links_ += link_run_;
  pending_links_ += u", ";
  pending_links_ += QString::number(kind);
  pending_links_ += u", ";
  pending_links_ += QString::number(key);
  pending_links_ += link_stamp_;
  // Oracle takes one row to a VALUES list.
  if (IsOracle() || ++pending_link_count_ >= kLinksAtOnce) FlushLinks();
}

// Writes the waiting links and empties the text. A batch that is not full stays in memory until
// this is called, so whoever adds links has to flush after the last one.
void TSayimMain::FlushLinks() {
  if (pending_links_.isEmpty()) return;
  TXQuery insert;
  insert.SetLog(true);
  insert.Execute(pending_links_);
  pending_links_.clear();
  pending_link_count_ = 0;
}

// Marks the count lines covered by this run with its id. The restrictions are applied again here,
// so that lines outside them keep the id they had.
void TSayimMain::UpdateSonIslenmeIslemId() {
  const QString table = GetSayimTableName();
  const bool cell = GetObjTip() == DepoSayim;
  QString joins;
  // The cell count finds warehouse and cell group only through DEPMAS, so that table is joined
  // when one of the two is restricted.
  if (cell && !(Kst_DepoKodu + Kst_HucreGrupKodu).isEmpty())
    joins += " INNER JOIN DEPMAS  " + NoLockHint() + "   ON SYM.HUCREKODU = DEPMAS.HUCREKODU \n";
  if (!Kst_UrunGrubu.isEmpty()) joins += UrunGrubuJoin("SYM") + '\n';
  if (StockCardRestricted())
    joins += " INNER JOIN STSABIT SBT" + NoLockHint() + "   ON SBT.STOK_KODU = SYM.STOK_KODU \n";
  // Without a join every condition is on the count's own lines, which are then updated where they stand
  // instead of being looked up again by their numbers.
  const QString own = joins.isEmpty() ? QString() : QStringLiteral("SYM.");
  const QString restrictions = RestrictionLines(
      own + "STOK_KODU", cell ? "DEPMAS.DEPO_KODU" : own + "DEPO_KODU", cell ? own + "HUCREKODU" : "",
      cell ? "DEPMAS.HUCREGRKOD" : "", own + GetProjeKoduFieldName());
  // Takes lines with a quantity above -1, so a line counted as 0 is marked as well.
  const QString lines = " WHERE\n " + own + "SAYIM_KODU = " + SQLQuotedStr(SayimKodu) + "\n AND " + own +
                        GetSayimMiktarFieldName() + " > -1" + restrictions;
  const QString set =
      "UPDATE " + table + "\nSET\nSON_ISLENME_ISLEM_ID=" + QString::number(SayimIslemId) + '\n';
  TXQuery update;
  // With joins the lines are first picked by their INCKEYNO in an inner query, and the update then
  // works on the count table alone.
  if (joins.isEmpty())
    update.Execute(set + lines);
  else
    update.Execute(set + "WHERE INCKEYNO IN (\nSELECT SYM.INCKEYNO\nFROM " + table + " SYM\n" + joins +
                   lines + "\n)");
}

// Enters the time, the user and the record date on the run itself. DoStharSayim calls it last, so
// a run that failed on the way does not receive them here.
void TSayimMain::UpdateSayimIslem() {
  TXQuery update;
  update.SetLog(true);
  update.Execute("UPDATE SAYIMISLEM\nSET\nISLEME_TARIHI=" + DateTimeToSQLLiteral(true, Now()) +
                 "\n,ISLEYEN_KULLANICI=" + SQLQuotedStr(Session().Kavrel_User_Name) +
                 "\n,D_YEDEK1=" + DateToSQLLiteral(Session().Ent_Kayit_Tar()) +
                 "\nWHERE INCKEYNO=" + QString::number(SayimIslemId));
}

std::unique_ptr<TSayimMain> TSayimFactory::GetSayimObj() {
  // Module 4 gets the stock count; any other module gets the cell count.
  return GetSayimObj(Session().Kavrel_Modul == 4 ? 0 : 1);
}

std::unique_ptr<TSayimMain> TSayimFactory::GetSayimObj(int kind) {
  if (kind == 0) return std::make_unique<TStokSayim>();
  if (kind == 1) return std::make_unique<TDepoSayim>();
  // An unknown kind throws, so a caller does not have to expect a null engine.
  throw Exception("No count engine of kind " + QString::number(kind));
}
