#include "stock/serials/serial_import.h"

#include "controls/edits/file_dialogs.h"
#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "core/baselib/shell.h"
#include "core/baselib/switches.h"
#include "forms/import/excel_import.h"
#include "stock/serials/serial_entry.h"

namespace {

namespace msg {
constexpr int kExcelFilter = 16615;
}  // namespace msg

struct TSeriExcelData : TBaseExcel {
  QString SeriNo;
  QString SeriNo2;
  QString SeriNo3;
  QString SeriNo4;
  double Miktar = 0;
  double Miktar2 = 0;
  QString Aciklama1;
  QString Aciklama2;
  QString Aciklama3;
  QString Aciklama4;
  TDateTime SKT = 0;
  QString Barkod;
};

ImportRowClass SerialRowClass(const SerialEntry& entry) {
  using Row = TSeriExcelData;
  const auto shown = [&](int title, SerialField field, TKavrelModul module = nmStok) {
    return TKavFieldProperties{
        .TitleDilKodu = title, .Optional = true, .Hidden = !entry.Shows(field), .TitleDilModul = module};
  };
  const auto always = [](int title, bool optional = true, TKavrelModul module = nmStok) {
    return TKavFieldProperties{.TitleDilKodu = title, .Optional = optional, .TitleDilModul = module};
  };
  return MakeRowClass<Row>(
      "TSeriExcelData", {
                            {"SeriNo", &Row::SeriNo, always(1003, false)},
                            {"SeriNo2", &Row::SeriNo2, always(2347)},
                            {"SeriNo3", &Row::SeriNo3, shown(2901, SerialField::kSerial3)},
                            {"SeriNo4", &Row::SeriNo4, shown(2902, SerialField::kSerial4)},
                            {"Miktar", &Row::Miktar, always(599, false)},
                            {"Miktar2", &Row::Miktar2, shown(6021, SerialField::kQuantity2, nmKavrel)},
                            {"Aciklama1", &Row::Aciklama1, always(1350, true, nmKavrel)},
                            {"Aciklama2", &Row::Aciklama2, always(1351, true, nmKavrel)},
                            {"Aciklama3", &Row::Aciklama3, shown(5114, SerialField::kDescription3, nmKavrel)},
                            {"Aciklama4", &Row::Aciklama4, shown(2903, SerialField::kDescription4)},
                            {"SKT", &Row::SKT, shown(2900, SerialField::kExpiry), ImportKind::kDateTime},
                            {"Barkod", &Row::Barkod, shown(529, SerialField::kBarcode)},
                        });
}

// Each value goes through the grid's own handling, so a serial that is refused stays with quantity 0.
void Enter(SerialEntry& entry, const TSeriExcelData& row) {
  entry.EndWithEmptyRow();
  const int at = int(entry.Rows().size()) - 1;
  SerialRow& line = entry.Rows()[at];
  line.second = row.SeriNo2;
  entry.SetSerial(at, row.SeriNo);
  if (!row.SeriNo2.isEmpty()) entry.SetSecond(at, row.SeriNo2);
  line.serial3 = row.SeriNo3;
  line.serial4 = row.SeriNo4;
  // The row's quantity is typed over what the serial brought along, an empty one as 0.
  if (!line.serial.isEmpty()) entry.SetQuantity(at, RoundDecimal(entry.Decimals(), row.Miktar), false);
  line.quantity2 = RoundDecimal(entry.Decimals(), row.Miktar2);
  line.description1 = row.Aciklama1;
  line.description2 = row.Aciklama2;
  line.description3 = row.Aciklama3;
  line.description4 = row.Aciklama4;
  if (row.SKT > kNoExpiry) line.expiry = row.SKT;
  if (!row.Barkod.isEmpty()) line.barcode = row.Barkod;
  entry.AddRow();
}

}  // namespace

void ImportSerials(TBasisKavForm& owner, SerialEntry& entry) {
  const QString folder =
      IsDesktopWebStyle() ? QString() : GetSpecialFolderPath(QStandardPaths::DocumentsLocation);
  TOpenDialog dialog({.filter = GetMessageText(msg::kExcelFilter), .path = folder});
  if (!dialog.Execute()) return;
  const std::optional<ImportRows> rows =
      ShowExcelImport({.row_class = SerialRowClass(entry), .file_name = dialog.FileName(), .owner = &owner});
  if (!rows) return;
  for (const auto& row : *rows) {
    // A row the user marked to be left out stays out, however its check went.
    if (row->Ignore || (!row->CanImport() && row->Status() != dsSuccess)) continue;
    Enter(entry, static_cast<const TSeriExcelData&>(*row));
    row->SetStatus(dsImportSuccess);
  }
  entry.EndWithEmptyRow();
}
