#pragma once

// Supplies KavImage.DLL, which stores a record's attachments in EVRAK and lists them.
void RegisterAttachmentLibrary();
