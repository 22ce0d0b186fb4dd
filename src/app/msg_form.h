#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TMsgForm;
}

namespace tallimo {

// The console's own small message window: always on top, no title-bar buttons, closed only by
// its OK button (the "Keskeytä" button exists but is hidden).
class TMsgForm : public QDialog {
  Q_OBJECT
 public:
  explicit TMsgForm(QWidget* parent = nullptr);
  ~TMsgForm() override;

  void SetText(const QString& text);
  void btnOKClick();
  void btnCANCELClick();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;  // Escape does not close it

 private:
  std::unique_ptr<Ui::TMsgForm> ui_;
  bool closing_ = false;
};

// Shows `text` in a new message window, modally, and frees the window afterwards.
void ShowMsgForm(const QString& text);

}  // namespace tallimo
