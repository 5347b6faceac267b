#pragma once

#include <QObject>
#include <any>
#include <functional>

// Numbered messages between forms, the main-menu data module and the host, and calls across threads.
// A window's handle is the QObject that mixes in MessageTarget; keep it in a QPointer.

struct TMessage {
  int Msg = 0;
  qint64 WParam = 0;
  qint64 LParam = 0;
  // What is no number: a pointer, a text, a record. The receiver of a sent message may answer in it too.
  std::any Data = {};
  qint64 Result = 0;
};

class MessageTarget {
 public:
  virtual ~MessageTarget();
  virtual void WndProc(TMessage& message) = 0;
  // Whether the message is of any use to the target, so that a sender may spare what only it would carry.
  virtual bool Handles(int /*msg*/) const { return true; }
};

// A receiver of messages that is no widget. Without `handles` it takes every message.
class MessageWindow : public QObject, public MessageTarget {
 public:
  explicit MessageWindow(std::function<void(TMessage&)> handler, QObject* parent = nullptr,
                         std::function<bool(int)> handles = {});
  void WndProc(TMessage& message) override;
  bool Handles(int msg) const override;

 private:
  std::function<void(TMessage&)> handler_;
  std::function<bool(int)> handles_;
};

// Whether the target is a MessageTarget that handles the message.
bool Handles(const QObject* target, int msg);

// Delivers the message on the user-interface thread, waits, and returns its Result. What the receiver throws
// reaches the sender. A null target, or one that is no MessageTarget, answers 0.
qint64 SendMessage(QObject* target, TMessage& message);
qint64 SendMessage(QObject* target, int msg, qint64 wparam = 0, qint64 lparam = 0, std::any data = {});

// Queues the message, from any thread. It is dropped if the target is destroyed first.
void PostMessage(QObject* target, int msg, qint64 wparam = 0, qint64 lparam = 0, std::any data = {});

// Queues a guarded call on the context's thread. It is dropped if the context is destroyed first.
void PostCall(QObject* context, std::function<void()> call);

bool IsUiThread();

// Runs the call on the user-interface thread and waits for it. What it throws is thrown again here.
void Synchronize(const std::function<void()>& call);

// Runs the waiting Synchronize calls and nothing else. Call it while waiting for a worker to end.
void CheckSynchronize();

// Handles the pending events: posted messages, painting and the user's input.
void ProcessMessages();

// Handles events until the condition holds; false when the time ran out first. -1 waits without limit.
bool ProcessMessagesUntil(const std::function<bool()>& done, int timeout_ms = -1);
