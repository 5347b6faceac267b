#pragma once

class SerialEntry;
class TBasisKavForm;

// Lets the user pick a workbook and enters its rows as if they were typed, one row of the sheet a serial.
void ImportSerials(TBasisKavForm& owner, SerialEntry& entry);
