#pragma once

// Shows the busy cursor while it lives. Does nothing on a worker thread, or when given false.
class [[nodiscard]] WaitCursor {
 public:
  explicit WaitCursor(bool shown = true);
  ~WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  bool shown_;
};
