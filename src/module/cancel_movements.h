#pragma once

// Program 350: after three questions, cancels every stock movement of the session's branch.
void CancelAllMovements();
