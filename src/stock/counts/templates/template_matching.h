#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// What a matching row of a count template chooses; the ordinals are stored.
enum TSabEsDepoSecimTipi : unsigned char { sedstDepoBazinda, sedstTumDepolar };
enum TSabEsHucreSecimTipi : unsigned char { sehstHucreBazinda, sehstTumHucreler };
enum TSabEsStokSecimTipi : unsigned char {
  sesstStokBazinda,
  sesstGrupBazinda,
  sesstKod1Bazinda,
  sesstKod2Bazinda,
  sesstKod3Bazinda,
  sesstKod4Bazinda,
  sesstKod5Bazinda,
  sesstUrunGrubuBazinda,
  sesstTumStoklar
};
enum TSabEsSayimPerSecimTipi : unsigned char { sespstPersonelBazinda, sespstPersonelGrubuBazinda, sespstYok };
enum TSabEsKontrolPerSecimTipi : unsigned char {
  sekpstPersonelBazinda,
  sekpstPersonelGrubuBazinda,
  sekpstYok
};
enum TSabEsTraDegerTipi : unsigned char { etdtDepo, etdtHucre, etdtStok, etdtSayimPer, etdtKontrolPer };
enum TSablonEslesmeKayitResultType : unsigned char { sekrtOk, sekrtNotOk };
enum TSablonKayitResultMessageReasonType : unsigned char {
  rmrtNone,
  rmrtError,
  rmrtUnsuccessfulDBOpr,
  rmrtEmptyDepoSecimList,
  rmrtEmptyHucreSecimList,
  rmrtEmptyStokSecimList,
  rmrtEmptySayimPerSecimList,
  rmrtEmptyKontrolPerSecimList
};

// One chosen value: a warehouse code as decimal text, a cell code, a stock, group, code or product group
// value by the row's stock kind, or a registration number or personnel group code.
struct TSayimSablonEslesmeTra {
  int Inckeyno = 0;
  int EslesmeMasId = 0;
  TSabEsTraDegerTipi DegerTipi = etdtDepo;
  QString Deger;

  bool SaveToDB();
};

class TSayimSablonEslesmeMas {
 public:
  virtual ~TSayimSablonEslesmeMas() = default;

  int Inckeyno = 0;
  int SablonId = 0;
  TSabEsDepoSecimTipi DepoSecimTipi = sedstDepoBazinda;
  TSabEsHucreSecimTipi HucreSecimTipi = sehstHucreBazinda;
  TSabEsStokSecimTipi StokSecimTipi = sesstStokBazinda;
  TSabEsSayimPerSecimTipi SayimPerSecimTipi = sespstYok;
  TSabEsKontrolPerSecimTipi KontrolPerSecimTipi = sekpstYok;
  std::vector<TSayimSablonEslesmeTra> TraList;
  bool HatirlaticiKaydiVar = false;

  // The values of one kind, in list order.
  QStringList Degerler(TSabEsTraDegerTipi kind) const;
  void DegerEkle(TSabEsTraDegerTipi kind, const QString& value);

  // False on any database error.
  bool SaveToDB();
  bool DeleteFromDB();
  // The error of a failing link, which leaves the flag as it was; empty when the link was written.
  QString HatirlaticiKaydiEkle(int reminder_id, int days_before, bool own_transaction);
  void HatirlaticiKayitlariniSil();
};

// The row as the template screen's grid shows it.
class TSayimSablonEslesmeMasEkr : public TSayimSablonEslesmeMas {
 public:
  bool Secim = false;
  QString DepoSecimTipiEkr() const;
  QString HucreSecimTipiEkr() const;
  QString StokSecimTipiEkr() const;
  QString SayimPerSecimTipiEkr() const;
  QString KontrolPerSecimTipiEkr() const;
  QString HatirlaticiKaydiVarEkr() const;
};

struct TSablonEslesmeKayitResult {
  TSablonEslesmeKayitResultType KayitResultType = sekrtOk;
  QString MessageString;
  TSablonKayitResultMessageReasonType MessageReasonType = rmrtNone;
};

// Whether any of the warehouses (codes joined by commas) keeps its stock in cells.
bool DepolardaHucreVarMi(const QStringList& warehouses);

// Deletes every reminder of a template on the service and its links; a failure on the service is ignored.
void SablonHatirlaticilariniSil(int sablon_id);
// Who was reminded for which matching row (its key), and how many days before, by decimal user IDs.
using TSablonHatirlaticilari = QMap<int, QMap<int, QStringList>>;
// Deletes the template's reminders of the user (-1 for everyone) with the days before, and tells whom.
TSablonHatirlaticilari SablonHatirlaticilariniTopla(int sablon_id, int user, int days_before);

// The matching rows of one template at a time; every save and delete runs in a transaction of its own.
class TSayimSablonEslesmeEngine {
 public:
  int SablonId() const { return sablon_id_; }
  const std::vector<std::unique_ptr<TSayimSablonEslesmeMasEkr>>& EslesmeList() const { return list_; }
  TSayimSablonEslesmeMasEkr* Bul(int key) const;

  // Reads the rows of another template; the same one is kept as it is.
  void RefreshEslesmeList(int sablon_id);
  // Checks and stores a row; on success the engine takes it, replacing the stored row of the same key.
  TSablonEslesmeKayitResult SablonEslesmeKaydet(std::unique_ptr<TSayimSablonEslesmeMasEkr>& row);
  TSablonEslesmeKayitResult SablonEslesmeSil(int key);
  static TSablonEslesmeKayitResult SablonEslesmeKontrol(const TSayimSablonEslesmeMas& row);

 private:
  int sablon_id_ = 0;
  std::vector<std::unique_ptr<TSayimSablonEslesmeMasEkr>> list_;
};
