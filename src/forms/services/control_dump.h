#pragma once

#include <QStringList>

class TBasisKavForm;

// What a form shows, as the lines of a file for screen tests.
struct ControlDump {
  // Empty when the form has nothing to list.
  QStringList lines;
  bool has_report = false;
};

ControlDump DumpControls(const TBasisKavForm& form);

// Writes it under the suite's folder "TestFiles", and returns the file's path.
QString WriteControlDump(const ControlDump& dump, const QString& name);

// Ctrl+Shift+F12: asks for a name and writes the dump. Only a service installation that was started with
// CREATETESTFILE does so.
void DumpControlsForTest(TBasisKavForm& form);
