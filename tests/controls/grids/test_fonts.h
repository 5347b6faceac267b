#pragma once

#include <QFont>
#include <array>

// The fonts that the text tests measure and draw in: the plain one, a bold one and one larger by some points.
inline std::array<QFont, 3> PlainBoldAndLarger(int points) {
  QFont bold;
  bold.setBold(true);
  QFont large;
  large.setPointSize(large.pointSize() + points);
  return {QFont(), bold, large};
}
