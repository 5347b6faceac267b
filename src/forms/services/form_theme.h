#pragma once

#include <QString>

class QWidget;
class TBasisKavForm;

// The suite's visual style that is in force; empty under the desktop's own look.
QString ActiveVisualStyle();
void ActivateVisualStyle(const QString& name, const QString& style_sheet);

// Gives the form the caption and the property "Hint" of its Tag. Its controls get their texts as they are
// built.
void DilDegistir(TBasisKavForm& form);

// The font that the session's language, the visual style or the command line asks for, if any.
void ApplyFormFonts(TBasisKavForm& form);

// Gives every control inside the font. A control whose property "HelpKeyword" is "-999" keeps its own.
void ChangeUIFont(QWidget& container, const QString& font_name);
