/*
 * Lays price lists out as columns over a common set of rows and writes edited prices back. The
 * constructor reads the offered headers, Refresh turns ticked offers into columns and loads their
 * prices, and OfferLines then pads the columns so that cells have a line to edit. Edits set
 * flgChanged on the list, which SaveAll goes by. shown_ holds bare pointers to lists owned by
 * offers_ or own_, so neither may drop a list that is shown. The filter table must be filled
 * before construction, since LoadOffers reads it at once and BuildRows later.
 */
#include "stock/pricing/lists/price_list_comparison.h"

#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/warning.h"
#include "database/dataset/xquery.h"

namespace {

namespace msg {
constexpr int kTooManyLists = -92805;
constexpr int kNotANumber = -93602;  // "%s" is not a number
}  // namespace msg

// Column 0 of a sheet is the stock, 2 and 3 the feature and its value; the lists begin at 4.
constexpr int kFirstListColumn = 4;

QString Text(const QVariant& cell) { return cell.isValid() ? cell.toString().trimmed() : QString(); }

}  // namespace

void FillPriceListFilter(const QString& stocks_sql) {
  const QString table = PriceListFilterTable();
  if (IsMsSQL()) {
    // The table can outlive a call, so it is made only when absent and emptied each time; the
    // other branch has no CREATE and needs it to exist already.
    ExecuteSQL("IF OBJECT_ID('tempdb.." + table + "') is null BEGIN  CREATE TABLE " + table +
               " (\tSTOK_KODU VARCHAR(35))END");
    ExecuteSQL("truncate  table " + table);
  } else {
    ExecuteSQL("DELETE FROM " + table);
  }
  ExecuteSQL("INSERT INTO " + table + " (STOK_KODU) " + stocks_sql);
}

PriceListComparison::PriceListComparison(const QString& restriction, int price_number, const QString& side,
                                         int currency, bool features)
    : price_number_(price_number), side_(side), features_(features) {
  // Both LoadOffers and BuildRows apply this text, to different tables, so the columns it names
  // must exist in each. `restriction` cannot be empty, because AND follows it directly.
  where_ = restriction + " AND  FIYATDOVIZTIPI=" + SQLQuotedStr(QString::number(currency));
  if (side != "H") where_ += " AND A_S=" + SQLQuotedStr(side);
  LoadOffers();
}

void PriceListComparison::LoadOffers() {
  const QString filter = PriceListFilterTable();
  // GROUP BY folds the matching rows into one per list: ten stocks under the same date, group,
  // currency and side give one offer. A list that prices none of the filter stocks is not offered.
  const QString sql =
      features_
          ? "SELECT  BASTAR,FIYATGRUBU,FIYATDOVIZTIPI,A_S,FLISTKOD,FLISTACIKLMA FROM  ESNOZFIYEKR "
            "INNER JOIN (SELECT FLISTKOD, FLISTACIKLMA FROM FIYATLISTINFO WHERE " +
                where_ +
                ") H ON H.FLISTKOD = ESNOZFIYEKR.FIYATLISTKOD WHERE STOK_KODU IN (SELECT STOK_KODU FROM " +
                filter + ") GROUP BY BASTAR,FIYATGRUBU,FIYATDOVIZTIPI,A_S,FLISTKOD,FLISTACIKLMA"
          : "SELECT  BASTAR,FIYATGRUBU,FIYATDOVIZTIPI,A_S FROM  STOKFIAT WHERE " + where_ +
                " AND STOKKODU IN (SELECT STOK_KODU FROM " + filter +
                ") GROUP BY BASTAR,FIYATGRUBU,FIYATDOVIZTIPI,A_S ORDER BY BASTAR,FIYATGRUBU";
  for (const auto& row : TXQuery(TXQuery::SQLWithNoLock(sql))) {
    auto list = std::make_unique<TFiyatList>(features_);
    list->fBastar = row["BASTAR"].AsDateTime();
    list->fFiyatGrup = row["FIYATGRUBU"].AsString();
    list->fDovizTipi = row["FIYATDOVIZTIPI"].AsInteger();
    list->fA_STip = row["A_S"].AsString();
    if (features_) {
      list->SetListeKodu(row["FLISTKOD"].AsString());
      list->SetListKodAciklama(row["FLISTACIKLMA"].AsString());
    }
    offers_.push_back({false, std::move(list)});
  }
}

int PriceListComparison::Show(TFiyatList& list) {
  for (int i = 0; i < ListCount(); ++i)
    if (shown_[i].list == &list) {
      shown_[i].visible = true;
      return i;
    }
  // Hidden columns count too, since shown_ never shrinks. With 256 held, one more list throws here
  // and shown_ stays as it was.
  if (ListCount() >= kMostLists) throw EKavrelWarning(GetMessageText(msg::kTooManyLists, kMostLists));
  shown_.push_back({&list, true});
  return ListCount() - 1;
}

void PriceListComparison::Refresh(bool after_import) {
  for (Offer& offer : offers_) {
    TFiyatList& list = *offer.list;
    // A list is shown under its unique name: an imported list of that name stands in its place.
    const QString name = list.GetUniqName();
    const auto shown =
        std::ranges::find_if(shown_, [&name](const Shown& item) { return item.list->GetUniqName() == name; });
    if (offer.checked && shown == shown_.end()) {
      list.StokListesiGetir();
      Show(list);
    } else if (offer.checked) {
      shown->visible = true;
    } else if (shown != shown_.end()) {
      // An import may hold the column of an unticked offer of the same name. Ticking that offer
      // keeps the column from being hidden and losing its changed flag.
      if (after_import) {
        offer.checked = true;
        shown->visible = true;
      } else {
        shown->visible = false;
        // SaveAll tests this flag and not visibility, so clearing it is what leaves a hidden list
        // out.
        shown->list->fflag -= flgChanged;
      }
    }
  }
  // rows_ is filled once, so a row number keeps its meaning for the life of the object.
  if (!started_) {
    started_ = true;
    BuildRows();
  }
  // Runs last, when both the rows and any new columns exist; a list just loaded may have no line
  // for some of the rows.
  for (const Row& row : rows_) OfferLines(row);
}

void PriceListComparison::BuildRows() {
  const QString filter = PriceListFilterTable();
  // The rows come from the price lines that meet where_, whatever is ticked. A stock priced in
  // three lists still gives one row, because the grouping leaves the list out.
  const QString sql =
      features_
          ? "SELECT  stok_kodu,OZMASKOD,OZTRADEGKOD,CLC_STOK_ADI,CLC_OZACIK,CLC_DEGERACIK FROM  ESNOZFIYEKR "
            "WHERE  " +
                where_ + " AND stok_kodu IN (SELECT STOK_KODU  from  " + filter +
                ") GROUP BY stok_kodu,OZMASKOD,OZTRADEGKOD,CLC_STOK_ADI,CLC_OZACIK,CLC_DEGERACIK order by "
                "stok_kodu,OZMASKOD,OZTRADEGKOD"
          : "SELECT STOKFIATEKR.STOKKODU,STOK_ADI FROM STOKFIATEKR inner  JOIN STSABIT ON "
            "STSABIT.stok_kodu = STOKFIATEKR.STOKKODU WHERE  " +
                where_ + " AND STOKFIATEKR.STOKKODU IN (SELECT STOK_KODU  from  " + filter +
                ") GROUP BY STOKFIATEKR.STOKKODU,STOK_ADI ORDER BY STOKFIATEKR.STOKKODU";
  for (const auto& found : TXQuery(TXQuery::SQLWithNoLock(sql))) {
    Row row;
    if (features_) {
      // Filled by position: the three codes come first and the three texts after, as Row declares
      // them.
      row = {found["STOK_KODU"].AsString(),   found["OZMASKOD"].AsString(),
             found["OZTRADEGKOD"].AsString(), found["CLC_STOK_ADI"].AsString(),
             found["CLC_OZACIK"].AsString(),  found["CLC_DEGERACIK"].AsString()};
    } else {
      row.stokkodu = found["STOKKODU"].AsString();
      row.stokAdi = found["STOK_ADI"].AsString();
    }
    rows_.push_back(row);
  }
}

void PriceListComparison::OfferLines(const Row& row) {
  for (const Shown& shown : shown_) {
    if (shown.list->Find(row.Key())) continue;
    auto line = std::make_unique<TFiyatListItem>();
    line->fStokKodu = row.stokkodu;
    line->fstokAdi = row.stokAdi;
    line->fOzmasKod = row.OzMasKod;
    line->fOzMasAcik = row.OzMasAcik;
    line->fOzDegerKod = row.OzDegerKod;
    line->fOzDegerAcik = row.OzDegerAcik;
    shown.list->AddStokListItem(std::move(line), false);
  }
}

// Null stands both for a position outside the grid and for a list without that row's line.
TFiyatListItem* PriceListComparison::LineOf(int row, int list) const {
  if (list < 0 || list >= ListCount() || row < 0 || row >= int(rows_.size())) return nullptr;
  return shown_[list].list->Find(rows_[row].Key());
}

QVariant PriceListComparison::Value(int row, int column) const {
  const Row& r = rows_.at(row);
  if (column < FixedColumns()) {
    if (!features_) return column == 0 ? r.stokkodu : r.stokAdi;
    const std::array<const QString*, 6> texts = {&r.stokkodu,  &r.stokAdi,    &r.OzMasKod,
                                                 &r.OzMasAcik, &r.OzDegerKod, &r.OzDegerAcik};
    return *texts[column];
  }
  // With features, column 8 is list 2 (8 - 6); without them it is list 6 (8 - 2). A column past
  // the last list also ends as 0.
  const TFiyatListItem* line = LineOf(row, column - FixedColumns());
  return line ? line->GetFiyat(price_number_) : 0.0;
}

void PriceListComparison::SetValue(int row, int column, const QVariant& value) {
  const int index = column - FixedColumns();
  if (index < 0 || index >= ListCount()) return;
  TFiyatList& list = *shown_[index].list;
  TFiyatListItem* line = LineOf(row, index);
  if (!line) {
    OfferLines(rows_.at(row));
    line = LineOf(row, index);
  }
  list.fflag += flgChanged;
  line->SetFiyat(price_number_, value.isValid() && !value.toString().isEmpty() ? value.toDouble() : 0);
}

void PriceListComparison::Save(int list) {
  TFiyatList& saved = *shown_.at(list).list;
  saved.Kaydet();
  saved.StokListesiGetir();
  // Rows that the fresh read does not bring back need their blank lines again.
  for (const Row& row : rows_) OfferLines(row);
}

bool PriceListComparison::SaveAll() {
  bool saved = false;
  for (int i = 0; i < ListCount(); ++i) {
    if (!shown_[i].list->fflag.Has(flgChanged)) continue;
    Save(i);
    saved = true;
  }
  return saved;
}

std::unique_ptr<TFiyatList> PriceListComparison::NewList() const {
  auto list = std::make_unique<TFiyatList>(features_);
  // Flagged from the start, so SaveAll writes an imported list even if no cell is edited
  // afterwards.
  list->fflag = TFiyatListFlags({flgChanged});
  list->fA_STip = side_;
  return list;
}

void PriceListComparison::Adopt(std::unique_ptr<TFiyatList> list) {
  const QString name = list->GetUniqName();
  // Growth of own_ moves the unique_ptrs and not the lists, so pointers already in shown_ stay
  // valid.
  TFiyatList& adopted = *own_.emplace_back(std::move(list));
  for (Shown& shown : shown_)
    if (shown.list->GetUniqName() == name) {
      // The column keeps its index; the list it showed stays with its owner but leaves the grid
      // and SaveAll. Two sheet columns with the same unique name therefore end as one column,
      // holding the later one.
      shown.list = &adopted;
      return;
    }
  Show(adopted);
}

void PriceListComparison::Copy(int list, const TFiyUstBilgi& header) {
  if (header.FiyatGrubu.isEmpty()) return;
  // The clone gets the target header before StoredKey is asked, so the keys sought are those of
  // the target and not of the source.
  std::unique_ptr<TFiyatList> copy = shown_.at(list).list->Clone(false);
  copy->SetListeKodu(header.FiyatListesi);
  copy->SetListKodAciklama(copy->GetFiyatListesiAck());
  copy->fFiyatGrup = header.FiyatGrubu;
  copy->fBastar = header.Bastar;
  copy->fBittar = header.Bittar;
  // A copy onto a list that is there changes that list's rows; only its missing stocks are added.
  for (const auto& [name, line] : copy->Lines()) line->finckeyno = copy->StoredKey(*line);
  // A copy is a column of its own, beside its source.
  Show(*own_.emplace_back(std::move(copy)));
  for (const Row& row : rows_) OfferLines(row);
}

void PriceListComparison::Import(const SheetRows& sheet, const std::function<TFiyUstBilgi()>& ask) {
  // Ticked lists must have their columns first, so that Adopt can put an import in place of one
  // with the same name.
  if (!started_) Refresh();
  if (sheet.empty()) return;
  const QVariantList& titles = sheet.front();
  for (int column = kFirstListColumn; column < int(titles.size()); ++column) {
    const QString title = Text(titles[column]);
    // "A12_Summer" gives A12, "A_1_B" gives A, and "Summer" or "_Summer" gives an empty code,
    // which leads to `ask`.
    const QString code = title.contains('_') ? title.left(title.indexOf('_')) : QString();
    std::unique_ptr<TFiyatList> list = NewList();
    TFiyatlistInfo header;
    if (!code.isEmpty()) header.initinfo(code);
    if (header.fKod.isEmpty()) {
      // A code without a header is asked for like a column without a code.
      const TFiyUstBilgi chosen = ask();
      if (chosen.FiyatListesi.isEmpty()) continue;
      header = {.fKod = chosen.FiyatListesi,
                .fFiyatGrup = chosen.FiyatGrubu,
                .fBastar = chosen.Bastar,
                .fBittar = chosen.Bittar,
                .fdovtip = chosen.Dovtip};
      list->SetListeKodu(header.fKod);
      header.fAciklama = list->GetFiyatListesiAck();
    }
    list->SetListeKodu(header.fKod);
    list->SetListKodAciklama(header.fAciklama);
    list->fFiyatGrup = header.fFiyatGrup;
    list->fBastar = header.fBastar;
    list->fBittar = header.fBittar;
    list->fDovizTipi = header.fdovtip;

    for (size_t r = 1; r < sheet.size(); ++r) {
      const QVariantList& cells = sheet[r];
      if (column >= int(cells.size()) || Text(cells[column]).isEmpty()) continue;
      auto line = std::make_unique<TFiyatListItem>();
      line->fStokKodu = Text(cells.value(0));
      const TXQuery stock(TXQuery::SQLWithNoLock("SELECT STOK_ADI from  STSABIT where STOK_KODU=$0"),
                          line->fStokKodu);
      line->fstokAdi = stock.Found() ? stock.Field(0).AsString() : QString();
      if (features_) {
        line->fOzMasAcik = Text(cells.value(2));
        line->fOzDegerAcik = Text(cells.value(3));
        // The sheet gives feature and value as descriptions, so their codes are looked up; the
        // search for the value's code needs the feature's code found here.
        line->fOzmasKod =
            TXQuery("SELECT OZKOD FROM ESNOZMAS WHERE OZACIK = $0", line->fOzMasAcik).Field(0).AsString();
        line->fOzDegerKod = TXQuery("SELECT DEGERKOD FROM ESNOZTRA WHERE OZKOD = $0 AND DEGERACIK = $1",
                                    line->fOzmasKod, line->fOzDegerAcik)
                                .Field(0)
                                .AsString();
      }
      line->finckeyno = list->StoredKey(*line);
      bool number = false;
      const double price = cells[column].toDouble(&number);
      // The throw discards the list being built, while columns adopted before it remain.
      if (!number) throw EKavrelWarning(GetMessageText(msg::kNotANumber, Text(cells[column])));
      line->SetFiyat(price_number_, price);
      line->fisChanged = true;
      list->AddStokListItem(std::move(line), false);
    }
    Adopt(std::move(list));
  }
  Refresh(true);
}
