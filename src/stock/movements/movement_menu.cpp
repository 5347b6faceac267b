/*
 * Builds the context menu of the movement screen and keeps it in step with the current selection.
 * Opening the menu takes a snapshot of the selection, from which the journal, document and cell
 * items are shown, hidden or greyed according to rights, the card's lock and the kind of row. The
 * row items then act on that snapshot, while the items for the stock card ask for the selection
 * again when they are chosen. The document window is a function that has to be filled in before
 * its item is used.
 */
#include "stock/movements/movement_menu.h"

#include <QScopeGuard>

#include "controls/lookups/lookup_exports.h"
#include "core/baselib/host_library.h"
#include "core/baselib/messages.h"
#include "core/baselib/not_available.h"
#include "core/baselib/periods.h"
#include "core/baselib/siblings.h"
#include "core/baselib/versions.h"
#include "core/modules/module_object.h"
#include "core/rights/date_locks.h"
#include "forms/links/link_factory.h"
#include "reporting/drafts/draft_dialogs.h"
#include "stock/definitions/movement_check_form.h"
#include "stock/movements/cell_placement.h"
#include "stock/movements/journal_voucher_view.h"
#include "stock/movements/movement_sources.h"
#include "stock/movements/movement_view.h"
#include "stock/movements/serial_tracking_view.h"

namespace {

constexpr int kInvoiceModule = 1;
constexpr int kStockModule = 4;
constexpr int kAccountsModule = 5;
constexpr int kAccountingModule = 12;
constexpr int kCellModule = 33;

constexpr int kJournalProgram = 4;
constexpr int kCellCancellationProgram = 12;

// Whether the user may write in a program or, unless that is needed, at least look.
bool ProgramHakkiVarMi(int module, int program, bool must_write = false) {
  using enum LockOperation;
  // Asked with show off, because the answer just decides what the menu offers.
  const auto allowed = [&](LockOperation operation) {
    return CheckDateLock(module, program, operation, {.show = false});
  };
  // A user who may only view passes when must_write is false, and so is offered cell placement,
  // but fails when it is true, as for the cancellation.
  return allowed(kInsert) || allowed(kUpdate) || allowed(kDelete) || (!must_write && allowed(kView));
}

// What the placement item does for a row: the message number of its caption, and the program of
// the cell module whose rights are checked.
struct CellWork {
  int caption;
  int program;
};

CellWork CellWorkFor(const TStharData& row) {
  // The transfer test comes first, so a transfer gets its own caption and program whichever
  // direction the row has.
  if (row.OfWarehouseDocument() && row.CYedek6 == kWarehouseTransferMark) return {2485, 7};
  return row.IsIssue() ? CellWork{2484, 6} : CellWork{2483, 5};
}

// Where the suite has no window for a card, the module's own screen shows it.
void ShowCard(const QString& stock) {
  if (const auto show = GuardedExport(LoadDLL(GetDazidDBDllPath()), kShowStokKart))
    show(CreateDataGlobal(), stock);
  else
    TKavFormlinkFactory::GetKavLink(ActStsabit, {stock}).LinkExecute();
}

void ShowSerials(const TStharData& row) {
  if (row.IncKeyNo == 0) return;
  SerialList serials;
  SeriListesiYukle(serials, row.IncKeyNo);
  SeriIzlemeGoster(serials);
}

// A row without a document is passed over silently. One whose document has no journal keys gets an
// error that puts the month's number between two texts of the accounts module.
void ShowJournalEntries(const TStharData& row) {
  if (!row.HasDocument()) return;
  if (const QStringList keys = JournalKeysOf(row); !keys.isEmpty())
    return YevmiyeFisKayitlariGoster(GetYear(row.Tarih), GetMonth(row.Tarih), keys);
  ShowError(QString("%1 %2 %3")
                .arg(GetModulMessageText(754, kAccountsModule), QString::number(GetMonth(row.Tarih)),
                     GetModulMessageText(755, kAccountsModule)));
}

// The document window works in the invoice module, under the program of the row's kind.
void ShowDocumentDetails(const TStharData& row) {
  TBasisClass& session = Session();
  const int module = session.Kavrel_Modul;
  const int program = session.Kavrel_Program;
  // The session is shared, so module and program are put back on every way out, an exception
  // included. The old values must be read before the two setters below run.
  const auto restore = qScopeGuard([&] {
    session.SetKavrel_Modul(module);
    session.SetKavrel_Program(program);
  });
  session.SetKavrel_Modul(kInvoiceModule);
  // The kind letter doubles as the program number: '2' becomes 2, and a letter that is no digit
  // becomes -1. FollowSelection checks the rights for the same number.
  session.SetKavrel_Program(row.FTirsip.digitValue());
  DocumentDetailWindow()(row.FTirsip, row.FisNo, row.StharAcik, row.SubeKodu);
}

void CheckMovements(const QString& stock) { ShowMovementCheckFor(stock); }

// The constructor adds the items once and keeps the four whose state depends on the row;
// FollowSelection brings those up to date at each opening.
class MovementMenu : public TPopupMenu {
 public:
  MovementMenu(QWidget& screen, std::function<MovementSelection()> selection)
      : TPopupMenu(&screen, "PopupMenu1"), selection_(std::move(selection)) {
    AddForRow("StokHareketDierBilgiler1", 1393,
              [](const TStharData& row) { ShowMovementDetails(row.IncKeyNo); });
    // Needs a card but no row, so it also works while a new row is being entered.
    Add("StokKart1", GetMessageText(1394), [this] {
      if (const auto card = selection_().card) ShowCard(card->code);
    });
    // Shown or hidden once, here, since serial tracking does not depend on the row.
    AddForRow("SeriBilgisizleme1", 1395, ShowSerials)->setVisible(GV().Seri_Takibi);
    journal_ = AddForRow("YevmiyeDetay1", 1396, ShowJournalEntries);
    place_ = AddForRow("mnuHcYerlestirTopla", 2790, PlaceInCells);
    cancel_placement_ = AddForRow("mnuHcYerlestirToplaIptal", 2686, CancelCellPlacement);
    document_ = AddForRow("mnFaturaDetay", 2791, ShowDocumentDetails);
    AddQuickAccess();
    OnPopup = [this] { FollowSelection(); };
  }

 private:
  // Takes a plain function pointer, so the action gets all it needs from the row. On a missing
  // row, or a new one with key 0, choosing the item does nothing.
  QAction* AddForRow(const QString& name, int caption, void (*action)(const TStharData&)) {
    return Add(name, GetMessageText(caption), [this, action] {
      if (const auto& row = shown_.row; row && row->IncKeyNo != 0) action(*row);
    });
  }

  // These items concern the stock rather than the row. The right to view is checked when an item
  // is chosen, not when the menu opens; the drafts item at the end needs neither a card nor that
  // check.
  void AddQuickAccess() {
    TPopupMenu& menu = *AddSubMenu("HzlEriim1", GetMessageText(-5408));
    menu.menuAction()->setVisible(IsVersionAtLeast(9, 0, 34));
    const auto add = [&](const QString& name, int caption, int program,
                         std::function<void(const QString&)> open) {
      menu.Add(name, GetMessageText(caption), [this, program, open] {
        const auto card = selection_().card;
        if (card && CheckDateLock(kStockModule, program, LockOperation::kView)) open(card->code);
      });
    };
    const auto link = [](TKavLinkAction action) {
      return
          [action](const QString& stock) { TKavFormlinkFactory::GetKavLink(action, {stock}).LinkExecute(); };
    };
    add("BarkodKaytlar1", 29, 28, link(ActStokBarkodKayitlari));
    add("StokHareketKontrol1", -6288, 351, CheckMovements);
    add("StokHareketleriDkm1", 159, 158, link(ActStokHarDok));
    add("SerbestMaliyetAmbarRaporu1", 164, 164, link(ActSerbestMalAmbRap));
    menu.Add("aslakRaporlar1", GetMessageText(3058), [] { OpenChosenDraft(kStockModule); });
  }

  // The items act on the row that the menu was opened on, wherever the focus goes meanwhile.
  void FollowSelection() {
    shown_ = selection_();
    const auto& [card, current] = shown_;
    // Without a current row an empty one stands in, so the tests below need no case of their own
    // for it.
    const TStharData row = current.value_or(TStharData());
    journal_->setVisible(ProgramHakkiVarMi(kAccountingModule, kJournalProgram));
    document_->setVisible(row.OfInvoiceOrWaybill() &&
                          ProgramHakkiVarMi(kInvoiceModule, row.FTirsip.digitValue()));

    const bool locked = card && card->locked;
    const CellWork work = CellWorkFor(row);
    const bool offered = !locked && ProgramHakkiVarMi(kCellModule, work.program);
    place_->setText(GetMessageText(work.caption));
    place_->setVisible(offered);
    // Set apart from the visibility: with the right but nothing to place for this row, the item
    // stays in sight and is greyed.
    place_->setEnabled(offered && HasCellWork(row));
    cancel_placement_->setVisible(!locked && ProgramHakkiVarMi(kCellModule, kCellCancellationProgram, true));
    // Reads back the state just given to the placement item, so this line has to stay below that
    // one.
    cancel_placement_->setEnabled(place_->isEnabled());
  }

  std::function<MovementSelection()> selection_;
  // The selection as of the last opening. It is replaced as a whole at the next one.
  MovementSelection shown_;
  QAction* journal_;
  QAction* place_;
  QAction* cancel_placement_;
  QAction* document_;
};

}  // namespace

// The one shared function object, returned by reference so that start-up code can assign to it. It
// starts out empty, and calling an empty std::function throws.
std::function<void(QChar, const QString&, const QString&, int)>& DocumentDetailWindow() {
  static std::function<void(QChar, const QString&, const QString&, int)> window;
  return window;
}

// The selection function is kept in the menu and called at later openings and choices, so whatever
// it captures must live as long as the menu.
TPopupMenu& MakeMovementMenu(QWidget& screen, std::function<MovementSelection()> selection) {
  auto* menu = new MovementMenu(screen, std::move(selection));
  menu->AttachTo(screen);
  return *menu;
}
