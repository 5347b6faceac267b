/*
 * Holds the rules for entering, changing and deleting a movement by hand. The checks either return
 * what stands in the way, as a field or a refusal, or show a message and abort. Saving and
 * deleting both go through WriteWithBalanceCheck, which is given one function that takes the locks
 * and lists the stock changes, and another that writes. What a change takes back is read from the
 * stored row under a lock rather than from the screen, so it matches what the table holds.
 */
#include "stock/movements/movement_rules.h"

#include "core/baselib/messages.h"
#include "core/baselib/switches.h"
#include "core/modules/module_object.h"
#include "database/cache/parameter_cache.h"
#include "platform/data/dataset.h"
#include "services/mail/html_page.h"
#include "services/mail/recipient_lists.h"
#include "stock/balance/negative_balance.h"
#include "stock/balance/warehouse_switches.h"
#include "stock/movements/movement_messages.h"
#include "stock/movements/movement_queries.h"

namespace {

constexpr int kInvoiceModule = 1;
constexpr int kSerialsMissing = 2107;
constexpr int kMovementDeletedProcess = 82;

// The tests run from the special to the general. A general voucher's row is bound unless its
// parameter is on; a row without a BgTip is free; production rows are freed by their own
// parameter; miscellaneous rows are bound only when they come from a warehouse document and the
// parameter is on. Whatever is left has a BgTip and is bound.
bool BelongsToItsDocument(const TStharData& row) {
  if (row.OfGeneralVoucher() && !GetPrgParamBool("STOK", "GENDEKHARDEG")) return true;
  if (row.BgTip.isNull()) return false;
  if (row.HTur == MovementKind::kProduction) return !GetPrgParamBool("STOK", "URETHARDEG");
  if (row.HTur == MovementKind::kMiscellaneous)
    return row.OfWarehouseDocument() && GetPrgParamBool("STOK", "MUHTELIFAMBARSILME");
  return true;
}

bool AccountsInCompanyCurrency() { return QStringView(u"IB").contains(Session().Dovizli_Muhasebe); }

// `sign` is 1 for a row that comes and -1 for one that goes.
StockChange ChangeBy(const TStharData& row, int sign) {
  // A signed quantity of 5 counts as 5 when the row is posted and as -5 when it is taken back.
  return {row.StokKod, row.YapKod, row.DepoKodu, row.Tarih, sign * row.SignedQuantity(), row.SubeKodu};
}

// Taking back a receipt lowers the balance, so a parameter decides whether that is checked. Taking
// back an issue raises it and needs no check.
bool TakingBackIsChecked(const TStharData& stored) {
  return !stored.IsIssue() && GetCachedQuery(PRM_STOK).Yes("GIR_IPT_EKSIBAKIYEKONTROL");
}

// None when the balance is not checked for such a post.
std::vector<StockChange> ChangesOfPosting(const TStharData& row,
                                          const std::optional<WarehouseBalanceRules>& rules) {
  StockChange posted = ChangeBy(row, 1);
  // The rules belong to the warehouse of the new row. The stored row may lie in another one, so
  // its reversal goes without them.
  posted.rules = rules;
  if (row.IncKeyNo == 0) return {posted};
  const TStharData stored = LockStoredMovement(row.IncKeyNo);
  // A changed row counts as two steps: an issue raised from 10 to 12 gives back 10 and takes 12.
  // The check is skipped when the new row is no issue and taking back the old one is not checked;
  // the stored row is locked by then in either case.
  if (!row.IsIssue() && !TakingBackIsChecked(stored)) return {};
  return {ChangeBy(stored, -1), posted};
}

}  // namespace

bool IsEditableMovement(const TStharData& row, const StockCard& card) {
  return IsEnterableKind(row.HTur) && !BelongsToItsDocument(row) && !card.locked;
}

// Returns the first field that fails, so the order of the tests decides which message the user
// sees. Nothing is shown or changed here.
std::optional<IncompleteField> IncompleteFieldOf(const TStharData& row) {
  if (IsNoDate(row.Tarih)) return IncompleteField{"STHAR_TARIH", msg::kFieldNeeded};
  if (!IsEnterableKind(row.HTur)) return IncompleteField{"STHAR_HTUR", msg::kKindNotEnterable};
  if (row.HTur != MovementKind::kCost && row.Miktar < 0)
    return IncompleteField{"STHAR_GCMIK", msg::kNegativeQuantity};
  if (row.HTur != MovementKind::kCost && row.Miktar == 0)
    return IncompleteField{"STHAR_GCMIK", msg::kQuantityNeeded};
  // A cost row's amount may take value off; a price is never below zero.
  if (row.HTur != MovementKind::kCost && row.Fiyat < 0)
    return IncompleteField{"STHAR_NF", msg::kNegativePrice};
  if (GV().Local_Depo && row.DepoKodu == 0) return IncompleteField{"DEPO_KODU", msg::kWarehouseNeeded};
  if (Session().Proje_Uygulamasi && row.Proje_Kodu.isEmpty())
    return IncompleteField{"PROJE_KODU", msg::kProjectNeeded};
  return std::nullopt;
}

// The direction picks which of the card's two flags counts. Cost rows are left out, as
// CompleteMovement sets their quantity to zero.
bool NeedsSerials(const TStharData& row, const StockCard& card) {
  return GV().Seri_Takibi && row.HTur != MovementKind::kCost &&
         (row.IsIssue() ? card.serials_on_issue : card.serials_on_receipt) &&
         DepoSeriFaturadaMi(row.DepoKodu);
}

// The lock is tested first, so a locked stock is reported as such even when serials are missing
// too. This only judges; Refuse shows the message.
PostRefusal RefusalOf(const TStharData& row, const StockCard& card, bool has_serials) {
  if (card.locked) return PostRefusal::kStockLocked;
  if (!has_serials && NeedsSerials(row, card)) return PostRefusal::kSerialsMissing;
  return PostRefusal::kNone;
}

// Returns only for kNone. For the others the message comes first and Abort then ends the
// operation, so callers need not test a result.
void Refuse(PostRefusal refusal) {
  switch (refusal) {
    case PostRefusal::kNone:
      return;
    case PostRefusal::kStockLocked:
      ShowInfo(msg::kStockLocked);
      break;
    case PostRefusal::kSerialsMissing:
      ShowError(GetModulMessageText(kSerialsMissing, kInvoiceModule));
      break;
  }
  Abort();
}

void CheckBeforePost(const TStharData& row, const StockCard& card, bool has_serials) {
  Refuse(RefusalOf(row, card, has_serials));
}

void CheckBeforeDelete(const TStharData& row) {
  // Rows with a document pass without the query for cell movements.
  if (row.HasDocument() || !HasCellMovements(row.IncKeyNo)) return;
  ShowError(msg::kHasCellMovements);
  Abort();
}

void CompleteMovement(TDataSet& row) {
  const QString kind = row.KnownField("STHAR_HTUR").AsString();
  // Makes gross equal to net, so a row entered by hand carries no discount, and the net currency
  // price in the list comes out as the currency price itself.
  if (row.KnownField("STHAR_BF").AsFloat() != row.KnownField("STHAR_NF").AsFloat())
    row.KnownField("STHAR_BF") = row.KnownField("STHAR_NF").AsFloat();
  // The company currency fields are filled when the row is in that currency and is either an
  // opening row or the accounts are kept in it. Otherwise they stay as they were.
  if (row.KnownField("STHAR_DOVTIP").AsInteger() == GV().Firma_Dov_Tipi &&
      (kind == MovementKind::kOpening || AccountsInCompanyCurrency())) {
    row.KnownField("FIRMA_DOVTIP") = GV().Firma_Dov_Tipi;
    row.KnownField("FIRMA_DOVTUT") = row.KnownField("STHAR_DOVFIAT").AsFloat();
    row.KnownField("FIRMA_DOVMAL") = row.KnownField("STHAR_IAF").AsFloat();
  }
  if (kind == MovementKind::kCost) row.KnownField("STHAR_GCMIK") = 0;
}

bool HasRateOne(int currency) { return currency == GV().Firma_Dov_Tipi && AccountsInCompanyCurrency(); }

void SaveMovement(const TStharData& row, bool all_branches, const std::optional<WarehouseBalanceRules>& rules,
                  const std::function<void()>& write) {
  // Both functions hold references to the arguments, so they must run before this call returns.
  // The lock on the stock's rows is taken before ChangesOfPosting locks and reads the stored row.
  const auto find_changes = [&] {
    // Two users must not post serial numbers of one stock at once.
    if (GV().Seri_Takibi) LockMovementsOf(row.StokKod, all_branches);
    return ChangesOfPosting(row, rules);
  };
  WriteWithBalanceCheck(find_changes, write);
}

// Takes only the key and reads the row again under the lock. An empty list means that the deletion
// needs no balance check.
void DeleteMovement(int key, const std::function<void()>& write) {
  const auto find_changes = [&]() -> std::vector<StockChange> {
    const TStharData stored = LockStoredMovement(key);
    if (!TakingBackIsChecked(stored)) return {};
    return {ChangeBy(stored, -1)};
  };
  WriteWithBalanceCheck(find_changes, write);
}

// Works from the copies it is given, since the row may already be gone from the table. Nothing is
// sent when the mail switch is off or there is no main recipient, even if there are copy
// recipients.
void AnnounceDeletedMovement(const TStharData& row, const StockCard& card, const QString& title) {
  if (!Session().EPosta_Uygulamasi) return;
  const TMailList subscribers = KullaniciMailListesiDoldur(kMovementDeletedProcess);
  if (subscribers.ToAdr.isEmpty()) return;

  THTML page;
  page.InitPage(title);
  page.Field(GetMessageText(msg::kStockCode), card.code);
  page.Field(GetMessageText(msg::kStockName), card.name);
  page.Field(GetMessageText(msg::kDate), DateToStr(row.Tarih));
  page.Field(GetMessageText(msg::kVoucher), row.FisNo);
  page.Field(GetMessageText(msg::kKind), GetMessageText(MovementKindMessage(row.HTur)));
  page.Field(GetMessageText(msg::kPrice), FloatToStr(row.Fiyat));
  page.Field("GC_KOD", row.GCKod);
  page.Field(GetMessageText(msg::kWarehouse), QString::number(row.DepoKodu));
  page.Field(GetMessageText(msg::kQuantity), FloatToStr(row.Miktar));
  page.Field(GetMessageText(msg::kDescription), row.StharAcik);
  page.Field(GetMessageText(msg::kRepresentative), row.pla_kod);
  page.Field(GetMessageText(msg::kProject), row.Proje_Kodu);
  page.DonePage();
  page.SendIt(subscribers.ToAdr, subscribers.CCAdr, GetMessageText(msg::kMovementDeleted));
}
