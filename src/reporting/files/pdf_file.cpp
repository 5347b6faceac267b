#include <QBuffer>
#include <QPdfWriter>
#include <QUuid>

#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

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
  QPDF document;
  document.processMemoryFile("report", plain.constData(), plain.size());
  QPDFWriter writer(document);
  writer.setOutputMemory();
  writer.setR6EncryptionParameters(password.toUtf8().constData(), QUuid::createUuid().toByteArray().constData(),
                                   /*allow_accessibility=*/true, /*allow_extract=*/false, /*allow_assemble=*/true,
                                   /*allow_annotate_and_form=*/false, /*allow_form_filling=*/false,
                                   /*allow_modify_other=*/false, qpdf_r3p_none, /*encrypt_metadata_aes=*/true);
  writer.write();
  const auto result = writer.getBufferSharedPointer();
  file.write(reinterpret_cast<const char*>(result->getBuffer()), static_cast<qint64>(result->getSize()));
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
