#pragma once

#include <QString>
#include <memory>

#include "trade/engine/document_kinds.h"

class TXQuery;
class THataForm;
struct TUstBilgiler;

// Who holds a number: unique across workstations (host, process, start of the process), so that one clerk's
// request never gives back another's reservation.
QString DocumentNumberClientId();

// Makes a document number unique in its series: under a lock that all clients of the database share, it moves
// the proposed number past what other clients hold and what is stored, and holds the result in TBLDOCNUMBER
// until the same client asks again or the controller ends. Lock and reservation live on a connection of the
// controller's own, outside the document's transaction.
class TDocNumberController {
 public:
  TDocNumberController(const QString& number, const QString& function_id,
                       const QString& client_id = DocumentNumberClientId());
  virtual ~TDocNumberController();
  TDocNumberController(const TDocNumberController&) = delete;
  TDocNumberController& operator=(const TDocNumberController&) = delete;

  const QString& Number() const { return fNumber; }
  const QString& FunctionId() const { return fFunctionId; }
  const QString& ClientId() const { return client_id_; }

  QString GetUniqueNumber();
  // Whether someone holds exactly this number of the series.
  bool CheckDocNumber();

 protected:
  // Whether stored data already uses the number.
  virtual bool NumaraKullanildiMi(const QString& number) = 0;
  // The highest stored number of the series.
  virtual QString SonNumaraGetir() = 0;
  // Look only at reservations with the number's prefix.
  virtual bool OnEkKullanilsin() { return true; }

  QString fNumber;
  QString fFunctionId;

 private:
  QString KilitAdi() const;
  void KilitAl();
  void KilitBirak();
  QString FreeNumber(QString number);
  bool HeldByOthers(const QString& number);

  QString client_id_;
  bool fLoaded = false;
  std::unique_ptr<TXQuery> fQuery;
};

// The number of a trade document: the series follows from its header.
class TFaturaDocNumber : public TDocNumberController {
 public:
  explicit TFaturaDocNumber(THataForm* errors, const QString& client_id = DocumentNumberClientId());

  // Binds the header whose number is to be made unique; before GetUniqueNumber.
  void SetUstBilgiler(const TUstBilgiler* header);
  // The number is an e-invoice's or an e-archive invoice's: its series is its first three characters.
  bool Efatura() const { return FEfatura; }
  void SetEfatura(bool value) { FEfatura = value; }

 protected:
  bool NumaraKullanildiMi(const QString& number) override;
  QString SonNumaraGetir() override;

 private:
  const TUstBilgiler& Header() const;

  const TUstBilgiler* FUstB = nullptr;
  THataForm* FErrFrm;
  bool FEfatura = false;
};

// "FDoc_" and the kind's ordinal, "_" and the Yedek letter ("0" for blank), and for a kind numbered by
// supplier "_" and the supplier.
QString FonksiyonAdi(const TUstBilgiler& header);
// The number one up, keeping its width: A099 A100, A999 A1000; a number without trailing digits stays.
QString NumaraArttir(const QString& text, int width);
// The characters before the first digit.
QString NumaraOnEki(const QString& number);

// The master table in which a header's number is looked for.
QString AnaTabloAdi(const TUstBilgiler& header);
// " FtIrSip = '3' ", or for waybills that and their kept kind.
QString FtIrSipKosulu(TAltFat kind);
QString BelgeNoKosulu(TAltFat kind, const QString& number, QChar yedek, const QString& extra,
                      const QString& customer);
