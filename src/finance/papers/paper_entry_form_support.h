#pragma once

#include "platform/base/date_time.h"

// What the files of the cheque and note entry screen (paper_entry_form*.cpp) share.
namespace paper_entry_form {

// A date before 1900 is no date: an empty date field reads as one.
bool EarlierThan1900(TDateTime date);

// The paper carries the sales agreement chosen for its giver.
bool AgreementsOnPapers(int kind);

}  // namespace paper_entry_form
