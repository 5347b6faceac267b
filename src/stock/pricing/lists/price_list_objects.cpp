#include "stock/pricing/lists/price_list_objects.h"

#include "core/baselib/sql_dialect.h"
#include "database/dataset/xquery.h"

namespace {

// 1 January 1900; an end date up to it is none.
constexpr TDateTime kEmptyDate = 2.0;

QString StockColumn(bool features) { return features ? "STOK_KODU" : "STOKKODU"; }

}  // namespace

QString PriceListFilterTable() { return IsMsSQL() ? "#TMPSTOKFIYATLISTFILTER" : "TMPSTOKFIYATLISTFILTER"; }

void TFiyatListItem::SetFiyat(int index, double value) {
  double& price = fFiyat.at(index - 1);
  if (price == value) return;
  price = value;
  fisChanged = true;
}

void TFiyatlistInfo::initinfo(const QString& code) {
  const TXQuery header("SELECT * FROM TBLFIYATLISTINFO WHERE FLISTKOD = $0", code);
  if (!header.Found()) return;
  fKod = code;
  fAciklama = header["FLISTACIKLMA"].AsString();
  fBastar = header["BASTAR"].AsDateTime();
  fBittar = header["BITTAR"].AsDateTime();
  fdovtip = header["FIYATDOVIZTIPI"].AsInteger();
  fFiyatGrup = header["FIYATGRUBU"].AsString();
}

TFiyatList::TFiyatList(bool OzellikFiyat)
    : fflag({flgEdit}),
      fFiyatTableName(OzellikFiyat ? "TBLESNOZFIY" : "STOKFIAT"),
      fFiyatViewName(OzellikFiyat ? "ESNOZFIYEKR" : "STOKFIAT"),
      fOzellikFiyat(OzellikFiyat) {
  if (OzellikFiyat) fFiyatlistinfo = std::make_unique<TFiyatlistInfo>();
}

TFiyatList::~TFiyatList() = default;

QString TFiyatList::GetListeKodu() const { return fFiyatlistinfo ? fFiyatlistinfo->fKod : fListKod; }

void TFiyatList::SetListeKodu(const QString& code) {
  if (!fFiyatlistinfo) {
    fListKod = code;
    return;
  }
  fFiyatlistinfo->initinfo(code);
}

QString TFiyatList::GetListKodAciklama() const {
  return fFiyatlistinfo ? fFiyatlistinfo->fAciklama : fListKodAciklama;
}

void TFiyatList::SetListKodAciklama(const QString& text) {
  if (fFiyatlistinfo)
    fFiyatlistinfo->fAciklama = text;
  else
    fListKodAciklama = text;
}

QString TFiyatList::GetFiyatListesiAck() const {
  const TXQuery header("SELECT FLISTACIKLMA FROM FIYATLISTINFO WHERE FLISTKOD = $0", GetListeKodu());
  return header.Found() ? header.Field(0).AsString() : QString();
}

QString TFiyatList::GetUniqName() const {
  if (fOzellikFiyat) return GetListeKodu() + "\r\n" + GetListKodAciklama();
  return fFiyatGrup + "\r\n" + ToQDate(fBastar).toString("dd.MM.yyyy");
}

QString TFiyatList::ListCondition() const {
  QString sql = FormatSQL(" WHERE BASTAR = $0 AND A_S = $1 AND FIYATDOVIZTIPI = #2", SqlDate(fBastar),
                          fA_STip, fDovizTipi);
  sql += fFiyatGrup.isEmpty() ? QString(" AND FIYATGRUBU IS NULL")
                              : FormatSQL(" AND FIYATGRUBU = $0", fFiyatGrup);
  if (fOzellikFiyat) sql += FormatSQL(" AND FIYATLISTKOD = $0", GetListeKodu());
  return sql + " AND " + StockColumn(fOzellikFiyat) + " IN (SELECT STOK_KODU FROM " + PriceListFilterTable() +
         ")";
}

void TFiyatList::Fill(TFiyatListItem& item, const TDataSet& row) const {
  item.finckeyno = row["INCKEYNO"].AsInteger();
  for (int i = 0; i < 4; ++i) item.fFiyat[i] = row["FIYAT" + QString::number(i + 1)].AsFloat();
}

void TFiyatList::StokListesiGetir() {
  fStokList.clear();
  for (const auto& row :
       TXQuery(TXQuery::SQLWithNoLock("SELECT * FROM " + fFiyatViewName + ListCondition()))) {
    auto item = std::make_unique<TFiyatListItem>();
    if (fOzellikFiyat) {
      item->fStokKodu = row["STOK_KODU"].AsString();
      item->fstokAdi = row["CLC_STOK_ADI"].AsString();
      item->fOzmasKod = row["OZMASKOD"].AsString();
      item->fOzMasAcik = row["CLC_OZACIK"].AsString();
      item->fOzDegerKod = row["OZTRADEGKOD"].AsString();
      item->fOzDegerAcik = row["CLC_DEGERACIK"].AsString();
    } else {
      item->fStokKodu = row["STOKKODU"].AsString();
    }
    Fill(*item, row);
    AddStokListItem(std::move(item), false);
  }
}

QString TFiyatList::LineSql(const TFiyatListItem& item) const {
  QString sql = "SELECT * FROM " + fFiyatViewName + ListCondition() +
                FormatSQL(" AND " + StockColumn(fOzellikFiyat) + " = $0", item.fStokKodu);
  if (fOzellikFiyat)
    sql += FormatSQL(" AND OZMASKOD = $0", item.fOzmasKod) +
           (item.fOzDegerKod.isEmpty() ? QString(" AND OZTRADEGKOD IS NULL")
                                       : FormatSQL(" AND OZTRADEGKOD = $0", item.fOzDegerKod));
  return TXQuery::SQLWithNoLock(sql);
}

int TFiyatList::StoredKey(const TFiyatListItem& item) const {
  const TXQuery stored(LineSql(item));
  return stored.Found() ? stored["INCKEYNO"].AsInteger() : -1;
}

bool TFiyatList::AddStokListItem(std::unique_ptr<TFiyatListItem> item, bool refresh) {
  if (refresh) {
    const TXQuery stored(LineSql(*item));
    if (stored.Found()) Fill(*item, stored);
  }
  const QString name = item->GetUniqName();
  if (fStokList.contains(name)) return false;
  fStokList.emplace(name, std::move(item));
  return true;
}

TFiyatListItem* TFiyatList::Find(const QString& name) const {
  const auto found = fStokList.find(name);
  return found == fStokList.end() ? nullptr : found->second.get();
}

void TFiyatList::FiyatGuncelle(int index, TislemTip kind, double value) {
  for (const auto& [name, item] : fStokList) {
    const double old = item->GetFiyat(index);
    item->SetFiyat(index, kind == isCarpim ? value * old : kind == isToplam ? value + old : value);
  }
}

std::unique_ptr<TFiyatList> TFiyatList::Clone(bool reset) const {
  auto copy = std::make_unique<TFiyatList>(fOzellikFiyat);
  copy->fBastar = fBastar;
  copy->fFiyatGrup = fFiyatGrup;
  copy->fDovizTipi = fDovizTipi;
  copy->fA_STip = fA_STip;
  copy->SetListeKodu(GetListeKodu());
  copy->SetListKodAciklama(GetListKodAciklama());
  for (const auto& [name, item] : fStokList) {
    auto line = std::make_unique<TFiyatListItem>(*item);
    line->finckeyno = -1;
    line->fisChanged = !reset;
    if (reset) line->fFiyat = {};
    copy->fStokList.emplace(name, std::move(line));
  }
  copy->fflag = TFiyatListFlags({flgChanged});
  return copy;
}

void TFiyatList::Kaydet() {
  TXQuery table;
  table.RightChecking = false;
  for (const auto& [name, item] : fStokList) {
    if (!item->fisChanged) continue;
    if (item->finckeyno < 1) {
      table.SetSQL("SELECT * FROM " + fFiyatTableName + " WHERE 1 = 0");
      table.SetTable(fFiyatTableName, {"INCKEYNO"});
      table.Open();
      table.Insert();
      if (fOzellikFiyat) {
        table["OZMASKOD"] = item->fOzmasKod;
        table["OZTRADEGKOD"] = item->fOzDegerKod;
        table["STOK_KODU"] = item->fStokKodu;
        table["FIYATLISTKOD"] = GetListeKodu();
      } else {
        table["STOKKODU"] = item->fStokKodu;
      }
      table["A_S"] = fA_STip;
      table["BASTAR"] = fBastar;
      if (fBittar > kEmptyDate) table["BITTAR"] = fBittar;
      if (!fFiyatGrup.isEmpty()) table["FIYATGRUBU"] = fFiyatGrup;
      table["FIYATDOVIZTIPI"] = fDovizTipi;
    } else {
      table.SetSQL(FormatSQL("SELECT * FROM " + fFiyatTableName + " WHERE INCKEYNO = #0", item->finckeyno));
      table.SetTable(fFiyatTableName, {"INCKEYNO"});
      table.Open();
      if (!table.Found()) continue;
      table.Edit();
    }
    for (int i = 0; i < 4; ++i)
      if (item->fFiyat[i] != 0) table["FIYAT" + QString::number(i + 1)] = item->fFiyat[i];
    table.Post();
  }
  // Only a save that went through leaves nothing to save; after a failure the edits are still there.
  fflag -= flgChanged;
}
