#pragma once

class TBasisKavForm;

// Lets the user lock or unlock the record that the form shows, as a record of that program.
void ShowLockSettings(TBasisKavForm& form, int modul, int program);
