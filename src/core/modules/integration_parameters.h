#pragma once

class ParameterRow;
struct TTSVMGlobal;

// Takes the accounting-integration settings from the branch's row of TBLPARAM.
void ReadIntegrationSettings(const ParameterRow& row, TTSVMGlobal& settings);
