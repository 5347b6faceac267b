#pragma once

// Whether this user may ask for a program right that he lacks.
bool IsYetkiTalepActive();

bool HasPendingRightsRequest(int module, int program);

struct RightsRequestOptions {
  // Ask the user first.
  bool ask = true;
  // Make no second request while one is waiting, and say so.
  bool check_pending = true;
  bool show_pending = true;
};

// Opens the host's request dialog; true when a request was made.
bool RequestProgramRight(int module, int program, RightsRequestOptions options = {});
