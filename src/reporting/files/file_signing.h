#pragma once

#include "platform/system/library.h"

// The suite's electronic-signature server.
class IFileSigner {
 public:
  virtual ~IFileSigner() = default;
  virtual void SignFile(const QString& file_name, const QString& first, const QString& second) = 0;
};

inline constexpr char kSignatureLibrary[] = "KavImza.DLL";
inline constexpr Export<std::shared_ptr<IFileSigner>()> kImzaKernel{"KavImza.Kernel"};
inline constexpr Export<std::shared_ptr<IFileSigner>()> kImzaReadOnlyKernel{"KavImza.ReadOnlyKernel"};

// Both fail with a warning. Without a signer nothing is signed.
std::shared_ptr<IFileSigner> CreateImzaKernel(bool read_only);
void SignReportFile(IFileSigner* signer, const QString& title, const QString& file_name,
                    const QString& first = {}, const QString& second = {});
