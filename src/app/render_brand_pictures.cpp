// Build-time tool: paints the brand pictures the program carries (the sign-in and start-up
// pictures at the pixel ratios 1 and 2) as <folder>/<name>@<ratio>x.argb32, in the form that
// BrandPictureFromPixels reads.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <cstdio>

#include "app/artwork.h"

namespace {

bool WritePicture(const QString& folder, tallimo::TBrandPicture kind, qreal ratio) {
  const QString path = tallimo::StoredBrandPicturePath(kind, ratio);
  const QString file = folder + u'/' + path.mid(path.lastIndexOf(u'/') + 1);
  const QImage image =
      tallimo::PaintBrandPicture(kind, ratio).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QFile out(file);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  for (int row = 0; row < image.height(); ++row) {
    const qint64 bytes = qint64(image.width()) * 4;
    if (out.write(reinterpret_cast<const char*>(image.constScanLine(row)), bytes) != bytes) return false;
  }
  return out.flush();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  // Painting text needs the fonts of a GUI application; no window is ever shown.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QString folder = QString::fromLocal8Bit(argv[1]);
  if (!QDir().mkpath(folder)) {
    std::fprintf(stderr, "cannot make %s\n", argv[1]);
    return 1;
  }
  for (const auto kind : {tallimo::TBrandPicture::Splash, tallimo::TBrandPicture::Login}) {
    for (const qreal ratio : {1.0, 2.0}) {
      if (!WritePicture(folder, kind, ratio)) {
        std::fprintf(stderr, "cannot write the %.0fx picture into %s\n", ratio, argv[1]);
        return 1;
      }
    }
  }
  return 0;
}
