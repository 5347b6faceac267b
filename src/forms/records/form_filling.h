#pragma once

#include <QList>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include "platform/base/exception.h"

class TBasisKavForm;

// Filling a form from outside, as if the user typed: by a link, or by an import.

// A control did not take its value.
class EDataImportException : public Exception {
 public:
  EDataImportException(const QString& text, QWidget* control);

  QPointer<QWidget> Control;
};

// Applies {"Controls": [{"Name", "Value", "PropName"}]} in order, leaving each control so that its checks
// run. Only values can be set, and only where the user could set them. A control of a kind of its own takes
// part by being a TInputControl or an ILookUpSetValue.
void TypeControlValues(TBasisKavForm& form, const QString& json, bool stop_at_empty);

// Types in a link's values, then tells the form.
void ApplyLinkValues(TBasisKavForm& form, const QString& json);

// The control's own caption, else its label's.
QString ImportTitleOf(const QWidget& control);

// Opens the form's import wizard for each file.
void ImportDroppedFiles(TBasisKavForm& form, const QList<QUrl>& files);
