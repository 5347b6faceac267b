#pragma once

#include "core/baselib/number_kinds.h"
#include "reporting/printing/design_print.h"

class TXQuery;

// Mails a bordro, the slip that lists the cheques or notes taken from an account or given to it.
class TCekSenetBasimObj : public TDizaynBasimObj {
 public:
  // Makes the standard page; empty when there is nothing to send.
  using PageWriter = std::function<QString(TXQuery& papers, int is_no, int mdl, const TKDSVal& decimals)>;

  TCekSenetBasimObj(TXQuery& papers, PageWriter standard_page, TIcIslemTipi internal_event = icitNone);

  int IsNo = 0;  // the operation; 2 takes papers in
  int mdl = 0;   // the papers' module
  TKDSVal KDSVal = {};
  QString tnm;  // their table
  QString belgeno;
  QString PDFPath;

 private:
  int GetModulID() const override;
  QString GetDLLName() const override { return kBordroDesignLibrary; }
  void EPostaHazirlik() override;
  void StandartEPosta() override;
  void DizaynEPosta() override;
  void DizaynBasim() override {}
  void DoSetPasswordToPDF(QString& file_name) override { ProtectFor(Account(), file_name); }

  bool TakesPapersIn() const { return IsNo == 2; }
  QString Account() const;

  TXQuery& papers_;
  PageWriter standard_page_;
};
