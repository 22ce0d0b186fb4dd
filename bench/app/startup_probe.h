// Ends the process when a chosen window is first painted, the same way in the console and in the
// minimal program that bench_startup compares it with.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace tallimo::bench {

class TEndAtFirstPaint : public QObject {
 public:
  explicit TEndAtFirstPaint(std::function<bool(QWidget*)> isTarget) : isTarget_(std::move(isTarget)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (!isTarget_(widget)) return false;
    if (qEnvironmentVariableIsSet("BENCH_STARTUP_REPORT")) ReportHeavy();
    std::fflush(stdout);
    std::_Exit(0);  // the painted window is the end of the measure; no teardown on either side
  }

 private:
  // Objects that a start-up should not make before they are needed: charts, PDF views, packets
  // and the statistics containers.
  static void ReportHeavy() {
    int heavy = 0, objects = 0;
    for (QWidget* top : QApplication::topLevelWidgets()) {
      const QList<QObject*> all = top->findChildren<QObject*>() << top;
      for (const QObject* o : all) {
        ++objects;
        const QByteArray name = o->metaObject()->className();
        if (name.contains("Chart") || name.contains("Pdf") || name.contains("Analyze") ||
            name.contains("StatisticsContainers") || name.contains("MemTable") || name.contains("Packet")) {
          std::printf("heavy at the sign-in window: %s \"%s\"\n", name.constData(),
                      qPrintable(o->objectName()));
          ++heavy;
        }
      }
    }
    std::printf("objects at the sign-in window: %d, heavy ones: %d\n", objects, heavy);
  }

  std::function<bool(QWidget*)> isTarget_;
};

}  // namespace tallimo::bench
