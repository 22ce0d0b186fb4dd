// A desktop with a dark theme: the console takes dark tones, and every label of the main window
// (and of the message window, which keeps its own light ground) stays readable: the contrast of
// its text against the ground it is drawn on is at least 4.5 (the usual mark for body text).
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTextDocument>
#include <cmath>

#include "accounts/sellers_pane.h"
#include "app/admin_form.h"
#include "app/msg_form.h"
#include "platform/console_style.h"
#include "platform/list_view.h"
#include "support/console_fixture.h"
#include "support/gui_test_main.h"

using namespace tallimo;
using namespace tallimo::test;

namespace {

double Luminance(const QColor& c) {
  auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double Contrast(const QColor& a, const QColor& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour covering most of the rectangle: the ground the text is drawn on.
QColor Ground(const QImage& image, const QRect& r) {
  QHash<QRgb, int> counts;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (image.rect().contains(x, y)) ++counts[image.pixel(x, y)];
  QRgb best = 0;
  int most = -1;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    if (it.value() > most) best = it.key(), most = it.value();
  return QColor::fromRgb(best);
}

// "objectName: contrast" of each shown, enabled label with text whose contrast is below 4.5.
QStringList Unreadable(QWidget* window) {
  const QImage image = window->grab().toImage();
  const qreal ratio = image.devicePixelRatio();
  QStringList found;
  for (QLabel* label : window->findChildren<QLabel*>()) {
    if (!label->isVisibleTo(window) || !label->isEnabled() || label->text().trimmed().isEmpty()) continue;
    if (label->visibleRegion().isEmpty()) continue;
    label->ensurePolished();
    const QColor text = label->palette().color(QPalette::Active, label->foregroundRole());
    const QRect r(label->mapTo(window, QPoint()) * ratio, label->size() * ratio);
    const double contrast = Contrast(text, Ground(image, r));
    if (contrast < 4.5) found << QStringLiteral("%1: %2").arg(label->objectName()).arg(contrast, 0, 'f', 2);
  }
  return found;
}

QPalette DesktopPalette(bool dark) {
  QPalette p;
  p.setColor(QPalette::Window, dark ? QColor(0x2D, 0x2D, 0x2D) : QColor(0xEF, 0xEF, 0xEF));
  p.setColor(QPalette::WindowText, dark ? QColor(0xEE, 0xEE, 0xEE) : Qt::black);
  return p;
}

}  // namespace

class TestDarkPalette : public QObject, public TSignedInConsole {
  Q_OBJECT
 private Q_SLOTS:
  void init() {
    Reset();
    AnswerSmallDirectory();
  }
  void cleanup() { Stop(); }

  void everyLabelReadable_data() {
    QTest::addColumn<bool>("dark");
    QTest::newRow("light desktop") << false;
    QTest::newRow("dark desktop") << true;
  }
  void everyLabelReadable() {
    QFETCH(bool, dark);
    auto& app = *qobject_cast<QApplication*>(QCoreApplication::instance());
    ApplyConsoleStyle(app, DesktopPalette(dark));
    QCOMPARE(IsDarkPalette(QApplication::palette()), dark);
    QVERIFY(SignIn(1));
    auto* sellers = Form->findChild<TSellersPane*>();
    sellers->List()->SelectRow(1);
    sellers->jmListViewClick();
    QStringList unreadable = Unreadable(Form.get());
    for (const char* panel : {"SURVEILLANCE", "REPORTS"}) {
      Form->SelectPanel(QString::fromLatin1(panel));
      unreadable += Unreadable(Form.get());
    }
    // The line icons (navigation, search) are drawn in the headers' colour: it stands out from the
    // menu bar as graphics must (3 to 1).
    const QImage shot = Form->grab().toImage();
    QWidget* bar = Find(QStringLiteral("MenuPanel"));
    const QRect barRect(bar->mapTo(Form.get(), QPoint()) * shot.devicePixelRatio(),
                        bar->size() * shot.devicePixelRatio());
    QVERIFY(Contrast(HeadingColour(), Ground(shot, barRect)) >= 3.0);
    TMsgForm message;
    message.SetText(QStringLiteral("Laskut on muodostettu."));
    message.show();
    QVERIFY(QTest::qWaitForWindowExposed(&message));
    unreadable += Unreadable(&message);
    ApplyConsoleStyle(app, DesktopPalette(false));
    if (!unreadable.isEmpty()) qWarning("%s", qPrintable(unreadable.join(u'\n')));
    QVERIFY(unreadable.isEmpty());
  }
};

TALLIMO_GUI_TEST_MAIN(TestDarkPalette)
#include "test_dark_palette.moc"
