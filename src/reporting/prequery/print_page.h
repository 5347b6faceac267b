#pragma once

#include "platform/ui/containers.h"

class Node;
class TCustomEdit;
class TKavCheckBox;
class TKavComboBox;
class TRadioGroup;

// Where a report goes, how its pages are headed, and the files that it is written to.
class PrintPage : public TPanel {
 public:
  enum CompanyHeader { kNoCompany, kCompanyName, kCompanyDetails };

  PrintPage();

  // The file names start as the user's report folder.
  void SetReportFolder(const QString& folder);
  // Empty while the edit still holds that folder.
  QString FileNameOf(const TCustomEdit& edit) const;
  // Hides what a desktop in a browser cannot do.
  void ApplyWebLayout();

  TRadioGroup* EkranYazici = nullptr;  // a TYaziciIslemi
  TRadioGroup* LandScape = nullptr;
  TCustomEdit* Kopya = nullptr;
  TKavCheckBox* YaziciAyar = nullptr;
  TKavCheckBox* SifirBasma = nullptr;

  TKavComboBox* SirketAdi = nullptr;  // a CompanyHeader
  TCustomEdit* Baslik = nullptr;
  TKavCheckBox* BaslikYaz = nullptr;
  TKavCheckBox* TarihSaat = nullptr;
  TKavCheckBox* SayfaNo = nullptr;

  TKavCheckBox* TaslakCB = nullptr;  // text-mode printing
  TKavCheckBox* cbSakTas = nullptr;
  TCustomEdit* Perfore = nullptr;

  // A draft may be someone else's, so it holds nothing of this group.
  QWidget* FileGroup = nullptr;
  TCustomEdit* ExcelDosya = nullptr;
  TCustomEdit* TextDosya = nullptr;
  TCustomEdit* HTMLDosya = nullptr;
  TCustomEdit* PdfDosya = nullptr;
  TCustomEdit* PdfPassWordEdit = nullptr;
  TKavCheckBox* cbSignFiles = nullptr;

 private:
  Node OutputGroup();
  Node HeaderGroup();
  Node TextModeGroup();
  Node FilesGroup();

  QString RapSvDir;
};

// The folder that is kept for the user's report files in this company; else the program's.
QString UserReportFolder();
