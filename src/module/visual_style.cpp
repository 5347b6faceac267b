/*
 * Picks a style name from the user's setting, fetches its style sheet from a library or a file,
 * and activates it. An empty style sheet means there is nothing to apply and leaves the current
 * look alone.
 */
#include "module/visual_style.h"

#include "core/baselib/switches.h"
#include "core/baselib/texts.h"
#include "core/baselib/trace.h"
#include "core/session/session.h"
#include "forms/services/form_theme.h"
#include "forms/sibling_exports.h"
#include "platform/system/paths.h"
#include "platform/system/registry.h"

namespace {

// By the user's setting "KavrelTheme".
constexpr const char* kStyleNames[] = {"Kavrel_Red", "Kavrel_Red", "Kavrel_Red", "Kavrel_Red"};

QString ChosenStyleName() {
  // A negative setting becomes a huge number in the cast, so -1 fails the range check just as 4
  // does, and both take the first name.
  const auto theme = static_cast<size_t>(TRegistry(kSuiteRegistryKey).ReadInteger("KavrelTheme"));
  return kStyleNames[theme < std::size(kStyleNames) ? theme : 0];
}

QString StyleFolder() {
  const QString root =
      CurrentBasisClass ? Session().RootProgDir : TRegistry(kSuiteRegistryKey).ReadString("KokDizin");
  return (root.isEmpty() ? QString() : IncludeBackslash(root) + "Temalar\\") + "Desktop\\";
}

// Empty when there is none.
QString StyleSheetOf(const QString& name) {
  const QString library_path = StyleFolder() + kStyleLibrary;
  // The file below is read only when the library does not open; a library that lacks the function
  // yields an empty text.
  if (const auto library = OpenLibrary(library_path)) {
    DebugTrace("Style  Dll Load :", library_path);
    const auto style_sheet = library->Find(kGetStyleSheet);
    return style_sheet ? style_sheet(name) : QString();
  }
  QFile file(NativePath(StyleFolder() + "Kavrel_RED.vsf"));
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

}  // namespace

void LoadVisualStyle() {
  // The cast gives null without an application object or with one that has no widgets, and a style
  // sheet has no use there.
  if (HasParamSwitch("NOTHEME") || !dynamic_cast<QApplication*>(QCoreApplication::instance())) return;
  const QString name = ChosenStyleName();
  if (ActiveVisualStyle() == name) return;
  const QString style_sheet = StyleSheetOf(name);
  if (style_sheet.isEmpty()) return;
  ActivateVisualStyle(name, style_sheet);
  DebugTrace("Style Activate", name);
}
