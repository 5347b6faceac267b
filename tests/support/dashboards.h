#pragma once

#include "dashboards/designed/definitions.h"
#include "tests/support/company.h"

class HttpServer;

// The dashboards that users design, row by row:
//
//   AddCompanyDataSet(company, 1, "STOK_KODU, STOK_ADI FROM STOKLAR");
//   AddVisual(company, 15, 1, gtTablo, {{"BASLIK", "Stoklar"}});

// A data set of this id over a query on the company database, written without its SELECT.
Company& AddCompanyDataSet(Company& company, int id, const QString& query, const Cells& cells = {});
// A GET of the address.
Company& AddRestDataSet(Company& company, int id, const QString& url, const Cells& cells = {});
Company& AddVisual(Company& company, int id, int data_set, TGorselTipi kind, const Cells& cells = {});
// Attaches the visual to the form, with restrictions of SAHA, OPERATOR, KAYNAK and KISITDEGERI; answers the
// attachment's INCKEYNO.
int AttachVisual(Company& company, const QString& form, int visual,
                 const std::vector<std::array<QVariant, 4>>& restrictions = {});
// Visual 15, a pie of sales by region, over REST data set 7: the stand-in's /sales answering `status`, asked
// with an API key in a header and a header of its own.
void AddSalesByRegion(Company& company, HttpServer& server, int status = 200);
// A row whose INCKEYNO is given.
Company& InsertWithId(Company& company, const QString& table, int id, const Cells& cells);
