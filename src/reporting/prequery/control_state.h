#pragma once

#include <QJsonObject>

class QWidget;

// What the controls of a pre-query page hold, by name and in a form that no language or date format changes.

// To a frame that keeps its own state. LParam is one of the two below; Data is the state, a QString.
inline constexpr int kFrameStateMessage = 1079;
enum FrameStateRequest { kLoadFrameState = 1, kGiveFrameState };

// Adds the widget's own value, or those of all that lies in it but outside `skipped`.
void SaveControlState(QWidget& widget, QJsonObject& state, const QWidget* skipped = nullptr);
// Sets only what the user could have set: a draft may come from someone with more rights.
void LoadControlState(QWidget& widget, const QJsonObject& state, const QWidget* skipped = nullptr);

// Whether the control is enabled and not hidden, whichever page is in front and even while its form is
// hidden.
bool IsOffered(const QWidget& control);
