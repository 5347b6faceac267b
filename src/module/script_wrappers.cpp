/*
 * Ties the scripting layer to the program's objects. It pairs class names with functions that
 * build the wrapper a script sees for an object, then sets two hooks: one wraps an object on
 * request, the other builds the core object for scripts. The TXQuery maker and the core object
 * hook each call CreateStackGlobal() anew whenever they run.
 */
#include "module/script_wrappers.h"

#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include "controls/shared/script_editor.h"
#include "core/session/stack_global.h"
#include "database/dataset/xquery.h"
#include "forms/form_services.h"
#include "reporting/book/book_view.h"
#include "scripting/core/core_library.h"
#include "scripting/query/script_query.h"
#include "scripting/wrappers/grid_wrappers.h"
#include "scripting/wrappers/report_book_wrapper.h"
#include "scripting/wrappers/wrappers.h"

namespace {

// Wrapper needs a constructor that takes a QObject&. The lambda captures nothing, so the maker
// holds no state, and its caller receives a bare pointer from new.
template <typename Wrapper>
TWrapperMaker Make() {
  return [](QObject& object) { return new Wrapper(object); };
}

}  // namespace

void RegisterScriptWrappers() {
  // By the class of the object, or of the nearest class that it derives from.
  RegisterScriptWrapper("QObject", Make<KavTComponent>());
  // Among these entries, a QLabel ends here, as neither it nor QFrame has one, while a QLineEdit
  // finds its own nearer entry.
  RegisterScriptWrapper("QWidget", Make<KavTWinControl>());
  RegisterScriptWrapper("QLineEdit", Make<KavTCustomEdit>());
  RegisterScriptWrapper("QPlainTextEdit", Make<KavTMemo>());
  RegisterScriptWrapper("QComboBox", Make<KavTComboBox>());
  RegisterScriptWrapper("QTreeWidget", Make<KavTTreeView>());
  RegisterScriptWrapper("QListWidget", Make<KavTCheckListBox>());
  RegisterScriptWrapper("TKavWebBrowser", Make<KavTWebBrowser>());
  RegisterScriptWrapper("TStrGrid", Make<KavTStrGrid>());
  RegisterScriptWrapper("TKavrelGrid", Make<KavTXGrid>());
  RegisterScriptWrapper("TStrGrid2", Make<KavTcxStrGrid>());
  RegisterScriptWrapper("TKavrelGrid2", Make<KavTcxXGrid>());
  RegisterScriptWrapper("TKavrelCxGrid", Make<KavTcxKavrelGrid>());
  // The report book's sheet control stands for the book.
  RegisterScriptWrapper("BookView", Make<KavRaporBook>());
  // The cast is unchecked, so this maker relies on being called with a TXQuery or a class derived
  // from it.
  RegisterScriptWrapper("TXQuery", [](QObject& object) -> QObject* {
    auto& query = static_cast<TXQuery&>(object);
    return new TKavComQueryObject(std::make_unique<TKavComQuery>(query, CreateStackGlobal()));
  });

  UpperFormServices().CreateScriptWrapper = [](QObject& object) {
    return QVariant::fromValue(CreateScriptWrapper(object));
  };
  TKSCQXP::CoreObjectMaker() = [] {
    return std::unique_ptr<QObject>(GetKavrelCoreObject(CreateStackGlobal()));
  };
}
