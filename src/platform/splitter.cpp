#include "platform/splitter.h"

#include <QMouseEvent>

namespace tallimo {
namespace {

class THandle : public QSplitterHandle {
 public:
  THandle(Qt::Orientation orientation, TSplitter* parent)
      : QSplitterHandle(orientation, parent), owner_(parent) {}

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    QSplitterHandle::mouseDoubleClickEvent(event);
    Q_EMIT owner_->BarDoubleClicked();
  }

 private:
  TSplitter* owner_;
};

}  // namespace

TSplitter::TSplitter(QWidget* parent) : QSplitter(parent) {
  setChildrenCollapsible(false);
}

TSplitter::TSplitter(Qt::Orientation orientation, QWidget* parent) : QSplitter(orientation, parent) {
  setChildrenCollapsible(false);
}

QSplitterHandle* TSplitter::createHandle() {
  return new THandle(orientation(), this);
}

double TSplitter::FirstBarPercent() const {
  const QList<int> s = sizes();
  if (s.size() < 2) return 0;
  const int total = s[0] + s[1];
  return total > 0 ? 100.0 * s[0] / total : 0;
}

void TSplitter::SetFirstBarPercent(double percent) {
  QList<int> s = sizes();
  if (s.size() < 2) return;
  int total = s[0] + s[1];
  if (total <= 0) total = (orientation() == Qt::Vertical ? height() : width()) - handleWidth();
  if (total <= 0) return;
  const int first = int(total * percent / 100.0 + 0.5);
  s[0] = first;
  s[1] = total - first;
  setSizes(s);
}

void TSplitter::SetFirstBarPixels(int pixels) {
  QList<int> s = sizes();
  if (s.size() < 2) return;
  int total = s[0] + s[1];
  if (total <= 0) total = (orientation() == Qt::Vertical ? height() : width()) - handleWidth();
  s[0] = pixels;
  s[1] = std::max(0, total - pixels);
  setSizes(s);
}

int TSplitter::FirstBarPixels() const {
  const QList<int> s = sizes();
  return s.isEmpty() ? 0 : s[0];
}

void TClickPanel::mouseDoubleClickEvent(QMouseEvent* event) {
  QFrame::mouseDoubleClickEvent(event);
  Q_EMIT DoubleClicked();
}

}  // namespace tallimo
