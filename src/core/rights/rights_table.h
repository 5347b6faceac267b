#pragma once

#include <map>

// The bits of a user's rights on a program.
enum ProgramRight { kRightView = 1, kRightInsert = 2, kRightUpdate = 4, kRightDelete = 8, kAllRights = 15 };

// The first and the last day with which a user may work.
struct DateWindow {
  double start = 0;
  double end = 0;

  // Of two stored dates; one that stands for "no date" becomes 0.
  static DateWindow Of(double start, double end);

  // Both dates are filled in, and in order.
  bool IsValid() const;
  // The time of day plays no part.
  bool Contains(double date) const;
  // Widens the window to cover another; an empty start of the other one empties this one's.
  void Merge(const DateWindow& other);
};

// The rights of the signed-in user, filled by the host. Program -1 stands for the module as a whole.
class TModulRights {
 public:
  struct Entry {
    int rights = 0;
    DateWindow window;
  };

  // Adds to what the program's entry already grants.
  void Grant(int module, int program, int rights, const DateWindow& window = {});
  const Entry* Find(int module, int program) const;

 private:
  std::map<std::pair<int, int>, Entry> entries_;
};
