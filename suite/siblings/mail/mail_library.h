#pragma once

// Supplies EPosta.DLL, which sends by SMTP with the session's settings, and KavSMS.DLL, which has no gateway.
void RegisterMailLibraries();
