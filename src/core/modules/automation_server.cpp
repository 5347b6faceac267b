/*
 * Connects to the automation server and keeps one open company for all links that are alive
 * together. The first TDemKavOpObj loads the library, creates the kernel and opens the company;
 * later ones join it and add recordsets of their own. The company closes when the last link is
 * gone, and the next link then opens a new one.
 */
#include "core/modules/automation_server.h"

#include "core/baselib/siblings.h"
#include "core/baselib/sql_dialect.h"
#include "core/support/module_numbers.h"
#include "platform/system/registry.h"
#include "platform/system/secret_store.h"

struct TDemKavOpObj::Server {
  // The database login is read from the suite's registry root and the secret store, while the
  // caller's user and password are those of the suite. An exception here leaves no half-open
  // server behind.
  Server(const QString& database, const QString& user, const QString& password)
      : library(LoadDLL(kAutomationLibrary)) {
    const auto create = GuardedExport(library, kCreateKernel);
    if (!create) throw Exception("The automation server KavApi50 is not installed");
    kernel = create();
    const QString key = RegistryRootOf(npDazid);
    company =
        kernel->OpenCompany(IsMsSQL() ? 0 : 1, database, TRegistry(key).ReadString("VeriTabaniKullanicisi"),
                            ReadSecret(key + "\\VeriTabaniSifresi"), user, password, 0);
  }

  // Members are destroyed from the last to the first: company, kernel, then library. Another order
  // could unload the library while its objects still need its code.
  std::shared_ptr<const Library> library;
  std::unique_ptr<IKernel> kernel;
  std::unique_ptr<ISirket> company;
};

TDemKavOpObj::TDemKavOpObj(const QString& database, const QString& user, const QString& password,
                           bool more_query) {
  // A weak pointer finds the shared server without keeping it open. While one is alive, the
  // database, user and password given to further links are not used.
  static std::weak_ptr<Server> shared;
  server_ = shared.lock();
  // `shared` is set only after the server was fully built, so a failed attempt is simply repeated
  // by the next link.
  if (!server_) shared = server_ = std::make_shared<Server>(database, user, password);

  Query = Kernel().NewRecordset(Sirket());
  // Without more_query the other three pointers stay null and must not be used.
  if (!more_query) return;
  Cari = Kernel().NewCari(Sirket());
  Casabit_q = Kernel().NewRecordset(Sirket());
  MuPlan_q = Kernel().NewRecordset(Sirket());
}

IKernel& TDemKavOpObj::Kernel() const { return *server_->kernel; }

ISirket& TDemKavOpObj::Sirket() const { return *server_->company; }

// The server's record has only these of the fields.
void TDemKavOpObj::AddAccountRecordToList(IAccountIntegration& integration, const Enteg_rec& record) {
  integration.AddRecord(0, {.MGecDK = record.MGecDK,
                            .Ks_Kod = record.Ks_Kod,
                            .Tarih = record.Tarih,
                            .Kod = record.Kod,
                            .Aciklama = record.Aciklama,
                            .Miktar = record.Miktar,
                            .Tutar = record.Tutar,
                            .Kull_Id = record.Kull_Id,
                            .EvrakTarihi = record.EvrakTarihi,
                            .MuhRefKod = record.MuhRefKod,
                            .RefKod = record.RefKod,
                            .EntegrefKey = record.EntegrefKey,
                            .KayitTipi = record.KayitTipi,
                            .Doviz_Tipi = record.Doviz_Tipi,
                            .DovTut = record.DovTut,
                            .Update_kodu = record.Update_kodu,
                            .modulchoice = record.modulchoice,
                            .yontem = record.yontem,
                            .yedek = record.yedek,
                            .proje_kodu = record.proje_kodu,
                            .yedek1 = record.yedek1,
                            .VadeGunu = record.VadeGunu,
                            .Yedek5 = record.Yedek5,
                            .Yedek9 = record.Yedek9});
}

// The result is true whenever the call returns; a refusal could reach the caller only as an
// exception.
bool TDemKavOpObj::EntegrasyonEskiKayitlar(const QString& reference_key, const QString& yes_or_no) const {
  Sirket().IntegrateOldRecords(-1, reference_key, yes_or_no, -1, -1);
  return true;
}
