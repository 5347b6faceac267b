#pragma once

class QString;
class TDataSet;

// Tells the users who follow warehouse definitions (process kind 5) that one was saved: by SMS when the
// company sends them, and by e-mail with a notification.
// True when the warehouse's followers were mailed and notified.
bool AnnounceWarehouse(const TDataSet& warehouse, const QString& price_kind);
