/*
 * A frameless splash window that draws the brand picture at its logical size, centred on its
 * screen. Its five-second timer only sets elapsed. Showing the window clears that flag, and
 * closing stops the timer and frees the window through WA_DeleteOnClose.
 */
#include "app/splash_screen_form.h"

#include <QBitmap>
#include <QPainter>
#include <QScreen>

#include "app/artwork.h"

namespace tallimo {

TSplashScreenForm::TSplashScreenForm(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint),
      Timer1(new QTimer(this)),
      picture_(BrandPicture(TBrandPicture::Splash)) {
  setObjectName(QStringLiteral("TSplashScreenForm"));
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(5000);
  // The window uses the logical size: a 900x508 pixmap at ratio 2 gives a 450x254 window.
  setFixedSize(picture_.deviceIndependentSize().toSize());
  setAttribute(Qt::WA_TranslucentBackground);
  setAttribute(Qt::WA_DeleteOnClose);
  ShapeWindow(this, picture_);
  // The tick only raises the flag; nothing in this class starts the timer.
  connect(Timer1, &QTimer::timeout, this, [this] { elapsed = true; });
}

void TSplashScreenForm::showEvent(QShowEvent* event) {
  elapsed = false;
  if (const QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
  QWidget::showEvent(event);
}

void TSplashScreenForm::closeEvent(QCloseEvent* event) {
  Timer1->stop();
  QWidget::closeEvent(event);
}

void TSplashScreenForm::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawPixmap(0, 0, picture_);
}

}  // namespace tallimo
