#pragma once

class IRaporBook;
struct ColumnDefinition;

#include <vector>

// Where the caption of each column went, 0 until it is written. It lives as long as the definition that the
// report holds: a caption once written beside every row is not written again.
using UserColumnCaptions = std::vector<int>;

// Takes the keys from the rows of a finished book, looks the user's columns up, and writes them after each
// row's last cell. A query that the database cannot open writes nothing and says nothing; one that is no
// single SELECT is refused with a warning.
void WriteUserColumns(IRaporBook& book, const ColumnDefinition& definition, UserColumnCaptions& captions);
