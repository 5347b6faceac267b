#pragma once

struct TMessage;

// The host keeps the scheduled tasks that forms hand it, in the system database; it runs none of them. True
// when the message was one of those.
bool DeliverScheduledTask(TMessage& message);
