#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "platform/base/date_time.h"
#include "stock/valuation/voucher_list.h"

class TBaseARProvider;

// What the cost-of-goods-sold voucher is asked to post.
struct CostOfGoodsSoldRun {
  TDateTime first = 0;  // the empty date or earlier: no lower bound
  TDateTime last = 0;
  bool all_branches = false;  // every branch's movements in one voucher
  bool per_branch = false;    // a voucher for each branch
  bool by_project = false;
  int kinds = 2;           // 0 materials and goods, 1 products, 2 all
  int purchase_index = 0;  // the stock-side account among the twelve of a detail code
  int sales_index = 0;     // 0 the cost of sales (620/621) from the sales account, else the twelve from 1
  bool split_export = false;
  int export_index = 0;  // as sales_index, for export sales
  QString special_code;  // the special code 1 of the sales taken; empty for all
  QString stocks;        // the chosen stocks, a query of STOK_KODU
};

// The key of the voucher of the last date's month; with a branch, that branch's voucher.
QString CostOfGoodsSoldKey(TDateTime last, std::optional<int> branch = std::nullopt);

// The account of the sales side under the cost-of-sales rule: 620 for products (kind group M), 621 for the
// others, followed by the sales account from its fourth character.
QString CostOfSalesRule(const QString& sales_account, QChar kind_group);

// Moves the cost of the goods sold in the range, as the movements carry it, out of the stock accounts and
// into the cost-of-sales accounts, and that of sales returns back, through the provider. Answers the vouchers
// that were written; nothing when the user stops at a question. `status` hears what is being worked on.
// Raises on failure, after logging it.
std::vector<TEntFisKaydi> PostCostOfGoodsSold(const CostOfGoodsSoldRun& run, TBaseARProvider& provider,
                                              const std::function<void(const QString&)>& status);
