/*
 * Prints a book as a PDF and encrypts it when a password is set. Without one the pages go straight
 * to the device. With one they are drawn into a memory buffer, which qpdf reads and writes again
 * in encrypted form, and only that result reaches the device.
 */
#include <QBuffer>
#include <QPdfWriter>
#include <QScopeGuard>
#include <QUuid>

#include <qpdf/qpdf-c.h>

#include "reporting/book/page_printer.h"
#include "reporting/files/file_writers.h"

namespace {

void Draw(const BookContent& book, QIODevice& file) {
  const PagePrinter pages(book.store, book.print, book.paper);
  QPdfWriter pdf(&file);
  pdf.setPageLayout(pages.Layout());
  pdf.setTitle(book.print.Title.isEmpty() ? book.print.PrintHeaderCenter : book.print.Title);
  pdf.setCreator("Kavrel");
  pages.Print(pdf);
}

// The password opens the file and allows only to assemble it. Nobody knows the owner's.
void WriteProtected(const QByteArray& plain, const QString& password, QIODevice& file) {
  qpdf_data document = qpdf_init();
  // Also runs when check throws. The output buffer belongs to the document, so it has to be
  // written to the file before this.
  const auto cleanup = qScopeGuard([&] { qpdf_cleanup(&document); });
  const auto check = [&](QPDF_ERROR_CODE result) {
    // The result is a set of bits: warnings alone pass, and only the error bit throws.
    if (result & QPDF_ERRORS) throw Exception(qpdf_get_error_full_text(document, qpdf_get_error(document)));
  };
  // qpdf does not copy the data, so plain must stay valid until the cleanup. "report" merely
  // stands for a file name in messages.
  check(qpdf_read_memory(document, "report", plain.constData(), plain.size(), nullptr));
  check(qpdf_init_write_memory(document));
  // Has to come after the writer is set up and before qpdf_write. The owner's password is a fresh
  // UUID for each file and is not kept, so the limits set here cannot be lifted with it later.
  qpdf_set_r6_encryption_parameters2(
      document, password.toUtf8().constData(), QUuid::createUuid().toByteArray().constData(),
      /*allow_accessibility=*/true, /*allow_extract=*/false, /*allow_assemble=*/true,
      /*allow_annotate_and_form=*/false, /*allow_form_filling=*/false,
      /*allow_modify_other=*/false, qpdf_r3p_none, /*encrypt_metadata=*/true);
  check(qpdf_write(document));
  file.write(reinterpret_cast<const char*>(qpdf_get_buffer(document)),
             static_cast<qint64>(qpdf_get_buffer_length(document)));
}

}  // namespace

void WritePdf(const BookContent& book, QIODevice& file) {
  if (book.pdf_password.isEmpty()) return Draw(book, file);
  // In memory, so that the unprotected form never reaches a disk.
  QBuffer plain;
  plain.open(QIODevice::WriteOnly);
  Draw(book, plain);
  WriteProtected(plain.data(), book.pdf_password, file);
}
