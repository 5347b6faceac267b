#include "core/session/session_lists.h"

#include "core/baselib/sibling_exports.h"
#include "core/baselib/siblings.h"
#include "core/baselib/warning.h"
#include "core/session/session.h"

QString CurrentIslemTipi;

std::shared_ptr<IKWIKernel> TKWIPrgObj::OpenKernel() {
  const QString path = Session().OrtakProgDir() + kKernelLibrary;
  std::shared_ptr<const Library> library = library_.lock();
  if (!library) library = LoadDLL(path);
  const auto current_kernel = GuardedExport(library, kCurrentKernel);
  if (!current_kernel) RaiseWarning(path + " dosyası okunamadı");
  library_ = library;

  const auto use =
      std::make_shared<std::pair<decltype(library), std::shared_ptr<IKWIKernel>>>(library, current_kernel());
  return {use, use->second.get()};
}

QVariant TKWIPrgObj::NewCurrentCompany(IKWIKernel& kernel) const {
  return kernel.GetCompany(KWISirketAdi, OrtakKulAdi, OrtakKulSifre);
}
