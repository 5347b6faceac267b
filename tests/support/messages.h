#pragma once

#include <gmock/gmock.h>

#include <QString>
#include <QStringList>
#include <deque>
#include <mutex>
#include <vector>

#include "suite/siblings/user_prompts.h"

// The modules whose texts most tests look for.
inline constexpr int kCommon = 255;
inline constexpr int kStock = 4;

// Stands in for the user's message boxes while it lives, and notes what they said. A refusal (EKavrelWarning)
// that ends a handler counts as a message. The test fails on a question that has no answer waiting, an answer
// left over, a missing message text, and any other exception that ends a handler.
class Messages : public UserPrompts {
 public:
  Messages();
  ~Messages() override;

  // Answers wait for the next questions in the order given: messages.Yes().No().
  Messages& Yes();
  Messages& No();
  Messages& Cancel();

  // Lets exceptions of every class count as messages.
  void AllowErrors();
  // Gives this answer to every question that finds none waiting, for trials that cannot know the questions.
  void AnswerEveryQuestion(int answer) { default_answer_ = answer; }

  QStringList Texts() const;
  // The same without the questions.
  QStringList Notices() const;
  // The kind of box of the first message that holds the text, whatever fills its placeholders; -1 for none.
  int KindOf(const QString& message) const;
  bool Empty() const { return Texts().isEmpty(); }
  void Clear();

  int ShowMessage(const QString& text, int kind) override;
  void ShowError(const std::exception& error) override;
  void ShowRecordDetails(const QString& details) override;

 private:
  Messages& Answer(int answer);

  mutable std::mutex mutex_;
  QStringList texts_;
  QStringList notices_;
  std::vector<int> kinds_;
  std::deque<int> answers_;
  bool errors_allowed_ = false;
  int default_answer_ = 0;
};

void PrintTo(const Messages& messages, std::ostream* out);

// Some message held the text of that number, whatever filled its placeholders. A negative number is common.
testing::Matcher<const Messages&> Showed(int module, int number);
testing::Matcher<const Messages&> ShowedText(const QString& part);
testing::Matcher<const Messages&> ShowedNothing();
