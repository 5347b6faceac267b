#pragma once

#include <QByteArray>
#include <QString>

// Paths are kept and stored as the suite spells them, with "\" and in any case. Pass one through NativePath
// before handing it to Qt or a library.

// The path with "/" between its parts, each part spelled as the existing file or folder spells it.
QString NativePath(const QString& path);

// These take either separator and touch no file.
QString ExtractFileName(const QString& path);
// The folder with its closing separator.
QString ExtractFilePath(const QString& path);
// With its dot, as in ".pdf".
QString ExtractFileExt(const QString& path);
QString ChangeFileExt(const QString& path, const QString& extension);

// A name from outside made fit to be one file name: its last part, without what could steer a path.
QString SafeFileName(const QString& name);

bool FileExists(const QString& path);
bool DirectoryExists(const QString& path);

// These throw Exception with the path and the reason.
void ForceDirectories(const QString& path);
QByteArray ReadFileBytes(const QString& path);
// The file is replaced whole or not at all.
void WriteFileBytes(const QString& path, const QByteArray& bytes);

// A folder for temporary files that only this user can enter. It is removed when the process ends.
QString PrivateTempFolder();
