// Reference counting for the launcher's objects that the runtime holds on to.
#include "browser/runtime/ref_counted.h"

namespace browser {

void CefBase::Release() const {
  if (--references_ == 0) delete this;
}

}  // namespace browser
