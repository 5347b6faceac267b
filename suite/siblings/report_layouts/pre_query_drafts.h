#pragma once

class IKavrelDataBridge;

// The pre-query form's contents as drafts. RAPFORDATA.ONSORGU holds them as JSON:
//   {"controls": {...}, "scales": "...", "blocks": {"2": "Base64", ...}}
// What is missing leaves the controls and the scales as they are, and the restrictions and the order empty.

// Asks for the draft's information. Under the description of the loaded draft it replaces that one, if the
// user may change it; under any other it makes a new draft.
void SavePreQuery(IKavrelDataBridge& form);
// Reads the draft that the form names, its user's default, or the one that the user chooses.
bool ReadPreQuery(IKavrelDataBridge& form);
void FillPreQuery(IKavrelDataBridge& form, int draft_number);
