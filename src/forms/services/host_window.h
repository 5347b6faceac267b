#pragma once

#include <QPointer>

#include "forms/base_form.h"
#include "forms/window_messages.h"

// A form's dealings with the host's main window.

// The session's main window; null when there is none.
QObject* HostWindow();

// The host's answer; 0 without a host.
int AskHost(HostMetric metric);

// How a message carries a form.
QPointer<TBasisKavForm> FormReference(TBasisKavForm& form);

// The commercial, fixed-asset and personnel families, whose desktops have all the form services.
bool IsDesktopFamily();

// Whether the form is, or is about to be, a window and not a page of the desktop.
bool IsOwnWindow(const TBasisKavForm& form);

// These keep a window within the host's area: before it appears, once it has, and when it is maximized.
void LimitToHost(TBasisKavForm& form);
void KeepInsideHost(TBasisKavForm& form);
void LimitMaximized(TBasisKavForm& form);

// Tells the application's main form, if one is installed, of a new form.
void NotifyMainFormCreated(TBasisKavForm& form);
