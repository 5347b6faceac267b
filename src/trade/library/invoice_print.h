#pragma once

#include <QString>

#include "reporting/printing/design_print.h"

class IDataGlobal;
class TGnlFat;
struct TGnlKalem;

// The exports of the library that holds the print and e-mail designs of trade documents.
inline constexpr char kInvoiceDesignLibrary[] = "DIZAYN.DLL";
inline constexpr Export<void(const IDataGlobal&, int module, const TGnlFat& document)> kDizaynBasim{
    "DizaynBasim"};
inline constexpr Export<void(const IDataGlobal&, int module, const TGnlFat& document, QString& text)>
    kDizaynBasimWithStream{"DizaynBasimWithStream"};
inline constexpr Export<void(const IDataGlobal&, int module, const TGnlFat& document, const QString& folder,
                             QString& text)>
    kDizaynBasimWithStreamPDF{"DizaynBasimWithStreamPDF"};
inline constexpr Export<void(const IDataGlobal&, int module, const TGnlFat& document, int design,
                             QString& html)>
    kFaturaEPostaBasim{"EPostaBasim"};
inline constexpr Export<void(const IDataGlobal&, int module, const TGnlFat& document, int design,
                             const QString& folder, QString& pdf_file)>
    kFaturaEPostaBasimWithPDF{"EPostaBasimWithPDF"};
inline constexpr Export<void(int design)> kGlobalDizaynNumarasiAktar{"GlobalDizaynNumarasiAktar"};
inline constexpr Export<void(int printer)> kGlobalPrinterIndexAktar{"GlobalPrinterIndexAktar"};
inline constexpr Export<void(int scale, const QString& plate)> kKantarAyarla{"KantarAyarla"};
inline constexpr Export<void()> kTopluBasimYapiliyor{"TopluBasimYapiliyor"};

// Prints a trade document by its design, or mails it to the customer's contacts (by design or as the
// standard page).
class TFaturaBasimObj : public TDizaynBasimObj {
 public:
  TFaturaBasimObj(const TGnlFat& document, bool by_mail, TIcIslemTipi internal_event = icitNone);

  // Tells the library that a batch of documents is being printed.
  void TopluBasim();
  // What the library gave back: the page, or the path of its PDF.
  const QString& Content() const { return HTMLContent; }
  const QString& Subject() const { return EPostaKonu; }

  bool FStreamSupport = false;              // the library gives the output as text instead of printing
  QString FPlakaNo;                         // the vehicle of a weighbridge document
  int FGlbDizaynId = -1;                    // the design to use; -1 the library's choice
  const TGnlKalem* FEPostaKalem = nullptr;  // a mail of one line only
  int FPrinterIndex = -1;
  QString FPDFPath;  // the folder of a PDF output; empty for none

 protected:
  int GetModulID() const override;
  QString GetDLLName() const override { return kInvoiceDesignLibrary; }
  void EPostaHazirlik() override;
  void BasimHazirlik() override;
  void StandartEPosta() override;
  void DizaynEPosta() override;
  void DizaynBasim() override;
  void DoSetPasswordToPDF(QString& file_name) override;

 private:
  void NameThePdf();

  const TGnlFat& FBasimYapi;
};

// The standard mail page of a document: its header, its lines (or the one line) and its totals.
QString FaturaEPostaHtml(const QString& title, const TGnlFat& document, const TGnlKalem* line = nullptr);
