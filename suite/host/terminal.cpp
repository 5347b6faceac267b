/*
 * Carries the command line's side of the conversation. Results go to standard output, failures and
 * progress to standard error, and a password is asked on the terminal itself, so redirecting one
 * stream does not mix it with the others. PrintResult walks the cursor once, makes one line of
 * each row and hands the lines over in blocks to Print, which throws when they cannot be written.
 * UnattendedPrompts puts itself in place of the message boxes and gathers their texts for whoever
 * created it.
 */
#include "suite/host/terminal.h"

#include <unistd.h>

#include <termios.h>

#include <QFile>
#include <QStringDecoder>
#include <cstdio>

#include "core/baselib/messages.h"
#include "platform/base/date_time.h"
#include "platform/base/format.h"
#include "platform/base/scope_exit.h"
#include "platform/database/driver.h"
#include "platform/ui/messages.h"
#include "suite/siblings/language.h"

namespace {

// Counted in characters, before they become UTF-8. The row that passes the limit is still part of
// the block.
constexpr int kPrintChunk = 1 << 16;

// A stored text may hold any character; one that a terminal acts on (an escape sequence that colours or
// clears the screen, a bell, a backspace) is written as its code, so that what is printed is what is stored.
QString Escaped(const QString& text) {
  QString escaped;
  escaped.reserve(text.size());
  for (const QChar c : text) {
    // PrintResult sets tabs between cells and a line feed after each row, so none of these may
    // come through raw. The category test below also catches control characters beyond ASCII:
    // escape becomes \x1b and U+0085 becomes \x85.
    if (c == u'\t')
      escaped += u"\\t";
    else if (c == u'\r')
      escaped += u"\\r";
    else if (c == u'\n')
      escaped += u"\\n";
    else if (c.category() == QChar::Other_Control)
      escaped += QString("\\x%1").arg(c.unicode(), 2, 16, QChar(u'0'));
    else
      escaped += c;
  }
  return escaped;
}

QString CellText(const DbCursor& row, int index) {
  if (row.IsNull(index)) return "NULL";
  const DbColumn& column = row.Columns()[index];
  switch (column.type) {
    case SqlType::Bit:
    case SqlType::TinyInt:
    case SqlType::SmallInt:
    case SqlType::Int:
    case SqlType::BigInt:
      return QString::number(row.Integer(index));
    case SqlType::Decimal:
      // Written with as many decimals as the column declares: 12.5 at scale 2 gives 12.50. The
      // invariant settings keep the decimal sign independent of the user's language.
      return FloatToFixed(row.Real(index), column.scale, TFormatSettings::Invariant());
    case SqlType::Float:
      return FloatToStr(row.Real(index), TFormatSettings::Invariant());
    case SqlType::Date:
    case SqlType::DateTime:
      return ToQDateTime(row.Real(index)).toString("yyyy-MM-dd HH:mm:ss");
    case SqlType::Blob:
      return "0x" + row.Bytes(index).toByteArray().toHex().toUpper();
    default:
      return Escaped(row.Text(index));
  }
}

}  // namespace

void Print(const QString& text) {
  const QByteArray bytes = text.toUtf8();
  // Output is buffered, so a full disk or a closed pipe may show up only at the flush; both
  // results have to be checked.
  if (std::fwrite(bytes.constData(), 1, bytes.size(), stdout) != size_t(bytes.size()) ||
      std::fflush(stdout) != 0)
    throw Exception(Localized("Çıktı yazılamadı.", "The output could not be written."));
}

void PrintFailure(const QString& text) {
  std::fprintf(stderr, "kavrel: %s\n", text.simplified().toUtf8().constData());
}

void PrintProgress(const QString& text) {
  // On a terminal the line is written over; elsewhere each step has its own.
  static const bool terminal = isatty(fileno(stderr));
  // The carriage return goes back to the start of the line and the escape sequence clears it, so a
  // shorter text leaves no rest of a longer one. An empty text just clears the line.
  if (terminal)
    std::fprintf(stderr, "\r\033[K%s", text.toUtf8().constData());
  else if (!text.isEmpty())
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
  std::fflush(stderr);
}

void PrintResult(DbCursor& rows) {
  // A statement without a result set prints nothing, while one with columns and no rows still
  // prints its header.
  if (rows.Columns().empty()) return;
  QStringList cells;
  for (const DbColumn& column : rows.Columns()) cells << Escaped(column.name);
  QString pending = cells.join('\t') + '\n';
  while (rows.Next()) {
    for (int i = 0; i < cells.size(); ++i) cells[i] = CellText(rows, i);
    pending += cells.join('\t') + '\n';
    if (pending.size() > kPrintChunk) Print(std::exchange(pending, {}));
  }
  Print(pending);
}

std::optional<QString> AskSecret(const QString& prompt) {
  // The process's controlling terminal, which can be asked even when standard input is a pipe or a
  // file.
  QFile terminal("/dev/tty");
  termios before{};
  if (!terminal.open(QIODevice::ReadWrite | QIODevice::Unbuffered | QIODevice::ExistingOnly) ||
      tcgetattr(terminal.handle(), &before) != 0)
    return {};

  termios silent = before;
  // What is typed stays hidden, but the Enter key still moves to the next line.
  silent.c_lflag = (silent.c_lflag & ~ECHO) | ECHONL;
  tcsetattr(terminal.handle(), TCSANOW, &silent);
  // Runs on every way out, also when SecretText throws; without it the user's shell would be left
  // without echo. Being declared after the file, it runs before the file closes.
  const ScopeExit restore([&] { tcsetattr(terminal.handle(), TCSANOW, &before); });
  terminal.write(prompt.toUtf8());
  QByteArray line = terminal.readLine();
  return SecretText(line.replace("\n", ""));
}

QString SecretText(const QByteArray& bytes) {
  // Stateless, so that a sequence cut short at the end is an error and not a letter left out.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  // The decoder does its work when the result becomes a QString, so the error can be asked for
  // only after this line.
  QString text = utf8.decode(bytes);
  if (utf8.hasError())
    throw Exception(
        Localized("Parola geçerli bir UTF-8 metni değil.", "The password is not valid UTF-8 text."));
  return text;
}

// The destructor sets the prompts to none and not back to earlier ones, so two of these must not
// overlap.
UnattendedPrompts::UnattendedPrompts() { SetUserPrompts(this); }
UnattendedPrompts::~UnattendedPrompts() { SetUserPrompts(nullptr); }

int UnattendedPrompts::ShowMessage(const QString& text, int kind) {
  Synchronize([&] {
    texts_ << text;
    if (IsQuestion(kind)) last_question_ = text;
  });
  return IsQuestion(kind) ? maNo : maOk;
}

void UnattendedPrompts::ShowError(const std::exception& error) {
  Synchronize([&] {
    texts_ << UserText(error);
    saw_error_ = true;
  });
}
