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

// The desktop's rules for what the form holds, as it is shown: the suite's grey look of the grids, the title
// room of typed grids, best-fitted string grids, the suite's progress colour and the desktop's font on links.
// A control whose property "HelpKeyword" is "-999", and a lookup button with what it holds, are left alone.
void DoMakeUpperCase(TBasisKavForm& form);

// The title's width and the room for its sort and filter marks.
int GetColWithForDeskTop(const QString& title, int width, const QWidget& grid);

inline constexpr char kGreySkin[] = "Kavrel_Gri";
