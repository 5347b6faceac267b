#include "core/baselib/messages.h"
#include "core/baselib/warning.h"
#include "database/dataset/xquery.h"
#include "stock/warehouses/lock_manager.h"
#include "stock/warehouses/lock_triggers.h"
#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/stock_cards.h"

namespace {

using testing::HasSubstr;

constexpr int kIssue = 2;

class LockTriggers : public CompanyTest {
 protected:
  LockTriggers() {
    AddWarehouse(company, 1);
    AddWarehouse(company, 2);
    AddStock(company, "A", {{"GRUP_KODU", "G1"}, {"KOD_1", "K1"}});
    AddStock(company, "B");
  }

  // Saves the locks through the manager, as the lock tab does, which also makes the triggers.
  void Lock(int warehouse, std::vector<TDepoKilit> locks) {
    TDepoKilitManager manager;
    manager.RefreshDepoKilitList(warehouse);
    for (TDepoKilit& lock : locks) {
      lock.DepoKodu = warehouse;
      lock.Status = dkstatusInsert;
      manager.Locks().push_back(lock);
    }
    ASSERT_TRUE(manager.DepoKilitKaydet());
    manager.CreateTriggerObject(false);
  }

  static TDepoKilit Of(int operation, TDepoKilitStokTip stock_type = dkstTumStok, const QString& stock = {},
                       TDepoKilitKullaniciTip user_type = dkktTumKullanici, int user = 0) {
    return {.KullaniciTip = user_type,
            .KullaniciDeger = user,
            .StokTip = stock_type,
            .StokDeger = stock,
            .IslemTip = operation};
  }

  // The refusal of a write through the session's own connection, or "" when it passed.
  static std::string Refusal(const QString& sql) {
    try {
      ExecuteSQL(sql);
      return {};
    } catch (const std::exception& error) {
      return error.what();
    }
  }

  static std::string Move(const char* stock, int warehouse, const char* direction, const char* kind = "D") {
    return Refusal(QString("INSERT INTO TBLSTHAR (SUBE_KODU, STOK_KODU, DEPO_KODU, STHAR_TARIH, STHAR_HTUR, "
                           "STHAR_GCKOD, STHAR_GCMIK) VALUES (1, '%1', %2, '2026-01-05', '%3', '%4', 1)")
                       .arg(stock)
                       .arg(warehouse)
                       .arg(kind, direction));
  }
};

TEST_F(LockTriggers, ALockOnOneWarehouseRefusesEveryWriterThereAndNoOtherWarehouse) {
  Lock(1, {Of(kIssue)});

  EXPECT_EQ(company.Count("sys.triggers", "name = 'KDK_TBLSTHAR'"), 1);
  EXPECT_THROW(AddIssue(company, "A", 1, 1), std::exception) << "a connection without a session";
  EXPECT_THAT(Move("A", 1, "C"), HasSubstr("1 numaralı depoda tüm stoklar ve tüm kullanıcılar için bu işlem kilitlidir."));
  EXPECT_EQ(Move("A", 1, "G"), "") << "receipts are another operation";
  EXPECT_EQ(Move("A", 2, "C"), "");
  AddIssue(company, "B", 2, 1);
  EXPECT_EQ(company.Count("TBLSTHAR"), 3);
}

}  // namespace
