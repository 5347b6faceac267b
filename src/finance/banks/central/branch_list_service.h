#pragma once

#include <optional>

#include "finance/banks/central/branch_list_messages.h"

// The address of the central bank's bank and branch list service: the program switch BANKA /
// TCMB_SUBE_SERVIS_ADRESI. Empty by default, and then the service is not called.
QString BranchListServiceAddress();

// The one operation of the service. Nothing without an address; a transport error, an error status or a SOAP
// fault throws Exception. An error that the service answers in the message comes in hata.
std::optional<bankaSubeOkuCevap> bankaSubeOku(const bankaSubeOkuIstem& parameters);

// The namespace of the messages and the SOAP action, which follow from the service's host.
QString BranchListNamespace(const QString& address);
