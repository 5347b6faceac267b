#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <typeinfo>

class QLabel;

// Finding the parts of a screen by name, and keeping a control and its label together.

// The descendant with this object name: an exact match first, else one in any case; null when there is none.
// Pages that are built on first use are built if need be.
QObject* FindComponent(const QObject& root, const QString& name);

template <typename T>
T* FindComponent(const QObject& root, const QString& name) {
  return dynamic_cast<T*>(FindComponent(root, name));
}

// Every descendant that has been built and is a T, parents before their children.
template <typename T>
QList<T*> ComponentsOf(const QObject& root) {
  QList<T*> found;
  for (QObject* child : root.findChildren<QObject*>())
    if (auto* component = dynamic_cast<T*>(child)) found.append(component);
  return found;
}

// The name of the object's C++ class, such as "TKavEdit".
QString ClassNameOf(const QObject& object);
QString ClassNameOf(const std::type_info& type);

// "Tutar" and "Tutar__1" both give "Tutar_L".
QString LabelNameFor(const QString& control_name);

// Makes the label the control's: it is hidden and disabled with it, and named after it unless it has a name.
void PairLabel(QWidget& control, QLabel& label);

// The label paired with the control or with the group it lies in, else the one named after it; or null.
QLabel* LabelOf(const QWidget& control);

// Marks the control as the one that shows the field, so that a message about the field can name it as the
// user sees it.
void SetShownField(QWidget& control, const QString& field_name);

// The caption of the labelled control in the window that shows the field, without its mnemonic and colon;
// empty where no such control is there.
QString CaptionOfField(const QWidget& window, const QString& field_name);

// From now on the companion is hidden and disabled together with the control.
void AddCompanion(QWidget& control, QWidget& companion);

// A caption without its mnemonic marks.
QString StripMnemonic(QString caption);
