#pragma once

#include <QTemporaryDir>
#include <memory>

class QApplication;

// The application object of tests and benchmarks: it needs no display, and the user's settings and data
// folders lie in a temporary folder.
class HeadlessApplication {
 public:
  HeadlessApplication(int& argc, char** argv);
  ~HeadlessApplication();

 private:
  QTemporaryDir home_;
  std::unique_ptr<QApplication> application_;
};
