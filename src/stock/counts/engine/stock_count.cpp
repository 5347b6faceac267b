#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"
#include "stock/counts/engine/count_engine.h"

namespace {
constexpr int kCountingStock = 961;
}

void TStokSayim::PrepareSayimQ() {
  const bool variants = GV().EsnekYapVarMi;
  // Only the columns that a group reads; the warehouse's reference code (at most one row, by its key) only
  // where references are in use.
  const bool references = GV().RefKullanim;
  QString sql = " SELECT SAYIM.STOK_KODU,SAYIM.DEPO_KODU, SAYIM.S_YEDEK1, SAYIM.SAYIM_FISNO";
  if (references) sql += ", " + SQLIsNull("STOKDP.S_YEDEK1", ftString) + " REFKOD";
  sql += "\n , SAYIM.MIKTAR ";
  if (variants) sql += "\n ,SAYIM.YAPKOD ";
  // The stock's name is shown by the preview only.
  if (ForPreview) sql += "\n,SBT.STOK_ADI";
  sql += " FROM SAYIM" + NoLockHint();
  if (!Kst_UrunGrubu.isEmpty()) sql += '\n' + UrunGrubuJoin("SAYIM");
  // Only the lines of visible cards count. Without a restriction on the card or the preview's stock name the
  // lines are read alone and each stock is checked against the cards that the run reads anyway.
  checks_cards_ = !ForPreview && !StockCardRestricted();
  if (!checks_cards_)
    sql += "\n INNER JOIN STSABIT SBT" + NoLockHint() + "   ON SBT.STOK_KODU = SAYIM.STOK_KODU ";
  if (references)
    sql += "\nLEFT OUTER JOIN STOKDP " + NoLockHint() + " ON SAYIM.DEPO_KODU = STOKDP.DEPO_KODU";
  sql += " WHERE";
  sql += "\nSAYIM.SUBE_KODU = " + QString::number(GV().Kavrel_Sube());
  if (DetayliSayimSistemi) {
    sql += "\n AND SAYIM_KODU=" + SQLQuotedStr(SayimKodu) + "\nAND SAYIM.MIKTAR > -1";
    sql += RestrictionLines("SAYIM.STOK_KODU", "SAYIM.DEPO_KODU", {}, {}, "SAYIM.S_YEDEK1");
  } else {
    sql += "\nAND SAYIM.TARIH = " + DateToSQLLiteral(SayimTarihi);
    if (!CariKodu.isEmpty()) sql += "\nAND SAYIM.CARI_KODU = " + SQLQuotedStr(CariKodu);
    if (AltDepoKodu > 0) sql += "\nAND SAYIM.DEPO_KODU >= " + QString::number(AltDepoKodu);
    if (UstDepoKodu > 0) sql += "\nAND SAYIM.DEPO_KODU <= " + QString::number(UstDepoKodu);
  }
  // Ordered by exactly the group's key, so that lines of other dates or units never split a group.
  sql += "\nORDER BY sayim.STOK_KODU,sayim.DEPO_KODU";
  if (variants) sql += " ,SAYIM.YAPKOD ";
  sql += ",SAYIM.S_YEDEK1";
  SayimQ().RecSQL(sql);
  const TXQuery& rows = SayimQ();
  fields_.reset();
  if (rows.IsEmpty()) return;
  fields_ = Fields{&rows["STOK_KODU"],
                   ForPreview ? &rows["STOK_ADI"] : nullptr,
                   &rows["DEPO_KODU"],
                   &rows["S_YEDEK1"],
                   &rows["SAYIM_FISNO"],
                   &rows["MIKTAR"],
                   variants ? &rows["YAPKOD"] : nullptr,
                   references ? &rows["REFKOD"] : nullptr};
}

void TStokSayim::DoBeforeOpen() {
  FCurStokKod.clear();
  FCurStokAd.clear();
  FCurYapKod.clear();
  FCurDepo = 0;
  FCurCv = 0;
  FCurRef.clear();
  FCurProje.clear();
  FCurFisNo.clear();
  FFiat = 0;
  FFiatStokKod.clear();
  FCurSayimMiktari = 0;
}

bool TStokSayim::TakesCurrentRecord() {
  // The row's stock code is read once for all that the row is asked.
  row_stock_ = fields_->stock->AsString();
  return !checks_cards_ || VisibleCard(row_stock_);
}

bool TStokSayim::IsYeniGrup() const {
  const Fields& row = *fields_;
  if (row_stock_ != FCurStokKod) return true;
  if (row.warehouse->AsInteger() != FCurDepo) return true;
  // Variant and project codes are one group as the database compares them, as the group's balance is read.
  if (DBCompareStr(row.project->AsString(), FCurProje) != 0) return true;
  return row.variant && DBCompareStr(row.variant->AsString(), FCurYapKod) != 0;
}

void TStokSayim::DoForCurrentRecord() {
  if (OnSayimSatir) OnSayimSatir(GetMessageText(kCountingStock) + row_stock_);
  // Closing the group before changes none of its key, so the row's test holds for taking it in too.
  new_group_ = IsYeniGrup();
  if (new_group_ && !FCurStokKod.isEmpty()) DoSayimFarki();
}

void TStokSayim::SetSayimFields() {
  const Fields& row = *fields_;
  if (new_group_) {
    FLastFarkStharId = 0;
    FLastSymFarkStharId = 0;
    FLastSayimFarkPreview = -1;
    FToplamMiktar = 0;
    FCurStokKod = row_stock_;
    FCurStokAd = row.name ? row.name->AsString() : QString();
    FCurDepo = row.warehouse->AsInteger();
    FCurCv = 0;
    FCurProje = row.project->AsString();
    FCurFisNo = row.receipt_no->AsString();
    if (DetayliSayimSistemi) FCurSayimMiktari = row.quantity->AsFloat();
    FCurYapKod = row.variant ? row.variant->AsString() : QString();
    FCurRef = row.reference ? row.reference->AsString() : QString();
  }
  FToplamMiktar += row.quantity->AsFloat();
}
