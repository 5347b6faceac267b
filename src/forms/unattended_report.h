#pragma once

#include <QString>

class TBasisKavForm;

// The output kind of a report that is run without a user.
enum TRaporTaslakSonucuCiktiTipi { rtsctExcel, rtsctPdf, rtsctNavigatorJson };

// What the pre-query form does for such a run, in the order in which it is asked.
class IUnattendedReport {
 public:
  enum BookFileType { kSpreadsheet = 4, kPdf = 10 };

  virtual ~IUnattendedReport();

  // Loads the draft and chooses the book that can be written to a file. False when there is no such draft.
  virtual bool TaslakIDForRaporCalistir(int draft_id) = 0;
  // Presses the report button.
  virtual void StartReport() = 0;
  // The report form that the button made; null when it made none.
  virtual TBasisKavForm* ActiveRaporForm() = 0;
  // Waits at most so long, and answers whether the report's thread has ended. Throws if the report failed.
  virtual bool WaitForReport(int milliseconds) = 0;

  virtual void WriteBook(const QString& path, BookFileType type) = 0;
  // The book's web-navigator data as JSON text, which is also sent to the draft's web report when it has one.
  // Empty when the draft is not found; throws when the data are no JSON or the web report refuses them.
  virtual QString ExportNavigatorData(int draft_id) = 0;
};

// Runs the draft on the pre-query form and writes the result. Returns the path, or an empty text when no file
// was written; a file that was there before is then left as it was.
QString RaporTaslagiCalistir(IUnattendedReport& report, int draft_id, TRaporTaslakSonucuCiktiTipi kind,
                             const QString& path);
