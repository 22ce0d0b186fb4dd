// What a screen reader is told about every window the console has: each input, button and list
// has a name (an input's is its visible label), and each button that shows only an icon also
// has a tooltip. The walk goes through QAccessible, as assistive technology does.
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "accounts/account_view.h"
#include "accounts/search_form.h"
#include "accounts/worker.h"
#include "app/admin_form.h"
#include "app/msg_form.h"
#include "app/pwd_form.h"
#include "groups/new_group_form.h"
#include "monitoring/alert_management.h"
#include "monitoring/alerts_data.h"
#include "reports/licence_upgrade_form.h"
#include "reports/new_report_form.h"
#include "reports/rs_wizard.h"
#include "statistics/analyze_panel.h"
#include "statistics/statistics_containers.h"
#include "support/gui_test_main.h"

using namespace tallimo;

namespace {

bool NeedsName(QAccessible::Role role) {
  switch (role) {
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::SpinBox:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::PushButton:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::Slider:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
      return true;
    default:
      return false;
  }
}

// The widgets under `window` that need a name and have none, or show only an icon without a
// tooltip, as "objectName: what is missing". Parts of the toolkit's own compound widgets (a combo
// box's line edit and pop-up list, a table's corner button) are named by the widget they serve.
QStringList Unnamed(QWidget* window) {
  QStringList missing;
  QList<QWidget*> widgets = window->findChildren<QWidget*>();
  widgets.prepend(window);
  for (QWidget* w : widgets) {
    if (w->window() != window || w->objectName().startsWith(QStringLiteral("qt_"))) continue;
    if (qobject_cast<QComboBox*>(w->parentWidget()) || qobject_cast<QAbstractSpinBox*>(w->parentWidget()) ||
        w->inherits("QTableCornerButton"))
      continue;
    const QString who =
        w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    // An input labelled by a buddy is called what its label says.
    if (auto* label = qobject_cast<QLabel*>(w); label && label->buddy()) {
      QString shown = label->text();
      shown.remove(u'&');
      const QString name = QAccessible::queryAccessibleInterface(label->buddy())->text(QAccessible::Name);
      if (name != shown)
        missing << label->buddy()->objectName() +
                       QStringLiteral(": named \"%1\", labelled \"%2\"").arg(name, shown);
    }
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    if (!iface || iface->object() != w || !NeedsName(iface->role())) continue;
    if (iface->text(QAccessible::Name).trimmed().isEmpty()) missing << who + QStringLiteral(": no name");
    if (auto* b = qobject_cast<QAbstractButton*>(w);
        b && b->text().isEmpty() && !b->icon().isNull() && b->toolTip().isEmpty())
      missing << who + QStringLiteral(": icon only, no tooltip");
  }
  return missing;
}

}  // namespace

class TestAccessibility : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void everyWindowNamesItsControls_data() {
    QTest::addColumn<QString>("window");
    QTest::newRow("main window") << "main";
    QTest::newRow("sign-in") << "sign-in";
    QTest::newRow("message window") << "message";
    QTest::newRow("search") << "search";
    QTest::newRow("new group") << "new group";
    QTest::newRow("alert window") << "alert";
    QTest::newRow("new report") << "new report";
    QTest::newRow("invoicing wizard") << "wizard";
    QTest::newRow("licence upgrades") << "upgrades";
    QTest::newRow("analysis panel") << "analysis";
  }
  void everyWindowNamesItsControls() {
    QFETCH(QString, window);
    TDataModule_ALERTS alerts;
    TWorker worker;
    TAccountView view(worker);
    QObject owner;
    TStatisticsContainers statistics(&owner);
    std::unique_ptr<QWidget> w;
    if (window == "main") w = std::make_unique<TAdminForm>();
    if (window == "sign-in") w = std::make_unique<TPwdForm>();
    if (window == "message") w = std::make_unique<TMsgForm>();
    if (window == "search") w = std::make_unique<TFormSearch>();
    if (window == "new group") w = std::make_unique<TNewGroupForm>();
    if (window == "alert") w = std::make_unique<TALERTMANAGEMENT>(alerts);
    if (window == "new report") w = std::make_unique<TNewReportForm>(TScopeContext{}, QString());
    if (window == "wizard") w = std::make_unique<TRSWIZARD>();
    if (window == "upgrades") w = std::make_unique<TRSLICENCEUPGRADE>();
    if (window == "analysis") w = std::make_unique<TAnalyzePanel>(view, statistics, nullptr);
    QVERIFY(w);
    const QStringList missing = Unnamed(w.get());
    if (!missing.isEmpty()) qWarning("%s", qPrintable(missing.join(u'\n')));
    QCOMPARE(missing.size(), 0);
  }

  // The walk itself sees a missing name, a label buddy, and an icon-only button's tooltip.
  void theWalkSeesWhatIsMissing() {
    QWidget form;
    auto* edit = new QLineEdit(&form);
    edit->setObjectName(QStringLiteral("edName"));
    auto* button = new QPushButton(&form);
    button->setObjectName(QStringLiteral("btIcon"));
    button->setIcon(QIcon(QPixmap(16, 16)));
    button->setAccessibleName(QStringLiteral("Lisää"));
    QCOMPARE(Unnamed(&form), (QStringList{"edName: no name", "btIcon: icon only, no tooltip"}));
    auto* label = new QLabel(QStringLiteral("&Nimi"), &form);
    label->setBuddy(edit);
    button->setToolTip(QStringLiteral("Lisää"));
    QCOMPARE(Unnamed(&form), QStringList());
    QCOMPARE(QAccessible::queryAccessibleInterface(edit)->text(QAccessible::Name), QStringLiteral("Nimi"));
  }
};

TALLIMO_GUI_TEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
