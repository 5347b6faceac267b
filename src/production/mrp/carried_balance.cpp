/*
 * Works out what is available to an item on a given day by adding up a stock figure and what open
 * documents bring in. The stock figure comes from the closing balance of an earlier planned line
 * where one is found, otherwise from the stock record. The two sources set different starting days
 * for the documents, so that nothing already in the closing balance is counted twice. Initialize
 * must run first, since the order and stock engines are used without a null check.
 */
#include "production/mrp/carried_balance.h"

#include <QDate>

#include "production/mrp/order_balances.h"
#include "production/mrp/stock_planning.h"

namespace {

TDateTime FirstOfThisYear() { return EncodeDate(QDate::currentDate().year(), 1, 1); }

}  // namespace

void TBakiyeEngine::Initialize(const TMrpIndex* index, const TMrpTree* lines, TSipEngine* orders,
                               TStokCariEngine* stocks) {
  index_ = index;
  lines_ = lines;
  orders_ = orders;
  stocks_ = stocks;
}

// The caller must have positioned the stock engine on a record, because CurrentStok is
// dereferenced here. The sum is kept in DEPBAK, so later calls for that record return it without
// querying again.
double TBakiyeEngine::StockOnHand(const QString& code, const QString& variant, bool with_companies) {
  TStokMas* record = stocks_->CurrentStok();
  if (record->DEPBAK == kBalanceNotRead) {
    TMrpBalanceRequest request{.stock = code,
                               .variant = variant,
                               .balance_table = true,
                               .branch_based = 1,
                               .invoice_parameters = FaturaParametreOkumaTipi,
                               .plant = PlantCode};
    record->DEPBAK = MrpStokBakiyesi(request);
    if (with_companies)
      for (const QString& company : SeciliSirketListesi)
        if (!company.trimmed().isEmpty()) {
          request.company = company.trimmed();
          record->DEPBAK += MrpStokBakiyesi(request);
        }
  }
  return record->DEPBAK;
}

void TBakiyeEngine::BelgeBakiyeGetir(const QString& code, const QString& variant, TDateTime from,
                                     TDateTime to, double& orders, double& work_orders, double& requests) {
  orders = work_orders = requests = 0;
  // The outputs are already zero here, so with all three switches off the caller gets zeros and no
  // search is made.
  if (!Sipariskontrol && !IsEmriKontrol && !TalepKontrol) return;
  orders_->FindIt(code, variant, from, to > 0 ? to : Today(), BaslangicTarihi, IsEmriKontrol, Sipariskontrol,
                  IsEmriNo_1, IsEmriNo_2, IsEmriHariciNo_1, IsEmriHariciNo_2, TalepKontrol, PlantCode);
  orders = orders_->SipMiktar();
  work_orders = orders_->IsemMiktar();
  requests = orders_->TalepMiktar();
}

void TBakiyeEngine::DevirBakiyeGetir(double& stock, double& orders, double& work_orders, double& requests,
                                     TDateTime day, const QString& code, const QString& variant,
                                     bool plan_balance_check) {
  const QString own_variant = FamilySupport ? QString() : variant;
  stock = 0;
  // A start date counts only when it lies in an earlier year; one in March of this year still
  // gives 1 January.
  TDateTime from = BaslangicTarihi > 0 && ToQDate(BaslangicTarihi).year() < QDate::currentDate().year()
                       ? BaslangicTarihi
                       : FirstOfThisYear();
  bool carried = false;
  if (index_ && !index_->IsEmpty()) {
    const int position = index_->FindLessOrEqual(TMrpIndex::MakeIndexKey(code, own_variant, day - 1));
    if (position >= 0 && position < int(lines_->List().size())) {
      const TMRP& line = *lines_->List()[position];
      // The nearest smaller key can belong to another item, so the code is compared before the
      // line's balance is taken.
      if (line.RPKod.toUpper() == code.toUpper() && line.RPTarih < day) {
        stock = line.BugunBakiye;
        // With a line on the 10th and a need on the 15th, documents are read from the 11th.
        from = line.RPTarih + 1;
        carried = true;
      }
    }
  }
  if (!carried) {
    // When the switch for this level is off, stock stays 0 and only the documents count.
    const bool read =
        (IlkSeviye && plan_balance_check) || (IlkSeviye && MamulKontrol) || (!IlkSeviye && BakiyeKontrol);
    if (read) {
      stocks_->FindIt(code, variant);
      if (stocks_->CurrentStok()) stock = StockOnHand(code, own_variant, true);
    }
  }
  BelgeBakiyeGetir(code, variant, from, day, orders, work_orders, requests);
}

// Ignores the planned lines and the level switches, and leaves the last parameter unused.
double TBakiyeEngine::DevirBakiyeGetir(const QString& code, const QString& variant, TDateTime day, bool) {
  double stock = 0;
  stocks_->FindIt(code, variant);
  if (stocks_->CurrentStok()) stock = StockOnHand(code, variant, true);
  double orders = 0, work_orders = 0, requests = 0;
  BelgeBakiyeGetir(code, variant, FirstOfThisYear(), day, orders, work_orders, requests);
  return stock + orders + work_orders + requests;
}
