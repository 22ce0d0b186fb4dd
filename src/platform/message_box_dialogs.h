#pragma once

#include "platform/dialogs.h"

namespace tallimo {

// The dialog service of the running program: standard QMessageBox dialogs.
class TMessageBoxDialogs : public TDialogService {
 public:
  bool Show(const TDialogRequest& request) override;
};

}  // namespace tallimo
