#pragma once

// How a result is shown. Drafts hold the numbers.
enum TRaporViewType { rvtSheet, rvtGrid, rvtPivot };
