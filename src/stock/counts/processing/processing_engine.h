#pragma once

#include <QHash>
#include <QString>
#include <vector>

#include "core/baselib/number_kinds.h"
#include "platform/base/date_time.h"
#include "stock/counts/engine/count_preview.h"

// The processings of detailed counts: which lines of a count code take part, when and at what cost their
// differences are written, and whether an accounting offset is made. A processing writes every difference,
// link, line mark and stamp, or none of them, and a processed record can be processed again only after it
// has been cancelled.

// The empty date of the count records, 1 January 1900.
inline constexpr TDateTime kCountNoDate = 2;

struct TSayimIsleme {
  int Inckeyno = 0;
  QString IslemNo;
  QString SayimKodu;
  QString SayimAciklama;
  // Restrictions; empty takes all.
  QString StokKodu, StokAdi, DepoKodu, HucreKodu, HucreGrupKodu, ProjeKodu, GrupKodu, UrunGrubu;
  QString Kod1, Kod2, Kod3, Kod4, Kod5;
  TDateTime HareketTarihi = kCountNoDate;
  int MaliyetTip = 0;
  TDateTime MaliyetSinirTar = kCountNoDate;
  TDateTime StokSinirTarihi = kCountNoDate;
  bool EksileriIsle = false;
  QString Aciklama;
  bool MahsupYap = false;
  QString FAZLABORCMKOD, FAZLABORCDKOD, FAZLAALACMKOD, FAZLAALACDKOD;
  QString ESKIBORCMKOD, ESKIBORCDKOD, ESKIALACMKOD, ESKIALACDKOD;
  TDateTime IslemeTarihi = kCountNoDate;
  QString IsleyenKullanici;
  TDateTime EntegrasyonTarihi = kCountNoDate;

  bool SayimIslendi() const { return !IsleyenKullanici.isEmpty() || IslemeTarihi > kCountNoDate; }
};

enum TSayimIslemeKayitResultType { sikrtOk, sikrtNotOk };

// Which input a refusal concerns.
enum TSayimIslemeKayitResultMessageReasonType {
  sirmrtNone,
  sirmrtError,
  sirmrtUnsuccessfulDBOpr,
  sirmrtSayimKodu,
  sirmrtStokKodu,
  sirmrtDepoKodu,
  sirmrtHucreKodu,
  sirmrtHucreGrupKodu,
  sirmrtProjeKodu,
  sirmrtIslemNo,
  sirmrtHareketTarihi,
  sirmrtMaliyetSinirTar,
  sirmrtStokSinirTarihi,
  sirmrtMaliyetTip,
  sirmrtEksikKayitYetkisi,
  sirmrtIslenmisKayit,
  sirmrtGecersizSayimIsleme,
};

struct TSayimIslemeKayitResult {
  TSayimIslemeKayitResultType KayitResultType = sikrtOk;
  QString MessageString;
  TSayimIslemeKayitResultMessageReasonType MessageReasonType = sirmrtNone;
  int PassedSurpluses = 0;          // of a processing that ran: lines whose surplus was not received
  QStringList PassedSurplusStocks;  // and their stocks

  bool Ok() const { return KayitResultType == sikrtOk; }
};

class TSayimIslemeEngine {
 public:
  TSayimIslemeEngine();

  void RefreshSayimIslemeList();
  const std::vector<TSayimIsleme>& SayimIslemeList() const { return list_; }
  // The list index of the record with that operation number; -1 when there is none.
  int FindSayimIslemeIndexByKeys(const QString& key) const;

  // A new record takes its INCKEYNO.
  TSayimIslemeKayitResult SayimIslemeKaydet(TSayimIsleme& record);
  TSayimIslemeKayitResult SayimIslemeSil(const TSayimIsleme& record);
  // On success the record takes the stamps that its row got.
  TSayimIslemeKayitResult SayimiIsle(TSayimIsleme& record);
  TSayimIslemeKayitResult SayimIptali(int record_key, TDateTime integration_date);
  // The differences that the record would write, or, once it is processed, those that it wrote.
  SayimPreviewList PrepareSayimIslemePreviewList(const TSayimIsleme& record);

  const TKDSVal& KDSVAL() const { return kdsval_; }
  TKDSOndalikTipi KDSOndalikTipi() const { return kds_type_; }
  QString IslemNoKisiti;
  bool KavTransaction = true;

 private:
  TSayimIslemeKayitResult CheckSave(const TSayimIsleme& record) const;
  TSayimIslemeKayitResult CheckProcess(const TSayimIsleme& record) const;
  // The number of lines whose surplus was passed over.
  // The lines whose surplus was passed over; their stocks go into `passed_stocks`, each once.
  int RunEngines(const TSayimIsleme& record, bool preview, SayimPreviewList* lines,
                 QStringList* passed_stocks = nullptr);
  SayimPreviewList ProcessedPreview(const TSayimIsleme& record) const;

  std::vector<TSayimIsleme> list_;
  QHash<QString, int> index_;
  TKDSVal kdsval_{};
  TKDSOndalikTipi kds_type_ = notTamGoster;
};

// Whether the table has a row whose column holds the value; false for an empty value.
bool KoduTablodaAra(const QString& value, const QString& table, const QString& column);
// The description and date of a count code's lines.
bool SayimKoduBilgisi(const QString& count_code, QString& description, TDateTime& date);
bool HucreDepodaVarMi(const QString& warehouse, const QString& cell);
QString SiradakiIslemNo(const QString& prefix);
// The cost type that a new processing proposes, by the stock parameters.
int VarsayilanMaliyetTipi();
// False when cancelling the processing would leave a negative balance and the parameters stop it then.
bool IptalOncesiBakiyeKontrol(const QString& operation, const QString& count_code,
                              TDateTime integration_date);
// Cancels every processing of the count code; false with the reason when one was refused.
bool SayimIslemeleriniIptalEt(const QString& count_code, QString& failure);
