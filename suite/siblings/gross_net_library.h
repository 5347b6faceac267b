#pragma once

// Supplies BrutNet.DLL: it asks for the tare of a counted net quantity, so that gross is net plus tare. A
// program parameter BRUTNET / DARA answers in place of the user.
void RegisterGrossNetLibrary();
