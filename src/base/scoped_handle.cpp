// Unique owners for Win32 handles and system-allocated memory.
#include "base/scoped_handle.h"

#include <objbase.h>

namespace base::internal {

void FreeCoTaskMemory(void* memory) { ::CoTaskMemFree(memory); }

}  // namespace base::internal
