#pragma once

struct TKavrelTagDetailItem;

// Lets the user add and remove the tags of the record or program that the item describes. Each change is
// stored at once.
void ShowTagWizard(const TKavrelTagDetailItem& item);
