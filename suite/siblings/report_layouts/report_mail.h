#pragma once

class IKavrelDataBridge;

// Asks for the recipients and the text, and sends the report form's book as an attachment.
void MailReport(IKavrelDataBridge& report);
