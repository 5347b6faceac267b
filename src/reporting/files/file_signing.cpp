/*
 * Loads the signature library at run time and signs files through it, turning standard exceptions
 * into warnings that carry the original text.
 */
#include "reporting/files/file_signing.h"

#include "core/baselib/messages.h"
#include "core/baselib/warning.h"

std::shared_ptr<IFileSigner> CreateImzaKernel(bool read_only) {
  try {
    const auto library = OpenLibrary(kSignatureLibrary);
    // A library that did not load, an export that is not there and a kernel that yields null all
    // lead to the same exception below, which the handler turns into the warning.
    const auto create = library ? library->Find(read_only ? kImzaReadOnlyKernel : kImzaKernel) : nullptr;
    if (auto signer = create ? create() : nullptr) return signer;
    throw Exception(GetMessageText(-98949, QString(kSignatureLibrary)));
  } catch (const std::exception& error) {
    RaiseWarning(GetMessageText(-98950) + "\r\n" + ExceptionText(error));
  }
}

void SignReportFile(IFileSigner* signer, const QString& title, const QString& file_name, const QString& first,
                    const QString& second) {
  try {
    if (signer) signer->SignFile(file_name, first, second);
  } catch (const std::exception& error) {
    RaiseWarning(title + kLineBreak + GetMessageText(-98951, file_name) + kLineBreak + ExceptionText(error));
  }
}
