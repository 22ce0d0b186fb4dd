/*
 * A two-pane splitter whose panes cannot be collapsed, whose handles emit BarDoubleClicked, and
 * whose first bar is set by pixels or percent. A placing asked for before the first show is kept
 * as a single deferred call in pending_, replaced by each later one and run once from the first
 * showEvent.
 */
#include "platform/splitter.h"

#include <QMouseEvent>
#include <utility>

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
  // Panes of 300 and 100 give 75.0.
  return total > 0 ? 100.0 * s[0] / total : 0;
}

void TSplitter::SetFirstBarPercent(double percent) {
  if (!shown_) {
    pending_ = [this, percent] { SetFirstBarPercent(percent); };
    return;
  }
  QList<int> s = sizes();
  if (s.size() < 2) return;
  int total = s[0] + s[1];
  // With panes of no size yet, the splitter's own length less one handle: width 805 with a 5-pixel
  // handle gives 800, and 25 percent then gives 200 and 600.
  if (total <= 0) total = (orientation() == Qt::Vertical ? height() : width()) - handleWidth();
  if (total <= 0) return;
  const int first = int(total * percent / 100.0 + 0.5);
  s[0] = first;
  s[1] = total - first;
  setSizes(s);
}

void TSplitter::SetFirstBarPixels(int pixels) {
  if (!shown_) {
    pending_ = [this, pixels] { SetFirstBarPixels(pixels); };
    return;
  }
  QList<int> s = sizes();
  if (s.size() < 2) return;
  int total = s[0] + s[1];
  if (total <= 0) total = (orientation() == Qt::Vertical ? height() : width()) - handleWidth();
  s[0] = pixels;
  // More pixels than the total leaves the second pane at 0, not negative.
  s[1] = std::max(0, total - pixels);
  setSizes(s);
}

// The panes' lengths before the first show come from a size the splitter does not have yet: a
// bar placed in pixels then would end up anywhere once the window is laid out.
void TSplitter::showEvent(QShowEvent* event) {
  QSplitter::showEvent(event);
  if (shown_) return;
  shown_ = true;
  // exchange empties pending_ before the call, so the stored placing runs once, now with shown_
  // set.
  if (const std::function<void()> place = std::exchange(pending_, nullptr)) place();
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
