// Holds the place of a browser control in the layout when there is no browser runtime.
#pragma once

#include "ui/core/control.h"

namespace MainComponents {

class CefDummyControl : public ui::Control {};

}  // namespace MainComponents
