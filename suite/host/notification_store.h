#pragma once

struct TMessage;
class QWidget;

// The host keeps the notifications that the module hands it, in the system database, for their recipients
// to read. True when the message was one of those.
bool DeliverNotification(TMessage& message);

// The signed-in user's notifications, received and sent: opens one, writes a new one, deletes one.
void ShowNotifications(QWidget* parent);
