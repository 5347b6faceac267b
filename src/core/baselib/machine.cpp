#include "core/baselib/machine.h"

#include <unistd.h>

#include "platform/system/paths.h"
#include "platform/system/registry.h"

qint64 GetWorkingSetSize() {
  const qint64 resident_pages = ReadFileBytes("/proc/self/statm").split(' ').value(1).toLongLong();
  return resident_pages * sysconf(_SC_PAGESIZE);
}

bool IsACEOLEDBInstalled() { return TRegistry("Software\\Classes\\Microsoft.ACE.OLEDB.12.0").KeyExists(); }
