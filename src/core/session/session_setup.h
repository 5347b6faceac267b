#pragma once

class TBasisClass;

// What a new session reads from its surroundings, in this order.

void ReadRegistrySettings(TBasisClass& session);
void ReadCommandLineValues(TBasisClass& session);
void ReadMachineInfo(TBasisClass& session);
void LoadDBSecurityKeys(TBasisClass& session);
