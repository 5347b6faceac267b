#pragma once

#include <QPageLayout>

#include "platform/base/exception.h"
#include "reporting/book/cell_painter.h"
#include "reporting/book/page_header.h"
#include "reporting/book/print_settings.h"

class QPagedPaintDevice;

class ENothingToPrint : public Exception {
 public:
  ENothingToPrint() : Exception("Nothing to print") {}
};

// Cuts a book into pages and draws them.
class PagePrinter {
 public:
  // A sheet, counted from 1, or 0 for all of them.
  PagePrinter(const CellStore& store, const TPrintSettings& settings, const QPageSize& paper, int sheet = 0);

  int PageCount() const { return static_cast<int>(pages_.size()); }
  // Without margins: the pages keep their own.
  QPageLayout Layout() const;
  // Pages count from 1, and a last one of 0 is the book's. Throws ENothingToPrint when there is none.
  void Print(QPagedPaintDevice& device, int first = 1, int last = 0) const;

 private:
  struct Span {
    int first;
    int last;
  };
  struct Page {
    const BookSheet* sheet;
    Span rows;
    Span cols;
    double scale;
  };

  QSizeF PaperSize() const;
  // Where the cells go, in points.
  QRectF Body() const;
  double ScaleFor(const BookSheet& sheet) const;
  void AddPages(const BookSheet& sheet);
  void PaintPage(QPainter& painter, int number) const;
  void PaintBody(QPainter& painter, const Page& page) const;
  void PaintHeader(QPainter& painter, const PageHeader& header, const QRectF& box, int number) const;

  const CellStore& store_;
  TPrintSettings settings_;
  QPageSize paper_;
  PageHeader header_;
  PageHeader footer_;
  PageTitles titles_;
  std::vector<Page> pages_;
};
