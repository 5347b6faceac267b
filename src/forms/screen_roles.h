#pragma once

#include <QString>

// Interfaces that a screen mixes in so that the framework and the entry points can use it.

// A parameter screen: it gets no record bar, and a search box in its panel "pnlParamSearch".
class IKavrelParamNotification {
 public:
  virtual ~IKavrelParamNotification();
};

// A parameter screen that gets the search box and keeps its record bar.
class IParameterScreen {
 public:
  virtual ~IParameterScreen();
};

// A screen whose work can run as a scheduled task.
class IKavrelScheduleTask {
 public:
  virtual ~IKavrelScheduleTask();
};

// A card screen that can be opened on a given record.
class ICardScreen {
 public:
  virtual ~ICardScreen();
  virtual void SetCode(const QString& code) = 0;
};
