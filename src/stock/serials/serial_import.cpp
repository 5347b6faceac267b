/*
 * Brings serial numbers from a spreadsheet into an entry window in two separate steps.
 * ImportSerials lets the user choose the file, builds the column layout from the fields the entry
 * shows, and opens the import with callbacks bound to the owner. When the rows come back through
 * the owner's ImportData, ImportSerialRows feeds them one by one to the caller's `enter`. Both
 * steps rest on the same row struct: the layout names it as the row type, and the second step
 * casts back to it.
 */
#include "stock/serials/serial_import.h"

#include "controls/edits/file_dialogs.h"
#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "core/baselib/shell.h"
#include "core/baselib/switches.h"
#include "forms/import/excel_import.h"
#include "forms/records/form_filling.h"
#include "platform/base/scope_exit.h"
#include "stock/serials/serial_entry.h"

namespace {

namespace msg {
constexpr int kExcelFilter = 16615;
}  // namespace msg

// An SKT left at its default 0 lies below kNoExpiry (2), so ImportSerialRows hands it on as an
// empty value.
struct TSeriExcelData : TFormExcelData {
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

// Only SeriNo and Miktar are required. A title code is looked up in the module given beside it, so
// the two must be changed together.
ImportRowClass SerialRowClass(const SerialEntry& entry) {
  using Row = TSeriExcelData;
  // Hidden is worked out while the layout is built, so a later change in the entry's fields does
  // not reach an import that is already open.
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

}  // namespace

void ImportSerials(TBasisKavForm& owner, const SerialEntry& entry) {
  const QString folder =
      IsDesktopWebStyle() ? QString() : GetSpecialFolderPath(QStandardPaths::DocumentsLocation);
  TOpenDialog dialog({.filter = GetMessageText(msg::kExcelFilter), .path = folder});
  if (!dialog.Execute()) return;
  // The callbacks hold a bare pointer to the owner, so the window has to outlive the import that
  // calls them.
  ShowExcelImport({
      .row_class = SerialRowClass(entry),
      .file_name = dialog.FileName(),
      .owner = &owner,
      .OnExcelValidationRequired = std::bind_front(&TBasisKavForm::ResetImportRowStatus, &owner),
      .OnFieldChangeAttribute = std::bind_front(&TBasisKavForm::LocateImportControl, &owner),
      .OnImportPrgress = std::bind_front(&TBasisKavForm::ImportData, &owner),
  });
}

void ImportSerialRows(TBasisKavForm& owner, const SerialEntry& entry, ImportRows& rows,
                      const ImportProgress& progress, const std::function<void(const QVariantList&)>& enter) {
  // A guard rather than a last statement, because the flag must also be cleared on the early
  // return after a refusal and on an exception not caught here.
  const ScopeExit finish([&owner] { owner.SetImportDataFlag(false); });
  const auto quantity = [&entry](double value) { return RoundDecimal(entry.Decimals(), value); };
  // The flag is tested again before each row, so clearing it during a progress call stops the
  // import after the current row.
  for (int index = 0; index < int(rows.size()) && owner.ImportDataFlag(); ++index) {
    // The cast is unchecked: it holds only for rows made from the layout of SerialRowClass.
    auto& row = static_cast<TSeriExcelData&>(*rows[index]);
    if (!row.CanImport()) continue;
    row.SetStatusWithMessage(dsImporting);
    progress(index);
    try {
      // Twelve values by position; a hidden column still passes its field, so the later ones do
      // not shift.
      enter({row.SeriNo, row.SeriNo2, row.SeriNo3, row.SeriNo4, quantity(row.Miktar), quantity(row.Miktar2),
             row.Aciklama1, row.Aciklama2, row.Aciklama3, row.Aciklama4,
             row.SKT > kNoExpiry ? VarFromDateTime(row.SKT) : QVariant(), row.Barkod});
      row.SetStatusWithMessage(dsImportSuccess);
      progress(index);
    } catch (const EDataImportException& refusal) {
      // The rows before it stay in the grid; the user corrects this one and runs the import again.
      row.SetStatusWithMessage(dsFail, refusal.Message());
      progress(index);
      return;
    }
  }
}
