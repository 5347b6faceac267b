#pragma once

// Shows, read-only, the fields of a movement that the list does not.
void ShowMovementDetails(int key);
