#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>

class QWidget;

namespace tallimo {

// The console's own pictures, painted at run time so they stay crisp at any scale: a picture is
// painted for a device pixel ratio (by default the highest of the screens') and keeps its size in
// logical pixels.

inline constexpr int kBrandPictureWidth = 450;
inline constexpr int kBrandPictureHeight = 254;

enum class TBrandPicture {
  Splash,  // the start-up picture
  Login,   // the sign-in window's background, with room for the form on the right
};

// 450 x 254 logical pixels with transparent rounded corners: the window's outline is taken from its alpha.
// For the ratios 1 and 2 the program carries the picture as the build painted it (they are shown
// first at start-up, and a cold painting costs more than the rest of the sign-in window); other
// ratios, or a program built without them, paint it.
QPixmap BrandPicture(TBrandPicture kind, qreal pixelRatio = 0);

// The picture painted now, never the carried one: the build paints the carried ones with this.
QPixmap PaintBrandPicture(TBrandPicture kind, qreal pixelRatio);

// Where the program carries the picture for the ratio (a Qt resource), or empty for a ratio it does
// not carry. The resource holds the rows top to bottom, each pixel a 32-bit premultiplied ARGB word
// in the machine's byte order (QImage::Format_ARGB32_Premultiplied).
QString StoredBrandPicturePath(TBrandPicture kind, qreal pixelRatio);

// The picture from such pixels, or a null pixmap when there are not exactly as many as it has.
QPixmap BrandPictureFromPixels(const QByteArray& pixels, qreal pixelRatio);

enum class TNavigationIcon { Users, Reports, Groups, Analyze, Surveillance };

QIcon NavigationIcon(TNavigationIcon kind);

// Gives a window the outline of its picture (where the platform can shape windows at all).
void ShapeWindow(QWidget* window, const QPixmap& picture);

// The program's icon, size x size pixels: the shield mark on the brand gradient. The installed
// scalable icon (desktop/fi.orvanta.Tallimo.svg) is drawn from the same figures.
QImage ApplicationIcon(int size);

// The same as the program's window icon: each size is painted when it is first asked for, so a
// start-up paints none that no window shows.
QIcon ApplicationWindowIcon();

// The small logo in the corner of the account view.
QPixmap LogoPicture(int height, qreal pixelRatio = 0);

}  // namespace tallimo
