#pragma once

#include <QString>
#include <QStringList>

class TXQuery;

// The branches and warehouses that one plant of one company is restricted to.
class TMRPSubeDepoParams {
 public:
  const QStringList& DepoList() const { return depots_; }
  const QStringList& SubeList() const { return branches_; }
  // Empty for an empty list, else "prefix IN ( codes )". A code that is no number is refused.
  QString DepoListSQL(const QString& prefix) const;
  QString SubeListSQL(const QString& prefix) const;

 private:
  friend class TMRPCacheData;
  QStringList depots_;
  QStringList branches_;
};

// What the company says of its plants, read once: whether MRP runs by plant (URMSUBEDEPO names a plant other
// than "00000"), and each plant's restrictions. Kept per company database for the life of the process.
class TMRPCacheData {
 public:
  static bool IsMultiPlantMRPActive();
  // An empty company is the session's.
  static const TMRPSubeDepoParams& FindIt(const QString& company, const QString& plant);
};

// Whether a run of the plant is restricted to it.
bool IsPlantFilterActive(const QString& plant);
// " " without the filter; else " WHERE " (or " AND ") and alias.FIELD = 'plant'. FIELD is FABRIKA_KODU when
// none is given.
QString PlantFilterSQL(const QString& plant, const QString& alias = {}, const QString& field = {},
                       bool as_where = true);
// The session name of the order-balancing records of a plant.
QString MrpSessionName(const QString& plant);
// Sets the query to count the warehouse and the branch restrictions of the plant.
void PlantRestrictionCountSQL(const QString& plant, TXQuery& query);
