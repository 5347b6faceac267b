#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "suite/siblings/language.h"

// The texts of suite/messages, which Aciklama.DLL serves. Any thread may ask.

std::optional<QString> FindMessageText(int module, int number, Language language);

// A missing text reads as its number, and is reported to the observer.
QString MessageTextOrNumber(int module, int number, Language language);

void SetMissingTextObserver(std::function<void(int module, int number)> observer);
