#pragma once

#include <QList>
#include <QStringList>
#include <deque>

#include "platform/dialogs.h"

namespace tallimo::test {

// Stands in for the message boxes while it lives: records every dialog and answers
// confirmations from a script (OK/Yes when the script is empty, unless told otherwise).
class TDialogRecorder : public TDialogService {
 public:
  TDialogRecorder() : previous_(DialogService()) { SetDialogService(this); }
  ~TDialogRecorder() override { SetDialogService(previous_); }
  TDialogRecorder(const TDialogRecorder&) = delete;
  TDialogRecorder& operator=(const TDialogRecorder&) = delete;

  bool Show(const TDialogRequest& request) override {
    Records.append(request);
    if (answers_.empty()) return defaultAnswer_;
    const bool answer = answers_.front();
    answers_.pop_front();
    return answer;
  }

  // The answers to the next confirmations, in order.
  void Answer(std::initializer_list<bool> answers) { answers_.insert(answers_.end(), answers); }
  void SetDefaultAnswer(bool answer) { defaultAnswer_ = answer; }

  QStringList Texts() const {
    QStringList texts;
    for (const TDialogRequest& r : Records) texts << r.Text;
    return texts;
  }
  void Clear() { Records.clear(); }

  QList<TDialogRequest> Records;

 private:
  TDialogService* previous_;
  std::deque<bool> answers_;
  bool defaultAnswer_ = true;
};

}  // namespace tallimo::test
