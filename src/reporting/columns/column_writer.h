#pragma once

class IRaporBook;
struct ColumnDefinition;

// Takes the keys from the rows of a finished book, looks the user's columns up, and writes them after each
// row's last cell. Throws, leaving the cells as they were, when the query fails.
void WriteUserColumns(IRaporBook& book, const ColumnDefinition& definition);
