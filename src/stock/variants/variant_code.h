#pragma once

#include "database/dataset/batched_insert.h"
#include "platform/base/date_time.h"
#include "platform/base/exception.h"
#include "stock/variants/variant_features.h"

// The code that stands for all variants of a stock.
inline constexpr char kFamilyCode[] = "999999999999999";
// The program whose rights and date lock guard the configuration codes.
inline constexpr int kVariantCodesProgram = 341;

class EsnekYapilandirmaHatasi : public Exception {
 public:
  using Exception::Exception;
};

// One configuration code with its lines: one value for each feature.
struct TEsnYapMas {
  // A new code of the stock, valid today.
  static TEsnYapMas NewFor(const QString& stock, const QString& description = {});
  // Draws the stock's next code that is not taken.
  static QString GenerateYapKod(const QString& stock);
  // Draws so many codes as GenerateYapKod draws one, asking once which of them are taken.
  static QStringList GenerateYapKodlari(const QString& stock, int count);
  // Draws another code if this one is taken.
  void CheckAndSetYapKod(const QString& stock);
  void ValidationControl() const;

  // Stores the code with the first value of each feature, all or nothing; joins an open transaction.
  void InsertIntoDB() const;
  // The header and the lines, and the lines alone; they are added to OzList.
  void LoadWholeConfig();
  void LoadAllConfTra();
  void DeleteConfRecord() const;

  QString YapKod;
  QString YapAd;
  TDateTime BasTar = kNoDate;
  TDateTime BitTar = kNoDate;
  QString YapStKod;  // empty: any stock may use the code
  double Bakiye = 0;
  int DepoKodu = 0;
  TEsnOzellikler OzList;
};

// New codes stored together, each as InsertIntoDB stores it, for a screen that makes many at once.
class VariantCodeBatch {
 public:
  void Add(const TEsnYapMas& code);
  // All or nothing; joins an open transaction.
  void Store();

 private:
  QString DayLiteral(TDateTime day);
  // The text quoted, through the last one quoted in that place.
  static const QString& Quoted(std::pair<QString, QString>& last, const QString& text);

  QString recorder_, stamp_;
  std::pair<QString, QString> description_, stock_;
  std::vector<std::pair<QString, QString>> features_;  // by the place of the feature in a code
  std::vector<std::pair<TDateTime, QString>> days_;
  BatchedInsert headers_{
      "INSERT INTO TBLESNYAPMAS (SUBE_KODU, YAPKOD, YAPACIK, YPLNDRSTOKKOD, GECBASTAR, GECBITTAR, "
      "KAYITYAPANKUL, "
      "KAYITTARIHI) VALUES "};
  BatchedInsert lines_{
      "INSERT INTO TBLESNYAPTRA (YAPKOD, OZKOD, DEGERKOD, KAYITYAPANKUL, KAYITTARIHI) VALUES "};
};
