#include <QApplication>
#include <QLabel>

// The floor of the start benchmark: the least that puts a word on the screen with Qt.
int main(int argc, char** argv) {
  const QApplication application(argc, argv);
  QLabel window("Kavrel");
  window.resize(1366, 768);
  window.show();
  QApplication::processEvents();
}
