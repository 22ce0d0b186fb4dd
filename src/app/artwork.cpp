/*
 * Paints the program's brand artwork with QPainter: the splash and sign-in pictures, the
 * navigation icons, the application icon and the small logo. BrandPicture first looks for a stored
 * raw-pixel resource for the screen's pixel ratio, and paints the picture itself when none fits.
 * The mark, the gradient background and the wordmark are drawn by shared helpers, so every picture
 * uses the same colours and shapes. The application icon goes through an icon engine that paints
 * each size once and keeps it. ShapeWindow turns a picture's transparent parts into a window mask.
 */
#include "app/artwork.h"

#include <QApplication>
#include <QBitmap>
#include <QGuiApplication>
#include <QHash>
#include <QIconEngine>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRegion>
#include <QResource>
#include <QTransform>
#include <QWidget>
#include <QtMath>
#include <algorithm>
#include <cstring>

#include "platform/console_style.h"

namespace tallimo {
namespace {

// Shared by the gradients, the mark's stroke and the logo text, so each picture keeps the same
// colours.
const QColor kNavy(0x0E, 0x2A, 0x47);
const QColor kBlue(0x1C, 0x5D, 0x99);
const QColor kTeal(0x1F, 0x9E, 0x9A);
const QColor kLight(0xF4, 0xF7, 0xFA);

// The mark: a shield holding a rising arc, the service's "safe copy".
void PaintMark(QPainter& p, const QRectF& box, const QColor& fill, const QColor& stroke) {
  // Each coordinate is a fraction of the box, so one shape serves every size. Four cubic curves
  // run from the top centre to the right shoulder at 12% of the height, down to the bottom point,
  // up to the left shoulder and back to the top.
  const qreal w = box.width();
  const qreal h = box.height();
  QPainterPath shield;
  shield.moveTo(box.left() + w * 0.5, box.top());
  shield.cubicTo(box.left() + w * 0.75, box.top() + h * 0.1, box.left() + w * 0.9, box.top() + h * 0.1,
                 box.right(), box.top() + h * 0.12);
  shield.cubicTo(box.right(), box.top() + h * 0.62, box.left() + w * 0.78, box.top() + h * 0.86,
                 box.left() + w * 0.5, box.bottom());
  shield.cubicTo(box.left() + w * 0.22, box.top() + h * 0.86, box.left(), box.top() + h * 0.62, box.left(),
                 box.top() + h * 0.12);
  shield.cubicTo(box.left() + w * 0.1, box.top() + h * 0.1, box.left() + w * 0.25, box.top() + h * 0.1,
                 box.left() + w * 0.5, box.top());
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  p.drawPath(shield);
  // The stroke is 8% of the box width but never under 1.5 pixels: the 40-wide sign-in mark gets
  // 3.2 and the 24-wide mark of a 30-pixel logo gets 1.92.
  QPen pen(stroke, std::max<qreal>(1.5, w * 0.08), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  QPainterPath tick;
  tick.moveTo(box.left() + w * 0.28, box.top() + h * 0.52);
  tick.lineTo(box.left() + w * 0.45, box.top() + h * 0.68);
  tick.lineTo(box.left() + w * 0.74, box.top() + h * 0.34);
  p.drawPath(tick);
}

void PaintBackground(QPainter& p, const QRectF& r) {
  QLinearGradient g(r.topLeft(), r.bottomRight());
  g.setColorAt(0.0, kNavy);
  g.setColorAt(0.6, kBlue);
  g.setColorAt(1.0, kTeal);
  QPainterPath outline;
  outline.addRoundedRect(r, 18, 18);
  p.fillPath(outline, g);
  // Soft light from the upper left, and a few thin arcs for depth.
  QRadialGradient glow(r.left() + r.width() * 0.2, r.top(), r.width() * 0.7);
  glow.setColorAt(0.0, QColor(255, 255, 255, 60));
  glow.setColorAt(1.0, QColor(255, 255, 255, 0));
  p.fillPath(outline, glow);
  // Only the upper left quarter of each arc's ellipse crosses the picture, and none of them
  // reaches a rounded corner, so the picture's rectangle clips them as the outline would.
  p.save();
  p.setClipRect(r);
  p.setPen(QPen(QColor(255, 255, 255, 28), 1.2));
  for (int i = 0; i < 5; ++i) {
    // With d = 260, 306, 352, 398 and 444, the ellipses are 2d wide and 1.5d tall around a point
    // 40 right of and 60 below the bottom-right corner. Angles are in sixteenths of a degree, so
    // the arc starts at twelve o'clock and runs 90 degrees counter-clockwise.
    const qreal d = 260 + i * 46;
    const QPointF centre(r.right() + 40, r.bottom() + 60);
    p.drawArc(QRectF(centre.x() - d, centre.y() - d * 0.75, 2 * d, 1.5 * d), 90 * 16, 90 * 16);
  }
  p.restore();
}

void PaintWordmark(QPainter& p, const QPointF& at, qreal scale) {
  // Text is placed by its baseline: the large line's baseline is 40 times the scale below the
  // small one's, and sizes and letter spacing grow with the scale.
  QFont small(QStringLiteral("DejaVu Sans"));
  small.setPixelSize(int(13 * scale));
  small.setLetterSpacing(QFont::AbsoluteSpacing, 4 * scale);
  small.setBold(true);
  p.setFont(small);
  p.setPen(QColor(255, 255, 255, 200));
  p.drawText(at, QStringLiteral("ORVANTA"));
  QFont big(QStringLiteral("DejaVu Sans"));
  big.setPixelSize(int(38 * scale));
  big.setBold(true);
  big.setLetterSpacing(QFont::AbsoluteSpacing, 1.5 * scale);
  p.setFont(big);
  p.setPen(Qt::white);
  p.drawText(at + QPointF(0, 40 * scale), QStringLiteral("TALLIMO"));
}

qreal PixelRatio(qreal requested) {
  // A ratio of zero or less means the application's own ratio, or 1.0 when no application object
  // exists yet.
  if (requested > 0) return requested;
  return qApp ? qApp->devicePixelRatio() : 1.0;
}

// A transparent canvas of w x h logical pixels for the pixel ratio.
QPixmap NewCanvas(int w, int h, qreal pixelRatio = 1.0) {
  // Device pixels are rounded up: a 101-pixel width at ratio 1.5 gives ceil(151.5) = 152.
  QPixmap pixmap(qCeil(w * pixelRatio), qCeil(h * pixelRatio));
  pixmap.setDevicePixelRatio(pixelRatio);
  pixmap.fill(Qt::transparent);
  return pixmap;
}

}  // namespace

QPixmap BrandPicture(TBrandPicture kind, qreal pixelRatio) {
  const qreal ratio = PixelRatio(pixelRatio);
  // Any failure here falls through to painting: no path for the ratio, a resource that is not
  // valid, or data of the wrong size.
  const QString stored = StoredBrandPicturePath(kind, ratio);
  if (!stored.isEmpty()) {
    const QResource resource(stored);
    if (resource.isValid()) {
      const QPixmap picture = BrandPictureFromPixels(resource.uncompressedData(), ratio);
      if (!picture.isNull()) return picture;
    }
  }
  return PaintBrandPicture(kind, ratio);
}

QString StoredBrandPicturePath(TBrandPicture kind, qreal pixelRatio) {
  // The comparison is exact, so a ratio such as 1.25 or 1.5 gets an empty path and the picture is
  // painted.
  if (pixelRatio != 1.0 && pixelRatio != 2.0) return {};
  return QStringLiteral(":/tallimo/brand/%1@%2x.argb32")
      .arg(kind == TBrandPicture::Splash ? QStringLiteral("splash") : QStringLiteral("login"))
      .arg(int(pixelRatio));
}

QPixmap BrandPictureFromPixels(const QByteArray& pixels, qreal pixelRatio) {
  QImage image(qCeil(kBrandPictureWidth * pixelRatio), qCeil(kBrandPictureHeight * pixelRatio),
               QImage::Format_ARGB32_Premultiplied);
  const qsizetype rowBytes = qsizetype(image.width()) * 4;
  // The data must be exactly width × 4 bytes per row times the height. Any other size gives a null
  // pixmap, which BrandPicture takes as a reason to paint instead.
  if (image.isNull() || pixels.size() != rowBytes * image.height()) return {};
  for (int row = 0; row < image.height(); ++row)
    std::memcpy(image.scanLine(row), pixels.constData() + row * rowBytes, size_t(rowBytes));
  QPixmap picture = QPixmap::fromImage(std::move(image));
  picture.setDevicePixelRatio(pixelRatio);
  return picture;
}

QPixmap PaintBrandPicture(TBrandPicture kind, qreal pixelRatio) {
  QPixmap pixmap = NewCanvas(kBrandPictureWidth, kBrandPictureHeight, pixelRatio);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  // The rectangle is inset by half a pixel and is one pixel smaller than the canvas, so the
  // rounded outline's edge lies inside the canvas.
  const QRectF r(0.5, 0.5, kBrandPictureWidth - 1, kBrandPictureHeight - 1);
  PaintBackground(p, r);

  if (kind == TBrandPicture::Splash) {
    PaintMark(p, QRectF(48, 64, 88, 104), QColor(255, 255, 255, 235), kBlue);
    PaintWordmark(p, QPointF(160, 104), 1.0);
    QFont line(QStringLiteral("DejaVu Sans"));
    line.setPixelSize(13);
    p.setFont(line);
    p.setPen(QColor(255, 255, 255, 190));
    p.drawText(QPointF(162, 170), QStringLiteral("Varmuuskopioinnin hallinta"));
    p.setPen(QPen(QColor(255, 255, 255, 90), 1));
    p.drawLine(QPointF(162, 184), QPointF(400, 184));
  } else {
    PaintMark(p, QRectF(30, 30, 40, 48), QColor(255, 255, 255, 235), kBlue);
    PaintWordmark(p, QPointF(30, 112), 0.72);
    QFont line(QStringLiteral("DejaVu Sans"));
    line.setPixelSize(11);
    p.setFont(line);
    p.setPen(QColor(255, 255, 255, 170));
    p.drawText(QPointF(31, 168), QStringLiteral("Varmuuskopioinnin"));
    p.drawText(QPointF(31, 184), QStringLiteral("hallintakonsoli"));
    // The light card that holds the sign-in form.
    QPainterPath card;
    card.addRoundedRect(QRectF(196, 18, 236, 218), 12, 12);
    p.fillPath(card, kLight);
  }
  return pixmap;
}

QIcon NavigationIcon(TNavigationIcon kind) {
  QIcon icon;
  // Shown at 36 pixels: the larger faces serve screens scaled 1.5 to 3 times.
  for (int size : {32, 36, 40, 54, 64, 72, 108}) {
    QPixmap pixmap = NewCanvas(size, size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Every face is drawn on a 40-unit grid scaled to its size: the 54-pixel face uses a factor of
    // 1.35.
    p.scale(size / 40.0, size / 40.0);
    // Navy on the light bar; the pane headers' light tone on a dark one.
    const QColor ink = HeadingColour();
    const QColor accent = kTeal;
    QPen pen(ink, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (kind) {
      case TNavigationIcon::Users:
        p.setBrush(accent);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(26, 13), 5, 5);
        p.drawRoundedRect(QRectF(18, 21, 16, 12), 6, 6);
        p.setBrush(ink);
        p.drawEllipse(QPointF(15, 14), 6, 6);
        p.drawRoundedRect(QRectF(5, 23, 20, 13), 7, 7);
        break;
      case TNavigationIcon::Reports:
        p.drawRoundedRect(QRectF(9, 5, 22, 30), 3, 3);
        p.setPen(QPen(accent, 2.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(14, 14), QPointF(26, 14));
        p.drawLine(QPointF(14, 20), QPointF(26, 20));
        p.drawLine(QPointF(14, 26), QPointF(22, 26));
        break;
      case TNavigationIcon::Groups:
        p.drawLine(QPointF(20, 11), QPointF(10, 28));
        p.drawLine(QPointF(20, 11), QPointF(30, 28));
        p.drawLine(QPointF(10, 28), QPointF(30, 28));
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawEllipse(QPointF(20, 10), 5.5, 5.5);
        p.setBrush(accent);
        p.drawEllipse(QPointF(10, 29), 5.5, 5.5);
        p.drawEllipse(QPointF(30, 29), 5.5, 5.5);
        break;
      case TNavigationIcon::Analyze:
        p.drawLine(QPointF(6, 34), QPointF(34, 34));
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawRoundedRect(QRectF(9, 20, 6, 12), 1.5, 1.5);
        p.setBrush(accent);
        p.drawRoundedRect(QRectF(17, 10, 6, 22), 1.5, 1.5);
        p.setBrush(ink);
        p.drawRoundedRect(QRectF(25, 15, 6, 17), 1.5, 1.5);
        break;
      case TNavigationIcon::Surveillance:
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(20, 20), 13, 8.5);
        p.setPen(Qt::NoPen);
        p.setBrush(accent);
        p.drawEllipse(QPointF(20, 20), 5.5, 5.5);
        p.setBrush(ink);
        p.drawEllipse(QPointF(20, 20), 2.2, 2.2);
        break;
    }
    // Painting ends before the pixmap is added, so each face in the icon is complete.
    p.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

QImage ApplicationIcon(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // The icon is drawn on a 256-unit grid, with the same gradient colours as the brand background.
  p.scale(size / 256.0, size / 256.0);
  QPainterPath ground;
  ground.addRoundedRect(QRectF(8, 8, 240, 240), 48, 48);
  QLinearGradient g(QPointF(8, 8), QPointF(248, 248));
  g.setColorAt(0.0, kNavy);
  g.setColorAt(0.6, kBlue);
  g.setColorAt(1.0, kTeal);
  p.fillPath(ground, g);
  QRadialGradient glow(56, 8, 168);
  glow.setColorAt(0.0, QColor(255, 255, 255, 61));
  glow.setColorAt(1.0, QColor(255, 255, 255, 0));
  p.fillPath(ground, glow);
  PaintMark(p, QRectF(60, 46, 136, 164), QColor(255, 255, 255, 235), kBlue);
  p.end();
  return image;
}

namespace {

// Paints the program's icon at the size asked for and keeps it for the next time.
class TApplicationIconEngine final : public QIconEngine {
 public:
  // Both paint and pixmap use a square face whose side is the smaller side of the area asked for.
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
    painter->drawImage(rect, Face(std::min(rect.width(), rect.height())));
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
    return QPixmap::fromImage(Face(std::min(size.width(), size.height())));
  }
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    QList<QSize> sizes;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) sizes.append(QSize(size, size));
    return sizes;
  }
  // A clone copies the faces already painted along with the engine.
  QIconEngine* clone() const override { return new TApplicationIconEngine(*this); }
  QString key() const override { return QStringLiteral("TallimoApplicationIcon"); }

 private:
  const QImage& Face(int size) {
    // The size is held to 1 to 1024 pixels: a 2000 by 1500 request gives 1500, clamped to 1024,
    // and a zero size gives 1.
    size = std::clamp(size, 1, 1024);
    auto face = faces_.find(size);
    if (face == faces_.end()) face = faces_.insert(size, ApplicationIcon(size));
    return *face;
  }

  QHash<int, QImage> faces_;
};

}  // namespace

QIcon ApplicationWindowIcon() {
  return QIcon(new TApplicationIconEngine);
}

void ShapeWindow(QWidget* window, const QPixmap& picture) {
  // Nothing is masked on the offscreen platform.
  if (QGuiApplication::platformName() == QStringLiteral("offscreen")) return;
  // The mask is in the picture's device pixels; the window's outline is in logical ones.
  const qreal ratio = picture.devicePixelRatio();
  // The mask is made from the picture's transparent pixels. At ratio 2, a device pixel at (200,
  // 100) maps to the window point (100, 50).
  window->setMask(QTransform::fromScale(1 / ratio, 1 / ratio).map(QRegion(picture.mask())));
}

QPixmap LogoPicture(int height, qreal pixelRatio) {
  // The logo is three heights wide. At a height of 30 it is 90 wide, the mark box is 24 by 26 and
  // the text is 12 pixels high (two fifths of the height, but never under 8).
  const int width = height * 3;
  QPixmap pixmap = NewCanvas(width, height, PixelRatio(pixelRatio));
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  PaintMark(p, QRectF(2, 2, height * 0.8, height - 4), kBlue, Qt::white);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(std::max(8, height * 2 / 5));
  font.setBold(true);
  p.setFont(font);
  p.setPen(kNavy);
  p.drawText(QRectF(height * 0.95, 0, width - height, height), Qt::AlignVCenter | Qt::AlignLeft,
             QStringLiteral("VENDREL"));
  return pixmap;
}

}  // namespace tallimo
