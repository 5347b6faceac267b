#include "reporting/files/file_signing.h"

#include "core/baselib/warning.h"

std::shared_ptr<IFileSigner> CreateImzaKernel(bool read_only) {
  try {
    const auto library = OpenLibrary(kSignatureLibrary);
    const auto create = library ? library->Find(read_only ? kImzaReadOnlyKernel : kImzaKernel) : nullptr;
    if (auto signer = create ? create() : nullptr) return signer;
    throw Exception(QString(kSignatureLibrary) + " kurulu değil.");
  } catch (const std::exception& error) {
    RaiseWarning("Kavrel e-imza nesnesi oluşturulamadı\r\n" + ExceptionText(error));
  }
}

void SignReportFile(IFileSigner* signer, const QString& title, const QString& file_name, const QString& first,
                    const QString& second) {
  try {
    if (signer) signer->SignFile(file_name, first, second);
  } catch (const std::exception& error) {
    RaiseWarning(title + kLineBreak + file_name + " dosyası imzalanamadı " + kLineBreak +
                 ExceptionText(error));
  }
}
