/*
 * Stands between the program's message boxes and a test. The constructor installs the object as
 * the receiver of prompts, ShowMessage notes each text and answers questions from the queue that
 * Yes, No and Cancel fill, and the matchers search the notes afterwards. Texts are stored with
 * plain line breaks and trimmed, and the searched texts get the same treatment, so the two compare
 * alike. One mutex guards the notes and the queue.
 */
#include "tests/support/messages.h"

#include <QRegularExpression>

#include "core/baselib/warning.h"
#include "platform/base/text.h"
#include "suite/siblings/message_texts.h"

namespace {

class MessageMatcher : public testing::MatcherInterface<const Messages&> {
 public:
  MessageMatcher(QString description, std::function<bool(const QStringList&)> matches)
      : description_(std::move(description)), matches_(std::move(matches)) {}

  bool MatchAndExplain(const Messages& messages, testing::MatchResultListener*) const override {
    return matches_(messages.Texts());
  }
  void DescribeTo(std::ostream* out) const override { *out << description_; }

 private:
  QString description_;
  std::function<bool(const QStringList&)> matches_;
};

QString WithPlainBreaks(const QString& text) { return SplitLines(text).join('\n').trimmed(); }

// Matches the message whatever has filled its placeholders.
QRegularExpression PatternOf(const QString& message) {
  // Takes forms such as %s, %0:s and %.2f. "%%" comes first, so that "%%d" is read as a percent
  // sign and a letter, not as a placeholder.
  static const QRegularExpression kPlaceholder(R"(%%|%(\d+:)?-?\d*(\.\d+)?[sdufgnmx])");
  QStringList pieces = WithPlainBreaks(message).split(kPlaceholder);
  // Pieces lose their outer blanks and are then joined by ".*": "Stok %s yok" becomes "Stok.*yok",
  // which may be found anywhere in a message.
  for (QString& piece : pieces) piece = QRegularExpression::escape(piece.trimmed());
  return QRegularExpression(pieces.join(".*"), QRegularExpression::DotMatchesEverythingOption);
}

}  // namespace

Messages::Messages() {
  SetUserPrompts(this);
  SetMissingTextObserver([](int module, int number) {
    ADD_FAILURE() << "suite/messages/" << module << ".tsv has no text " << number;
  });
}

Messages::~Messages() {
  // The hooks come off before the members go. They are reset to none, not to a former holder, so
  // the lifetimes of two such objects must not overlap.
  SetMissingTextObserver({});
  SetUserPrompts(nullptr);
  EXPECT_TRUE(answers_.empty()) << "An expected question was never asked. Shown: " << texts_.join(" | ");
}

Messages& Messages::Yes() { return Answer(maYes); }
Messages& Messages::No() { return Answer(maNo); }
Messages& Messages::Cancel() { return Answer(maCancel); }

Messages& Messages::Answer(int answer) {
  const std::lock_guard lock(mutex_);
  answers_.push_back(answer);
  return *this;
}

void Messages::AllowErrors() { errors_allowed_ = true; }

QStringList Messages::Texts() const {
  const std::lock_guard lock(mutex_);
  return texts_;
}

QStringList Messages::Notices() const {
  const std::lock_guard lock(mutex_);
  return notices_;
}

int Messages::KindOf(const QString& message) const {
  const std::lock_guard lock(mutex_);
  // Reads texts_ directly, since Texts() would lock the same non-recursive mutex again. An index
  // in texts_ is the same one in kinds_.
  const QRegularExpression pattern = PatternOf(message);
  for (qsizetype i = 0; i < texts_.size(); ++i)
    if (pattern.match(texts_[i]).hasMatch()) return kinds_[i];
  return -1;
}

// Waiting answers stay, and must still be used up before the destructor runs.
void Messages::Clear() {
  const std::lock_guard lock(mutex_);
  texts_.clear();
  kinds_.clear();
  notices_.clear();
}

int Messages::ShowMessage(const QString& text, int kind) {
  const std::lock_guard lock(mutex_);
  texts_ << WithPlainBreaks(text);
  kinds_.push_back(kind);
  if (!IsQuestion(kind)) {
    notices_ << texts_.back();
    return maOk;
  }
  // Queued answers go first; 0 means that no standing answer was set.
  if (answers_.empty() && default_answer_ != 0) return default_answer_;
  if (answers_.empty()) {
    ADD_FAILURE() << "No answer is waiting for the question: " << text;
    // The handler still needs an answer after the failure, so it gets one that declines.
    return kind == mkYesNoCancel ? maCancel : maNo;
  }
  const int answer = answers_.front();
  answers_.pop_front();
  return answer;
}

void Messages::ShowError(const std::exception& error) {
  if (!errors_allowed_ && !dynamic_cast<const EKavrelWarning*>(&error))
    ADD_FAILURE() << "An exception ended a handler: " << UserText(error);
  ShowMessage(UserText(error), mkError);
}

void Messages::ShowRecordDetails(const QString& details) { ShowMessage(details, mkInformation); }

void PrintTo(const Messages& messages, std::ostream* out) {
  *out << (messages.Empty() ? "no message" : '"' + messages.Texts().join("\", \"") + '"');
}

testing::Matcher<const Messages&> Showed(int module, int number) {
  // Showed(kStock, -12) looks for text 12 of module 255.
  const QString text = MessageTextOrNumber(number < 0 ? kCommon : module, std::abs(number), UiLanguage());
  return testing::MakeMatcher(new MessageMatcher("showed \"" + text + '"', [text](const QStringList& shown) {
    return !shown.filter(PatternOf(text)).isEmpty();
  }));
}

testing::Matcher<const Messages&> ShowedText(const QString& part) {
  return testing::MakeMatcher(new MessageMatcher("showed \"" + part + '"', [part](const QStringList& shown) {
    // Searches for literal text, so a "%s" in it is no placeholder.
    return !shown.filter(WithPlainBreaks(part)).isEmpty();
  }));
}

testing::Matcher<const Messages&> ShowedNothing() {
  return testing::MakeMatcher(
      new MessageMatcher("showed nothing", [](const QStringList& shown) { return shown.isEmpty(); }));
}
