#pragma once

#include "reporting/printing/design_print.h"

class THTML;

// The receipt of a collection.
class TTahsilatBasimObj : public TDizaynBasimObj {
 public:
  explicit TTahsilatBasimObj(bool by_mail, TIcIslemTipi internal_event = icitNone);

  void SetParams(const QString& document, const QString& account, const QString& integration_key,
                 TDateTime date);
  // The condition that finds the collection's lines.
  QString GetWhereQuery() const;
  // Prints; it may be called without Print.
  void DizaynBasim() override;

  int NushaSayisi = 0;  // copies
  // These are kept for the caller.
  QString Kod;
  bool EPostaCari = false;
  QString EPostaBaslik;
  QString IptKullanici;

 private:
  int GetModulID() const override;
  QString GetDLLName() const override { return kCollectionDesignLibrary; }
  void EPostaHazirlik() override;
  void StandartEPosta() override;
  void DizaynEPosta() override;
  void DoSetPasswordToPDF(QString& file_name) override { ProtectFor(receipt_.CARI_KOD, file_name); }

  void WriteHeading(THTML& page) const;
  void WriteLines(THTML& page) const;

  TTahsilatBasim receipt_;
};
