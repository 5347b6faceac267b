#pragma once

// VedavaRi.DLL: drafts, each user's layouts of a report and its pages, and mailing a report.
void RegisterLayoutLibrary();
