#include "reporting/prequery/field_list.h"

Node ActionList(const Caption& caption, ListNode list, const TNotifyEvent& action) {
  list.Stretch().OnDblClick(action).With([action](TListBox& box) {
    box.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box.OnKeyDown = [action, others = box.OnKeyDown](const QKeyEvent& key) {
      // Space, as the suite's lists do, and Enter, as a list's item is opened everywhere.
      if (!IsKey(key, Qt::Key_Space) && !IsKey(key, Qt::Key_Return) && !IsKey(key, Qt::Key_Enter))
        return others && others(key);
      action();
      return true;
    };
  });
  return Column{Label(caption).Bold(), list}.Stretch();
}

void ShowItems(TListBox& list, const QStringList& items, int current) {
  list.SetItems(items);
  // The font's own height cuts the dots off "Ö" and "İ".
  const QSize row_size(0, list.fontMetrics().height() * 3 / 2);
  for (int row = 0; row < list.count(); ++row) {
    list.item(row)->setToolTip(items[row].toHtmlEscaped());
    list.item(row)->setSizeHint(row_size);
  }
  list.SetItemIndex(std::min(current, list.count() - 1));
}
