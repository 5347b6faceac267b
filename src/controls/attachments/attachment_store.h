#pragma once

#include <QByteArray>

#include "controls/attachments/table_type.h"

// The attachments in EVRAK, and the requests to the systems that can keep them in its place.

// Values of the session's DokumanSistemi; any other means EVRAK itself.
inline constexpr int kDocumentArchive = 2;
inline constexpr int kWebDocumentService = 3;

// The EVRAKTIPI of a picture, and of any other file.
inline constexpr int kPictureAttachment = 0;
inline constexpr int kFileAttachment = 1;

// A record's attachments in the order in which they are shown, without their contents.
QString AttachmentListSql(TTableType type, const QString& code, bool just_images = false);
QByteArray AttachmentContent(int number);
bool IsImageFileName(const QString& file_name);

// Adds the row that ties the record to the archive, and returns its GUID.
QString CreateArchiveRecord(TTableType type, const QString& code);
QString ArchiveCommandLine(TTableType type, const QString& guid);

// The web document service shares these two with the secret store: 16 characters, and 16 bytes in
// hexadecimal.
inline constexpr char kDocumentServiceKey[] = "DocumentServiceKey";
inline constexpr char kDocumentServiceVector[] = "DocumentServiceVector";

// The address that opens the record's folder for a day.
QString DocumentServiceAddress(TTableType type, const QString& guid);
