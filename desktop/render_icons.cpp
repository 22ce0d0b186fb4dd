// Build-time tool: writes the program's icon in the sizes a desktop asks for, as
// <folder>/<N>x<N>/apps/fi.orvanta.Tallimo.png, painted by the console's own artwork.
#include <QDir>
#include <QImage>
#include <QString>
#include <cstdio>

#include "app/artwork.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s FOLDER SIZE...\n", argv[0]);
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  for (int i = 2; i < argc; ++i) {
    bool ok = false;
    const int size = QString::fromLatin1(argv[i]).toInt(&ok);
    if (!ok || size < 8 || size > 1024) {
      std::fprintf(stderr, "not an icon size: %s\n", argv[i]);
      return 2;
    }
    const QString dir = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(size);
    const QString file = dir + QStringLiteral("/fi.orvanta.Tallimo.png");
    if (!QDir().mkpath(dir) || !tallimo::ApplicationIcon(size).save(file, "PNG")) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
      return 1;
    }
  }
  return 0;
}
