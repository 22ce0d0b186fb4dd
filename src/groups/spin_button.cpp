/*
 * A fixed-size widget with two stacked arrow buttons, placed with no margins or spacing. Their
 * clicks are passed on as the UpClick and DownClick signals; what a step means is left to whoever
 * connects them.
 */
#include "groups/spin_button.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace tallimo {

TSpinButton::TSpinButton(QWidget* parent)
    : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  for (QToolButton* b : {up_, down_}) {
    // Holding a button down repeats clicked, and each repeat is one step.
    b->setAutoRepeat(true);
    // The buttons never take focus, so the focus stays on the edit beside them.
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedSize(16, 11);
    b->setIconSize(QSize(7, 7));
    layout->addWidget(b);
  }
  up_->setArrowType(Qt::UpArrow);
  down_->setArrowType(Qt::DownArrow);
  up_->setObjectName(QStringLiteral("up"));
  down_->setObjectName(QStringLiteral("down"));
  up_->setAccessibleName(QStringLiteral("Suurenna"));
  down_->setAccessibleName(QStringLiteral("Pienennä"));
  connect(up_, &QToolButton::clicked, this, &TSpinButton::UpClick);
  connect(down_, &QToolButton::clicked, this, &TSpinButton::DownClick);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

}  // namespace tallimo
