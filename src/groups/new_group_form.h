#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TNewGroupForm;
}

namespace tallimo {

// Asks the name of a new group: letters, Ä, Ö and digits only, at most 30 characters. Closes
// with Accepted by "Luo" (or Enter) and with Rejected by "Keskeytä".
class TNewGroupForm : public QDialog {
  Q_OBJECT
 public:
  explicit TNewGroupForm(QWidget* parent = nullptr);
  ~TNewGroupForm() override;

  QString GroupName() const;

  void btnCreateNewGrpClick();
  void btCancelClick();

 private:
  void edNewGrpNameKeyPress(const QString& text);

  std::unique_ptr<Ui::TNewGroupForm> ui_;
};

}  // namespace tallimo
