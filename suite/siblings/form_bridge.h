#pragma once

#include <QString>

class IDataGlobal;

// Opens the program that a link names and hands its form the link. Only the stock module is installed, with
// the few forms of other modules that it serves; of any other the user is told so.
void OpenLinkedProgram(const IDataGlobal& caller, int module, int program, const QString& link_json);
