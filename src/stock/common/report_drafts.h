#pragma once

// Lets the user choose one of the stock module's report drafts, and opens its report with it.
void RunReportDraft();
