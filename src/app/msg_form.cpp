/*
 * A modal message dialog closed only through its buttons. The button handlers set closing_ before
 * closing, and closeEvent ignores any close without it. The empty reject override stops Escape.
 * The dialog paints its own white-to-grey gradient and centres itself each time it is shown.
 */
#include "app/msg_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLinearGradient>
#include <QPainter>

#include "ui_msg_form.h"

namespace tallimo {

TMsgForm::TMsgForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui_(std::make_unique<Ui::TMsgForm>()) {
  ui_->setupUi(this);
  // The button is hidden but stays connected to btnCANCELClick.
  ui_->btnCANCEL->setVisible(false);
  // The text stands on the window's own light gradient, whatever the desktop's theme.
  QPalette text = ui_->Message->palette();
  text.setColor(QPalette::WindowText, QColor(0x1B, 0x2B, 0x3C));
  ui_->Message->setPalette(text);
  setFixedSize(292, 123);
  connect(ui_->btnOK, &QPushButton::clicked, this, &TMsgForm::btnOKClick);
  connect(ui_->btnCANCEL, &QPushButton::clicked, this, &TMsgForm::btnCANCELClick);
}

TMsgForm::~TMsgForm() = default;

void TMsgForm::SetText(const QString& text) {
  ui_->Message->setText(text);
}

void TMsgForm::btnOKClick() {
  // Setting closing_ first lets closeEvent accept closes from now on.
  closing_ = true;
  accept();
}

void TMsgForm::btnCANCELClick() {
  closing_ = true;
  // The base reject is called directly, because this class's own reject does nothing.
  QDialog::reject();
}

void TMsgForm::reject() {}

void TMsgForm::closeEvent(QCloseEvent* event) {
  // A window-system close, such as the title bar's, is ignored until a button has set closing_.
  if (!closing_) event->ignore();
}

void TMsgForm::showEvent(QShowEvent* event) {
  // Centred over the main window (or the screen when there is none).
  const QWidget* anchor = QApplication::activeWindow();
  // The active window is used unless it is this dialog itself; otherwise the dialog centres on its
  // screen's free area.
  const QRect area = anchor && anchor != this ? anchor->frameGeometry() : screen()->availableGeometry();
  // For example, an area centred at (960,540) and this 292x123 rect, whose centre is (145,61), put
  // the dialog at (815,479).
  move(area.center() - rect().center());
  QDialog::showEvent(event);
}

void TMsgForm::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QLinearGradient g(0, 0, 0, height());
  g.setColorAt(0.0, Qt::white);
  g.setColorAt(1.0, QColor(0xC0, 0xC0, 0xC0));
  p.fillRect(rect(), g);
}

void ShowMsgForm(const QString& text) {
  // The form lives on the stack, so it is freed as soon as exec returns.
  TMsgForm form;
  form.SetText(text);
  form.exec();
}

}  // namespace tallimo
