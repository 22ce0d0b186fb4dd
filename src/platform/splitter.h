#pragma once

#include <QFrame>
#include <QSplitter>
#include <QSplitterHandle>
#include <functional>

namespace tallimo {

// A two-pane splitter that reports double-clicks on its bar and places its first bar by pixels
// or by percentage of its length. Before its first show it has no length of its own yet: a bar
// placed then is placed when it is shown, the last placing winning.
class TSplitter : public QSplitter {
  Q_OBJECT
 public:
  explicit TSplitter(QWidget* parent = nullptr);
  explicit TSplitter(Qt::Orientation orientation, QWidget* parent = nullptr);

  // The first bar's position as a percentage of the two panes' total length (0 when unknown).
  double FirstBarPercent() const;
  void SetFirstBarPercent(double percent);
  void SetFirstBarPixels(int pixels);
  int FirstBarPixels() const;

 Q_SIGNALS:
  void BarDoubleClicked();

 protected:
  QSplitterHandle* createHandle() override;
  void showEvent(QShowEvent* event) override;

 private:
  bool shown_ = false;
  std::function<void()> pending_;
};

// A panel that reports double-clicks (the extranet link of the menu bar).
class TClickPanel : public QFrame {
  Q_OBJECT
 public:
  using QFrame::QFrame;

 Q_SIGNALS:
  void DoubleClicked();

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
};

}  // namespace tallimo
