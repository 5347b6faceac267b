#pragma once

#include <QPointer>
#include <deque>

#include "controls/edits/buttons.h"
#include "controls/lookups/lookup_definition.h"

class TCustomEdit;

// One of the button's lists. Its Numara is its name.
struct TLUExItem : TRehberType {
  // Keeps the select list, the FROM part and the WHERE part only, a line each. Assigning to SQL keeps all.
  void SetSQLText(const QString& sql);
  // Titled "Column n" unless a caption is given.
  TKolonType& AddColumn(const QString& field, const QString& caption = {}, TFieldType type = ftUnknown);

  bool Enabled = true;
};

struct TLUExCollection {
  // Named, and captioned, "KavrelRehber_" and the first number that is free.
  TLUExItem& Add();
  // Does nothing when a list has exactly that name already.
  void Rename(TLUExItem& item, const QString& name);

  QString FormCaption;
  std::deque<TLUExItem> Items;
};

// A lookup button whose lists have SQL of their own. OnClick runs only after a choice.
class TKavLookupEx : public TKavSpeedButton {
 public:
  explicit TKavLookupEx(QWidget* parent = nullptr);

  TLUExCollection LUpList;
  QPointer<QWidget> LUCustomEdit;
  // The time to adjust the lists to the screen.
  TNotifyEvent OnBeforeLaunch;
  // What the last click chose; several values have ";" between them.
  QString ResultStr;

  // The markup of all enabled lists, and of one; empty when there is no such list.
  QString BuildXML() const;
  QString BuildXMLFromID(int index) const;
  QString BuildXMLFromName(const QString& name) const;

  void Click() override;
};

// .Lookup([this] { return TKavrelRehberType{...}; }): the definition is asked for at each click.
TKavLookupEx& AttachLookup(TCustomEdit& edit, std::function<TKavrelRehberType()> definition,
                           const QString& name = {});
