// A minimal Qt Widgets program that shows one window, ended as soon as it has been painted: the
// baseline of bench_startup.
#include <QApplication>
#include <QLabel>

#include "startup_probe.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QLabel window(QStringLiteral("Kirjaudu"));
  tallimo::bench::TEndAtFirstPaint probe([&window](QWidget* w) { return w == &window; });
  app.installEventFilter(&probe);
  window.show();
  return app.exec();
}
