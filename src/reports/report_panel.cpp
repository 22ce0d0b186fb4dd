#include "reports/report_panel.h"

#include <QScrollBar>

#include "platform/form_fields.h"
#include "service/session.h"
#include "ui_report_panel.h"

namespace tallimo {

namespace {
constexpr int kButtonStep = 134;

}  // namespace

TReportPanel::TReportPanel(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::TReportPanel>()) {
  ui_->setupUi(this);
  connect(ui_->btnRBprev, &QToolButton::clicked, this, &TReportPanel::btnRBprevClick);
  connect(ui_->btnRBnext, &QToolButton::clicked, this, &TReportPanel::btnRBnextClick);
}

TReportPanel::~TReportPanel() = default;

void TReportPanel::ApplyProfile(bool brontalLayout) {
  const TSession& session = Session();
  ApplyLevelRules(session.Prf);
  if (session.HasFlag(QStringLiteral("SHOWRSBTN")) && (session.Prf == 1 || session.Prf == 2)) {
    SetShown(ui_->LMDSimplePanel_INVOICE, true);
    SetShown(ui_->btnLASKUTUS, true);
  }
  if (brontalLayout) ApplyBrontalRules();
  SetShown(ui_->LMDSimplePanel_PROXY, session.Prf == 1);
  SetShown(ui_->LMDSimplePanel_REPLICATION, session.Prf == 1);
  HideEmptyButtonPanels();
}

// The rules run in this order; a later one may override what an earlier one set.
void TReportPanel::ApplyLevelRules(int prf) {
  Ui::TReportPanel& r = *ui_;
  r.LMDSimplePanel_MYYNNINSEURANTA->setVisible(false);
  r.btnMYYNNINSEURANTA->setVisible(false);
  switch (prf) {
    case 1:
      r.LMDSimplePanel_MYYNTI->setVisible(true);
      r.LMDSimplePanel_INVOICE->setEnabled(true);
      SetShown(r.LMDSimplePanel_VERSIONS, true);
      SetShown(r.btnVERSIONS, true);
      break;
    case 2:
    case 3:
      r.LMDSimplePanel_MYYNTI->setVisible(true);
      r.LMDSimplePanel_DEMOLICENCE->setVisible(true);
      r.btnDEMOLICENCEREPORT->setVisible(true);
      SetShown(r.LMDSimplePanel_VERSIONS, false);
      SetShown(r.btnVERSIONS, false);
      break;
    case 4:
      r.LMDSimplePanel_MYYNTI->setVisible(true);
      r.LMDSimplePanel_DEMOLICENCE->setVisible(false);
      SetShown(r.LMDSimplePanel_VERSIONS, false);
      SetShown(r.btnVERSIONS, false);
      break;
    default:
      break;
  }

  const std::pair<QWidget*, QWidget*> levelOne[] = {{r.LMDSimplePanel_INVOICE, r.btnLASKUTUS},
                                                    {r.LMDSimplePanel_RSSEURANTA, r.btnRSSEURANTA},
                                                    {r.LMDSimplePanel_KAPASITEETTI, r.btnKAPASITEETTI},
                                                    {r.LMDSimplePanel_LICENCEUPG, r.btnLICENCEUPG}};
  for (const auto& [panel, button] : levelOne) {
    SetShown(panel, prf == 1);
    SetShown(button, prf == 1);
  }
  const bool sales = prf >= 1 && prf <= 3;
  SetShown(r.LMDSimplePanel_MYYNTI, sales);
  SetShown(r.btnMYYNTI, sales);
  if (prf == 1) {
    SetShown(r.LMDSimplePanel_RSW, true);
    SetShown(r.LMDSimplePanel_MyyntiPoistot, true);
  } else if (prf >= 3 && prf <= 5) {
    SetShown(r.LMDSimplePanel_RSW, false);
  }
}

void TReportPanel::ApplyBrontalRules() {
  Ui::TReportPanel& r = *ui_;
  for (QWidget* panel : std::initializer_list<QWidget*>{
           r.LMDSimplePanel_NEWREPORT, r.LMDSimplePanel_MYYNTI, r.LMDSimplePanel_MyyntiPoistot,
           r.LMDSimplePanel_INVOICE, r.LMDSimplePanel_MYYNNINSEURANTA, r.LMDSimplePanel_DEMOLICENCE,
           r.btnRBprev, r.btnRBnext}) {
    panel->setVisible(false);
  }
  SetShown(r.LMDSimplePanel_RSW, false);
  SetShown(r.LMDSimplePanel_LICENCEUPG, false);
  SetShown(r.LMDSimplePanel_VERSIONS, true);
}

// A button panel whose button is hidden would leave an empty gap in the row.
void TReportPanel::HideEmptyButtonPanels() {
  for (QFrame* panel : ui_->ReportButtonStrip->findChildren<QFrame*>(QString(), Qt::FindDirectChildrenOnly)) {
    const QList<QPushButton*> buttons = panel->findChildren<QPushButton*>();
    if (!buttons.isEmpty() && buttons.first()->isHidden()) panel->setVisible(false);
  }
}

// The strip sits in a scroll box without scroll bars; these two buttons move it a button at a time.
void TReportPanel::btnRBprevClick() {
  if (ui_->ReportButtonStrip->x() < 0) {
    QScrollBar* bar = ui_->ReportButtonScroll->horizontalScrollBar();
    bar->setValue(bar->value() - kButtonStep);
  }
}

void TReportPanel::btnRBnextClick() {
  int visibleWidth = 0;
  for (QWidget* panel :
       ui_->ReportButtonStrip->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (!panel->isHidden()) visibleWidth += panel->width();
  }
  if (ui_->ReportButtonScroll->viewport()->width() - visibleWidth < ui_->ReportButtonStrip->x()) {
    QScrollBar* bar = ui_->ReportButtonScroll->horizontalScrollBar();
    bar->setValue(bar->value() + kButtonStep);
  }
}

}  // namespace tallimo
