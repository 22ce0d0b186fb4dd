#include "reports/report_panel.h"

#include <QScrollBar>

#include "ui_report_panel.h"

namespace tallimo {

namespace {
constexpr int kButtonStep = 134;
}

TReportPanel::TReportPanel(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::TReportPanel>()) {
  ui->setupUi(this);
  connect(ui->btnRBprev, &QToolButton::clicked, this, &TReportPanel::btnRBprevClick);
  connect(ui->btnRBnext, &QToolButton::clicked, this, &TReportPanel::btnRBnextClick);
}

TReportPanel::~TReportPanel() = default;

// The strip sits in a scroll box without scroll bars; these two buttons move it a button at a time.
void TReportPanel::btnRBprevClick() {
  if (ui->ReportButtonStrip->x() < 0) {
    QScrollBar* bar = ui->ReportButtonScroll->horizontalScrollBar();
    bar->setValue(bar->value() - kButtonStep);
  }
}

void TReportPanel::btnRBnextClick() {
  int visibleWidth = 0;
  for (QWidget* panel : ui->ReportButtonStrip->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (!panel->isHidden()) visibleWidth += panel->width();
  }
  if (ui->ReportButtonScroll->viewport()->width() - visibleWidth < ui->ReportButtonStrip->x()) {
    QScrollBar* bar = ui->ReportButtonScroll->horizontalScrollBar();
    bar->setValue(bar->value() + kButtonStep);
  }
}

}  // namespace tallimo
