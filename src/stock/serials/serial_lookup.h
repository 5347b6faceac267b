#pragma once

#include <QHash>

#include "stock/serials/serial_list.h"

// One serial that is in stock, with what is left of it.
struct Rehber_Rec {
  QString SKod;
  QString SAcik;  // the second serial number
  double Miktar = 0;
  double YedMiktar = 0;
  QString SAciklama1;
  QString SAciklama2;
  double Sfiyat = 0;
  double Miktar2 = 0;
  QString SeriNo3;
  QString SeriNo4;
  QString Aciklama3;
  QString Aciklama4;
  TDateTime SKT = kNoExpiry;
  QString Barkod;
};

struct SerialLookupRequest {
  QString stock;
  QString prefix;
  QString variant;
  int warehouse = 0;  // 0: all
  QString cell;
  int key = 0;          // the line that is being entered
  int linked_key = -1;  // only the serials of this movement and of the line
  // What the document has already taken; it is no longer on offer.
  SerialList taken;
  // What the line's stored serials give back, by SerialLookupKey.
  QHash<QString, double> starting;
  bool correcting = false;  // only the line's own serials
  bool summing = false;     // with a linked movement: its serials and the line's, of whatever stock
  QString search;
  TDateTime date = kNoDate;
  bool up_to_date = false;  // later movements do not count
};

QString SerialLookupKey(const QString& serial, const QString& second_serial);

// The serials that the user marked, whichever button closed the lookup; none when none is in stock.
std::vector<Rehber_Rec> SeriRehberiAc(const SerialLookupRequest& request);

// The rows of that lookup. The condition and the order are SQL on SERITRA.
std::vector<Rehber_Rec> SeriRehberDoldur(const SerialLookupRequest& request, const QString& condition = {},
                                         const QString& order = {});
QString SerialLookupSql(const SerialLookupRequest& request, const QString& condition = {},
                        const QString& order = {});
