#pragma once

#include <QString>
#include <string>
#include <vector>

class IRaporBook;

// The rows of the current sheet, each with "|" between its cells and without the empty cells at its end:
//
//   EXPECT_THAT(BookRows(*form.RaporBook), ElementsAre("Kod|Miktar", "A|1234,5"));
std::vector<std::string> BookRows(const IRaporBook& book);
// The same with the numbers as the cells show them: "A|1.234,50".
std::vector<std::string> ShownRows(const IRaporBook& book);

// What other programs read from a file: the rows of a sheet of an xlsx or xls file as above, and the text of
// a PDF with single blanks between the words of a line.
std::vector<std::string> WorkbookRows(const QString& path, int sheet = 1);
std::string PdfText(const QString& path, const QString& password = {});
