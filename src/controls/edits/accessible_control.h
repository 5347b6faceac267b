#pragma once

class QAccessibleInterface;
class QObject;

// What automation tools see of a control when the program is started with the switch UIAUTOMATION: its
// component name, its kind, and a value that they can read and set.
// Null without the switch, and for an object that is none of our controls; Qt's own view of it then applies.
QAccessibleInterface* CreateAccesibleObject(QObject* object);

// Makes Qt ask CreateAccesibleObject. The controls call it; calling again is harmless.
void InstallAccessibleControls();
