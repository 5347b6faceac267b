/*
 * Builds the rows of a plant for an MRP run: stocks, recipes, suppliers, plan rows and orders.
 * AddTablePlant combines them into one small plant, and SetTablePlantOptions sets the run's dates
 * to fit it, so the dates in both must move together. TBLCARISTOK serves twice: AddMrpStock writes
 * a stock's own row without a supplier, AddSupplier a row that names one.
 */
#include "tests/support/mrp.h"

#include "platform/base/date_time.h"
#include "production/mrp/process_options.h"
#include "tests/support/movements.h"
#include "tests/support/stock_cards.h"

void AddMrpStock(Company& company, const QString& code, bool manufactured, double lead_days,
                 const Cells& planning) {
  AddStock(company, code);
  company.Insert("TBLESNSTMAS", {{"STOKKODU", code}, {"MAMULMU", manufactured ? "E" : "H"}});
  company.Insert("TBLCARISTOK", {{"STOK_KODU", code}, {"TEDARIK_SURESI", lead_days}, {"DAGITIM_ORANI", 0}},
                 planning);
}

void AddRecipeLine(Company& company, const QString& product, const QString& component, double quantity,
                   const Cells& cells) {
  company.Insert("TBLSTOKURM", {{"MAMUL_KODU", product}, {"HAM_KODU", component}, {"MIKTAR", quantity}},
                 cells);
}

void AddSupplier(Company& company, const QString& stock, const QString& supplier, double rate,
                 const Cells& cells) {
  // One supplier may deliver several stocks, so the account is made only when it is not there yet.
  if (company.Count("TBLCASABIT", "CARI_KOD = '" + supplier + "'") == 0) company.Account(supplier);
  company.Insert("TBLCARISTOK", {{"STOK_KODU", stock}, {"CARI_KOD", supplier}, {"DAGITIM_ORANI", rate}},
                 cells);
}

void AddPlanRow(Company& company, const QString& product, double quantity, const QString& date,
                const Cells& cells) {
  company.Insert("TBLMRPPLAN", {{"MAMUL_KODU", product}, {"MIKTAR", quantity}, {"TARIH", date}}, cells);
}

void AddPurchaseOrder(Company& company, const QString& stock, const QString& supplier, double quantity,
                      const QString& due) {
  // Each call writes the same FISNO, and `due` goes into both date columns.
  company.Insert("TBLSIPATRA", {{"SUBE_KODU", 1},
                                {"STOK_KODU", stock},
                                {"FISNO", "S00000000000001"},
                                {"STHAR_FTIRSIP", "7"},
                                {"STHAR_GCKOD", "G"},
                                {"STHAR_GCMIK", quantity},
                                {"STHAR_ACIKLAMA", supplier},
                                {"STHAR_TARIH", due},
                                {"STHAR_TESTAR", due}});
}

void AddPlannedConfiguration(Company& company, const QString& product, const QString& order) {
  AddPlanRow(company, product, 10, "2027-03-15", {{"SIPNO", order}, {"SIPKONT", 1}});
  // BELGE_NO and BELGE_KONT repeat the plan row's SIPNO and SIPKONT, which ties the two together.
  // The configuration below is inserted without an id while this row names 1, so it has to be the
  // company's first.
  company.Insert("TBLCONFIGBELGELIST",
                 {{"BELGE_NO", order}, {"BELGE_KONT", 1}, {"BELGE_TIPI", "6"}, {"CONFIGMAS_ID", 1}});
  company.Insert("TBLCONFIGMAS", {{"BAZ_MAMUL_KODU", product}});
}

void AddTablePlant(Company& company) {
  company.ProgramParameter("MRP", "RECETE_ESKI", "E");
  AddWarehouse(company, 1);
  // With stock and orders taken off, the quantities work out level by level. Of 10 MASA-01
  // planned, 5 are in stock and 5 are to be made. These need 20 AYAK, which 12 in stock and 8 on
  // order just cover, and 5 TABLA, of which 2 are there. The 3 missing need 6 LEVHA, 3 more than
  // the stock and below the minimum order of 20.
  AddMrpStock(company, "MASA-01", true, 2);
  AddMrpStock(company, "TABLA", true, 3);
  AddMrpStock(company, "AYAK", false);
  AddMrpStock(company, "LEVHA", false);
  AddRecipeLine(company, "MASA-01", "AYAK", 4);
  AddRecipeLine(company, "MASA-01", "TABLA", 1);
  AddRecipeLine(company, "TABLA", "LEVHA", 2);
  AddSupplier(company, "AYAK", "TED-01", 100,
              {{"LOT_SIZE", 25}, {"SIPARIS_POLITIKA", "S"}, {"NAKLIYE_SURESI", 1}, {"TEDARIK_SURESI", 7}});
  AddSupplier(company, "LEVHA", "TED-02", 100,
              {{"MINSIPARISMIKTARI", 20}, {"SIPARIS_POLITIKA", "K"}, {"TEDARIK_SURESI", 5}});
  // The fixed date lies before the run's first day, 1 March 2027; the default of today would
  // change with the day of the test.
  for (const auto& [stock, quantity] : {std::pair{"MASA-01", 5}, {"AYAK", 12}, {"TABLA", 2}, {"LEVHA", 3}})
    AddReceipt(company, stock, 1, quantity, {{"STHAR_TARIH", "2027-02-20"}});
  AddPurchaseOrder(company, "AYAK", "TED-01", 8, "2027-03-03");
  AddPlanRow(company, "MASA-01", 10, "2027-03-15");
}

void SetTablePlantOptions(TMRPProcessOptions& options) {
  options.BasTar = EncodeDate(2027, 3, 1);
  options.Bittar = EncodeDate(2027, 3, 31);
  options.BakKont = true;
  options.SipKont = true;
  options.DetayliRapor = true;
}
