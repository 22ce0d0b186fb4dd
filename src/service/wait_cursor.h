#pragma once

namespace tallimo {

// The mouse cursor, as core code may ask for it. The console installs the real one; without
// one installed (core tests, tools) nothing happens.
class TCursorService {
 public:
  virtual ~TCursorService() = default;
  virtual void PushWait() = 0;      // show the hourglass on top of whatever is shown
  virtual void Pop() = 0;           // back to what was shown before the last PushWait
  virtual void ResetDefault() = 0;  // the normal arrow, whatever was pushed
};

void SetCursorService(TCursorService* service);
TCursorService* CursorService();

// Shows the hourglass for its lifetime and then restores the previous cursor.
class TWaitCursor {
 public:
  TWaitCursor() {
    if (CursorService()) CursorService()->PushWait();
  }
  ~TWaitCursor() {
    if (CursorService()) CursorService()->Pop();
  }
  TWaitCursor(const TWaitCursor&) = delete;
  TWaitCursor& operator=(const TWaitCursor&) = delete;
};

}  // namespace tallimo
