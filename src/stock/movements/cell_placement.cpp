/*
 * Passes the cell placement of a stock movement, and its cancelling, to a library loaded at run
 * time. HasCellWork and PlacesCellsAfterPost tell whether a movement concerns cells at all.
 * PlaceInCells and CancelCellPlacement then load the library and choose its entry, first by
 * whether the movement has a document and then by its kind. They return nothing: a missing library
 * or entry is only shown to the user.
 */
#include "stock/movements/cell_placement.h"

#include "controls/dialogs/error_list.h"
#include "core/baselib/messages.h"
#include "core/baselib/siblings.h"
#include "core/baselib/switches.h"
#include "core/modules/module_object.h"
#include "stock/balance/warehouse_switches.h"

namespace {

constexpr int kInvoiceModule = 1;
constexpr int kLibraryMissing = 3141;
constexpr int kCellModule = 33;
constexpr int kReallyCancel = 265;
constexpr int kCancelled = 26;

// How the library knows a document.
struct DocumentCodes {
  QChar document;
  QChar mark;
  const char* work = "";
  int for_placing = 0;
  int for_cancelling = 0;
};

DocumentCodes CodesOf(const TStharData& row) {
  using namespace DocumentKind;
  static constexpr DocumentCodes kCodes[] = {
      {kSalesInvoice, {}, "T", 0, 0},
      {kPurchaseInvoice, {}, "Y", 1, 1},
      {kSalesWaybill, {}, "T", 2, 2},
      {kPurchaseWaybill, {}, "Y", 3, 3},
      {kWarehouseIssue, {}, "A", 4, 4},
      {kWarehouseReceipt, {}, "A", 4, 4},
      {kWarehouseIssue, kWarehouseTransferMark, "A", 5, 4},
      {kWarehouseReceipt, kWarehouseTransferMark, "A", 5, 4},
      {kWarehouseIssue, kStockTransferMark, "T", 9, 9},
      {kWarehouseReceipt, kStockTransferMark, "Y", 8, 8},
  };
  // Only warehouse documents are told apart by their mark. For the others it is blanked to match
  // the empty mark in the table; a filled CYedek6 on an invoice would otherwise match no row.
  const QChar mark = row.OfWarehouseDocument() ? row.CYedek6 : QChar();
  for (const DocumentCodes& codes : kCodes)
    if (codes.document == row.FTirsip && codes.mark == mark) return codes;
  // An unlisted pair gets an empty work text and zeros.
  return {};
}

QString AccountOf(const TStharData& row) { return row.OfInvoiceOrWaybill() ? row.StharAcik : QString(); }

// Warehouse 0 is answered without a lookup. The hash lives for one call, so no answer is carried
// over to the next.
bool TracksCells(int warehouse) {
  QHash<int, bool> known;
  return warehouse != 0 && DepoLokasyonTakipListesi(warehouse, known);
}

// Null, after telling the user, when the suite lacks it.
std::shared_ptr<const Library> LoadCellLibrary() {
  auto library = LoadDLL(Session().Prog_Dir + kDynamicWarehouseLibrary);
  if (!library) ShowInfo(GetModulMessageText(kLibraryMissing, kInvoiceModule));
  return library;
}

template <typename Signature, typename... Args>
void Call(const std::shared_ptr<const Library>& library, Export<Signature> entry, Args&&... args) {
  // CreateDataGlobal() is always the first argument of an entry, so callers pass only the ones
  // after it.
  if (const auto function = GuardedExport(library, entry))
    function(CreateDataGlobal(), std::forward<Args>(args)...);
  else
    ShowInfo(GetModulMessageText(kLibraryMissing, kInvoiceModule));
}

void CancelWithoutDocument(const std::shared_ptr<const Library>& library, const TStharData& row) {
  if (!AskYesNo(GetModulMessageText(kReallyCancel, kCellModule))) return;
  // The request holds a pointer to this object, so it has to exist before the call and outlive it.
  THataForm errors;
  TDinDepoDataIptal request{.StharInckeyNo = row.IncKeyNo,
                            .StokKodu = row.StokKod,
                            .YapKod = GV().EsnekYapVarMi ? row.YapKod : QString(),
                            .GCKod = row.GCKod,
                            .HarMiktar = row.Miktar,
                            .DepoFisNo = row.FisNo,
                            .Tarih = row.Tarih,
                            .IslemTip = row.IsIssue() ? itToplama : itYerlestirme,
                            .HataForm = &errors};
  // The request is passed as an lvalue, so the entry can leave its outcome in ResultofOpr, which
  // is read next.
  Call(library, kDinamikDepoIslemIptal, request);
  if (request.ResultofOpr)
    ShowError(GetModulMessageText(kCancelled, kCellModule));
  else
    errors.Kontrol();
}

}  // namespace

bool HasCellWork(const TStharData& row) {
  // Only an issue without a document is exempt here; a production receipt in a warehouse that
  // tracks cells still has cell work.
  const bool consumed_in_production =
      !row.HasDocument() && row.IsIssue() && row.HTur == MovementKind::kProduction;
  return !consumed_in_production && TracksCells(row.DepoKodu);
}

bool PlacesCellsAfterPost(const TStharData& row) {
  return GetPrgParamBool("DINDEPO", "OTOMATIKISLEM") && TracksCells(row.DepoKodu);
}

void PlaceInCells(const TStharData& row) {
  const auto library = LoadCellLibrary();
  if (!library) return;
  // A document takes precedence over the kind of movement. Without one, only opening and
  // production movements are placed, and other kinds end here without a message.
  if (row.HasDocument()) {
    const DocumentCodes codes = CodesOf(row);
    Call(library, kOpenDinamikDepoForFatura, codes.work, codes.for_placing, row.FisNo, AccountOf(row),
         row.IncKeyNo, row.DepoKodu, -1, row.StokKod, row.YapKod, row.Miktar, -1);
  } else if (row.HTur == MovementKind::kOpening) {
    // The letters are the ones CodesOf uses: T for an issue and Y for a receipt, as with sales and
    // purchase documents.
    Call(library, kOpenDinamikDepoForDevir, row.IncKeyNo, row.IsIssue() ? "T" : "Y");
  } else if (row.HTur == MovementKind::kProduction) {
    Call(library, kOpenDinamikDepoForProductionLine, row.IncKeyNo, row.FisNo);
  }
}

void CancelCellPlacement(const TStharData& row) {
  const auto library = LoadCellLibrary();
  if (!library) return;
  // Cancelling has its own number, which can differ from the one for placing: a warehouse transfer
  // is placed with 5 and cancelled with 4.
  if (row.HasDocument())
    Call(library, kOpenDinamikDepoIptalForFatura, row.FisNo, AccountOf(row), CodesOf(row).for_cancelling,
         row.Tarih, row.IncKeyNo);
  else if (row.HTur == MovementKind::kOpening || row.HTur == MovementKind::kProduction)
    CancelWithoutDocument(library, row);
}
