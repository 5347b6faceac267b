#pragma once

#include "controls/attachments/table_type.h"
#include "core/session/data_global.h"
#include "platform/system/library.h"

// The libraries behind the attachment panel.

inline constexpr char kAttachmentLibrary[] = "KavImage.DLL";

// Stores a new attachment, or changes the one of that number. True when something was stored.
inline constexpr Export<bool(const IDataGlobal&, const QString& table_name, const QString& file_name,
                             const QString& code, const QString& description, bool insert, TTableType type,
                             int number)>
    kEvrakSakla{"EvrakSakla"};

// The chosen attachment's place, counted from 1; negative when none was chosen.
inline constexpr Export<int(const IDataGlobal&, TTableType type, const QString& table_name,
                            const QString& code)>
    kListele{"Listele"};

// The client of the document archive, in the archive's folder.
inline constexpr char kArchiveClientLibrary[] = "Client\\Dosmira.Library.Integration.dll";
inline constexpr Export<bool(const QString& command_line, bool web_style, const QString& product)>
    kOpenDosmira{"OpenDosmira"};
