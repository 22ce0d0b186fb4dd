#pragma once

#include "service/wait_cursor.h"

namespace tallimo {

// The application's override cursor stack.
class TQtCursor : public TCursorService {
 public:
  void PushWait() override;
  void Pop() override;
  void ResetDefault() override;
};

}  // namespace tallimo
