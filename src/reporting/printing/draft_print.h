#pragma once

#include <QByteArray>
#include <QString>

class QPrinter;

// Sends text and control codes to a printer as they are, for dot-matrix printers on continuous paper. The
// job goes out whole in EndPrint: to the printer's output file when it has one, else to its print queue. A
// job that is never ended is dropped.
class TDraftPrint {
 public:
  // Each page that NewPage ends is printed so many times.
  explicit TDraftPrint(int page_copies = 1) : page_copies_(page_copies) {}

  // Refuses a printer that has neither a queue nor an output file.
  void Init(const QPrinter& printer, const QString& title);
  // The output file, when there is one, goes before the queue.
  void Init(const QString& queue, const QString& output_file, const QString& title);
  // False when nothing was written.
  bool Write(const QString& text);
  bool WriteLn(const QString& text) { return Write(text + "\r\n"); }
  void NewPage(bool with_form_feed);
  // Throws when the job is not accepted, and says so and aborts when its queue is gone.
  void EndPrint();
  void AbortPrinting();
  bool MultiplePage() const { return page_copies_ > 1; }

  // So many blanks, at most 255.
  static QString Spc(int count);
  // The text in the DOS code page.
  static QByteArray WinToDos(const QString& text);
  // The printer makes so many copies of a job, one after the other.
  static void SetCollete(QPrinter& printer, int copies);

  // Writes in the DOS code page 857 in place of 1254.
  bool AutoCharConvert = false;

 private:
  int page_copies_;
  bool open_ = false;
  QString title_;
  QString queue_;
  QString file_;
  QByteArray job_;
  qsizetype page_start_ = 0;
};
