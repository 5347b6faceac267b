#pragma once

#include <QList>
#include <QStringList>

// A list of lines as scripts see it. Each line may carry a number. A bad index throws and changes nothing.
class TKavStrings {
 public:
  // Owns its lines.
  explicit TKavStrings(QStringList lines = {}) : own_(std::move(lines)), lines_(own_) {}
  // Works on someone else's, which must outlive it.
  explicit TKavStrings(QStringList* lines) : lines_(*lines) {}
  TKavStrings(const TKavStrings&) = delete;
  TKavStrings& operator=(const TKavStrings&) = delete;

  QString Get_Text() const;
  void Set_Text(const QString& text);
  int Get_Count() const { return static_cast<int>(lines_.size()); }
  void Add(const QString& line) { lines_.append(line); }
  void Append(const QString& line) { Add(line); }
  void Delete(int index);
  void Clear() { Set_Text({}); }

  QString Get_Strings(int index) const { return lines_.at(Checked(index)); }
  QString Get_Items(int index) const { return Get_Strings(index); }
  void Set_Strings(int index, const QString& line) { lines_[Checked(index)] = line; }
  int Get_Objects(int index) const { return numbers_.value(Checked(index)); }
  void Set_Objects(int index, int number);

 private:
  int Checked(int index) const;

  QStringList own_;
  QStringList& lines_;
  QList<int> numbers_;
};
