#include "forms/form_services.h"

#include "forms/application_main_form.h"
#include "forms/screen_roles.h"

FormServices& UpperFormServices() {
  static FormServices services;
  return services;
}

ApplicationMainForm& MainForm() {
  static ApplicationMainForm main_form;
  return main_form;
}

IKavrelParamNotification::~IKavrelParamNotification() = default;
IParameterScreen::~IParameterScreen() = default;
IKavrelScheduleTask::~IKavrelScheduleTask() = default;
ICardScreen::~ICardScreen() = default;
