#pragma once

#include <map>
#include <optional>

#include <QStringList>
#include <vector>

#include "controls/attachments/table_type.h"
#include "core/baselib/number_kinds.h"
#include "stock/serials/serial_list.h"
#include "trade/engine/document_header.h"
#include "trade/engine/extra_records.h"
#include "trade/totals/document_parameters.h"

class TGnlKalemler;
struct TGnlKalem;

// What the detail window shows of a stored document, without a widget: the columns of its line grid and
// their texts, and the figures of its status bar.

// The columns of the line grid, in their order.
enum DetailColumn {
  dcStokKodu,
  dcAdi,
  dcYapKod,
  dcYapAcik,
  dcCevDeg,  // the unit's name
  dcMiktar,
  dcMalFaz,
  dcBakiye,
  dcKdv,
  dcFiyat,
  dcIsk1,
  dcIsk2,
  dcIsk3,
  dcIsk4,
  dcIsk5,
  dcIsk6,
  dcDovF,
  dcDovTip,
  dcDovTutar,
  dcTutar,
  dcEk,
  dcSipNo,
  dcVadeGunu,
  dcVadeTar,
  dcDepoKo,
  dcKosul,
  dcTesTar,
  dcIsTesTar,
  dcEkalan2,
  dcMuhKodu,
  dcOtvAlFiy,
  dcRef,
  dcRefAdi,
  dcSatTev,
  dcSatTevPayPayda,
  dcGirDepoKo,
  kDetailColumnCount,
};

struct DetailColumnInfo {
  const char* name;  // the component name
  int title;         // the message of its title
  int module;
  bool right;  // numbers stand on the right
};
const DetailColumnInfo& DetailColumnOf(DetailColumn column);

// Serial numbers that a caller holds for the lines, by the decimal text of a line's Sira; a line without
// an entry has its serials read from its stored movement.
using DetailSerialLists = std::map<QString, SerialList>;

// The document as the window reads it.
struct DetailDocument {
  TAltFat kind = afSFat;
  const TUstBilgiler* header = nullptr;
  const TGnlFatEk* extra = nullptr;
  const PARAM* parameters = nullptr;
  TGnlKalemler* lines = nullptr;
  TKDSVal decimals{};
  // The stock balance of a line, where the window can ask for it.
  std::function<double(const TGnlKalem&)> balance;
  // What the engine tells of the document, where one holds it: its gross currency total, the fiscal-device
  // and exemption notes; and how it is printed, which a window with its print box must be given.
  std::optional<double> gross_currency;
  std::optional<double> subtotal;  // after the discounts, with the extra costs where there are any
  QString fiscal_device_note;
  QString exemption_note;
  std::function<void()> print;
  const DetailSerialLists* serials = nullptr;
};

// Which columns the document's parameters and switches show.
std::vector<bool> VisibleDetailColumns(const DetailDocument& document);
// The texts of a line's row, one for each column.
QStringList DetailCells(const DetailDocument& document, const TGnlKalem& line);

// A number with thousands separators and the given decimals: with none a zero shows as nothing, and -1 shows
// what there is.
QString DetailNumber(int decimals, double value);

// The status bar: total quantity, line total and grand total.
struct DetailTotals {
  QString quantity, lines, grand;
};
DetailTotals DetailStatus(const DetailDocument& document, QChar quantity_unit);

// The texts of the document type list, and which is the document's.
QStringList DetailTypeItems(const DetailDocument& document);
int DetailTypeIndex(const DetailDocument& document);

// The note on the fiscal-device details of a sales invoice or waybill of a plain type; empty where none
// applies.
QString DetailFiscalDeviceNote(const TUstBilgiler& header, const PARAM& parameters, const TGnlFatEk& extra);

// Where the document's attachments are kept: the table type of its kind's headers (orders and offers have
// their own) and the record code, the kind letter, the number and the account.
TTableType DetailAttachmentType(TAltFat kind);
QString DetailAttachmentCode(const DetailDocument& document);
