#pragma once

#include <QList>
#include <QString>

class TBasisKavForm;

// What the record buttons offer for the record that a form shows; GetLogKeyData names that record.

enum class TagTarget { kRecord, kMenuEntry };

// Opens the record's change log.
void LogAc(TBasisKavForm& form);
void ShowTagEditor(TBasisKavForm& form, TagTarget target);
// The pairs of table and view whose rows a program's tags belong to.
QList<std::pair<QString, QString>> TagTablesOf(int modul, int program);
// Puts a link to the record on the clipboard.
void CopyRecordLink(TBasisKavForm& form);
// The visuals that are attached to the form.
void ShowDV(TBasisKavForm& form);

void ShowLockSettings(TBasisKavForm& form, int modul, int program);
// Whether the user may change the record's lock. Marks the caption when there is one.
bool MayChangeLock(TBasisKavForm& form);
void ChangeCaptionForLock(TBasisKavForm& form, bool locked);

// Tells the host that the form shows another record.
void MasterFieldValuesChanged(TBasisKavForm& form);
