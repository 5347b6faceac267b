#pragma once

#include <QString>
#include <QVariant>

class QObject;

// A form as the sibling libraries and scripts see it. Holding it does not keep the form alive.
class IKavrelDataBridge {
 public:
  virtual QObject* GetFormObject() = 0;

  // Values by number. Every form answers 12 (its caption), 13 (whether scripts may add a menu) and 15.
  virtual QVariant GetData(int key) = 0;
  virtual void SetData(int key, const QVariant& value) = 0;

  // The class name of a form, the name of any other component.
  virtual QString GetSenderName(QObject& sender) = 0;
  // The component's caption or text, followed by its class name in brackets.
  virtual QString GetComponentTitle(QObject& component) = 0;
  // The form answers to its class name.
  virtual QObject* FindComponentByName(const QString& name) = 0;
  virtual QVariant GetComponentDispatch(const QString& name) = 0;

  // A script's context menu, from lines of "name=caption". A detached one is built but not shown.
  virtual void BuildCustomMenu(bool detached, const QString& lines) = 0;
  virtual void RemoveCustomMenu() = 0;

  virtual bool AllowsBridgeCall(const QVariant& call) = 0;
  virtual bool ComponentIsOfClassName(QObject& component, const QString& class_name) = 0;
  // The object's script wrapper.
  virtual QVariant GetObjectDispatch(QObject& object) = 0;

 protected:
  ~IKavrelDataBridge() = default;
};
