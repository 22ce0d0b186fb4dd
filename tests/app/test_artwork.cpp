// The painted artwork is painted for the device pixel ratio: the same logical size, as many
// device pixels as the screen has, and painted anew rather than enlarged.
#include <QApplication>
#include <QIcon>
#include <QResource>
#include <QTest>
#include <QtMath>

#include "app/artwork.h"
#include "support/gui_test_main.h"

using namespace tallimo;

namespace {

// The share of pixels in which two images of one size differ.
double DifferingShare(const QImage& a, const QImage& b) {
  const QImage x = a.convertToFormat(QImage::Format_ARGB32);
  const QImage y = b.convertToFormat(QImage::Format_ARGB32);
  qint64 differing = 0;
  for (int row = 0; row < x.height(); ++row)
    for (int col = 0; col < x.width(); ++col) differing += x.pixel(col, row) != y.pixel(col, row);
  return double(differing) / (double(x.width()) * x.height());
}

}  // namespace

class TestArtwork : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void picturesForThePixelRatio_data() {
    QTest::addColumn<QString>("picture");
    QTest::addColumn<qreal>("ratio");
    for (const char* picture : {"splash", "sign-in", "logo"}) {
      for (qreal ratio : {1.0, 1.5, 2.0}) {
        QTest::addRow("%s at %.1f", picture, ratio) << QString::fromLatin1(picture) << ratio;
      }
    }
  }
  void picturesForThePixelRatio() {
    QFETCH(QString, picture);
    QFETCH(qreal, ratio);
    auto paint = [&](qreal r) {
      if (picture == "splash") return BrandPicture(TBrandPicture::Splash, r);
      if (picture == "sign-in") return BrandPicture(TBrandPicture::Login, r);
      return LogoPicture(30, r);
    };
    const QPixmap one = paint(1.0);
    const QPixmap pixmap = paint(ratio);
    QCOMPARE(pixmap.devicePixelRatio(), ratio);
    QCOMPARE(pixmap.deviceIndependentSize().toSize(), one.size());
    QCOMPARE(pixmap.size(), QSize(qCeil(one.width() * ratio), qCeil(one.height() * ratio)));
    if (ratio > 1) {
      // An enlarged 1x picture would match this one pixel for pixel.
      const QImage enlarged =
          one.toImage().scaled(pixmap.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
      QVERIFY2(DifferingShare(enlarged, pixmap.toImage()) > 0.02, "the picture is an enlarged 1x one");
    }
  }

  // The pictures the program carries for the ratios 1 and 2 are the painted ones, pixel for pixel,
  // and they are what BrandPicture gives.
  void carriedPicturesAreThePaintedOnes_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<qreal>("ratio");
    for (const auto kind : {TBrandPicture::Splash, TBrandPicture::Login})
      for (qreal ratio : {1.0, 2.0})
        QTest::addRow("%s at %.0f", kind == TBrandPicture::Splash ? "splash" : "sign-in", ratio)
            << int(kind) << ratio;
  }
  void carriedPicturesAreThePaintedOnes() {
    QFETCH(int, kind);
    QFETCH(qreal, ratio);
    const auto picture = TBrandPicture(kind);
    const QResource stored(StoredBrandPicturePath(picture, ratio));
    QVERIFY2(stored.isValid(), qPrintable(stored.fileName()));
    const QPixmap carried = BrandPictureFromPixels(stored.uncompressedData(), ratio);
    QVERIFY(!carried.isNull());
    const QPixmap painted = PaintBrandPicture(picture, ratio);
    QCOMPARE(carried.devicePixelRatio(), ratio);
    QCOMPARE(carried.size(), painted.size());
    QCOMPARE(DifferingShare(carried.toImage(), painted.toImage()), 0.0);
    QCOMPARE(DifferingShare(BrandPicture(picture, ratio).toImage(), painted.toImage()), 0.0);
  }

  // Other ratios are not carried; pixels of another size are no picture.
  void picturesFromPixelsOfTheirOwnSizeOnly_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<qsizetype>("bytes");
    QTest::addColumn<bool>("picture");
    const qsizetype one = qsizetype(kBrandPictureWidth) * kBrandPictureHeight * 4;
    QTest::newRow("1x") << 1.0 << one << true;
    QTest::newRow("2x") << 2.0 << 4 * one << true;
    QTest::newRow("1x, a byte short") << 1.0 << one - 1 << false;
    QTest::newRow("1x, a pixel more") << 1.0 << one + 4 << false;
    QTest::newRow("2x, 1x pixels") << 2.0 << one << false;
    QTest::newRow("none") << 1.0 << qsizetype(0) << false;
  }
  void picturesFromPixelsOfTheirOwnSizeOnly() {
    QFETCH(qreal, ratio);
    QFETCH(qsizetype, bytes);
    QFETCH(bool, picture);
    QByteArray pixels(bytes, '\x7f');
    const QPixmap result = BrandPictureFromPixels(pixels, ratio);
    QCOMPARE(!result.isNull(), picture);
    if (picture) QCOMPARE(result.toImage().pixel(0, 0), qRgba(0x7f, 0x7f, 0x7f, 0x7f));
    QVERIFY(StoredBrandPicturePath(TBrandPicture::Login, 1.5).isEmpty());
  }

  // The window icon paints each size when asked: the same faces as the installed icons, at the
  // sizes the desktop asks for, and at a size nobody listed.
  void windowIconPaintsTheSizeAsked_data() {
    QTest::addColumn<int>("size");
    for (int size : {16, 48, 256, 40}) QTest::addRow("%d", size) << size;
  }
  void windowIconPaintsTheSizeAsked() {
    QFETCH(int, size);
    const QIcon icon = ApplicationWindowIcon();
    QCOMPARE(icon.availableSizes().size(), 7);
    const QImage face = icon.pixmap(QSize(size, size), 1.0).toImage();
    QCOMPARE(face.size(), QSize(size, size));
    QCOMPARE(DifferingShare(face, ApplicationIcon(size)), 0.0);
  }

  // Without a ratio given, the pictures follow the screens (QT_SCALE_FACTOR=2 in the second run).
  void defaultRatioIsTheScreens() {
    const qreal expected = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                               ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                               : 1.0;
    QCOMPARE(qApp->devicePixelRatio(), expected);
    QCOMPARE(BrandPicture(TBrandPicture::Splash).devicePixelRatio(), expected);
    QCOMPARE(LogoPicture(30).devicePixelRatio(), expected);
    // The navigation buttons are 36 pixels: a face of exactly that many device pixels exists.
    const QPixmap face = NavigationIcon(TNavigationIcon::Users).pixmap(QSize(36, 36), expected);
    QCOMPARE(face.size(), QSize(qRound(36 * expected), qRound(36 * expected)));
    QVERIFY(NavigationIcon(TNavigationIcon::Users).availableSizes().contains(face.size()));
  }
};

TALLIMO_GUI_TEST_MAIN(TestArtwork)
#include "test_artwork.moc"
