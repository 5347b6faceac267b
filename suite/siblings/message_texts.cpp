#include "suite/siblings/message_texts.h"

#include <QFile>
#include <charconv>
#include <map>
#include <mutex>
#include <string_view>
#include <unordered_map>

namespace {

// One module's file. Only the places of its lines are noted; a text is decoded when it is asked for.
class TextFile {
 public:
  explicit TextFile(int module) {
    QFile file(QString(":/messages/%1.tsv").arg(module));
    if (file.open(QIODevice::ReadOnly)) bytes_ = file.readAll();

    std::string_view rest(bytes_.constData(), bytes_.size());
    while (!rest.empty()) {
      const std::string_view line = rest.substr(0, rest.find('\n'));
      rest.remove_prefix(std::min(rest.size(), line.size() + 1));
      int number = 0;
      if (std::from_chars(line.begin(), line.end(), number).ec == std::errc()) lines_.emplace(number, line);
    }
  }

  std::optional<QString> Find(int number, Language language) const {
    const auto found = lines_.find(number);
    if (found == lines_.end()) return {};
    std::string_view rest = found->second;
    // Only the language's cell is decoded; a tab byte is never part of a longer UTF-8 sequence.
    for (int cell = language == Language::kTurkish ? 1 : 2; cell > 0; --cell) {
      const size_t tab = rest.find('\t');
      if (tab == std::string_view::npos) return QString();
      rest.remove_prefix(tab + 1);
    }
    const std::string_view text = rest.substr(0, rest.find('\t'));
    QString decoded = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    if (text.find("\\n") != std::string_view::npos)
      decoded.replace(QLatin1StringView("\\n"), QLatin1StringView("\r\n"));
    return decoded;
  }

 private:
  QByteArray bytes_;
  std::unordered_map<int, std::string_view> lines_;
};

const TextFile& FileOf(int module) {
  static std::mutex mutex;
  static std::map<int, TextFile> files;
  const std::lock_guard lock(mutex);
  return files.try_emplace(module, module).first->second;
}

std::function<void(int, int)> missing_text_observer;

}  // namespace

std::optional<QString> FindMessageText(int module, int number, Language language) {
  return FileOf(module).Find(number, language);
}

QString MessageTextOrNumber(int module, int number, Language language) {
  if (std::optional<QString> text = FindMessageText(module, number, language)) return *text;
  if (missing_text_observer) missing_text_observer(module, number);
  return QString::number(number);
}

void SetMissingTextObserver(std::function<void(int module, int number)> observer) {
  missing_text_observer = std::move(observer);
}
