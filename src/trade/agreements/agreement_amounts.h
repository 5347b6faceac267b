#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/base/date_time.h"

// How much of a sales agreement ("bağlantı") is still open, in local money. A date limit on or before
// 1 January 1900 is none; `all_branches` reads the tables of every branch.

// What a trade document tells the computation: the waybill lines that it converts itself do not count as
// delivered.
struct AgreementDocument {
  QString account;
  QChar kind;            // DocumentKind: '1' a sales invoice, '2' a purchase invoice
  QStringList waybills;  // the numbers of the waybills that it converts
};

// After the credits of the current-account movements that carry the agreement.
double BaglantiCariKalanTutar(int agreement, bool all_branches, TDateTime date_limit);

// After the agreement's delivered movements in the direction, and with `with_orders` its undelivered order
// lines too (those of waybill kind, or with `every_order_kind` of any kind), with its returns added back.
double BaglantiKalanTutar(QChar direction, int agreement, TDateTime date_limit, bool all_branches,
                          bool with_orders, const AgreementDocument* document = nullptr,
                          bool every_order_kind = false);

// An order line with what has been delivered of it.
struct TAcikSiparisKalemi {
  QString stock;
  QString order;
  int line = 0;
  double quantity = 0;  // without the free goods
  double free_quantity = 0;
  double delivered = 0;
  double delivered_free = 0;
  int key = 0;
  double gross_price = 0;
  QChar kind;
  double net_price = 0;
  int vat_rate = 0;
  int agreement = 0;
};

struct OrderLineFilter {
  QString order;      // empty: any
  QString stock;      // empty: any
  int agreement = 0;  // 0: any
  int line = -1;      // negative: any
};

// The order lines of the direction with their deliveries; none when there is none.
std::optional<std::vector<TAcikSiparisKalemi>> SiparisAcikKalemleri(const OrderLineFilter& filter,
                                                                    TDateTime date_limit, bool all_branches,
                                                                    QChar direction);

// " (" and the quoted numbers in order, and ")". Without numbers it holds one that no row has, so that a
// NOT IN over it excludes nothing.
QString NumaraListesiYap(QStringList numbers);
// The condition by which a document's own waybill lines are known: " Or Sthar_FtIrsIp <> ..."
QString FtIrsIpKosulu(QChar document_kind);
