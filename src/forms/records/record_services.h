#pragma once

#include "forms/links/form_link.h"

class TBasisKavForm;
class TSchedulerTask;

// What the record buttons offer for the record that a form shows; GetLogKeyData names that record.

enum class TagTarget { kRecord, kMenuEntry };

// Opens the record's change log.
void LogAc(TBasisKavForm& form);
void ShowTagEditor(TBasisKavForm& form, TagTarget target);
// The pairs of table and view whose rows a program's tags belong to.
QList<std::pair<QString, QString>> TagTablesOf(int modul, int program);
// A link to the record. A valid one is put on the clipboard if that is asked for.
TKavFormLink GenerateLink(TBasisKavForm& form, bool with_clipboard);

// Whether the user may change the record's lock. Marks the caption when there is one.
bool MayChangeLock(TBasisKavForm& form);
void ChangeCaptionForLock(TBasisKavForm& form, bool locked);
// For a record that has been deleted.
void DeleteLockedDataInfo(TBasisKavForm& form);

// Whether the form's work can be handed to the host's scheduler (IKavrelScheduleTask).
bool isSchedulerForm(const TBasisKavForm& form);
// Hands the task over; the form closes when the host has taken it.
void GenerateSchedulerTask(TBasisKavForm& form, TSchedulerTask& task);

// The Data of host_message::kScheduleTask.
struct ScheduleRequest {
  TBasisKavForm* form;
  TSchedulerTask* task;
};

// Tells the host that the form shows another record.
void MasterFieldValuesChanged(TBasisKavForm& form);
