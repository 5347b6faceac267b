#pragma once

#include <QStringList>
#include <functional>

class TRaporTaslakBilgi;

// Drafts of the report module as files, whose extension is the report's id.

// The folder of the draft file that the user last saved or opened; empty in a browser desktop.
QString GetRaporDizini();
void SetRaporDizini(const QString& file_name);

using FileTypeDescription = std::function<QString(const QString& file_type)>;
// The file dialog's filter for all the types, and for one if it is among them.
QString GetDialogFilter(const QStringList& types, const FileTypeDescription& describe);
QString GetDialogFilterItem(const QString& type, const QStringList& types,
                            const FileTypeDescription& describe);

// The files of these types in the folder and below it.
QStringList DraftFilesIn(const QString& folder, const QStringList& types);
// "a_b_x" for the file a/b/x.ext of the folder.
QString FolderFileDescription(const QString& folder, const QString& file);

// A name without a folder, whatever the description holds.
QString DraftFileName(const TRaporTaslakBilgi& draft);
// In a browser desktop the file is then handed to the host.
void ExportDraftFile(const TRaporTaslakBilgi& draft, const QString& path);

// The report module of the session's program family.
int ReportModuleNo();
