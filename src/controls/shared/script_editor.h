#pragma once

#include <functional>
#include <memory>

#include "controls/edits/memo.h"

// The editor of run-time scripts. Tab indents, Ctrl+F finds, and F3 and Shift+F3 find again; the other
// function keys stay the form's.
class TKSCQXP : public TMemo {
 public:
  explicit TKSCQXP(QWidget* parent = nullptr);
  ~TKSCQXP() override;

  // The script library, as the scripts written here see it under the name "KavrelCore".
  QObject* CoreObject() const { return core_.get(); }
  // What makes that library for the calling thread's session; module/ sets it.
  static std::function<std::unique_ptr<QObject>()>& CoreObjectMaker();

  // Each selects the next occurrence, going round at the end; false when there is none.
  bool Find(const QString& text);
  bool RepeatFindRep(bool backwards = false);

  bool WantsKey(const QKeyEvent& key) const override;
  bool KeyDown(const QKeyEvent& key) override;

 private:
  QString sought_;
  std::unique_ptr<QObject> core_;
};
