#pragma once

#include <QString>
#include <QStringList>
#include <tuple>

class TXQuery;

// The status that a kind of work-order check writes: 0 and 1 the production end, 2 the reservation.
constexpr int kStatusProductionEnd = 0;
constexpr int kStatusProductionEndUnchecked = 1;
constexpr int kStatusReservation = 2;

// Asks the database for the work order's status and writes it back; nothing for an empty work order.
void IsEmriStatusKontrol(const QString& document, const QString& work_order, const QString& a,
                         const QString& b, const QString& c, int kind, TXQuery* query = nullptr);
void IsEmriStatusYaz(const QString& document, const QString& work_order, const QString& status,
                     TXQuery* query, int kind);

// The key of a route: stock, variant and the one part that tells it apart.
QString RotaAnahtari(const QString& stock, const QString& variant, const QString& work_order, int alternative,
                     const QString& revision);
// What stands before the first "|#|", and all after it.
std::pair<QString, QString> AnahtarAyir(const QString& key);
// Three texts and a number of a key whose parts "#" and "|" separate.
std::tuple<QString, QString, QString, int> DortluAnahtarAyir(const QString& key);
// The literal of a code that may be empty, as SQLIsNull writes the empty value.
QString BosKodSQLDegeri(const QString& code);
// "(a, b)"; with `quoted` the items are literals, else each must be a number.
QString SQLInListesi(const QStringList& items, bool quoted);

// Prepares the session's temporary key table and inserts the items: texts, or with `numeric` numbers.
void TempTabloDoldur(const QStringList* items, TXQuery* query = nullptr, bool numeric = false);
void TempTabloSil(TXQuery* query);
// Deletes what a cancelled document (line) reserved for work orders.
void IsEmriRezervSil(const QString& document, int line, TXQuery* query = nullptr);
