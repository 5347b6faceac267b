#include "reporting/prequery/field_list.h"

Node ActionList(const Caption& caption, ListNode list, const TNotifyEvent& action) {
  list.Stretch().OnDblClick(action).With([action](TListBox& box) {
    box.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box.OnKeyDown = [action, others = box.OnKeyDown](const QKeyEvent& key) {
      if (!IsKey(key, Qt::Key_Space)) return others && others(key);
      action();
      return true;
    };
  });
  return Column{Label(caption).Bold(), list}.Stretch();
}

void ShowItems(TListBox& list, const QStringList& items, int current) {
  list.SetItems(items);
  for (int row = 0; row < list.count(); ++row) list.item(row)->setToolTip(items[row].toHtmlEscaped());
  list.SetItemIndex(std::min(current, list.count() - 1));
}
