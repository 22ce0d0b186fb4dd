// The glyph delegate draws plain cells from the font's glyphs where the styled delegate would lay
// the text out, and leaves everything it cannot draw as faithfully to the styled delegate. Cells
// are painted into images by both delegates and compared.
#include <QPainter>
#include <QRawFont>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>

#include "platform/glyph_text_delegate.h"
#include "support/gui_test_main.h"

using namespace tallimo;

namespace {

const QColor kBase(255, 255, 255);
const QColor kText(0, 0, 0);
const QColor kHighlight(0, 0, 160);
const QColor kHighlightedText(255, 255, 0);

// The columns of an image that differ from its first pixel, as [first, last]; {-1, -1} for none.
std::pair<int, int> InkColumns(const QImage& image) {
  const QRgb background = image.pixel(0, 0);
  int first = -1, last = -1;
  for (int x = 0; x < image.width(); ++x) {
    for (int y = 0; y < image.height(); ++y) {
      if (image.pixel(x, y) != background) {
        if (first < 0) first = x;
        last = x;
        break;
      }
    }
  }
  return {first, last};
}

// The rows of columns [from, to) that differ from the image's first pixel, as [first, last].
std::pair<int, int> InkRows(const QImage& image, int from, int to) {
  const QRgb background = image.pixel(0, 0);
  int first = -1, last = -1;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = std::max(from, 0); x < std::min(to, image.width()); ++x) {
      if (image.pixel(x, y) != background) {
        if (first < 0) first = y;
        last = y;
        break;
      }
    }
  }
  return {first, last};
}

// A character of the shared (Common) script that passes every other test of the glyph path but
// is missing from `font`.
QString MissingCommonCharacter(const QFont& font) {
  const QRawFont raw = QRawFont::fromFont(font);
  for (char16_t c = 0x2000; c < 0xd800; ++c) {
    const QChar ch(c);
    if (ch.script() == QChar::Script_Common && ch.direction() == QChar::DirON &&
        ch.category() == QChar::Symbol_Other && !raw.supportsCharacter(ch))
      return QString(ch);
  }
  return QString();
}

}  // namespace

class TestGlyphTextDelegate : public QObject {
  Q_OBJECT
 private:
  QTableView view_;
  QStandardItemModel model_{1, 1};

  QStyleOptionViewItem Option(int width, bool selected = false) {
    QStyleOptionViewItem option;
    option.initFrom(&view_);
    option.widget = &view_;
    option.rect = QRect(0, 0, width, 22);
    option.font = view_.font();
    option.fontMetrics = QFontMetrics(option.font);
    option.state = QStyle::State_Enabled | QStyle::State_Active;
    if (selected) option.state |= QStyle::State_Selected;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.textElideMode = Qt::ElideRight;
    option.palette.setColor(QPalette::Base, kBase);
    option.palette.setColor(QPalette::Text, kText);
    option.palette.setColor(QPalette::Highlight, kHighlight);
    option.palette.setColor(QPalette::HighlightedText, kHighlightedText);
    return option;
  }

  QImage Paint(const QAbstractItemDelegate& delegate, const QStyleOptionViewItem& option) {
    QImage image(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(kBase);
    QPainter painter(&image);
    delegate.paint(&painter, option, model_.index(0, 0));
    return image;
  }

  void SetCell(const QString& text, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
    model_.setData(model_.index(0, 0), text, Qt::DisplayRole);
    model_.setData(model_.index(0, 0), QVariant::fromValue(alignment), Qt::TextAlignmentRole);
  }

 private Q_SLOTS:
  void initTestCase() {
    view_.setModel(&model_);
    QFont font = view_.font();
    font.setPointSizeF(font.pointSizeF() * 0.9);  // as the surveillance grid has it
    view_.setFont(font);
  }

  void glyphPathOrStyledPath_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("glyphs");
    QTest::newRow("plain Latin") << QStringLiteral("Kallio Oy, työasema 12 (C:\\Data)") << true;
    QTest::newRow("Finnish letters") << QStringLiteral("Äänekoski ÅÖÄ åöä") << true;
    QTest::newRow("empty") << QString() << true;
    QTest::newRow("missing glyph") << QStringLiteral("ab") + MissingCommonCharacter(view_.font()) << false;
    QTest::newRow("Arabic") << QStringLiteral("نسخة احتياطية") << false;
    QTest::newRow("Hebrew") << QStringLiteral("גיבוי") << false;
    QTest::newRow("combining mark") << QStringLiteral("A\u0308ijo") << false;
    QTest::newRow("tab") << QStringLiteral("a\tb") << false;
    QTest::newRow("line break") << QStringLiteral("rivi 1\nrivi 2") << false;
    QTest::newRow("Devanagari") << QStringLiteral("नमस्ते") << false;
    // The layout draws "fi" and the like as one glyph where the font has them.
    QTest::newRow("ligature") << QStringLiteral("Office")
                              << !QRawFont::fromFont(view_.font()).supportsCharacter(QChar(0xfb01));
  }
  void glyphPathOrStyledPath() {
    QFETCH(QString, text);
    QFETCH(bool, glyphs);
    if (QTest::currentDataTag() == QLatin1String("missing glyph") && text.size() < 3)
      QSKIP("the test font has every symbol");
    TGlyphTextDelegate delegate;
    QStyledItemDelegate styled;
    SetCell(text);
    QCOMPARE(delegate.CanDrawGlyphs(text, view_.font()), glyphs);
    const QImage ours = Paint(delegate, Option(300));
    const QImage theirs = Paint(styled, Option(300));
    QCOMPARE(delegate.GlyphCellsPainted(), glyphs ? 1 : 0);
    if (!glyphs) {
      QCOMPARE(ours, theirs);  // drawn by the styled delegate itself
      return;
    }
    // The same text in the same place, give or take a pixel of rounding.
    const auto [first, last] = InkColumns(ours);
    const auto [styledFirst, styledLast] = InkColumns(theirs);
    QCOMPARE_LE(std::abs(first - styledFirst), 1);
    QCOMPARE_LE(std::abs(last - styledLast), 1);
    const auto [top, bottom] = InkRows(ours, 0, ours.width());
    const auto [styledTop, styledBottom] = InkRows(theirs, 0, theirs.width());
    QCOMPARE(top, styledTop);
    QCOMPARE(bottom, styledBottom);
  }

  // A text wider than its cell ends with "…" within the cell's margins, where the styled
  // delegate's elided text ends.
  void longTextIsElidedWithinTheCell() {
    const QString text =
        QStringLiteral("Varmuuskopiointi epäonnistui: levy täynnä, tiedostoja jäi kopioimatta");
    SetCell(text);
    TGlyphTextDelegate delegate;
    QStyledItemDelegate styled;
    const QStyleOptionViewItem option = Option(120);
    QVERIFY(delegate.CanDrawGlyphs(text, view_.font()));
    const QImage ours = Paint(delegate, option);
    QCOMPARE(delegate.GlyphCellsPainted(), 1);
    const auto [first, last] = InkColumns(ours);
    QVERIFY(first > 0);
    QVERIFY(last < option.rect.width() - 2);  // the margin stays clear

    // The last ink is an ellipsis: only dots on the baseline, nothing higher up.
    SetCell(QStringLiteral("\u2026"));
    const QImage dots = Paint(delegate, Option(300));
    const auto [dotsFirst, dotsLast] = InkColumns(dots);
    const auto [dotsTop, dotsBottom] = InkRows(dots, 0, dots.width());
    const auto [tailTop, tailBottom] = InkRows(ours, last - (dotsLast - dotsFirst), last + 1);
    QVERIFY(tailTop >= dotsTop - 1);
    QVERIFY(tailBottom <= dotsBottom + 1);
    QVERIFY(InkRows(ours, first, last - (dotsLast - dotsFirst) - 2).first < dotsTop - 3);  // letters

    SetCell(text);
    const QImage theirs = Paint(styled, option);
    const auto [styledFirst, styledLast] = InkColumns(theirs);
    QCOMPARE_LE(std::abs(last - styledLast), 1);
  }

  void alignmentPlacesTheText_data() {
    QTest::addColumn<Qt::Alignment>("alignment");
    QTest::newRow("left") << Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter);
    QTest::newRow("right") << Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter);
    QTest::newRow("centre") << Qt::Alignment(Qt::AlignCenter);
  }
  void alignmentPlacesTheText() {
    QFETCH(Qt::Alignment, alignment);
    SetCell(QStringLiteral("1024"), alignment);
    TGlyphTextDelegate delegate;
    QStyledItemDelegate styled;
    const QStyleOptionViewItem option = Option(200);
    const QImage ours = Paint(delegate, option);
    QCOMPARE(delegate.GlyphCellsPainted(), 1);
    const auto [first, last] = InkColumns(ours);
    const auto [styledFirst, styledLast] = InkColumns(Paint(styled, option));
    QCOMPARE_LE(std::abs(first - styledFirst), 1);
    QCOMPARE_LE(std::abs(last - styledLast), 1);
    // And where the alignment says, not merely where the styled delegate happens to put it.
    const int middle = (first + last) / 2;
    if (alignment & Qt::AlignLeft) QVERIFY(first < 10);
    if (alignment & Qt::AlignRight) QVERIFY(last > option.rect.width() - 10);
    if (alignment & Qt::AlignHCenter) QVERIFY(std::abs(middle - option.rect.width() / 2) <= 2);
  }

  // A selected cell is filled with the highlight and its text drawn in the highlighted text
  // colour.
  void selectedCellUsesHighlightColours() {
    SetCell(QStringLiteral("HHHH"));
    TGlyphTextDelegate delegate;
    const QImage image = Paint(delegate, Option(200, true));
    QCOMPARE(delegate.GlyphCellsPainted(), 1);
    QCOMPARE(image.pixelColor(0, 0), kHighlight);
    QCOMPARE(image.pixelColor(199, 21), kHighlight);
    // Text pixels blend the highlighted text colour into the highlight: red shows which one.
    bool highlightedText = false, plainText = false;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QColor pixel = image.pixelColor(x, y);
        highlightedText |= pixel.red() > 160 && pixel.green() > 160;
        plainText |= pixel.red() < 20 && pixel.blue() < 140;  // black text would darken the blue
      }
    }
    QVERIFY(highlightedText);
    QVERIFY(!plainText);
  }
};

TALLIMO_GUI_TEST_MAIN(TestGlyphTextDelegate)
#include "test_glyph_text_delegate.moc"
