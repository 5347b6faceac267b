/*
 * Holds the language of the user interface and switches everything that depends on it together:
 * the suite's own texts, number and date formats, Qt's default locale and Qt's own translations.
 */
#include "suite/siblings/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

#include "platform/base/format_settings.h"

namespace {

Language ui_language = Language::kTurkish;

void TranslateQt(bool turkish) {
  // The application owns the translator, so the QPointer turns null if the application deletes it
  // first.
  static QPointer<QTranslator> translator;
  if (!turkish) {
    // Destroying a QTranslator also removes it from the application, and deleting null does
    // nothing.
    delete translator;
  } else if (!translator && qApp) {
    translator = new QTranslator(qApp);
    if (translator->load("qtbase_tr", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
      QCoreApplication::installTranslator(translator);
  }
}

}  // namespace

Language UiLanguage() { return ui_language; }

void SetUiLanguage(Language language) {
  ui_language = language;
  const bool turkish = language == Language::kTurkish;
  SetFormatSettings(turkish ? TFormatSettings::Turkish() : TFormatSettings::English());
  QLocale::setDefault(turkish ? QLocale(QLocale::Turkish)
                              : QLocale(QLocale::English, QLocale::UnitedKingdom));
  TranslateQt(turkish);
}

// The language is looked up at each call, so text fetched before a switch stays as it was.
QString Localized(const char* turkish, const char* english) {
  return QString::fromUtf8(ui_language == Language::kTurkish ? turkish : english);
}
